#pragma once
// Answers the plug-in's folder-browse dialogs from a script while it is
// alive and records what each dialog was given. One script at a time per
// process.

#include "platform/FolderDialog.h"

#include <windows.h>

#include <shlobj.h>

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct RecordedFolderDialog {
    HWND owner;
    bool rootGiven;         // pidlRoot was not null
    bool nameBufferGiven;   // pszDisplayName was not null
    std::wstring title;
    UINT flags;
    BFFCALLBACK callback;
    LPARAM userData;
};

class FolderDialogScript {
public:
    // An answer that chooses an item outside the file system (the computer
    // itself), which has no path.
    static constexpr const wchar_t* kNoFileSystemItem = L"::computer";

    // Each answer is the folder the user chooses (or kNoFileSystemItem), or
    // nullopt for Cancel; dialogs beyond the script are cancelled.
    explicit FolderDialogScript(std::deque<std::optional<std::wstring>> answers = {}) : answers_(std::move(answers))
    {
        current() = this;
        previous_ = platform::setFolderDialogFunction(&FolderDialogScript::answer);
    }
    ~FolderDialogScript()
    {
        platform::setFolderDialogFunction(previous_);
        current() = nullptr;
    }
    FolderDialogScript(const FolderDialogScript&) = delete;
    FolderDialogScript& operator=(const FolderDialogScript&) = delete;

    [[nodiscard]] std::vector<RecordedFolderDialog> dialogs() const
    {
        std::lock_guard<std::mutex> hold(mutex_);
        return dialogs_;
    }

private:
    static FolderDialogScript*& current()
    {
        static FolderDialogScript* script = nullptr;
        return script;
    }
    static PIDLIST_ABSOLUTE answer(BROWSEINFOW* dialog) noexcept
    {
        FolderDialogScript* script = current();
        if (script == nullptr || dialog == nullptr) {
            return nullptr;
        }
        try {
            std::lock_guard<std::mutex> hold(script->mutex_);
            script->dialogs_.push_back({dialog->hwndOwner, dialog->pidlRoot != nullptr,
                                        dialog->pszDisplayName != nullptr,
                                        dialog->lpszTitle ? dialog->lpszTitle : L"(null)", dialog->ulFlags,
                                        dialog->lpfn, dialog->lParam});
            if (script->answers_.empty()) {
                return nullptr;
            }
            const std::optional<std::wstring> chosen = script->answers_.front();
            script->answers_.pop_front();
            if (!chosen) {
                return nullptr;
            }
            if (*chosen == kNoFileSystemItem) {
                PIDLIST_ABSOLUTE computer = nullptr;
                return SUCCEEDED(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &computer)) ? computer : nullptr;
            }
            return ILCreateFromPathW(chosen->c_str());
        } catch (...) {
            return nullptr;
        }
    }

    mutable std::mutex mutex_;
    std::deque<std::optional<std::wstring>> answers_;
    std::vector<RecordedFolderDialog> dialogs_;
    platform::FolderDialogFunction previous_ = nullptr;
};

}  // namespace testing_support
