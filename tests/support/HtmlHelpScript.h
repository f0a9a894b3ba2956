#pragma once
// Takes the plug-in's HTML Help calls while it is alive and records each one;
// no help window opens. One script at a time per process.

#include "platform/HtmlHelp.h"

#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

namespace testing_support {

struct RecordedHtmlHelp {
    HWND owner;
    std::wstring file;  // "<help file>::<topic>" for a topic
    UINT command;
    DWORD_PTR data;
};

class HtmlHelpScript {
public:
    HtmlHelpScript()
    {
        current() = this;
        previous_ = platform::setHtmlHelpFunction(&HtmlHelpScript::take);
    }
    ~HtmlHelpScript()
    {
        platform::setHtmlHelpFunction(previous_);
        current() = nullptr;
    }
    HtmlHelpScript(const HtmlHelpScript&) = delete;
    HtmlHelpScript& operator=(const HtmlHelpScript&) = delete;

    [[nodiscard]] std::vector<RecordedHtmlHelp> calls() const
    {
        std::lock_guard<std::mutex> hold(mutex_);
        return calls_;
    }
    // The file texts of the calls, in order.
    [[nodiscard]] std::vector<std::wstring> files() const
    {
        std::lock_guard<std::mutex> hold(mutex_);
        std::vector<std::wstring> files;
        for (const RecordedHtmlHelp& call : calls_) {
            files.push_back(call.file);
        }
        return files;
    }
    void clear()
    {
        std::lock_guard<std::mutex> hold(mutex_);
        calls_.clear();
    }

private:
    static HtmlHelpScript*& current()
    {
        static HtmlHelpScript* script = nullptr;
        return script;
    }
    static HWND take(HWND owner, const wchar_t* file, UINT command, DWORD_PTR data) noexcept
    {
        HtmlHelpScript* script = current();
        if (script == nullptr) {
            return nullptr;
        }
        try {
            std::lock_guard<std::mutex> hold(script->mutex_);
            script->calls_.push_back({owner, file ? file : L"(null)", command, data});
        } catch (...) {
        }
        return nullptr;
    }

    mutable std::mutex mutex_;
    std::vector<RecordedHtmlHelp> calls_;
    platform::HtmlHelpFunction previous_ = nullptr;
};

}  // namespace testing_support
