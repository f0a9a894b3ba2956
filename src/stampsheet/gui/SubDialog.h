#pragma once
// The overlay dialog ("dialog_stampsheet", "dialog_stampsheet_v2"): a
// dialog screen over the plug-in object (its store), whose OK keeps the
// edited overlay list and the local store and whose Cancel puts both back.
//
// OK, in order: the registration check; when the edit area holds input that
// was neither added nor updated, the close warning (Yes takes the input
// with the pending flow, No drops it, Cancel stays); the store writes its
// entries; the held values go to the host; the dialog ends with 1, the
// local store's snapshot is committed and the owner's property sheet is
// told that its page changed. A refused check, a close warning answered
// with Cancel (or a Yes whose input the flow refused) and a store that
// cannot write its entries keep the dialog open with nothing committed;
// the last shows a warning of its own ("stm_storewarncomment").
//
// Cancel, once per run: the store goes back to the entries it last stored,
// the local store is rolled back, the first values go back to the host, the
// child screen cancels, and the dialog ends with 0.

#include "stampsheet/gui/OverlaySubDialog.h"

#include <memory>
#include <string>

namespace stampsheet::gui {

// The wording key of the warning shown when the store cannot write the
// entries (the dialog then stays open).
inline constexpr const wchar_t* kStoreWarningKey = L"stm_storewarncomment";

class SubDialog : public OverlaySubDialog {
public:
    // owner: the host's dialog window, the parent of the modal dialog.
    SubDialog(std::wstring name, const ::gui::framework::ScreenEnvironment& environment, HWND owner,
              std::shared_ptr<plugin::StampSheetPlugin> store);
    ~SubDialog() override;

    // True when the dialog ended with OK; false when it stays open.
    bool onOk() override;
    void onCancel() override;

    // The edit area differs from the selected entry in a setting of the
    // entry (its type and text ids aside); with no entry selected, a name or
    // a form file's path was typed.
    [[nodiscard]] virtual bool hasUnsavedInput();
    // The value text the screen's context holds for the key; empty when it
    // holds no record of it.
    [[nodiscard]] virtual std::wstring currentValueText(const std::wstring& key);
    // The close warning (Yes, No, Cancel) and what the answer does: IDYES
    // when Yes was chosen and the pending flow took the input, IDNO when No
    // was chosen (the selected entry is loaded again), IDCANCEL when the user
    // cancelled or the flow refused the input (it has shown its warning).
    // The pending flow is Update while a user's or shared entry is
    // selected, Add while a preset or nothing is.
    [[nodiscard]] virtual int confirmClose();

private:
    void warnStoreRefused();
};

}  // namespace stampsheet::gui
