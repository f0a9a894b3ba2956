#include "stampsheet/gui/DialogLauncher.h"

namespace stampsheet::gui {

bool isPluginDialogName(const std::wstring& name) noexcept
{
    return name == L"dialog_stampsheet" || name == L"dialog_stampsheet_v2" || name == L"dialog_saveoverlaydata" ||
           name == L"dialog_sharedoverlaydata_setting";
}

// The overlay dialogs are not part of the library yet: every request gets
// no launcher, which the host sees as a failed dialog request.
std::shared_ptr<DialogLauncher>
createDialogLauncher(plugin::LockRecord*, storage::PrinterHandle*, const std::shared_ptr<storage::DriverInfo>&,
                     const std::shared_ptr<storage::LocalStorage>&, HWND, ::gui::framework::UiHost*,
                     const std::shared_ptr<plugin::StampSheetPlugin>&, const std::wstring&, bool)
{
    return {};
}

}  // namespace stampsheet::gui
