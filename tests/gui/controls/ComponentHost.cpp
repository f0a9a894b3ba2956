/*
 * Shows a live dialog whose messages pass through a component tree, so that tests can drive
 * components through real window traffic. The constructor hands its own pointer to the dialog
 * procedure, which keeps it as a window property and looks it up again for each later message.
 * Once a root is set, the procedure offers it the message first and turns its answer into a dialog
 * result. The probe functions build components on the dialog's window and identifier pool, so the
 * host has to outlive them.
 */
#include "gui/controls/ComponentHost.h"

#include "support/DialogTemplate.h"
#include "support/WindowDriving.h"

namespace testing_support {

using gui::controls::allocateControlId;
using gui::controls::createShared;

ComponentHost::ComponentHost(const wchar_t* title)
{
    const DialogTemplate dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME, WS_EX_CONTROLPARENT,
                                10, 10, 300, 200, title, 8, L"Tahoma");
    // WM_INITDIALOG arrives inside this call, so the procedure attaches the screen while window_
    // is still null; code run during creation has to use the handle it is passed.
    window_ = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), dialog.get(), nullptr, &ComponentHost::procedure,
                                         reinterpret_cast<LPARAM>(this));
    pumpMessages(10);
}

ComponentHost::~ComponentHost()
{
    // The root goes first, while the dialog still exists. With root_ null, the procedure answers
    // FALSE to the messages that DestroyWindow sends below, so none reaches a component.
    root_.reset();
    if (window_) {
        gui::framework::detachScreen(window_);
        DestroyWindow(window_);
    }
    pumpMessages(5);
}

INT_PTR CALLBACK ComponentHost::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* host = reinterpret_cast<ComponentHost*>(lParam);
        SetPropW(window, L"ComponentHost", host);
        gui::framework::attachScreen(window, &host->screen_);
        return TRUE;
    }
    auto* host = static_cast<ComponentHost*>(GetPropW(window, L"ComponentHost"));
    // The property has to be removed before the window is gone. This also ends the link to the
    // host, whose destructor is usually what brought the message about.
    if (message == WM_NCDESTROY) {
        RemovePropW(window, L"ComponentHost");
        return FALSE;
    }
    if (!host || !host->root_) {
        return FALSE;
    }
    LRESULT result = 0;
    const bool handled = host->root_->onParentMessage(window, message, wParam, lParam, result);
    // The two excluded messages are themselves part of painting, so no flush follows them. The
    // flush comes after the root's turn and therefore includes areas queued by this message.
    if (host->repaintQueued_ && message != WM_ERASEBKGND && message != WM_CTLCOLORDLG) {
        host->screen_.repaintQueued(window);
    }
    if (!handled) {
        return FALSE;
    }
    // The dialog manager takes the brush for these colour messages from the procedure's return
    // value. For other handled messages it reads DWLP_MSGRESULT, and TRUE only says that a result
    // is there.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        return static_cast<INT_PTR>(result);
    }
    SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
    return TRUE;
}

ProbeComponent::ProbeComponent(std::wstring name, const gui::framework::ControlRect& rect, HWND parent,
                               const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                               const std::shared_ptr<gui::controls::ControlIdPool>& pool,
                               gui::framework::UiHost* metadata, std::wstring windowClass, DWORD style)
    : Component(std::move(name), rect, parent, coordinator, pool, metadata, allocateControlId(pool.get())),
      windowClass_(std::move(windowClass)), style_(style)
{
}

HWND ProbeComponent::createControlWindow()
{
    ++windowsCreated;
    // For a child window the menu argument carries the control identifier, which WM_COMMAND later
    // reports. Style bits from the rectangle and from the constructor are combined.
    return CreateWindowExW(0, windowClass_.c_str(), L"", rect_.style | style_ | WS_CHILD | WS_VISIBLE, rect_.x, rect_.y,
                           rect_.width, rect_.height, parentWindow_,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(controlId_)), nullptr, nullptr);
}

std::shared_ptr<ProbeComponent> createProbeButton(const std::wstring& name, const gui::framework::ControlRect& rect,
                                                  ComponentHost& host,
                                                  const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                                                  gui::framework::UiHost* metadata)
{
    return createShared<ProbeComponent>(name, rect, host.window(), coordinator, host.pool(), metadata, L"Button",
                                        BS_PUSHBUTTON | WS_TABSTOP);
}

std::shared_ptr<ProbeComponent> createProbeStatic(const std::wstring& name, const gui::framework::ControlRect& rect,
                                                  ComponentHost& host, gui::framework::UiHost* metadata)
{
    return createShared<ProbeComponent>(name, rect, host.window(), nullptr, host.pool(), metadata, L"Static",
                                        SS_NOTIFY);
}

}  // namespace testing_support
