#pragma once
// Every control of the plug-in's dialogs: one object wrapping one Win32
// child window of a dialog screen behind a fixed set of operations. Layout
// builders create components through one create function per kind; the
// screen realises them when the dialog window exists, routes every parent
// message to them, and shows, hides and repaints them.
//
// Components live in shared pointers and can hand out shared pointers to
// themselves. A component owns its window, brush and control id; it does not
// own its parent container, its coordinator or its metadata object.
// Everything runs on the dialog's thread.

#include "gui/framework/ControlRect.h"
#include "gui/framework/HostUi.h"
#include "platform/Unique.h"

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace gui::framework {
class CommandInvoker;
class Coordinator;
}  // namespace gui::framework

namespace gui::controls {

class ControlIdPool;
class GuiContainer;

// Chooses the messages a listener reacts to.
using MessagePredicate = bool (*)(UINT message, WPARAM wParam, LPARAM lParam);

enum class Visibility : std::uint32_t { shownEnabled = 0, shownDisabled = 1, hidden = 2 };

class Component : public std::enable_shared_from_this<Component> {
public:
    // rect is in layout units; the component keeps it in pixels.
    Component(std::wstring name, const gui::framework::ControlRect& rect, HWND parentWindow,
              const std::shared_ptr<gui::framework::Coordinator>& coordinator, std::shared_ptr<ControlIdPool> idPool,
              gui::framework::UiHost* metadata, std::uint16_t controlId, bool imageFlag = false);
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    // Gives the id back, undoes the subclassing, deletes the brush and
    // destroys the window.
    virtual ~Component();

    // Reflects the control's own WM_COMMAND (while shown enabled) and
    // answers its WM_CTLCOLORSTATIC with the background colour.
    virtual bool onParentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    virtual void paint(HDC dc);
    virtual void onCommand(std::uint16_t notification);
    // Edges included; parent client coordinates.
    [[nodiscard]] virtual bool containsPoint(std::int32_t x, std::int32_t y);
    // Creates the window when needed and gives it its label.
    virtual void realize();
    // Queues the window's area for the screen's next repaint.
    virtual void registerRect(bool erase);
    virtual void moveBy(std::int32_t dx, std::int32_t dy);
    virtual void createWindowOnDemand();
    [[nodiscard]] virtual bool isActive();
    virtual void deactivate();
    virtual void hide();
    virtual void show();
    virtual void showDisabled(bool flag);
    [[nodiscard]] virtual bool isShownEnabled();
    [[nodiscard]] virtual bool isShownDisabled();
    [[nodiscard]] virtual bool isHidden();
    virtual void broadcastToChildren();
    virtual void setLabel(const std::wstring& text);
    virtual bool setFocus();
    virtual void focusNext(const std::shared_ptr<Component>& after);
    // Layout units.
    virtual void resizeScaled(std::int32_t width, std::int32_t height);
    virtual void commit();
    virtual void setMark();
    virtual void clearMark();
    // Creates the kind's control with parentWindow as parent and controlId as
    // its id; null when it makes none.
    virtual HWND createControlWindow() = 0;
    // The rectangle in pixels while shown and not empty; all zero otherwise.
    [[nodiscard]] virtual RECT getExtent();
    virtual void addStyle(std::uint32_t bits, bool replace);
    virtual void removeStyle(std::uint32_t bits);
    [[nodiscard]] virtual std::wstring getName();
    [[nodiscard]] virtual std::uint16_t getControlId();
    [[nodiscard]] virtual HWND getHwnd();
    [[nodiscard]] virtual std::wstring className() = 0;
    // An empty filter matches anything.
    [[nodiscard]] virtual std::shared_ptr<Component> findComponent(const std::wstring& className,
                                                                   const std::wstring& name);
    [[nodiscard]] virtual std::shared_ptr<gui::framework::Coordinator> findCoordinator(const std::wstring& className,
                                                                                       const std::wstring& name);
    [[nodiscard]] virtual std::wstring nameOfWindow(HWND window);
    // The command runs after the control has handled each message the
    // predicate accepts.
    virtual void addMessageListener(MessagePredicate predicate,
                                    const std::shared_ptr<gui::framework::CommandInvoker>& command);
    // The control no longer sees the message; listeners still do.
    virtual void swallowMessage(UINT message);

    [[nodiscard]] std::shared_ptr<GuiContainer> getParent() const;
    [[nodiscard]] Visibility visibility() const noexcept { return visibility_; }
    [[nodiscard]] const gui::framework::ControlRect& rect() const noexcept { return rect_; }
    [[nodiscard]] const std::wstring& label() const noexcept { return label_; }
    [[nodiscard]] bool isMarked() const noexcept { return highContrast_; }
    void setWordingKey(std::wstring key) { wordingKey_ = std::move(key); }

protected:
    friend class GuiContainer;

    [[nodiscard]] std::shared_ptr<Component> self() { return weak_from_this().lock(); }
    // The window's rectangle in the parent's client coordinates.
    [[nodiscard]] bool windowRectInParent(RECT& out) const;
    void subclass();
    // Subclasses the window when listeners were added, maybe before the
    // window existed.
    void subclassForListeners();
    // What the kind makes of a message to its subclassed window once the
    // control's own procedure has answered it (before the listeners run);
    // answers what the window answers. The base keeps the control's answer.
    virtual LRESULT afterControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT result);

    std::weak_ptr<GuiContainer> parent_;
    std::weak_ptr<gui::framework::Coordinator> coordinator_;
    HWND parentWindow_;
    HWND window_ = nullptr;
    gui::framework::ControlRect rect_;  // pixels
    std::uint16_t controlId_;
    std::wstring name_;
    std::wstring label_;
    bool active_ = false;
    Visibility visibility_ = Visibility::shownEnabled;
    std::shared_ptr<ControlIdPool> idPool_;
    gui::framework::UiHost* metadata_;
    bool buttonWording_ = false;  // look the label up as a caption (mode 2)
    bool imageFlag_;
    std::wstring wordingKey_;  // replaces name as the label's key when set

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleSubclassed(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    platform::UniqueBrush backgroundBrush_;
    bool highContrast_ = false;
    WNDPROC previousWindowProc_ = nullptr;
    std::map<MessagePredicate, std::vector<std::shared_ptr<gui::framework::CommandInvoker>>> listeners_;
    std::set<UINT> swallowedMessages_;
};

}  // namespace gui::controls
