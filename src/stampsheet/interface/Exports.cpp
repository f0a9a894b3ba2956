#include "stampsheet/interface/Exports.h"

#include "platform/HostText.h"
#include "plugin/LibraryEntry.h"
#include "plugin/StampSheetHook.h"
#include "plugin/StructuredException.h"
#include "stampsheet/interface/Events.h"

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
    if (!module || !hostContext || !modeBlock || !hostPrinter || !hookName || !pdlName || !status) {
        return nullptr;
    }
    *status = kStatusFailure;
    std::unique_ptr<plugin::StampSheetHook> hook;
    try {
        plugin::StructuredExceptionScope guard;
        // The driver's own language runs without the plug-in.
        if (platform::copyHostText(pdlName) == L"KVTL") {
            return nullptr;
        }
        plugin::setModuleHandle(module);
        std::uint32_t mode = plugin::hookModeOf(modeBlock);
        hook.reset(plugin::createStampSheetHook(static_cast<plugin::LockRecord*>(hostContext), module,
                                                static_cast<storage::PrinterHandle*>(hostPrinter), hookName, mode));
        if (!hook) {
            return nullptr;
        }
        *status = kStatusSuccess;
        return hook.release();
    } catch (...) {
        *status = kStatusFailure;
        return nullptr;
    }
}

void InActivateHook(void* hook)
{
    delete static_cast<plugin::StampSheetHook*>(hook);
}
