#pragma once
// The coordinator of a "string" setting that holds a folder: an edit box
// shows and takes the text as the string coordinator does, and the folder
// dialog (browseForFolder, run by the "refer" command of the layout) writes
// the folder the user chose.

#include "gui/framework/StringCoordinator.h"

#include <windows.h>

#include <memory>
#include <string>

namespace gui::layout {

class StringCoordinatorFolderRefer : public gui::framework::StringCoordinator {
public:
    // textSource (not owned) gives the dialog's title from titleKey.
    StringCoordinatorFolderRefer(std::wstring key, std::shared_ptr<gui::framework::ScreenContext> context,
                                 HWND ownerWindow, gui::framework::UiHost* textSource, std::wstring titleKey);

    [[nodiscard]] std::wstring className() const override { return L"StringCoordinatorFolderRefer"; }
    // The record's text (or an empty one, as for the string coordinator);
    // the option flag and the length limits stay as they are.
    void applyTyped(const gui::framework::HostItem* item) override;
    // The folder dialog, modal to the owner window, titled with the wording
    // of the title key; a file-system folder chosen becomes the setting's
    // value (the dialog's other contexts told). Cancel, an item that is no
    // folder of the file system and any failure leave the setting as it was.
    // Nothing without a text source or its wording table.
    virtual void browseForFolder();

    [[nodiscard]] const std::wstring& titleKey() const noexcept { return titleKey_; }

private:
    std::wstring titleKey_;
};

// Attached to its context with its key held by the dialog's value store from
// the start, as the edit boxes' string coordinators are.
[[nodiscard]] std::shared_ptr<StringCoordinatorFolderRefer>
createStringCoordinatorFolderRefer(const std::wstring& key, const std::shared_ptr<gui::framework::ScreenContext>& context,
                                   HWND ownerWindow, gui::framework::UiHost* textSource, const std::wstring& titleKey);

// The folder dialog's callback: on a selection change it shows the path of a
// file-system folder as the dialog's status text. Answers 0.
int CALLBACK browseForFolderCallback(HWND window, UINT message, LPARAM argument, LPARAM userData);

}  // namespace gui::layout
