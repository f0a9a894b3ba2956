#pragma once
// The shared-overlay settings ("dialog_sharedoverlaydata_setting"): a
// dialog screen whose OK accepts, while sharing is on, only a shared folder
// that is a reachable, writable network folder, and keeps the local store;
// its Cancel rolls the local store back. It leaves the plug-in object's
// entries alone either way.

#include "stampsheet/gui/OverlaySubDialog.h"

#include <memory>
#include <string>

namespace stampsheet::gui {

// The file the folder check creates in the folder (hidden, gone when
// closed) to learn whether the user can write there.
inline constexpr const wchar_t* kSharedFolderProbeName = L"~stmtmp~.tmp";

class StampSheetSharedSubDialog : public OverlaySubDialog {
public:
    // owner: the host's dialog window, the parent of the modal dialog.
    StampSheetSharedSubDialog(std::wstring name, const ::gui::framework::ScreenEnvironment& environment, HWND owner,
                              std::shared_ptr<plugin::StampSheetPlugin> store);
    ~StampSheetSharedSubDialog() override;

    [[nodiscard]] std::wstring kindName() const override { return L"StampSheetSharedSubDialog"; }
    // A folder the check refuses keeps the dialog open after a warning
    // ("warning_invalid_sharedoverlay_folderpath"). Otherwise the context
    // rejoins the dialog's registry, the held values go to the host, the
    // dialog ends with 1, the local store's snapshot is committed and the
    // owner's property sheet is told that its page changed. True when the
    // dialog ended.
    bool onOk() override;
    // Once per run: the local store rolled back, the first values back to
    // the host, the child screen cancelled, the dialog ended with 0.
    void onCancel() override;

    // The dialog's current values: true unless "enable_sharedoverlaydata"
    // is "on"; then "sharedoverlay_folderpath" must be a "string" whose
    // record is not locked (grayed; a locked one counts as empty), within
    // its length limits when they apply, a network share's folder
    // (storage::isNetworkSharePath) that exists, and one in which the probe
    // file can be created. The folder test and the probe each hold the
    // path's file lock.
    [[nodiscard]] bool validateSharedOverlaySettings();
};

}  // namespace stampsheet::gui
