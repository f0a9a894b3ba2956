#pragma once
// The one way create functions of components, coordinators and commands put
// a new object under shared ownership.

#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace gui::controls {

// Owns object, which no one owns yet, from now on. Throws
// std::runtime_error "Bad Allocation" for null. An object that can hand out
// shared pointers to itself (enable_shared_from_this) gets its weak
// self-reference set to the new owner.
template <typename T>
[[nodiscard]] std::shared_ptr<T> makeSharedOrThrow(T* object)
{
    if (object == nullptr) {
        throw std::runtime_error("Bad Allocation");
    }
    return std::shared_ptr<T>(object);
}

// The create pattern: a new T under shared ownership. A failed allocation
// passes to the caller as std::bad_alloc; anything else the constructor
// throws gives an empty pointer.
template <typename T, typename... Args>
[[nodiscard]] std::shared_ptr<T> createShared(Args&&... args)
{
    std::unique_ptr<T> object;
    try {
        object.reset(new T(std::forward<Args>(args)...));
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        return nullptr;
    }
    return makeSharedOrThrow(object.release());
}

}  // namespace gui::controls
