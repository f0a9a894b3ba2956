#pragma once
// What the tests of the text entry boxes share: a coordinator that counts
// the notifications of its components, and the user's paste and caret.

#include "gui/controls/SharedCreation.h"
#include "gui/framework/Coordinator.h"
#include "support/WindowDriving.h"

#include <windows.h>

#include <cstring>
#include <memory>
#include <string>

namespace testing_support {

// Counts the change notifications (onAction) that components send it.
class NotificationCounter final : public gui::framework::Coordinator {
public:
    NotificationCounter() : Coordinator(L"counted", nullptr, nullptr, nullptr) {}
    void onValueChanged() override {}
    void onAction() override { ++notifications; }
    void update() override {}
    std::wstring className() const override { return L"NotificationCounter"; }
    int notifications = 0;
};

inline std::shared_ptr<NotificationCounter> makeNotificationCounter()
{
    return gui::controls::makeSharedOrThrow(new NotificationCounter());
}

// Puts the text on the clipboard and pastes it as a user does, with Ctrl+V
// into the focused control.
inline bool pasteText(HWND owner, const std::wstring& text)
{
    if (!OpenClipboard(owner)) {
        return false;
    }
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    bool placed = false;
    if (memory) {
        std::memcpy(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        if (!placed) {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
    if (!placed) {
        return false;
    }
    INPUT keys[4] = {};
    const WORD sequence[4][2] = {{VK_CONTROL, 0}, {'V', 0}, {'V', KEYEVENTF_KEYUP}, {VK_CONTROL, KEYEVENTF_KEYUP}};
    for (int i = 0; i < 4; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = sequence[i][0];
        keys[i].ki.dwFlags = sequence[i][1];
    }
    SendInput(4, keys, sizeof(INPUT));
    pumpMessages(40);
    return true;
}

struct Selection {
    DWORD start = 0, end = 0;
};

inline Selection selectionOf(HWND edit)
{
    Selection selection;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&selection.start),
                 reinterpret_cast<LPARAM>(&selection.end));
    return selection;
}

// Gives the control the focus as a click would, and lets it settle.
inline void focusWindow(HWND window)
{
    SetForegroundWindow(GetAncestor(window, GA_ROOT));
    SetFocus(window);
    pumpMessages(10);
}

}  // namespace testing_support
