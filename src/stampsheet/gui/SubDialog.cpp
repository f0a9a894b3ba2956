/*
 * Keeps typed input from being lost unnoticed when the overlay dialog closes with OK. The context
 * holds what the edit area shows and the store holds the selected entry; a difference between them
 * brings up the close warning. Its answer works through a temporary Update or Add coordinator over
 * the same context and store, so the store must write its entries after the warning, and the
 * dialog may end only after that write.
 */
#include "stampsheet/gui/SubDialog.h"

#include "gui/framework/ScreenContext.h"
#include "gui/shortcut/ShortcutRegistrationHandler.h"
#include "platform/MessageBox.h"
#include "plugin/StampSheetPlugin.h"
#include "stampsheet/gui/SelectedEntryLoading.h"
#include "stampsheet/gui/StampSheetEntryCoordinators.h"

namespace stampsheet::gui {

namespace {

// Settings of an entry that the edit area never shows.
bool neverShown(const std::wstring& key)
{
    // The context may hold no value for these keys; compared with the stored text, the empty
    // result would look like input that nobody typed.
    return key == plugin::entry_key::type || key == plugin::entry_key::nameId || key == plugin::entry_key::textId;
}

}  // namespace

SubDialog::SubDialog(std::wstring name, const ::gui::framework::ScreenEnvironment& environment, HWND owner,
                     std::shared_ptr<plugin::StampSheetPlugin> store)
    : OverlaySubDialog(std::move(name), environment, owner, std::move(store))
{
}

SubDialog::~SubDialog() = default;

bool SubDialog::onOk()
{
    try {
        // A missing registration handler refuses OK just as a failed check does, before any
        // warning about unsaved input.
        if (!registrationHandler_ || !registrationHandler_->validateShortcutEntry(true)) {
            return false;
        }
        if (hasUnsavedInput()) {
            const int answer = confirmClose();
            // Only Yes and No go on. Anything else keeps the dialog open, including the 0 a
            // message box returns when it cannot be shown.
            if (answer != IDYES && answer != IDNO) {
                return false;
            }
        }
        if (store_ && !store_->storeEntries()) {
            // Ending as if stored would lose the user's changes without a
            // word; open, the dialog still holds them to try again or cancel.
            warnStoreRefused();
            return false;
        }
        endAccepted();
        return true;
    } catch (...) {
        return false;
    }
}

void SubDialog::onCancel()
{
    endCancelled(true);
}

bool SubDialog::hasUnsavedInput()
{
    if (!store_) {
        return false;
    }
    const plugin::EntryValues selected = store_->getSelectedEntry();
    if (selected.empty()) {
        // Nothing to compare with: whatever was typed would be lost.
        return !currentValueText(plugin::entry_key::nameString).empty() ||
               !currentValueText(plugin::entry_key::filePath).empty();
    }
    // Walks the keys of the stored entry, so a context value under a key the entry lacks does not
    // count. The comparison is by exact text: "01" against a stored "1" is unsaved input.
    for (const auto& [key, value] : selected) {
        if (!neverShown(key) && currentValueText(key) != value) {
            return true;
        }
    }
    return false;
}

std::wstring SubDialog::currentValueText(const std::wstring& key)
{
    return contextValueText(context_.get(), key);
}

int SubDialog::confirmClose()
{
    if (!store_) {
        return IDCANCEL;
    }
    // Without a selection the input can only become a new entry.
    const bool update = !store_->getSelectedName().empty() &&
                        store_->getSelectedCell(plugin::entry_key::type) != plugin::entry_type::preset;
    const std::wstring title = hostWordingOrKey(uiHost_, L"stm_closewarntitle");
    // With a preset selected the wording is the one for adding, as it is with no selection,
    // matching the flow chosen below.
    const std::wstring text =
        hostWordingOrKey(uiHost_, update ? L"stm_closewarncommentupdate" : L"stm_closewarncommentadd");
    const int answer = platform::showMessageBox(window_, text, title, MB_YESNOCANCEL);
    if (answer != IDYES && answer != IDNO) {
        return answer;
    }
    bool taken = true;
    if (update) {
        const auto flow = createStampSheetUpdateCoordinator(L"Gui::PushButton::StpShtUpdate", context_, window_,
                                                            uiHost_, store_);
        // Yes needs validateEntry to accept the input before commitEntry runs. No skips
        // validateEntry, so the typed input raises no warning there, and leaves taken true.
        if (answer == IDNO || (taken = flow->validateEntry())) {
            flow->commitEntry();
        }
    } else {
        const auto flow =
            createStampSheetAddCoordinator(L"Gui::PushButton::StpShtAdd", context_, window_, uiHost_, store_);
        if (answer == IDNO || (taken = flow->validateEntry())) {
            flow->commitEntry();
        }
    }
    if (answer == IDNO && store_->getSelectedName().empty() && context_) {
        // No entry to load again: the input goes as the user asked.
        loadEntryValues(*context_, {{plugin::entry_key::nameString, L""}, {plugin::entry_key::filePath, L""}});
    }
    // A Yes that the flow refused becomes IDCANCEL: taken is then false, and onOk stops before the
    // store writes anything.
    return answer == IDNO ? IDNO : (taken ? IDYES : IDCANCEL);
}

void SubDialog::warnStoreRefused()
{
    (void)platform::showMessageBox(window_, hostWordingOrKey(uiHost_, kStoreWarningKey),
                                   hostWording(uiHost_, L"dialog_warning"), MB_ICONEXCLAMATION);
}

}  // namespace stampsheet::gui
