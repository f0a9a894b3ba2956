/*
 * Lets a folder setting be filled from the shell's folder dialog as well as by typing. The
 * dialog's title is looked up by its key each time the user browses. The chosen item is turned
 * into a path, which goes to the screen context under the coordinator's key and not straight into
 * the edit box. While the dialog is open, its callback shows the path of the selected folder.
 */
#include "gui/layout/StringCoordinatorFolderRefer.h"

#include "gui/controls/SharedCreation.h"
#include "gui/controls/ValueAdapter.h"
#include "gui/framework/ContextValueStore.h"
#include "gui/framework/HostText.h"
#include "gui/framework/Quietly.h"
#include "gui/framework/ScreenContext.h"
#include "platform/FolderDialog.h"
#include "platform/Unique.h"

#include <shlobj.h>

namespace gui::layout {

StringCoordinatorFolderRefer::StringCoordinatorFolderRefer(std::wstring key,
                                                           std::shared_ptr<gui::framework::ScreenContext> context,
                                                           HWND ownerWindow, gui::framework::UiHost* textSource,
                                                           std::wstring titleKey)
    // The folder is offered without telling the dialog's other contexts when
    // typed; browseForFolder tells them.
    : StringCoordinator(std::move(key), std::move(context), ownerWindow, false), titleKey_(std::move(titleKey))
{
    wordingSource_ = textSource;
}

void StringCoordinatorFolderRefer::applyTyped(const gui::framework::HostItem* item)
{
    // Without an adapter there is nothing to show the text in; a null item or one that is not a
    // string leaves the shown text alone.
    if (!adapter() || !item || !gui::framework::isStringItem(*item)) {
        return;
    }
    adapter()->setText(textToShow(*item));
}

void StringCoordinatorFolderRefer::browseForFolder()
{
    gui::framework::quietly([&] {
        gui::framework::HostWordingTable* wording = wordingSource_ ? wordingSource_->wording() : nullptr;
        if (!wording) {
            return;
        }
        const std::wstring title = gui::framework::copyHostText(wording->text(titleKey_.c_str(), 0));
        // The buffer serves twice: the dialog puts the chosen item's display name in it, then
        // SHGetPathFromIDListW replaces that with the full path. Both need room for MAX_PATH
        // characters.
        wchar_t path[MAX_PATH] = {};
        BROWSEINFOW dialog{};
        dialog.hwndOwner = ownerWindow_;
        dialog.pidlRoot = nullptr;
        dialog.pszDisplayName = path;
        dialog.lpszTitle = title.c_str();
        // BIF_STATUSTEXT gives the dialog the status line that the callback fills.
        dialog.ulFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT;
        dialog.lpfn = &browseForFolderCallback;
        dialog.lParam = 0;
        const platform::UniqueItemIdList chosen(platform::showFolderDialog(dialog));
        if (!chosen.valid()) {
            return;  // cancelled
        }
        // If the conversion fails, path may still hold the display name, which must not be stored
        // as a folder.
        if (!SHGetPathFromIDListW(chosen.get(), path) || path[0] == L'\0' || !context_) {
            return;
        }
        context_->setValueChecked(key_, path, true);
    });
}

std::shared_ptr<StringCoordinatorFolderRefer>
createStringCoordinatorFolderRefer(const std::wstring& key, const std::shared_ptr<gui::framework::ScreenContext>& context,
                                   HWND ownerWindow, gui::framework::UiHost* textSource, const std::wstring& titleKey)
{
    auto coordinator = gui::controls::makeSharedOrThrow(
        new StringCoordinatorFolderRefer(key, context, ownerWindow, textSource, titleKey));
    coordinator->setLocked(true);
    return coordinator;
}

int CALLBACK browseForFolderCallback(HWND window, UINT message, LPARAM argument, LPARAM)
{
    gui::framework::quietly([&] {
        if (message != BFFM_SELCHANGED || !window || argument == 0) {
            return;
        }
        wchar_t path[MAX_PATH] = {};
        // An item without a file-system path sends nothing, so the status line keeps its last
        // text.
        if (SHGetPathFromIDListW(reinterpret_cast<PCIDLIST_ABSOLUTE>(argument), path)) {
            SendMessageW(window, BFFM_SETSTATUSTEXTW, 0, reinterpret_cast<LPARAM>(path));
        }
    });
    return 0;
}

}  // namespace gui::layout
