/*
 * Ties one object to one Win32 child window and keeps the shown, enabled and active states of the
 * two in step. realize() creates the window through the kind's createControlWindow(), then settles
 * the label and subclasses when listeners are waiting. State changes made before that are only
 * recorded and applied once the window exists. A subclassed window's messages enter
 * windowProcedure(), find the object through GWLP_USERDATA and pass the control's former
 * procedure, the kind's hook and the listeners, in that order. WM_NCDESTROY clears window_, which
 * the other methods test before touching the window.
 */
#include "gui/controls/Component.h"

#include "gui/controls/ControlIdPool.h"
#include "gui/controls/GuiContainer.h"
#include "gui/framework/CommandInvoker.h"
#include "gui/framework/HostText.h"
#include "gui/framework/LayoutUnitScale.h"
#include "gui/framework/Screen.h"
#include "gui/framework/ScreenWindow.h"
#include "platform/ActivationContext.h"

#include <stdexcept>

namespace gui::controls {

using gui::framework::ControlRect;
using gui::framework::Coordinator;

namespace {

// Copies the whole rectangle first, so that members that are not lengths, such as style and
// background, pass through unscaled.
ControlRect toPixels(const ControlRect& units)
{
    const gui::framework::LayoutFactors factors = gui::framework::layoutFactors();
    ControlRect pixels = units;
    pixels.x = factors.horizontalToPixels(units.x);
    pixels.width = factors.horizontalToPixels(units.width);
    pixels.y = factors.verticalToPixels(units.y);
    pixels.height = factors.verticalToPixels(units.height);
    return pixels;
}

}  // namespace

Component::Component(std::wstring name, const ControlRect& rect, HWND parentWindow,
                     const std::shared_ptr<Coordinator>& coordinator, std::shared_ptr<ControlIdPool> idPool,
                     gui::framework::UiHost* metadata, std::uint16_t controlId, bool imageFlag)
    : coordinator_(coordinator), parentWindow_(parentWindow), rect_(toPixels(rect)), controlId_(controlId),
      name_(std::move(name)), idPool_(std::move(idPool)), metadata_(metadata), imageFlag_(imageFlag)
{
}

Component::~Component()
{
    if (idPool_) {
        idPool_->giveBack(controlId_);
    }
    // The former procedure goes back before DestroyWindow() below. Its WM_DESTROY and WM_NCDESTROY
    // would otherwise reach windowProcedure() while the object is being destroyed, when self()
    // already answers null.
    if (window_ && previousWindowProc_) {
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousWindowProc_));
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    }
    backgroundBrush_.reset();
    if (window_) {
        DestroyWindow(window_);
    }
}

bool Component::onParentMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (message == WM_COMMAND) {
        // The low word is the control id, the high word the notification. A command with another
        // id, or one arriving while this control is disabled or hidden, leaves result untouched
        // and answers false.
        if (LOWORD(wParam) == controlId_ && isShownEnabled()) {
            onCommand(HIWORD(wParam));
            result = 0;
            return true;
        }
        return false;
    }
    if (message == WM_CTLCOLORSTATIC) {
        // The system paints with the returned brush after this call and does not delete it, so the
        // component keeps it until its own end. While highContrast_ is set the message stays
        // unanswered.
        if (window_ && reinterpret_cast<HWND>(lParam) == window_ && rect_.background && !highContrast_) {
            if (!backgroundBrush_) {
                backgroundBrush_.reset(CreateSolidBrush(*rect_.background));
            }
            SetBkColor(reinterpret_cast<HDC>(wParam), *rect_.background);
            result = reinterpret_cast<LRESULT>(backgroundBrush_.get());
            return true;
        }
    }
    return false;
}

void Component::paint(HDC) {}

void Component::onCommand(std::uint16_t) {}

bool Component::windowRectInParent(RECT& out) const
{
    if (!window_ || !GetWindowRect(window_, &out)) {
        return false;
    }
    // A null source window means screen coordinates. The RECT is passed as two points in one call,
    // which also keeps left and right in order under a mirrored parent.
    MapWindowPoints(nullptr, parentWindow_, reinterpret_cast<POINT*>(&out), 2);
    return true;
}

bool Component::containsPoint(std::int32_t x, std::int32_t y)
{
    RECT area;
    if (!windowRectInParent(area)) {
        return false;
    }
    // GetWindowRect() puts right and bottom one past the last pixel, so with both edges accepted a
    // window at x = 10 and 50 wide matches x from 10 to 60.
    return area.left <= x && x <= area.right && area.top <= y && y <= area.bottom;
}

void Component::realize()
{
    createWindowOnDemand();
    const std::wstring& key = wordingKey_.empty() ? name_ : wordingKey_;
    // A label set earlier through setLabel() wins, then the host's wording for the key, then the
    // key itself, so a missing translation still shows some text.
    if (label_.empty() && metadata_) {
        if (gui::framework::HostWordingTable* wording = metadata_->wording()) {
            label_ = gui::framework::copyHostText(wording->text(key.c_str(), buttonWording_ ? 2 : 0));
        }
    }
    if (label_.empty()) {
        label_ = key;
    }
    if (window_) {
        // Listeners added before the window existed could not subclass it then; this catches up.
        subclassForListeners();
        SetWindowTextW(window_, label_.c_str());
    }
}

void Component::registerRect(bool erase)
{
    gui::framework::Screen* screen = gui::framework::screenOfWindow(parentWindow_);
    RECT area;
    if (screen && windowRectInParent(area)) {
        screen->registerRect(area, erase);
    }
}

void Component::moveBy(std::int32_t dx, std::int32_t dy)
{
    // The rectangle moves even without a window, so that one created later can start from the new
    // place.
    rect_.x += dx;
    rect_.y += dy;
    if (window_) {
        // Shown again only when it is shown: a hidden or withdrawn control
        // stays hidden while it moves.
        UINT flags = SWP_NOSIZE;
        if (active_ && visibility_ != Visibility::hidden) {
            flags |= SWP_SHOWWINDOW;
        }
        // Inserting the window behind its present predecessor keeps its place in the Z order. For
        // the topmost sibling GetWindow() answers null, which is HWND_TOP.
        SetWindowPos(window_, GetWindow(window_, GW_HWNDPREV), rect_.x, rect_.y, 0, 0, flags);
    }
}

void Component::createWindowOnDemand()
{
    if (!window_) {
        {
            platform::ActivationScope commonControls;
            window_ = createControlWindow();
        }
        if (window_) {
            // A new control starts with the system font, so it takes over the dialog's.
            LRESULT font = SendMessageW(parentWindow_, WM_GETFONT, 0, 0);
            SendMessageW(window_, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
        }
    }
    if (!window_ || active_) {
        active_ = true;
        return;
    }
    // Applies what show(), hide() or showDisabled() recorded while the control was inactive.
    switch (visibility_) {
    case Visibility::shownEnabled:
        ShowWindow(window_, SW_SHOWNORMAL);
        EnableWindow(window_, TRUE);
        break;
    case Visibility::shownDisabled:
        ShowWindow(window_, SW_SHOWNORMAL);
        EnableWindow(window_, FALSE);
        break;
    case Visibility::hidden:
        ShowWindow(window_, SW_HIDE);
        EnableWindow(window_, FALSE);
        break;
    }
    registerRect(true);
    active_ = true;
}

bool Component::isActive()
{
    return active_;
}

void Component::deactivate()
{
    // visibility_ is left alone, so the next createWindowOnDemand() restores it: a control in
    // shownDisabled comes back visible and greyed.
    if (window_ && active_) {
        EnableWindow(window_, FALSE);
        ShowWindow(window_, SW_HIDE);
        registerRect(true);
    }
    active_ = false;
}

void Component::hide()
{
    // Only a real change touches the window and queues a repaint; the state is recorded in either
    // case.
    if (window_ && active_ && visibility_ != Visibility::hidden) {
        ShowWindow(window_, SW_HIDE);
        EnableWindow(window_, FALSE);
        registerRect(true);
    }
    visibility_ = Visibility::hidden;
}

void Component::show()
{
    if (window_ && active_ && visibility_ != Visibility::shownEnabled) {
        ShowWindow(window_, SW_SHOWNORMAL);
        EnableWindow(window_, TRUE);
        registerRect(true);
    }
    visibility_ = Visibility::shownEnabled;
}

void Component::showDisabled(bool)
{
    // While inactive the new state replaces any other, even hidden. Once active, a hidden control
    // stays hidden and only shownEnabled turns into shownDisabled.
    if (!window_ || !active_) {
        visibility_ = Visibility::shownDisabled;
        return;
    }
    if (visibility_ == Visibility::shownEnabled) {
        ShowWindow(window_, SW_SHOWNORMAL);
        EnableWindow(window_, FALSE);
        registerRect(true);
    }
    if (visibility_ != Visibility::hidden) {
        visibility_ = Visibility::shownDisabled;
    }
}

bool Component::isShownEnabled()
{
    return visibility_ == Visibility::shownEnabled && window_;
}

bool Component::isShownDisabled()
{
    return visibility_ == Visibility::shownDisabled && window_;
}

bool Component::isHidden()
{
    return visibility_ == Visibility::hidden || !window_;
}

void Component::broadcastToChildren() {}

void Component::setLabel(const std::wstring& text)
{
    if (window_) {
        SetWindowTextW(window_, text.c_str());
    }
    label_ = text;
}

bool Component::setFocus()
{
    if (window_ && isShownEnabled()) {
        SetFocus(window_);
        return true;
    }
    return false;
}

void Component::focusNext(const std::shared_ptr<Component>& after)
{
    // A plain control has no children to step through, so only a null argument moves on: the
    // parent is asked for the control following this one.
    if (after) {
        return;
    }
    if (auto parent = getParent()) {
        parent->focusNext(self());
    }
}

void Component::resizeScaled(std::int32_t width, std::int32_t height)
{
    // Takes layout units, unlike moveBy(), whose distances are added to the pixel rectangle as
    // they are.
    rect_.width = gui::framework::horizontalToPixels(width);
    rect_.height = gui::framework::verticalToPixels(height);
    if (window_) {
        SetWindowPos(window_, nullptr, 0, 0, rect_.width, rect_.height, SWP_NOMOVE | SWP_NOZORDER);
    }
}

void Component::commit() {}

void Component::setMark()
{
    highContrast_ = true;
}

void Component::clearMark()
{
    highContrast_ = false;
}

RECT Component::getExtent()
{
    // Answers from the stored rectangle, not from the window's actual position. Without a window
    // isHidden() is true, so the result is all zero.
    if (isActive() && !isHidden() && rect_.width >= 1 && rect_.height >= 1) {
        return RECT{rect_.x, rect_.y, rect_.x + rect_.width, rect_.y + rect_.height};
    }
    return RECT{0, 0, 0, 0};
}

void Component::addStyle(std::uint32_t bits, bool replace)
{
    // With replace the given bits become the whole style, so WS_CHILD and WS_VISIBLE are lost
    // unless included. Otherwise they are added: 0x10 with 0x1 gives 0x11.
    rect_.style = replace ? bits : rect_.style | bits;
    if (window_) {
        const LONG_PTR current = GetWindowLongPtrW(window_, GWL_STYLE);
        SetWindowLongPtrW(window_, GWL_STYLE, replace ? static_cast<LONG_PTR>(bits) : current | bits);
    }
}

void Component::removeStyle(std::uint32_t bits)
{
    if (window_) {
        const LONG_PTR current = GetWindowLongPtrW(window_, GWL_STYLE);
        SetWindowLongPtrW(window_, GWL_STYLE, current & ~static_cast<LONG_PTR>(bits));
    }
}

std::wstring Component::getName()
{
    return name_;
}

std::uint16_t Component::getControlId()
{
    return controlId_;
}

HWND Component::getHwnd()
{
    return window_;
}

std::shared_ptr<Component> Component::findComponent(const std::wstring& kind, const std::wstring& name)
{
    if ((name.empty() || name == name_) && (kind.empty() || kind == className())) {
        return self();
    }
    return nullptr;
}

std::shared_ptr<Coordinator> Component::findCoordinator(const std::wstring& kind, const std::wstring& name)
{
    std::shared_ptr<Coordinator> coordinator = coordinator_.lock();
    // The kind is compared with the coordinator's class, but the name with this component's own.
    if (coordinator && (name.empty() || name == name_) && (kind.empty() || kind == coordinator->className())) {
        return coordinator;
    }
    return nullptr;
}

std::wstring Component::nameOfWindow(HWND window)
{
    return window && window == window_ ? name_ : std::wstring();
}

void Component::addMessageListener(MessagePredicate predicate,
                                   const std::shared_ptr<gui::framework::CommandInvoker>& command)
{
    subclass();
    // Commands under one predicate run in the order added. Different predicates run in the map's
    // key order, whatever the order of adding.
    listeners_[predicate].push_back(command);
}

void Component::swallowMessage(UINT message)
{
    subclass();
    swallowedMessages_.insert(message);
}

std::shared_ptr<GuiContainer> Component::getParent() const
{
    return parent_.lock();
}

void Component::subclass()
{
    // A second pass would store windowProcedure() as its own predecessor, and each message would
    // then call itself without end.
    if (!window_ || previousWindowProc_) {
        return;
    }
    previousWindowProc_ = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window_, GWLP_WNDPROC));
    // The object pointer must be in place before the procedure is switched, because
    // windowProcedure() cannot handle a message without it.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Component::windowProcedure));
}

void Component::subclassForListeners()
{
    if (!listeners_.empty()) {
        subclass();
    }
}

LRESULT Component::afterControlProcedure(HWND, UINT, WPARAM, LPARAM, LRESULT result)
{
    return result;
}

LRESULT CALLBACK Component::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // No exception may leave a window procedure and unwind through the system's calling code.
    try {
        auto* component = reinterpret_cast<Component*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (!component) {
            throw std::runtime_error("obj is NULL.");
        }
        return component->handleSubclassed(window, message, wParam, lParam);
    } catch (...) {
        return 0;
    }
}

LRESULT Component::handleSubclassed(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A listener may release the last owner of this component; it stays
    // alive until the message is done.
    std::shared_ptr<Component> keepAlive = self();
    LRESULT result = 0;
    const WNDPROC previous = previousWindowProc_;
    try {
        // For a swallowed message result stays 0, unless the kind's hook below answers something
        // else.
        if (previous && swallowedMessages_.count(message) == 0) {
            result = CallWindowProcW(previous, window, message, wParam, lParam);
        }
        if (message == WM_NCDESTROY) {
            // The window is gone (destroyed with its dialog): nothing of it
            // may be touched again, nor a later window with the same handle.
            window_ = nullptr;
            previousWindowProc_ = nullptr;
            active_ = false;
            return result;
        }
        result = afterControlProcedure(window, message, wParam, lParam, result);
        // Copied: a command may add listeners while it runs.
        const auto listeners = listeners_;
        for (const auto& [predicate, commands] : listeners) {
            if (predicate && predicate(message, wParam, lParam)) {
                for (const auto& command : commands) {
                    if (command) {
                        command->execute();
                    }
                }
            }
        }
    } catch (...) {
    }
    // After an exception the remaining listeners are skipped, but the answer reached so far is
    // still returned.
    return result;
}

}  // namespace gui::controls
