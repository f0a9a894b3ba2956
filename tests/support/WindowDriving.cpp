/*
 * Drives and inspects windows from the thread that owns them. Input goes in either through the
 * system's queue or as messages posted to one window, and the sending helpers then pump the
 * thread's queue so that the effects have a chance to happen before they return. Work that must
 * run while a modal loop holds the thread is hung on a thread timer, whose callback finds its
 * object through a shared map of pending steps. The reading helpers collect window handles, texts
 * and states through enumeration callbacks.
 */
#include "support/WindowDriving.h"

#include <commctrl.h>

#include <map>

namespace testing_support {

void pumpMessages(DWORD milliseconds)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // As a dialog's own loop does: its keys (Tab, Return, Escape)
            // are the dialog's.
            HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
            // IsDialogMessageW dispatches what it handles itself, so such a message must not reach
            // DispatchMessageW a second time.
            if (root && windowClass(root) == L"#32770" && IsDialogMessageW(root, &message)) {
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        const ULONGLONG now = GetTickCount64();
        if (now >= end) {
            break;
        }
        // Sleeps until new input arrives or the remaining time is over, instead of spinning; with
        // 20 ms asked for and 5 gone, it waits at most 15.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    } while (true);
}

namespace {

// A timer callback receives the timer's id but no pointer of the caller's, so this map leads from
// the id back to the object.
std::map<UINT_PTR, InsideLoop*>& pendingSteps()
{
    static std::map<UINT_PTR, InsideLoop*> steps;
    return steps;
}

}  // namespace

InsideLoop::InsideLoop(std::function<void()> step, UINT delayMilliseconds) : step_(std::move(step))
{
    // Without a window the system picks the id itself, and the callback runs from DispatchMessageW
    // in whichever loop of this thread takes the WM_TIMER message.
    timer_ = SetTimer(nullptr, 0, delayMilliseconds, &InsideLoop::onTimer);
    if (timer_) {
        pendingSteps()[timer_] = this;
    }
}

InsideLoop::~InsideLoop()
{
    if (timer_) {
        KillTimer(nullptr, timer_);
        pendingSteps().erase(timer_);
    }
}

void CALLBACK InsideLoop::onTimer(HWND, UINT, UINT_PTR timer, DWORD)
{
    // Timers repeat until killed, and a step that runs a message loop of its own would otherwise
    // be entered again from there.
    KillTimer(nullptr, timer);
    auto found = pendingSteps().find(timer);
    if (found == pendingSteps().end()) {
        return;
    }
    InsideLoop* loop = found->second;
    // The entry and the id are cleared before the step runs, so that the destructor has nothing
    // left to cancel, even if the system gives the same id to a timer that the step starts.
    pendingSteps().erase(found);
    loop->timer_ = 0;
    loop->ran_ = true;
    // An exception must not unwind through the system code that called this callback, so it is
    // stored for the test to rethrow outside the modal loop.
    try {
        loop->step_();
    } catch (...) {
        loop->failure_ = std::current_exception();
    }
}

void InsideLoop::rethrowFailure() const
{
    if (failure_) {
        std::rethrow_exception(failure_);
    }
}

std::vector<HWND> visibleThreadWindows(const wchar_t* className)
{
    struct Search {
        const wchar_t* className;
        std::vector<HWND> found;
    } search{className, {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if (IsWindowVisible(window) && windowClass(window) == s->className) {
                s->found.push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND findThreadWindow(const wchar_t* className)
{
    for (HWND window : visibleThreadWindows(className)) {
        // A modal message box disables its owner, so with a box open over a dialog this skips the
        // dialog and finds the box.
        if (IsWindowEnabled(window)) {
            return window;
        }
    }
    return nullptr;
}

namespace {

void sendKeyInputs(std::vector<INPUT> inputs)
{
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    pumpMessages(30);
}

INPUT keyInput(WORD virtualKey, WORD scan, DWORD flags)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = scan;
    input.ki.dwFlags = flags;
    return input;
}

}  // namespace

void pressKey(WORD virtualKey)
{
    sendKeyInputs({keyInput(virtualKey, 0, 0), keyInput(virtualKey, 0, KEYEVENTF_KEYUP)});
}

void typeText(const std::wstring& text)
{
    std::vector<INPUT> inputs;
    for (wchar_t c : text) {
        // For KEYEVENTF_UNICODE the virtual key must be 0 and the scan field carries the UTF-16
        // unit; a character outside the basic plane goes as two presses.
        inputs.push_back(keyInput(0, c, KEYEVENTF_UNICODE));
        inputs.push_back(keyInput(0, c, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
    }
    sendKeyInputs(std::move(inputs));
}

void postKey(HWND window, WORD virtualKey)
{
    const UINT scan = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    PostMessageW(window, WM_KEYDOWN, virtualKey, 1 | (static_cast<LPARAM>(scan) << 16));
    // The low word is the repeat count, bits 16 to 23 the scan code, and bits 30 and 31 mark a key
    // that was down and is being released. With scan code 0x1C, down is 0x001C0001 and up is
    // 0xC01C0001.
    PostMessageW(window, WM_KEYUP, virtualKey, 1 | (static_cast<LPARAM>(scan) << 16) | (3LL << 30));
    pumpMessages(20);
}

void postCharacters(HWND window, const std::wstring& text)
{
    for (wchar_t c : text) {
        PostMessageW(window, WM_CHAR, c, 1);
    }
    pumpMessages(20);
}

void clickButton(HWND button)
{
    SendMessageW(button, BM_CLICK, 0, 0);
    pumpMessages(20);
}

void clickAt(HWND window, int x, int y)
{
    // The x goes in the low word and the y in the high word: (10, 5) becomes 0x0005000A. The mouse
    // pointer itself does not move.
    const LPARAM point = MAKELPARAM(x, y);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageW(window, WM_LBUTTONUP, 0, point);
    pumpMessages(20);
}

std::wstring windowText(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    // One more character makes room for the terminating 0; the resize then cuts the text to the
    // number of characters actually copied.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

std::wstring windowClass(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

std::vector<std::wstring> comboBoxExTexts(HWND combo)
{
    std::vector<std::wstring> texts;
    const auto count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    // CB_GETCOUNT answers -1 on an error, which runs the loop no times and gives an empty list.
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t text[128] = {};
        COMBOBOXEXITEMW item{};
        item.mask = CBEIF_TEXT;
        item.iItem = i;
        item.pszText = text;
        item.cchTextMax = 128;
        SendMessageW(combo, CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        texts.push_back(text);
    }
    return texts;
}

bool isVersion6Button(HWND button)
{
    SIZE ideal{};
    return SendMessageW(button, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)) != FALSE;
}

std::vector<ChildWindow> childWindows(HWND parent)
{
    struct Collect {
        HWND parent;
        std::vector<ChildWindow> children;
    } collect{parent, {}};
    EnumChildWindows(
        parent,
        [](HWND window, LPARAM data) -> BOOL {
            auto* c = reinterpret_cast<Collect*>(data);
            ChildWindow child{};
            child.window = window;
            child.className = windowClass(window);
            child.style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
            child.extendedStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
            child.id = GetDlgCtrlID(window);
            child.text = windowText(window);
            GetWindowRect(window, &child.rect);
            // Treats the rectangle as its two corner points and maps both from the screen (the
            // null window) to the parent's client area.
            MapWindowPoints(nullptr, c->parent, reinterpret_cast<POINT*>(&child.rect), 2);
            child.visible = IsWindowVisible(window) != FALSE;
            child.enabled = IsWindowEnabled(window) != FALSE;
            c->children.push_back(std::move(child));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&collect));
    return collect.children;
}

// Takes the first match in enumeration order when several descendants share the id; a null window
// field tells the caller that there was none.
ChildWindow childWithId(HWND parent, int id)
{
    for (ChildWindow& child : childWindows(parent)) {
        if (child.id == id) {
            return child;
        }
    }
    return ChildWindow{};
}

}  // namespace testing_support
