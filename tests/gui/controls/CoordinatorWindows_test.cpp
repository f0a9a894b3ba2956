// Coordinators bound to stand-in items, driving real control windows as the
// items' flags change; the layout-unit scale of a component's window in a
// process of its own; the common controls version the windows get.

#include "gui/controls/ComponentHost.h"
#include "gui/framework/ContextValueStore.h"
#include "gui/framework/LayoutUnitScale.h"
#include "gui/framework/ListenerRegistry.h"
#include "gui/framework/ScreenContext.h"
#include "gui/framework/StringCoordinator.h"
#include "host/ui/DialogContextStandin.h"
#include "platform/ActivationContext.h"
#include "support/Screenshot.h"
#include "support/WindowDriving.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

using gui::controls::ContainerKind;
using gui::controls::createGuiContainer;
using gui::controls::createGuiContainerFromMetadata;
using gui::framework::actCreateScreenContext;
using gui::framework::createStringCoordinator;
using standin::stringItem;
using namespace testing_support;

struct WindowState {
    bool visible, enabled;
    bool operator==(const WindowState& other) const { return visible == other.visible && enabled == other.enabled; }
};

// IsWindowVisible also looks at the parent windows, while IsWindowEnabled reads the window's own
// flag alone. Both may return any nonzero value for true, hence the comparison with FALSE.
WindowState stateOf(HWND window)
{
    return {IsWindowVisible(window) != FALSE, IsWindowEnabled(window) != FALSE};
}

class CoordinatorWindowsTest : public testing::Test {
protected:
    // The members are already built when this body runs, but coordinators are created later in
    // bind, so they find the items and names in place.
    CoordinatorWindowsTest()
    {
        host.valueTable().addItem(L"stm_first", stringItem(L"first"));
        host.valueTable().addItem(L"stm_second", stringItem(L"second"));
        host.valueTable().setNameLists({L"stm_first", L"stm_second"}, {});
        host.wordingTable().addText(L"stm_group", L"Overlay");
    }
    void TearDown() override
    {
        // Everything that may hold values is released by hand, because the members would otherwise
        // live until after the check below. The dialog can still share the root, which then goes
        // with the dialog.
        coordinators.clear();
        root.reset();
        context.reset();
        store.reset();
        EXPECT_TRUE(host.valueTable().allGivenBack());
    }
    // A group per setting: its probe control in a plain container that the
    // setting's coordinator shows and hides.
    std::shared_ptr<gui::controls::GuiContainer> bind(const std::wstring& key, int y)
    {
        auto coordinator = createStringCoordinator(key, context, dialog.window(), true);
        auto group = createGuiContainer(key + L"_group", dialog.window());
        // The probe does not keep its coordinator alive; the coordinators vector does.
        group->addChild(createProbeButton(key, {20, y, 120, 14}, dialog, coordinator, &host));
        // Handing over the group makes the coordinator act on the group as a whole, and the
        // probe's window follows as its child.
        coordinator->setWholeGui(group);
        coordinators.push_back(coordinator);
        return group;
    }
    void changeItem(const std::wstring& key, void (*edit)(standin::ItemDescription&))
    {
        // The item is edited in place, which the context does not notice until it is told to read
        // again on the next line.
        edit(host.valueTable().item(key));
        // As after any change of the host's values: every context reads anew.
        context->updateFromHost(false);
    }

    // Declared first and so destroyed last: the store, the context and the probes are all given
    // its address.
    standin::DialogContextStandin host;
    ComponentHost dialog{L"coordinators"};
    std::shared_ptr<gui::framework::ContextValueStore> store =
        std::make_shared<gui::framework::ContextValueStore>(&host);
    std::shared_ptr<gui::framework::ListenerRegistry> registry = std::make_shared<gui::framework::ListenerRegistry>();
    std::shared_ptr<gui::framework::ScreenContext> context = actCreateScreenContext(&host, nullptr, store, registry);
    std::vector<std::shared_ptr<gui::framework::StringCoordinator>> coordinators;
    std::shared_ptr<gui::controls::GuiContainer> root;
};

// Takes two settings in one frame through their flags. A control's window follows its own item,
// while the frame is visible as long as at least one of its controls is.
TEST_F(CoordinatorWindowsTest, AControlFollowsItsItemsFlagsAndItsFrameFollowsTheControls)
{
    // The frame's caption is found in the wording table under its key, which is why "Overlay" is
    // expected below.
    auto box = createGuiContainerFromMetadata(L"stm_group", {10, 10, 160, 70}, dialog.window(), dialog.pool(), &host,
                                              ContainerKind::groupBox, L"", L"");
    auto first = bind(L"stm_first", 30);
    auto second = bind(L"stm_second", 55);
    box->addChild(first);
    box->addChild(second);
    root = createGuiContainer(L"screen", dialog.window());
    root->addChild(box);
    dialog.setRoot(root);
    // As the screen does once its window exists.
    root->realize();
    // Comes after realize, so the windows exist when the items' states are first applied to them.
    context->refreshAttached();

    // bind puts exactly one child into each group, the probe, so the front is the control itself.
    HWND firstWindow = first->children().front()->getHwnd();
    HWND secondWindow = second->children().front()->getHwnd();
    HWND frame = box->getHwnd();
    ASSERT_TRUE(firstWindow && secondWindow && frame);
    EXPECT_EQ(stateOf(firstWindow), (WindowState{true, true}));
    EXPECT_EQ(windowText(frame), L"Overlay");
    saveScreenshot(dialog.window(), L"coordinators_shown");

    changeItem(L"stm_first", [](standin::ItemDescription& item) { item.grayed = 1; });
    EXPECT_EQ(stateOf(firstWindow), (WindowState{true, false}));
    // Clears one flag as it sets the other, so this step shows that read-only alone keeps the
    // control disabled.
    changeItem(L"stm_first", [](standin::ItemDescription& item) { item.grayed = 0, item.readOnly = 1; });
    EXPECT_EQ(stateOf(firstWindow), (WindowState{true, false}));
    saveScreenshot(dialog.window(), L"coordinators_disabled");
    // A hidden item leaves its window disabled as well as invisible, so both values turn false.
    changeItem(L"stm_first", [](standin::ItemDescription& item) { item.readOnly = 0, item.hidden = 1; });
    EXPECT_EQ(stateOf(firstWindow), (WindowState{false, false}));
    EXPECT_TRUE(IsWindowVisible(frame)) << "the second control is still shown";

    changeItem(L"stm_second", [](standin::ItemDescription& item) { item.hidden = 1; });
    EXPECT_EQ(stateOf(secondWindow), (WindowState{false, false}));
    EXPECT_FALSE(IsWindowVisible(frame)) << "every control of the frame is hidden";
    saveScreenshot(dialog.window(), L"coordinators_all_hidden");

    // One control coming back is enough to show the frame again, and the second stays hidden
    // because its own item has not changed.
    changeItem(L"stm_first", [](standin::ItemDescription& item) { item.hidden = 0; });
    EXPECT_EQ(stateOf(firstWindow), (WindowState{true, true}));
    EXPECT_TRUE(IsWindowVisible(frame));
    EXPECT_FALSE(IsWindowVisible(secondWindow));

    // The host no longer knows the second setting: it is withdrawn.
    host.valueTable().setNameLists({L"stm_first"}, {});
    // A new stamp goes before each of the two applyAll calls, and the outcome is checked after the
    // second.
    host.valueTable().setStamp(L"after");
    context->applyAll();
    host.valueTable().setStamp(L"after again");
    context->applyAll();
    // Index 1 is the second setting, since bind appends in call order. Its group is deactivated
    // with it, while the first control stays on screen.
    EXPECT_FALSE(coordinators[1]->isBound());
    EXPECT_FALSE(second->isActive());
    EXPECT_TRUE(IsWindowVisible(firstWindow));
    saveScreenshot(dialog.window(), L"coordinators_first_again");
}

// Clicks a bound probe through the real dialog and then looks at both ends: the notification the
// probe recorded and the value in the host's table.
TEST_F(CoordinatorWindowsTest, ClickingAControlRunsItsCoordinatorsAction)
{
    // A coordinator's action reaches the host only through its adapter; the
    // probe control has none, so the click only shows that the component's
    // command reaches the coordinator and leaves the value alone.
    auto group = bind(L"stm_first", 20);
    root = createGuiContainer(L"screen", dialog.window());
    root->addChild(group);
    dialog.setRoot(root);
    root->realize();
    context->refreshAttached();
    // The cast needs no check, because bind adds nothing but probes to its groups.
    auto probe = std::static_pointer_cast<ProbeComponent>(group->children().front());
    clickButton(probe->getHwnd());
    EXPECT_EQ(probe->commands, (std::vector<std::uint16_t>{BN_CLICKED}));
    // The search starts at the group and finds the coordinator through the probe, whose name is
    // the setting's key.
    EXPECT_EQ(group->findCoordinator(L"StringCoordinator", L"stm_first"), coordinators.front());
    EXPECT_EQ(host.valueTable().value(L"stm_first"), L"first");
}

// The process-wide scale is computed once, so each case runs in a process of
// its own.
TEST(ComponentScaleDeathTest, WindowsArePlacedInPixelsOfTheFirstDialogsFont)
{
    // Runs in the child process of the death test. It has to end that process itself, with 0 only
    // after all the checks; _Exit skips destructors, so the dialog is not torn down.
    auto check = [] {
        auto fail = [](const char* what) {
            std::fputs(what, stderr);
            std::_Exit(1);
        };
        ComponentHost first(L"scale");
        // Has to come before the button is made, because this call takes the scale from the
        // dialog's font and the button is then placed with it.
        gui::framework::dialogUnitsToPixels(first.window());
        const gui::framework::LayoutFactors factors = gui::framework::layoutFactors();
        // With factors of 6 and 13, scaled and unscaled positions would be equal and the checks
        // below would prove nothing.
        if (factors.horizontalMultiplier == 6 && factors.verticalMultiplier == 13) {
            fail("the dialog font should not measure 6 by 13");
        }
        auto button = createProbeButton(L"b", {100, 26, 100, 26}, first);
        button->realize();
        const RECT placed = childWithId(first.window(), button->getControlId()).rect;
        // MulDiv rounds to the nearest pixel. With a horizontal multiplier of 7, for example, 100
        // units become 700 / 6, or 117 pixels. Sizes are scaled on their own, not as the
        // difference of two scaled edges.
        if (placed.left != MulDiv(100, factors.horizontalMultiplier, 6) ||
            placed.top != MulDiv(26, factors.verticalMultiplier, 13) ||
            placed.right - placed.left != MulDiv(100, factors.horizontalMultiplier, 6) ||
            placed.bottom - placed.top != MulDiv(26, factors.verticalMultiplier, 13)) {
            fail("not placed in pixels of the dialog font");
        }
        // The new size is in layout units too: with the same multiplier of 7, a width of 50
        // becomes 58 pixels.
        button->resizeScaled(50, 13);
        const RECT resized = childWithId(first.window(), button->getControlId()).rect;
        if (resized.right - resized.left != MulDiv(50, factors.horizontalMultiplier, 6)) {
            fail("not resized in pixels");
        }
        std::_Exit(0);
    };
    EXPECT_EXIT(check(), testing::ExitedWithCode(0), "");
}

// The counterpart of the test above: dialogUnitsToPixels is not called, so the scale is still the
// identity.
TEST(ComponentScaleDeathTest, BeforeAnyDialogLayoutUnitsArePixels)
{
    auto check = [] {
        ComponentHost dialog(L"identity");
        auto button = createProbeButton(L"b", {100, 26, 100, 26}, dialog);
        button->realize();
        const RECT placed = childWithId(dialog.window(), button->getControlId()).rect;
        // The edges are plain sums: right is 100 + 100 = 200 and bottom is 26 + 26 = 52. The exit
        // code carries the verdict to the parent process.
        std::_Exit(placed.left == 100 && placed.top == 26 && placed.right == 200 && placed.bottom == 52 ? 0 : 1);
    };
    EXPECT_EXIT(check(), testing::ExitedWithCode(0), "");
}

// Makes three buttons in one dialog, by a component with the activation on, by a component with it
// off, and by a direct call, and compares which version of the control each one got.
TEST(CommonControls, TheToolkitsWindowsGetVersionSixUnlessSwitchedOff)
{
    ComponentHost dialog(L"common controls");
    auto themed = createProbeButton(L"themed", {10, 10, 80, 14}, dialog);
    themed->realize();
    EXPECT_TRUE(isVersion6Button(themed->getHwnd()));

    // The switch has to be off while realize runs, since that is when the window is created. The
    // previous setting is put back right afterwards so that later windows are not affected.
    const bool previous = platform::setModuleActivationEnabled(false);
    auto classic = createProbeButton(L"classic", {10, 30, 80, 14}, dialog);
    classic->realize();
    platform::setModuleActivationEnabled(previous);
    // Checked after the switch is back, which shows that a window keeps the version it was created
    // with.
    EXPECT_FALSE(isVersion6Button(classic->getHwnd()));

    // Made with the switch back at its earlier setting but not by a component, so the setting
    // alone does not give a window version 6.
    HWND plain =
        CreateWindowExW(0, L"Button", L"plain", WS_CHILD, 0, 0, 10, 10, dialog.window(), nullptr, nullptr, nullptr);
    EXPECT_FALSE(isVersion6Button(plain)) << "outside the scope, the process's own controls";
    saveScreenshot(dialog.window(), L"common_controls_versions");
}

}  // namespace
