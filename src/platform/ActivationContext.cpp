/*
 * Lets code run under the manifest embedded in its own module: an ActivationScope activates that
 * context when constructed and deactivates it when destroyed. All scopes share one lazily made
 * context, and a process-wide switch turns later scopes into no-ops.
 */
#include "platform/ActivationContext.h"

#include <atomic>
#include <mutex>

namespace platform {

namespace {

std::atomic<bool> activationEnabled{true};

UniqueActivationContext makeModuleContext() noexcept
{
    HMODULE module = moduleOfThisCode();
    if (!module || !FindResourceW(module, MAKEINTRESOURCEW(moduleManifestResourceId), RT_MANIFEST)) {
        return {};
    }
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    // A path that doesn't fit is cut and reported as MAX_PATH, so that length counts as failure.
    if (length == 0 || length >= MAX_PATH) {
        return {};
    }
    ACTCTXW request{};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = path;
    request.hModule = module;
    request.lpResourceName = MAKEINTRESOURCEW(moduleManifestResourceId);
    return UniqueActivationContext(CreateActCtxW(&request));
}

}  // namespace

HMODULE moduleOfThisCode() noexcept
{
    HMODULE module = nullptr;
    // Looking up an address inside this code finds the library holding it, not the host program.
    // The reference count is unchanged, so no FreeLibrary is owed.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&moduleOfThisCode), &module);
    return module;
}

HANDLE moduleActivationContext() noexcept
{
    // Made once; released only when the process ends (a library unloaded
    // while its windows still exist must not pull the context from under
    // them).
    static std::once_flag made;
    static HANDLE context = INVALID_HANDLE_VALUE;
    // A failed attempt is kept as well and not repeated.
    std::call_once(made, [] { context = makeModuleContext().release(); });
    return context;
}

ActivationScope::ActivationScope() noexcept
{
    if (!activationEnabled.load()) {
        return;
    }
    HANDLE context = moduleActivationContext();
    if (context != INVALID_HANDLE_VALUE) {
        active_ = ActivateActCtx(context, &cookie_) != FALSE;
    }
}

ActivationScope::~ActivationScope()
{
    // Tests what the constructor did, not the switch, which may have changed since.
    if (active_) {
        DeactivateActCtx(0, cookie_);
    }
}

bool setModuleActivationEnabled(bool enabled) noexcept
{
    // Returns the former setting so a caller can restore it.
    return activationEnabled.exchange(enabled);
}

}  // namespace platform
