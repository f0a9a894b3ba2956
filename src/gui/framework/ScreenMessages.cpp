// How a screen answers the messages of its window, and the repaint of what
// its components queued.

#include "gui/controls/GuiContainer.h"
#include "gui/framework/HelpProvider.h"
#include "gui/framework/Quietly.h"
#include "gui/framework/Screen.h"
#include "gui/framework/ScreenContext.h"
#include "gui/framework/Theme.h"

namespace gui::framework {

namespace {

bool highContrastOn() noexcept
{
    // SystemParametersInfoW needs cbSize filled in beforehand. A failed call counts as high
    // contrast off.
    HIGHCONTRASTW setting{};
    setting.cbSize = sizeof setting;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof setting, &setting, 0) &&
           (setting.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

}  // namespace

void Screen::applyHighContrast()
{
    if (!rootObject_) {
        return;
    }
    if (highContrastOn()) {
        rootObject_->setMark();
    } else {
        rootObject_->clearMark();
    }
}

bool Screen::onMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result)
{
    // Set-up and release send messages of their own; they are left unhandled here so that they do
    // not meet half-built or half-released members.
    if (busy_) {
        return false;
    }
    switch (message) {
    case WM_DESTROY:
        setBusy(true);
        releaseScreen();
        setBusy(false);
        result = 0;
        return true;
    case WM_PAINT:
        if (rootObject_) {
            PAINTSTRUCT paint;
            if (HDC dc = BeginPaint(window, &paint)) {
                // Only the painting is guarded, so EndPaint still follows a BeginPaint that
                // succeeded when a component throws.
                quietly([&] { rootObject_->paint(dc); });
                EndPaint(window, &paint);
            }
        }
        result = 0;
        return true;
    case WM_SYSCOLORCHANGE:
        quietly([&] { applyHighContrast(); });
        result = 1;
        return true;
    case WM_HELP: {
        quietly([&] {
            const auto* info = reinterpret_cast<const HELPINFO*>(lParam);
            HWND control = info ? static_cast<HWND>(info->hItemHandle) : nullptr;
            std::wstring topicName = name_;
            std::wstring topic = nameOfWindow(control);
            // The topic and the screen name change together. A control neither screen knows is
            // asked for with the child's name and an empty topic when there is a child, else with
            // this screen's name.
            if (topic.empty() && childScreen_) {
                topicName = childScreen_->name();
                topic = childScreen_->nameOfWindow(control);
            }
            if (helpProvider_) {
                helpProvider_->resolveHelpName(topicName, topic);
            }
        });
        result = 1;
        return true;
    }
    case WM_INITDIALOG:
        if (themed_) {
            static_cast<void>(enableDialogTheme(window));
        }
        setBusy(true);
        // A set-up that fails leaves a screen without root or context: the
        // dialog still opens, empty.
        quietly([&] { createScreen(window); });
        quietly([&] {
            // Skipped as a whole when createScreen stopped early. busy_ is still on, so messages
            // these calls cause are not handled by this screen.
            if (rootObject_ && context_) {
                rootObject_->realize();
                context_->refreshAttached();
                applyHighContrast();
            }
        });
        setBusy(false);
        result = 1;
        return true;
    default:
        break;
    }

    bool handled = false;
    quietly([&] {
        handled = handleMessage(window, message, wParam, lParam, result, false);
        if (!handled && rootObject_) {
            // onParentMessage takes an LRESULT by reference, hence the local. It starts from the
            // present result, so a component that sets no answer leaves result as it was.
            LRESULT answer = result;
            handled = rootObject_->onParentMessage(window, message, wParam, lParam, answer);
            result = answer;
        }
    });
    // These two messages are part of drawing the window itself. Invalidating areas while answering
    // them could start the next repaint from within the current one.
    if (message != WM_ERASEBKGND && message != WM_CTLCOLORDLG) {
        flushRepaint();
    }
    return handled;
}

void Screen::flushRepaint()
{
    if (eraseRects_.empty() && plainRects_.empty()) {
        return;
    }
    // Copied and emptied first: painting may queue new areas.
    const std::vector<RECT> erase = std::move(eraseRects_);
    const std::vector<RECT> plain = std::move(plainRects_);
    eraseRects_.clear();
    plainRects_.clear();
    for (const RECT& area : plain) {
        InvalidateRect(window_, &area, FALSE);
    }
    // Windows keeps one update region per window, and one erasing request makes the whole region
    // erase. With a plain area (0,0)-(50,20) and an erasing area (60,0)-(90,20), the plain one is
    // therefore painted at once, before the other is queued; otherwise its background would be
    // erased too and could flicker. With only one kind queued there is nothing to keep apart, and
    // the normal WM_PAINT does the work.
    if (!erase.empty() && !plain.empty()) {
        UpdateWindow(window_);
    }
    for (const RECT& area : erase) {
        InvalidateRect(window_, &area, TRUE);
    }
}

}  // namespace gui::framework
