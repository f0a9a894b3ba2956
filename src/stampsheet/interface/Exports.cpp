/*
 * Lets the host fetch the event table, create a hook object and delete it again. The pointer from
 * ActivateHook belongs to the host, which passes it to the event handlers and must give it to
 * InActivateHook once, after the last event.
 */
#include "stampsheet/interface/Exports.h"

#include "platform/HostText.h"
#include "plugin/LibraryEntry.h"
#include "plugin/StampSheetHook.h"
#include "stampsheet/interface/Events.h"
#include "stampsheet/interface/Guarded.h"

#include <memory>
#include <string>

using stampsheet::interface::kStatusFailure;
using stampsheet::interface::kStatusSuccess;

std::uint32_t GetEventHookFuncList(void* /*context*/, stampsheet::interface::EventHookList* list)
{
    if (!list) {
        return 0;
    }
    list->count = stampsheet::interface::eventTableSize();
    list->entries = stampsheet::interface::eventTable();
    return 1;
}

void* ActivateHook(HMODULE module, void* hostContext, const void* modeBlock, void* hostPrinter, const wchar_t* hookName,
                   const wchar_t* pdlName, std::uint32_t* status)
{
    // With an argument missing, the status is not written; the null result is the only sign.
    if (!module || !hostContext || !modeBlock || !hostPrinter || !hookName || !pdlName || !status) {
        return nullptr;
    }
    *status = kStatusFailure;
    void* result = nullptr;
    stampsheet::interface::guarded([&] {
        // The driver's own language runs without the plug-in.
        if (platform::copyHostText(pdlName) == L"KVTL") {
            // Leaves the null result and the failure status in place, so the host gets no hook for
            // this language.
            return;
        }
        plugin::setModuleHandle(module);
        const std::uint32_t mode = plugin::hookModeOf(modeBlock);
        std::unique_ptr<plugin::StampSheetHook> hook(
            plugin::createStampSheetHook(static_cast<plugin::LockRecord*>(hostContext), module,
                                         static_cast<storage::PrinterHandle*>(hostPrinter), hookName, mode));
        if (hook) {
            *status = kStatusSuccess;
            // Ownership passes to the host here; until then an exception would delete the hook.
            result = hook.release();
        }
    });
    return result;
}

void InActivateHook(void* hook)
{
    // A null pointer is harmless, since delete ignores it.
    delete static_cast<plugin::StampSheetHook*>(hook);
}
