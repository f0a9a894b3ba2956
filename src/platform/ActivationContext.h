#pragma once
// The module's own manifest (resource id 2, naming the common controls 6.0)
// made active around window and dialog creation. A library gets the version
// 6 controls only this way: the process's default context is the host's.
// Without the resource, or with the context switched off, the scope does
// nothing and the controls are the version 5 ones.

#include "platform/Unique.h"

#include <windows.h>

namespace platform {

struct ActivationContextTraits {  // CreateActCtxW
    using Handle = HANDLE;
    static Handle invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void close(Handle h) noexcept { ReleaseActCtx(h); }
};
using UniqueActivationContext = Unique<ActivationContextTraits>;

// The module that holds this code: the plug-in library, or a test program
// that links the code statically. Its reference count is not changed.
[[nodiscard]] HMODULE moduleOfThisCode() noexcept;

// Resource id of the manifest that the module carries for its own controls.
inline constexpr WORD moduleManifestResourceId = 2;

// The context made from the manifest of the module that holds this code (the
// plug-in library, or a test program linking it statically), made on first
// use and kept for the process; INVALID_HANDLE_VALUE when the module has no
// such manifest.
[[nodiscard]] HANDLE moduleActivationContext() noexcept;

// Activates the module's context for the life of the scope, on the thread
// that made it; the context active before comes back at its end.
class ActivationScope {
public:
    ActivationScope() noexcept;
    ~ActivationScope();
    ActivationScope(const ActivationScope&) = delete;
    ActivationScope& operator=(const ActivationScope&) = delete;

    // False when nothing was activated (no manifest, or switched off).
    [[nodiscard]] bool active() const noexcept { return active_; }

private:
    ULONG_PTR cookie_ = 0;
    bool active_ = false;
};

// Switches the scopes of the whole process on (the default) or off, so that a
// test can create the toolkit's windows with either version of the controls.
// Gives the previous setting.
bool setModuleActivationEnabled(bool enabled) noexcept;

}  // namespace platform
