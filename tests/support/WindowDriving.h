#pragma once
// Driving real windows in tests the way a user would, from the test's own
// thread: pumping messages, acting from inside a modal loop, keys, characters
// and clicks, and reading back what a window holds.

#include <windows.h>

#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Dispatches the thread's messages for about the given time (at least once),
// letting dialogs handle their keys as their own loops do.
void pumpMessages(DWORD milliseconds = 20);

// Runs a step from inside whatever message loop the thread runs next (a
// modal dialog's or a message box's): a thread timer fires after delay and
// runs the step once (a step that needs several moments makes the next
// InsideLoop itself). What a step throws is kept and rethrown by
// rethrowFailure(). The destructor cancels a step that has not run.
class InsideLoop {
public:
    explicit InsideLoop(std::function<void()> step, UINT delayMilliseconds = 10);
    ~InsideLoop();
    InsideLoop(const InsideLoop&) = delete;
    InsideLoop& operator=(const InsideLoop&) = delete;

    [[nodiscard]] bool ran() const noexcept { return ran_; }
    // Rethrows what the step threw; nothing when it returned normally.
    void rethrowFailure() const;

private:
    static void CALLBACK onTimer(HWND, UINT, UINT_PTR timer, DWORD);

    std::function<void()> step_;
    UINT_PTR timer_ = 0;
    bool ran_ = false;
    std::exception_ptr failure_;
};

// The visible top-level windows of this thread with the given class
// ("#32770" for dialogs and message boxes), the topmost first.
[[nodiscard]] std::vector<HWND> visibleThreadWindows(const wchar_t* className = L"#32770");
// The topmost enabled one of them, or null.
[[nodiscard]] HWND findThreadWindow(const wchar_t* className = L"#32770");

// Keys through the system's input queue (SendInput): they reach the window
// that has the focus, and the active dialog translates Tab, Return and
// Escape as it does for a user.
void pressKey(WORD virtualKey);
void typeText(const std::wstring& text);  // KEYEVENTF_UNICODE, one press per character
// A key posted to one window (key down and up), then pumped: the loop that
// takes it (a modal dialog's own) translates Escape, Return and Tab as for a
// user, whichever window of the display has the focus, so that tests that
// run side by side on one display cannot take each other's keys.
void postKey(HWND window, WORD virtualKey);
// Characters posted to one window (WM_CHAR), then pumped: independent of
// the focus.
void postCharacters(HWND window, const std::wstring& text);
// A button clicked as a user clicks it (BM_CLICK), then pumped.
void clickButton(HWND button);
// A left click at a point of the window's client area (posted button down
// and up), then pumped.
void clickAt(HWND window, int x, int y);

struct ChildWindow {
    HWND window;
    std::wstring className;
    DWORD style;
    DWORD extendedStyle;
    int id;
    std::wstring text;
    RECT rect;  // in the client coordinates of the window asked about, at any depth
    bool visible;
    bool enabled;
};
// Every descendant of parent, in the system's order.
[[nodiscard]] std::vector<ChildWindow> childWindows(HWND parent);
// The child with that id, or one with every field empty.
[[nodiscard]] ChildWindow childWithId(HWND parent, int id);
[[nodiscard]] std::wstring windowText(HWND window);
// The class name ("#32770", "Button", ...).
[[nodiscard]] std::wstring windowClass(HWND window);
// The item texts of a combo box with images ("ComboBoxEx32"), in list order.
[[nodiscard]] std::vector<std::wstring> comboBoxExTexts(HWND combo);

// A button made with the common controls 6 answers BCM_GETIDEALSIZE; one of
// the version 5 controls does not (their version numbers read alike).
[[nodiscard]] bool isVersion6Button(HWND button);

}  // namespace testing_support
