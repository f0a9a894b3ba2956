/*
 * Sends message boxes through an atomic function pointer; a swap leaves a box already showing with
 * the function it was started on.
 */
#include "platform/MessageBox.h"

#include <atomic>

namespace platform {

namespace {

int systemMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT flags) noexcept
{
    return MessageBoxW(owner, text, caption, flags);
}

std::atomic<MessageBoxFunction> installed{&systemMessageBox};

}  // namespace

int showMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags) noexcept
{
    // Both pointers borrow the caller's strings, so a replacement must copy what it keeps.
    return installed.load()(owner, text.c_str(), caption.c_str(), flags);
}

MessageBoxFunction setMessageBoxFunction(MessageBoxFunction function) noexcept
{
    return installed.exchange(function != nullptr ? function : &systemMessageBox);
}

}  // namespace platform
