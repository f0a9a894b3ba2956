#pragma once
// Answers the plug-in's common file dialogs from a script while it is alive
// and records the record each dialog was given, with copies of the texts it
// pointed to. One script at a time per process.

#include "platform/FileDialog.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct RecordedFileDialog {
    platform::FileDialogKind kind;
    OPENFILENAMEW record;              // its pointers are not valid after the dialog
    std::wstring file;                 // the file buffer as handed in
    std::vector<std::wstring> filter;  // the filter's texts up to the empty one
    std::wstring initialFolder;
    std::wstring defaultExtension;
};

class FileDialogScript {
public:
    // Each answer is the path the user chooses, or nullopt for Cancel;
    // dialogs beyond the script are cancelled.
    explicit FileDialogScript(std::deque<std::optional<std::wstring>> answers = {}) : answers_(std::move(answers))
    {
        current() = this;
        previous_ = platform::setFileDialogFunction(&FileDialogScript::answer);
    }
    ~FileDialogScript()
    {
        platform::setFileDialogFunction(previous_);
        current() = nullptr;
    }
    FileDialogScript(const FileDialogScript&) = delete;
    FileDialogScript& operator=(const FileDialogScript&) = delete;

    [[nodiscard]] std::vector<RecordedFileDialog> dialogs() const
    {
        std::lock_guard<std::mutex> hold(mutex_);
        return dialogs_;
    }

private:
    static FileDialogScript*& current()
    {
        static FileDialogScript* script = nullptr;
        return script;
    }
    static std::wstring text(const wchar_t* at, std::size_t limit)
    {
        return at ? std::wstring(at, wcsnlen(at, limit)) : std::wstring(L"(null)");
    }
    static BOOL answer(platform::FileDialogKind kind, OPENFILENAMEW* dialog) noexcept
    {
        FileDialogScript* script = current();
        if (script == nullptr || dialog == nullptr) {
            return FALSE;
        }
        try {
            std::lock_guard<std::mutex> hold(script->mutex_);
            RecordedFileDialog seen{kind,
                                    *dialog,
                                    text(dialog->lpstrFile, dialog->nMaxFile),
                                    {},
                                    text(dialog->lpstrInitialDir, MAX_PATH),
                                    text(dialog->lpstrDefExt, MAX_PATH)};
            for (const wchar_t* at = dialog->lpstrFilter; at != nullptr && *at != L'\0'; at += wcslen(at) + 1) {
                seen.filter.emplace_back(at);
            }
            script->dialogs_.push_back(seen);
            if (script->answers_.empty() || !script->answers_.front()) {
                if (!script->answers_.empty()) {
                    script->answers_.pop_front();
                }
                return FALSE;
            }
            const std::wstring chosen = *script->answers_.front();
            script->answers_.pop_front();
            const std::size_t count = std::min<std::size_t>(chosen.size(), dialog->nMaxFile - 1);
            std::copy_n(chosen.data(), count, dialog->lpstrFile);
            dialog->lpstrFile[count] = L'\0';
            return TRUE;
        } catch (...) {
            return FALSE;
        }
    }

    mutable std::mutex mutex_;
    std::deque<std::optional<std::wstring>> answers_;
    std::vector<RecordedFileDialog> dialogs_;
    platform::FileDialogFunction previous_ = nullptr;
};

}  // namespace testing_support
