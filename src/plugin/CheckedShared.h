#pragma once
// Factories of the dialog side hand out their objects in shared pointers and
// report a failed allocation with the plug-in's own text rather than the
// library's std::bad_alloc.

#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

namespace plugin {

// A new T in a shared pointer; throws std::runtime_error "Bad Allocation"
// when it cannot be had. What T's constructor throws passes unchanged.
template <typename T, typename... Args>
[[nodiscard]] std::shared_ptr<T> makeCheckedShared(Args&&... args)
{
    try {
        return std::make_shared<T>(std::forward<Args>(args)...);
    } catch (const std::bad_alloc&) {
        throw std::runtime_error("Bad Allocation");
    }
}

}  // namespace plugin
