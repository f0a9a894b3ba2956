// A component that listens to its own window through a command bound to
// itself, as a balloon icon listens to its control: the component holds the
// listener, the listener holds the component only weakly.

#include "gui/layout/CommandBinding.h"

#include "gui/controls/ComponentHost.h"
#include "gui/framework/CommandInvoker.h"
#include "support/Screenshot.h"
#include "support/WindowDriving.h"

#include <gtest/gtest.h>

#include <memory>

using namespace testing_support;

namespace {

// Counts the calls that reach it, so the test can tell one delivery from none or several.
class SelfListeningButton final : public ProbeComponent {
public:
    using ProbeComponent::ProbeComponent;
    void onMouseMove() { ++mouseMoves; }
    int mouseMoves = 0;
};

// The filter for the listener: only messages it accepts should reach the command, so other window
// traffic does not disturb the count.
bool isMouseMove(UINT message, WPARAM, LPARAM)
{
    return message == WM_MOUSEMOVE;
}

}  // namespace

TEST(CommandBindingWindows, AComponentAndItsOwnListenerAreBothFreed)
{
    ComponentHost host(L"self listener");
    auto button = gui::controls::createShared<SelfListeningButton>(
        L"button", gui::framework::ControlRect{10, 10, 80, 14}, host.window(), nullptr, host.pool(), nullptr, L"Button",
        BS_PUSHBUTTON | WS_TABSTOP);
    ASSERT_NE(button, nullptr);
    // The window exists only from here on; its handle and text can be used no earlier.
    button->realize();
    SetWindowTextW(button->getHwnd(), L"Listens");
    const HWND window = button->getHwnd();
    ASSERT_TRUE(IsWindow(window));

    // The ownership would be a circle, from button to invoker to command and back to button. The
    // command's link to the button is weak, and that breaks it.
    std::shared_ptr<gui::framework::CommandBindingBase> command =
        gui::layout::bindCommandCallback(button, &SelfListeningButton::onMouseMove);
    button->addMessageListener(&isMouseMove, gui::framework::createCommandInvoker(L"listener", nullptr, command));
    // The message is posted, not sent, so nothing is counted until the message loop runs in the
    // next line.
    PostMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    pumpMessages(20);
    EXPECT_EQ(button->mouseMoves, 1);
    saveScreenshot(host.window(), L"command_binding_self_listener");

    const std::weak_ptr<SelfListeningButton> weakButton = button;
    const std::weak_ptr<gui::framework::CommandBindingBase> weakCommand = command;
    // The test's own references go first. If the command owned the button, both would now keep
    // each other alive, and the window with them.
    command.reset();
    button.reset();
    EXPECT_TRUE(weakButton.expired());
    EXPECT_TRUE(weakCommand.expired());
    // The handle was copied earlier because the button is gone by now. Freeing the component must
    // also destroy its window.
    EXPECT_FALSE(IsWindow(window));
}
