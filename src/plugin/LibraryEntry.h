#pragma once
// What the library does when it is loaded into and unloaded from a process.

#include <windows.h>

namespace plugin {

// Records the module, turns off thread notifications, installs the
// structured-exception translator and makes and publishes the plug-in lock
// (a second attach keeps the existing critical section).
void onProcessAttach(HMODULE module) noexcept;

// Removes the translator and deletes the plug-in lock's critical section; a
// detach before any attach does nothing.
void onProcessDetach() noexcept;

// The module handle recorded at attach, or null.
[[nodiscard]] HMODULE moduleHandle() noexcept;

// The module handle as the host knows it, taken over when a hook is activated.
void setModuleHandle(HMODULE module) noexcept;

}  // namespace plugin
