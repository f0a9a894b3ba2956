/*
 * Swaps a scripted responder in for the platform layer's message box function for the lifetime of
 * one object. A call through that function reaches the static answer, which finds the live script
 * through current(), records the arguments and returns the next queued result. One mutex guards
 * both the queue and the record.
 */
#pragma once
// Answers the plug-in's message boxes from a script while it is alive and
// records what each box said. One script at a time per process.

#include "platform/MessageBox.h"

#include <windows.h>

#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace testing_support {

struct RecordedMessageBox {
    HWND owner;
    std::wstring text;
    std::wstring caption;
    UINT flags;
};

class MessageBoxScript {
public:
    // Boxes beyond the scripted answers are answered with defaultAnswer.
    explicit MessageBoxScript(std::deque<int> answers = {}, int defaultAnswer = IDOK)
        : answers_(std::move(answers)), defaultAnswer_(defaultAnswer)
    {
        // Set before the hook goes in, so that the first box already finds its script; the
        // destructor undoes the two steps in reverse.
        current() = this;
        previous_ = platform::setMessageBoxFunction(&MessageBoxScript::answer);
    }
    ~MessageBoxScript()
    {
        platform::setMessageBoxFunction(previous_);
        current() = nullptr;
    }
    MessageBoxScript(const MessageBoxScript&) = delete;
    MessageBoxScript& operator=(const MessageBoxScript&) = delete;

    void push(int answer)
    {
        std::lock_guard<std::mutex> hold(mutex_);
        answers_.push_back(answer);
    }
    [[nodiscard]] std::vector<RecordedMessageBox> boxes() const
    {
        std::lock_guard<std::mutex> hold(mutex_);
        return boxes_;
    }
    // Forgets the recorded boxes only; answers still queued stay in line.
    void clear()
    {
        std::lock_guard<std::mutex> hold(mutex_);
        boxes_.clear();
    }

private:
    static MessageBoxScript*& current()
    {
        static MessageBoxScript* script = nullptr;
        return script;
    }
    static int answer(HWND owner, const wchar_t* text, const wchar_t* caption, UINT flags) noexcept
    {
        MessageBoxScript* script = current();
        if (script == nullptr) {
            return 0;
        }
        std::lock_guard<std::mutex> hold(script->mutex_);
        // Null texts are recorded as empty strings.
        script->boxes_.push_back({owner, text ? text : L"", caption ? caption : L"", flags});
        // With answers {IDYES, IDNO} and the default left at IDOK, three boxes get IDYES, IDNO and
        // IDOK.
        if (script->answers_.empty()) {
            return script->defaultAnswer_;
        }
        const int chosen = script->answers_.front();
        script->answers_.pop_front();
        return chosen;
    }

    mutable std::mutex mutex_;
    std::deque<int> answers_;
    int defaultAnswer_;
    std::vector<RecordedMessageBox> boxes_;
    platform::MessageBoxFunction previous_ = nullptr;
};

}  // namespace testing_support
