/*
 * Carries the host's numbered events to a hook object through plain functions whose addresses the
 * event table hands out. Event 100 sets the hook up, and 102 to 105 then work on its settings
 * under the plug-in lock. Event 200 attaches the job handler that 202 runs, so 202 reports failure
 * until 200 has succeeded.
 */
#pragma once
// The thirteen events the host raises on a hook object. Each handler is a
// catch-all shim: it tests its arguments, writes the failure status first,
// forwards to the hook object and writes success last.

#include "gui/framework/HostUi.h"
#include "plugin/HostInterface.h"
#include "stampsheet/interface/EventTable.h"

#include <windows.h>

#include <cstdint>

namespace plugin {
class StampSheetHook;
}

namespace stampsheet::interface {

using Hook = plugin::StampSheetHook;

void onInitialize(Hook* hook, const plugin::HostInitRecord* record);                    // 100
void onUninitialize(Hook* hook);                                                        // 101
void* onGetSettingInfoList(Hook* hook);                                                 // 102
// The result stays 0 when an argument is null, the hook has no settings or an exception was
// caught.
std::int32_t onSetSettingValue(Hook* hook, const wchar_t* name, const wchar_t* value);  // 103
void* onGetSettingItem(Hook* hook, const wchar_t* name);                                // 104
// Without settings in the hook, the answer keeps whatever the caller put there.
void onQuerySetting(Hook* hook, const wchar_t* name, std::uint32_t* answer);            // 105
void onFreeSettingRecords(Hook* hook, void* records);                                   // 107
void onCreateJobHandler(Hook* hook, std::uint32_t* status);                             // 200
void noOperation(Hook* hook);                                                           // 201
void onHookPoint(Hook* hook, const wchar_t* hookPoint, plugin::PageSource* pageSource, void* jobContext,
                 const plugin::HostJobFunctions* jobFunctions, void* unused, std::uint32_t* status);  // 202
void onSetActive(Hook* hook, std::uint32_t* status);                                                  // 300
void onClearActive(Hook* hook);                                                                       // 301
// Success means that a dialog was created and run, not that the user chose OK.
void onOpenDialog(Hook* hook, const wchar_t* dialogName, HWND owner, ::gui::framework::UiHost* uiHost,
                  std::uint32_t* status, std::uint8_t rightToLeft);  // 302

[[nodiscard]] const EventHookEntry* eventTable() noexcept;
// Taken from the array itself, so a new row is counted at once: 208 bytes / 16 per row = 13.
[[nodiscard]] std::uint32_t eventTableSize() noexcept;

}  // namespace stampsheet::interface
