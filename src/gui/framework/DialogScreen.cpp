// The dialog screen's template, runs, window set-up and dialog procedure.

#include "gui/framework/DialogScreen.h"

#include "gui/controls/ControlIdPool.h"
#include "gui/framework/HostText.h"
#include "gui/framework/LayoutUnitScale.h"
#include "gui/framework/ListenerRegistry.h"
#include "gui/framework/Quietly.h"
#include "gui/framework/ScreenContext.h"
#include "gui/framework/ScreenWindow.h"
#include "gui/shortcut/ShortcutService.h"
#include "platform/ActivationContext.h"
#include "storage/LocalStorage.h"

#include <cstring>
#include <new>

namespace gui::framework {

namespace {

// Name of the one screen that dialogProcedure repaints in full, frame included, after a command
// with notification code 1.
constexpr const wchar_t* redrawnOnNotification = L"dialog_printqualityadjustment_detail";

// Copying bytes avoids an unaligned or wrongly typed write into the raw template memory; putDword
// and readDword do the same for 32-bit values.
void putWord(std::uint8_t* at, std::uint16_t value) noexcept
{
    std::memcpy(at, &value, sizeof value);
}

void putDword(std::uint8_t* at, std::uint32_t value) noexcept
{
    std::memcpy(at, &value, sizeof value);
}

std::uint32_t readDword(const void* at) noexcept
{
    std::uint32_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// A missing host or missing options gives 0, so each option bit tests as off.
std::uint32_t windowFlags(UiHost* uiHost)
{
    const HostWindowOptions* options = uiHost ? uiHost->windowOptions() : nullptr;
    return options ? options->flags : 0;
}

HINSTANCE instanceOf(HWND window) noexcept
{
    return window ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE)) : nullptr;
}

}  // namespace

Screen::Dialog::Dialog(std::wstring name, const ScreenEnvironment& environment, HWND parentWindow,
                       std::uint32_t flags)
    : Screen(std::move(name), environment, L"Screen::Dialog"), parentWindow_(parentWindow), flags_(flags)
{
}

Screen::Dialog::~Dialog() = default;

// Builds the template on the first call and returns the same memory afterwards. The size is
// therefore fixed in it by the first call; a later setSize reaches the window only through
// setUpWindow.
const DLGTEMPLATE* Screen::Dialog::dialogTemplate()
{
    if (!templateMemory_) {
        platform::UniqueGlobal memory(GlobalAlloc(GMEM_ZEROINIT, templateSize));
        if (!memory) {
            throw std::bad_alloc();
        }
        auto* bytes = static_cast<std::uint8_t*>(static_cast<void*>(memory.get()));
        putDword(bytes + 0, templateStyle);
        putDword(bytes + 4, templateExtendedStyle);
        // Items, x, y: 0. The size's low 16 bits only; setUpWindow sizes the
        // window with the whole value.
        putWord(bytes + 14, static_cast<std::uint16_t>(width_ & 0xFFFF));
        putWord(bytes + 16, static_cast<std::uint16_t>(height_ & 0xFFFF));
        // Menu, class, title: none. Then the font.
        putWord(bytes + 24, 8);
        const wchar_t face[] = L"Tahoma";
        // Each character takes two bytes from offset 26: "T" goes to 26 and the final "a" to 36.
        // The terminator at 38 is not written but comes from the zeroed allocation, as do the
        // empty menu, class and title words at 18, 20 and 22.
        for (std::size_t i = 0; face[i] != L'\0'; ++i) {
            putWord(bytes + 26 + 2 * i, static_cast<std::uint16_t>(face[i]));
        }
        templateMemory_ = std::move(memory);
    }
    // GMEM_FIXED memory: the handle is the address.
    return static_cast<const DLGTEMPLATE*>(static_cast<const void*>(templateMemory_.get()));
}

void Screen::Dialog::beginRun()
{
    accepted_ = false;
    // Cancel acts once per run, not once per screen object: a later run of
    // the same dialog must be cancellable and end its own snapshot.
    ended_ = false;
}

// Blocks until the dialog ends, and returns at once if a window is already open. An exception
// before or during the run ends it without reaching the caller; isAccepted then tells whether OK
// was reached.
void Screen::Dialog::runModal()
{
    if (window_) {
        return;
    }
    quietly([&] {
        beginRun();
        if (presetService_ && presetService_->mode() == L"deviceproperties") {
            static_cast<void>(gui::shortcut::applyShortcutSettings(*presetService_));
        }
        const DLGTEMPLATE* dialog = dialogTemplate();
        // Keeps the screen alive for the run, whoever else lets it go.
        const std::shared_ptr<Screen> keep = weak_from_this().lock();
        platform::ActivationScope commonControls;
        // The pointer is converted to Screen before it becomes an LPARAM because dialogProcedure
        // casts it back to exactly that type. Passing the derived pointer directly could give a
        // wrong address.
        DialogBoxIndirectParamW(instanceOf(parentWindow_), dialog, parentWindow_, &Dialog::dialogProcedure,
                                reinterpret_cast<LPARAM>(static_cast<Screen*>(this)));
    });
    // The modal loop is over and its window gone, so the screen is free for another run.
    window_ = nullptr;
}

// Returns while the dialog is still open, so the caller's message loop has to serve it. A window
// already open is returned unchanged, and null means that none could be made.
HWND Screen::Dialog::runModeless()
{
    if (window_) {
        return window_;
    }
    quietly([&] {
        beginRun();
        const DLGTEMPLATE* dialog = dialogTemplate();
        if (!dialog) {
            return;
        }
        auto* bytes = static_cast<std::uint8_t*>(static_cast<void*>(templateMemory_.get()));
        // The bits are cleared in the cached template itself. setUpWindow reads its style from
        // there, so the frame size it computes matches the window really created.
        putDword(bytes, readDword(bytes) & ~modelessClearedStyle);
        HWND made = nullptr;
        {
            platform::ActivationScope commonControls;
            made = CreateDialogIndirectParamW(instanceOf(parentWindow_), dialog, parentWindow_,
                                              &Dialog::dialogProcedure,
                                              reinterpret_cast<LPARAM>(static_cast<Screen*>(this)));
        }
        window_ = made;
        if (made) {
            ShowWindow(made, SW_SHOWNORMAL);
            UpdateWindow(made);
            SetFocus(made);
        }
    });
    return window_;
}

void Screen::Dialog::destroyWindow()
{
    if (window_) {
        DestroyWindow(window_);
        // WM_NCDESTROY normally clears the member during the call already; this covers a window
        // whose screen was detached before.
        window_ = nullptr;
    }
}

bool Screen::Dialog::isAccepted()
{
    return accepted_;
}

// Converts layout units to pixels for the client area. A window that is already open keeps its
// size.
void Screen::Dialog::setSize(std::int32_t width, std::int32_t height)
{
    const LayoutFactors factors = layoutFactors();
    width_ = factors.horizontalToPixels(width);
    height_ = factors.verticalToPixels(height);
}

void Screen::Dialog::setContextHelp(bool on)
{
    if (on || !window_) {
        return;
    }
    SetWindowLongPtrW(window_, GWL_STYLE, GetWindowLongPtrW(window_, GWL_STYLE) & ~static_cast<LONG_PTR>(DS_CONTEXTHELP));
    SetWindowLongPtrW(window_, GWL_EXSTYLE,
                      GetWindowLongPtrW(window_, GWL_EXSTYLE) & ~static_cast<LONG_PTR>(WS_EX_CONTEXTHELP));
    // The caption shows the change only once its frame is drawn anew.
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Runs after the window has its final size, since the position is worked out from the current
// rectangles.
void Screen::Dialog::centreWindow()
{
    const std::uint32_t flags = windowFlags(uiHost_);
    HWND reference = parentWindow_;
    if (!reference || (flags & windowOptionCentreOnDesktop) != 0) {
        reference = GetDesktopWindow();
    }
    if (!reference || reference == window_) {
        return;
    }
    RECT outer{};
    RECT own{};
    GetWindowRect(reference, &outer);
    GetWindowRect(window_, &own);
    // Half the sum of the reference's edges less the window's own width. For a reference from 100
    // to 900 and a window 400 wide, (-400 + 100 + 900) / 2 = 300, which leaves 200 on either side.
    const std::int32_t x = (own.left - own.right + outer.left + outer.right) / 2;
    const std::int32_t y = (own.top - own.bottom + outer.top + outer.bottom) / 2;
    if ((flags & windowOptionKeepTopmost) != 0) {
        SetWindowPos(window_, HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
    } else {
        SetWindowPos(window_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    }
}

void Screen::Dialog::queryClose() {}

void Screen::Dialog::setCloseHandler(const std::shared_ptr<CommandBindingBase>& handler)
{
    closeHandler_ = handler;
}

// Makes the registries and the id pool before createScreen, then sets title and size, and opens
// the storage snapshot last. A failure on the way releases the screen and does not leave this
// method.
void Screen::Dialog::setUpWindow(HWND window)
{
    try {
        // Set before anything can fail, so that OK and Cancel can always
        // end the dialog, also one that has no layout.
        window_ = window;
        // Registry and id pool are made once and reused when the same dialog runs again.
        if (!ownRegistry_) {
            ownRegistry_ = std::make_shared<ListenerRegistry>();
        }
        if (!idPool_) {
            idPool_ = std::make_shared<gui::controls::ControlIdPool>();
        }
        Screen::createScreen(window);
        // While the dialog is open its context is a member of its own
        // registry only; OK brings it back to the dialog's.
        if (context_) {
            context_->setRegistry(nullptr);
        }
        if (childScreen_) {
            childScreen_->setListenerRegistry(nullptr);
        }

        const std::wstring title = hostWordingText(uiHost_, name_);
        SetWindowTextW(window, (title.empty() ? name_ : title).c_str());

        RECT area{0, 0, width_, height_};
        // width_ and height_ describe the client area, so caption and borders are added here to
        // get the outer size. FALSE means that there is no menu bar to allow for.
        AdjustWindowRect(&area, readDword(dialogTemplate()), FALSE);
        const int width = area.right - area.left;
        const int height = area.bottom - area.top;
        if ((windowFlags(uiHost_) & windowOptionKeepTopmost) != 0) {
            SetWindowPos(window, HWND_TOPMOST, 0, 0, width, height, SWP_NOMOVE | SWP_NOOWNERZORDER);
        } else {
            if (rightToLeft_) {
                SetWindowLongPtrW(window, GWL_EXSTYLE, GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_LAYOUTRTL);
            }
            SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE);
        }

        if (localStorage_) {
            localStorage_->pushSnapshot();
            // The flag is set only after the push succeeded, so commit and rollback act on a
            // snapshot that this dialog really opened.
            snapshotOpen_ = true;
        }
    } catch (...) {
        releaseScreen();
    }
}

void Screen::Dialog::commitSnapshot()
{
    if (localStorage_ && snapshotOpen_) {
        // Clearing the flag first means each snapshot is closed at most once: after an OK a late
        // rollback does nothing, and a commit that throws is not tried again.
        snapshotOpen_ = false;
        localStorage_->commit();
    }
}

void Screen::Dialog::rollbackSnapshot()
{
    if (localStorage_ && snapshotOpen_) {
        snapshotOpen_ = false;
        localStorage_->rollback();
    }
}

// Serves every message of the window. The screen arrives with WM_INITDIALOG and is looked up from
// the window afterwards; messages before that, such as WM_SETFONT, find no screen and are answered
// with 0.
INT_PTR CALLBACK Screen::Dialog::dialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    INT_PTR result = 0;
    try {
        if (message == WM_INITDIALOG) {
            attachScreen(window, reinterpret_cast<Screen*>(lParam));
            dialogUnitsToPixels(window);
        }
        Screen* screen = screenOfWindow(window);
        if (!screen) {
            return 0;
        }
        // A message may end the last owner of the screen (a command that
        // closes what opened it); it stays until the message is done.
        const std::shared_ptr<Screen> keep = screen->weak_from_this().lock();
        auto* dialog = dynamic_cast<Dialog*>(screen);
        if (message == WM_NCDESTROY) {
            // The link is cut before the screen handles its last message, so nothing can reach the
            // screen through this window later. The member is cleared only if it still names this
            // window.
            detachScreen(window);
            if (dialog && dialog->window_ == window) {
                dialog->window_ = nullptr;
            }
        }
        screen->onMessage(window, message, wParam, lParam, result);
        if (message == WM_INITDIALOG && dialog) {
            dialog->centreWindow();
            // saveAllFeatureAndCurrentValues uses emplace, which keeps existing entries. Without
            // the clear, a second run would send back the first run's values on Cancel.
            dialog->initialValues_.clear();
            dialog->saveAllFeatureAndCurrentValues();
        }
        // Comes after onMessage, so the repaint shows what the command changed.
        if (message == WM_COMMAND && HIWORD(wParam) == 1 && screen->name() == redrawnOnNotification) {
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
        }
    } catch (...) {
    }
    return result;
}

}  // namespace gui::framework
