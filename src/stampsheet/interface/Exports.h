#pragma once
// The four entry points the host finds by name (listed in stampsheet.def).

#include "stampsheet/interface/EventTable.h"

#include <windows.h>

#include <cstdint>

extern "C" {

// 1 and the event table in list; 0 for a null list.
std::uint32_t GetEventHookFuncList(void* context, stampsheet::interface::EventHookList* list);

// The hook object for one page-description language, or null (declined for
// "KVTL", or failed; status 4).
void* ActivateHook(HMODULE module, void* hostContext, const void* modeBlock, void* hostPrinter, const wchar_t* hookName,
                   const wchar_t* pdlName, std::uint32_t* status);

// Destroys a hook object of ActivateHook; null does nothing.
void InActivateHook(void* hook);
}
