#pragma once
// A dialog window for components under test: a modeless dialog from an
// in-memory template that holds a screen (so that components queue their
// repaint areas there) and routes every message to a root component, as a
// dialog screen does. ProbeComponent is a component kind of the tests only.

#include "gui/controls/Component.h"
#include "gui/controls/ControlIdPool.h"
#include "gui/controls/GuiContainer.h"
#include "gui/controls/SharedCreation.h"
#include "gui/framework/CommandBindingBase.h"
#include "gui/framework/CommandInvoker.h"
#include "gui/framework/Screen.h"
#include "gui/framework/ScreenEnvironment.h"
#include "gui/framework/ScreenWindow.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// A screen of no window set-up: it only holds the repaint lists.
class TestScreen final : public gui::framework::Screen {
public:
    explicit TestScreen(std::wstring kind = L"SubDialog", HWND hostPage = nullptr)
        : Screen(L"test", {}, L"TestScreen"), kind_(std::move(kind)), hostPage_(hostPage)
    {
    }
    std::wstring kindName() const override { return kind_; }
    HWND hostPageWindow() const override { return hostPage_; }
    bool handleMessage(HWND, UINT, WPARAM, LPARAM, INT_PTR&, bool) override { return false; }
    bool onOk() override { return false; }
    void onCancel() override {}
    void cancel() override {}
    void clearRects()
    {
        eraseRects_.clear();
        plainRects_.clear();
    }
    // Repaints the queued areas of the window, as a dialog screen does after
    // each message.
    void repaintQueued(HWND window)
    {
        window_ = window;
        flushRepaint();
    }

private:
    std::wstring kind_;
    HWND hostPage_;
};

class ComponentHost {
public:
    // A dialog of 300 by 200 dialog units in 8-point Tahoma, shown.
    explicit ComponentHost(const wchar_t* title = L"components");
    ~ComponentHost();
    ComponentHost(const ComponentHost&) = delete;
    ComponentHost& operator=(const ComponentHost&) = delete;

    [[nodiscard]] HWND window() const noexcept { return window_; }
    [[nodiscard]] TestScreen& screen() noexcept { return screen_; }
    [[nodiscard]] const std::shared_ptr<gui::controls::ControlIdPool>& pool() const noexcept { return pool_; }
    // Receives every message of the dialog before the dialog's own handling.
    void setRoot(std::shared_ptr<gui::controls::Component> root) { root_ = std::move(root); }
    // From now on the areas components queue are repainted after each
    // message, as a dialog screen does (and no longer readable).
    void repaintAfterEachMessage() noexcept { repaintQueued_ = true; }

private:
    static INT_PTR CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    TestScreen screen_;
    std::shared_ptr<gui::controls::ControlIdPool> pool_ = std::make_shared<gui::controls::ControlIdPool>();
    std::shared_ptr<gui::controls::Component> root_;
    HWND window_ = nullptr;
    bool repaintQueued_ = false;
};

// A component of a test-only kind: a window of the given class and style,
// recording the notifications that reach onCommand.
class ProbeComponent : public gui::controls::Component {
public:
    ProbeComponent(std::wstring name, const gui::framework::ControlRect& rect, HWND parent,
                   const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                   const std::shared_ptr<gui::controls::ControlIdPool>& pool, gui::framework::UiHost* metadata,
                   std::wstring windowClass, DWORD style);

    HWND createControlWindow() override;
    std::wstring className() override { return L"ProbeComponent"; }
    void onCommand(std::uint16_t notification) override { commands.push_back(notification); }

    std::vector<std::uint16_t> commands;
    int windowsCreated = 0;

private:
    std::wstring windowClass_;
    DWORD style_;
};

// A push button ("Button", BS_PUSHBUTTON | WS_TABSTOP) or a static text
// ("Static", SS_NOTIFY), created the way every kind's create function is.
[[nodiscard]] std::shared_ptr<ProbeComponent>
createProbeButton(const std::wstring& name, const gui::framework::ControlRect& rect, ComponentHost& host,
                  const std::shared_ptr<gui::framework::Coordinator>& coordinator = nullptr,
                  gui::framework::UiHost* metadata = nullptr);
[[nodiscard]] std::shared_ptr<ProbeComponent> createProbeStatic(const std::wstring& name,
                                                                const gui::framework::ControlRect& rect,
                                                                ComponentHost& host,
                                                                gui::framework::UiHost* metadata = nullptr);

// A command that counts its runs, and an invoker running it, for message
// listeners and key handlers.
class CountingCommand final : public gui::framework::CommandBindingBase {
public:
    bool run() override { return ++runs, true; }
    int runs = 0;
};

inline std::shared_ptr<gui::framework::CommandInvoker> invokerOf(const std::shared_ptr<CountingCommand>& command)
{
    return gui::framework::createCommandInvoker(L"probe", nullptr, command);
}

}  // namespace testing_support
