/*
 * Routes dialog requests through an atomic function pointer that starts at the system's dialogs.
 */
#include "platform/FileDialog.h"

#include <atomic>

namespace platform {

namespace {

BOOL systemFileDialog(FileDialogKind kind, OPENFILENAMEW* dialog) noexcept
{
    return kind == FileDialogKind::save ? GetSaveFileNameW(dialog) : GetOpenFileNameW(dialog);
}

std::atomic<FileDialogFunction> installed{&systemFileDialog};

}  // namespace

BOOL showCommonFileDialog(FileDialogKind kind, OPENFILENAMEW& dialog) noexcept
{
    return installed.load()(kind, &dialog);
}

FileDialogFunction setFileDialogFunction(FileDialogFunction function) noexcept
{
    // Null is replaced before the exchange, so whatever pointer a call loads can be called.
    return installed.exchange(function != nullptr ? function : &systemFileDialog);
}

}  // namespace platform
