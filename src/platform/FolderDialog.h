#pragma once
// Every folder-browse dialog of the plug-in goes through one replaceable
// function, like the message boxes and the common file dialogs, so that tests
// can answer the dialog and see what it was given, and so that nothing modal
// blocks a run that cannot show one.

#include <windows.h>

#include <shlobj.h>

namespace platform {

// Shows the dialog the record describes and answers as SHBrowseForFolderW
// does: the item chosen (the caller frees it with CoTaskMemFree), or null
// when the user cancelled. Must not throw.
using FolderDialogFunction = PIDLIST_ABSOLUTE (*)(BROWSEINFOW* dialog) noexcept;

// Through the installed function; the system's dialog unless replaced. The
// system's dialog needs a single-threaded COM apartment, which it enters for
// the call when the thread has none.
PIDLIST_ABSOLUTE showFolderDialog(BROWSEINFOW& dialog) noexcept;

// Installs the function for the whole process and gives the one it
// replaces; null restores the system's dialog.
FolderDialogFunction setFolderDialogFunction(FolderDialogFunction function) noexcept;

}  // namespace platform
