#pragma once
// Every common open and save dialog of the plug-in goes through one
// replaceable function, so that tests can answer the dialog and see the
// record it was given, and so that nothing modal blocks a run that cannot
// show one.

#include <windows.h>

#include <commdlg.h>

namespace platform {

enum class FileDialogKind { open, save };

// Shows the dialog on the record and answers as GetOpenFileNameW or
// GetSaveFileNameW do: nonzero when the user chose a file, which is then in
// the record's file buffer. Must not throw.
using FileDialogFunction = BOOL (*)(FileDialogKind kind, OPENFILENAMEW* dialog) noexcept;

// Through the installed function; the system's dialogs unless replaced.
BOOL showCommonFileDialog(FileDialogKind kind, OPENFILENAMEW& dialog) noexcept;

// Installs the function for the whole process and gives the one it replaces;
// null restores the system's dialogs.
FileDialogFunction setFileDialogFunction(FileDialogFunction function) noexcept;

}  // namespace platform
