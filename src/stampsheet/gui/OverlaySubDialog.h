#pragma once
// What the two overlay dialogs (SubDialog, StampSheetSharedSubDialog) share:
// the plug-in object they keep (the store the launcher also binds into the
// layout), how they end with OK and with Cancel, and the host's wordings
// of their warnings.

#include "gui/framework/DialogScreen.h"
#include "gui/framework/HostUi.h"

#include <windows.h>

#include <memory>
#include <string>

namespace plugin {
class StampSheetPlugin;
}

namespace stampsheet::gui {

class OverlaySubDialog : public ::gui::framework::Screen::Dialog {
public:
    // owner: the host's dialog window, the parent of the modal dialog.
    OverlaySubDialog(std::wstring name, const ::gui::framework::ScreenEnvironment& environment, HWND owner,
                     std::shared_ptr<plugin::StampSheetPlugin> store);
    ~OverlaySubDialog() override;

    [[nodiscard]] const std::shared_ptr<plugin::StampSheetPlugin>& store() const noexcept { return store_; }

protected:
    // The end of an OK that went through: the ended-with-OK flag, the held
    // values to the host, EndDialog 1, the local store's snapshot committed
    // and PSM_CHANGED to the owner's parent (the host's property sheet),
    // naming the owner as the page that changed.
    void endAccepted();
    // Cancel, once per run: with restoreEntries the store first goes back
    // to the entries it last stored; then the local store is rolled back,
    // the first values go back to the host, the child screen cancels, and
    // the dialog ends with 0. A failing step ends the rest quietly; a
    // second Cancel does nothing either way.
    void endCancelled(bool restoreEntries);

    std::shared_ptr<plugin::StampSheetPlugin> store_;
};

}  // namespace stampsheet::gui
