#pragma once
// How the layout code fails: running out of memory passes on to the caller,
// since nothing sensible can be built without it; every other failure ends
// only the operation it arose in, which keeps what it had done by then and
// answers what it has (empty or false). Layout parameters that are missing
// or of the wrong kind are never reported.

#include <new>
#include <utility>

namespace gui::layout {

// Runs body under that rule; true when it ran to its end.
template <class Body>
bool runLayoutOperation(Body&& body)
{
    try {
        std::forward<Body>(body)();
        return true;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        return false;
    }
}

}  // namespace gui::layout
