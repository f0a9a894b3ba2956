#include "platform/FolderDialog.h"

#include <objbase.h>

#include <atomic>

namespace platform {

namespace {

PIDLIST_ABSOLUTE systemFolderDialog(BROWSEINFOW* dialog) noexcept
{
    // S_FALSE when the thread is in an apartment of this kind already; both
    // answers are balanced. A thread of the other kind keeps its apartment,
    // and the dialog may then fail to show (null, as for Cancel).
    const HRESULT entered = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(dialog);
    if (SUCCEEDED(entered)) {
        CoUninitialize();
    }
    return chosen;
}

std::atomic<FolderDialogFunction> installed{&systemFolderDialog};

}  // namespace

PIDLIST_ABSOLUTE showFolderDialog(BROWSEINFOW& dialog) noexcept
{
    return installed.load()(&dialog);
}

FolderDialogFunction setFolderDialogFunction(FolderDialogFunction function) noexcept
{
    return installed.exchange(function != nullptr ? function : &systemFolderDialog);
}

}  // namespace platform
