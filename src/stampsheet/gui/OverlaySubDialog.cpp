/*
 * Ends an overlay dialog in one of two ways. OK passes the held values on and then commits the
 * snapshot; Cancel undoes instead, the store's entries first if asked, then the snapshot and the
 * host's values. Two small helpers fetch the host's wordings.
 */
#include "stampsheet/gui/OverlaySubDialog.h"

#include "gui/framework/HostText.h"
#include "gui/framework/Quietly.h"
#include "gui/framework/ScreenContext.h"
#include "gui/framework/WordingAdapter.h"
#include "plugin/StampSheetPlugin.h"

#include <commctrl.h>

namespace stampsheet::gui {

// WM_USER (0x400) plus 104 (0x68) gives 0x468.
static_assert(PSM_CHANGED == 0x468, "the message the host's property sheet takes as a changed page");

std::wstring hostWording(::gui::framework::UiHost* uiHost, const wchar_t* key)
{
    return ::gui::framework::hostWordingText(uiHost, key);
}

std::wstring hostWordingOrKey(::gui::framework::UiHost* uiHost, const wchar_t* key)
{
    return ::gui::framework::WordingAdapter(uiHost).translate(key, 0);
}

OverlaySubDialog::OverlaySubDialog(std::wstring name, const ::gui::framework::ScreenEnvironment& environment,
                                   HWND owner, std::shared_ptr<plugin::StampSheetPlugin> store)
    : Dialog(std::move(name), environment, owner, 0), store_(std::move(store))
{
}

OverlaySubDialog::~OverlaySubDialog() = default;

void OverlaySubDialog::endAccepted()
{
    accepted_ = true;
    commitHeld(true);
    // EndDialog only marks the modal loop to end, so the steps below still run before the window
    // goes.
    EndDialog(window_, 1);
    commitSnapshot();
    // The owner is the host's page, not a screen of ours: its parent is
    // told directly.
    if (HWND sheet = parentWindow_ ? GetParent(parentWindow_) : nullptr) {
        SendMessageW(sheet, PSM_CHANGED, reinterpret_cast<WPARAM>(parentWindow_), 0);
    }
}

void OverlaySubDialog::endCancelled(bool restoreEntries)
{
    if (ended_) {
        return;
    }
    // Set before the work starts, so a Cancel arriving while these steps run returns at once
    // instead of rolling back twice.
    ended_ = true;
    ::gui::framework::quietly([&] {
        if (restoreEntries && store_) {
            store_->restoreEntries();
        }
        rollbackSnapshot();
        if (context_) {
            context_->resendRecorded();
        }
        if (childScreen_) {
            childScreen_->onCancel();
        }
        EndDialog(window_, 0);
    });
}

}  // namespace stampsheet::gui
