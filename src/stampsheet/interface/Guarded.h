#pragma once
// The catch-all shim of every entry point of the library: the exported
// functions and the event handlers the host calls.

#include "plugin/StructuredException.h"

namespace stampsheet::interface {

// Runs body with structured exceptions translated; every exception ends here,
// so an entry point reports its failure through the result it had set before.
template <typename Body>
void guarded(Body body) noexcept
{
    try {
        plugin::runGuarded(body);
    } catch (...) {
    }
}

}  // namespace stampsheet::interface
