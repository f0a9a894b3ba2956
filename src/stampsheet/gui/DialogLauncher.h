#pragma once
// The launcher of the plug-in's own dialogs, made by the hook object for one
// dialog request (event 302) and run once.

#include "gui/framework/HostUi.h"
#include "plugin/PluginLock.h"

#include <windows.h>

#include <memory>
#include <string>

namespace storage {
class DriverInfo;
class LocalStorage;
class PrinterHandle;
}  // namespace storage

namespace plugin {
class StampSheetPlugin;
}

namespace stampsheet::gui {

class DialogLauncher {
public:
    virtual ~DialogLauncher() = default;
    // Shows the dialog named at creation and returns when the user has closed
    // it. The caller does not look at the result.
    virtual bool run() = 0;
};

// The dialog names the launcher serves.
[[nodiscard]] bool isPluginDialogName(const std::wstring& name) noexcept;

// The launcher for one of the plug-in's dialog names; empty while the dialog
// cannot be shown. Failures inside are exceptions; the hook object catches
// them and reports that no dialog ran.
[[nodiscard]] std::shared_ptr<DialogLauncher>
createDialogLauncher(plugin::LockRecord* hostContext, storage::PrinterHandle* hostPrinter,
                     const std::shared_ptr<storage::DriverInfo>& driverInfo,
                     const std::shared_ptr<storage::LocalStorage>& localStorage, HWND owner,
                     ::gui::framework::UiHost* uiHost, const std::shared_ptr<plugin::StampSheetPlugin>& plugin,
                     const std::wstring& dialogName, bool rightToLeft);

}  // namespace stampsheet::gui
