/*
 * Decides whether the shared-folder settings may be left with OK. The check reads the context's
 * current values, and only a pass goes on to rejoin the registry and end the dialog; a refused
 * folder returns before either step. Cancel checks nothing.
 */
#include "stampsheet/gui/StampSheetSharedSubDialog.h"

#include "gui/framework/ContextValueStore.h"
#include "gui/framework/HostText.h"
#include "gui/framework/ScreenContext.h"
#include "platform/MessageBox.h"
#include "storage/LockedFile.h"
#include "storage/PathHelpers.h"

namespace stampsheet::gui {

namespace {

constexpr const wchar_t* kEnableKey = L"enable_sharedoverlaydata";
constexpr const wchar_t* kFolderKey = L"sharedoverlay_folderpath";

}  // namespace

StampSheetSharedSubDialog::StampSheetSharedSubDialog(std::wstring name,
                                                     const ::gui::framework::ScreenEnvironment& environment,
                                                     HWND owner, std::shared_ptr<plugin::StampSheetPlugin> store)
    : OverlaySubDialog(std::move(name), environment, owner, std::move(store))
{
}

StampSheetSharedSubDialog::~StampSheetSharedSubDialog() = default;

bool StampSheetSharedSubDialog::onOk()
{
    // An exception from the check or from the ending comes out as false, so the caller sees a
    // dialog that did not end instead of the exception.
    try {
        if (!validateSharedOverlaySettings()) {
            (void)platform::showMessageBox(window_,
                                           hostWordingOrKey(uiHost_, L"warning_invalid_sharedoverlay_folderpath"),
                                           hostWording(uiHost_, L"dialog_warning"), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        rejoinDialogRegistry();
        endAccepted();
        return true;
    } catch (...) {
        return false;
    }
}

void StampSheetSharedSubDialog::onCancel()
{
    // SubDialog passes true here; false leaves the plug-in object's entries as they are, since
    // this dialog does not edit them.
    endCancelled(false);
}

bool StampSheetSharedSubDialog::validateSharedOverlaySettings()
{
    if (!context_) {
        return true;  // no values, so sharing is not on
    }
    const ::gui::framework::HostItem* enable = context_->getItem(kEnableKey);
    // A missing record, or one that is not a "pickone", gives an empty text and so counts as
    // sharing off. The text is copied now because the next getItem may end this record.
    const std::wstring enabled =
        enable && ::gui::framework::hasType(*enable, L"pickone") ? ::gui::framework::copyHostText(enable->value) : std::wstring();
    if (enabled != L"on") {
        return true;
    }
    // A record handed out by the value store lasts only until its next
    // read: everything is taken from it here.
    const ::gui::framework::HostItem* folder = context_->getItem(kFolderKey);
    if (!folder || folder->grayed != 0 || !::gui::framework::isStringItem(*folder)) {
        return false;
    }
    const std::wstring path = ::gui::framework::copyHostText(folder->value);
    // Both limits are inclusive: with a maximum of 8, "\\srv\ab" (8 characters) passes and one
    // character more is refused. Without a kind record, or with limitsApply 0, no length is
    // tested.
    if (const auto* limits = static_cast<const ::gui::framework::HostStringKind*>(folder->kindRecord);
        limits && limits->limitsApply != 0 && (path.size() < limits->minimum || path.size() > limits->maximum)) {
        return false;
    }
    // The order matters: a path that is empty or no network share is refused before its folder is
    // looked up.
    if (path.empty() || !storage::isNetworkSharePath(path) || !storage::lockedIsDirectory(path)) {
        return false;
    }
    // A folder that exists may still be read-only, so the last test creates a file: "\\srv\ab" is
    // probed as "\\srv\ab\~stmtmp~.tmp".
    return storage::lockedCanCreateFile(storage::addTrailingChar(path, L'\\') + kSharedFolderProbeName);
}

}  // namespace stampsheet::gui
