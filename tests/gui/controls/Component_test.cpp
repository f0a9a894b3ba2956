// Components as real child windows of a dialog: labels, the parent's
// messages, visibility, subclassing and destruction.

#include "gui/controls/ComponentHost.h"
#include "gui/framework/CommandBindingBase.h"
#include "gui/framework/CommandInvoker.h"
#include "host/ui/DialogContextStandin.h"
#include "support/Screenshot.h"
#include "support/WindowDriving.h"

#include <gtest/gtest.h>

namespace {

using gui::controls::Visibility;
using gui::framework::ControlRect;
using namespace testing_support;

// Filter for addMessageListener: the listener's command runs for messages where this answers true.
bool isCharacter(UINT message, WPARAM, LPARAM)
{
    return message == WM_CHAR;
}

bool isSetText(UINT message, WPARAM, LPARAM)
{
    return message == WM_SETTEXT;
}

class ComponentTest : public testing::Test {
protected:
    // Runs when the test body's locals are already gone but the fixture's members still exist, so
    // a value that a local component failed to give back shows up here.
    void TearDown() override { EXPECT_TRUE(uiHost.valueTable().allGivenBack()); }

    standin::DialogContextStandin uiHost;
    ComponentHost host;
};

// Four statics cover the sources of a label: a text under the component's own name, a text under a
// separate wording key, a name without a text, and no metadata at all. The last two fall back to
// the name.
TEST_F(ComponentTest, RealizeCreatesTheWindowWithTheLabelFromTheWordingOrTheKey)
{
    uiHost.wordingTable().addText(L"stm_title", L"Overlay");
    uiHost.wordingTable().addText(L"caption_key", L"Caption text");
    auto worded = createProbeStatic(L"stm_title", {10, 10, 80, 12}, host, &uiHost);
    auto keyed = createProbeStatic(L"other", {10, 30, 80, 12}, host, &uiHost);
    // The key has to be set before realize, which is where the label is looked up. The name
    // "other" has no text, so "Caption text" can only come from this key.
    keyed->setWordingKey(L"caption_key");
    auto unworded = createProbeStatic(L"stm_missing", {10, 50, 80, 12}, host, &uiHost);
    auto withoutMetadata = createProbeStatic(L"stm_title", {10, 70, 80, 12}, host, nullptr);
    for (const auto& component : {worded, keyed, unworded, withoutMetadata}) {
        ASSERT_NE(component, nullptr);
        component->realize();
        ASSERT_NE(component->getHwnd(), nullptr);
        EXPECT_TRUE(component->isActive());
        EXPECT_TRUE(IsWindowVisible(component->getHwnd()));
    }
    EXPECT_EQ(windowText(worded->getHwnd()), L"Overlay");
    EXPECT_EQ(windowText(keyed->getHwnd()), L"Caption text");
    EXPECT_EQ(windowText(unworded->getHwnd()), L"stm_missing") << "no text: the key";
    EXPECT_EQ(windowText(withoutMetadata->getHwnd()), L"stm_title");
    // The worded static is realized first in the loop, so the front of the log is its lookup, made
    // with its name as the key.
    EXPECT_EQ(uiHost.log().callsOf(L"lookup").front(), (standin::Call{L"lookup", {L"stm_title", L"0"}}));
    EXPECT_EQ(GetParent(worded->getHwnd()), host.window());
    EXPECT_EQ(SendMessageW(worded->getHwnd(), WM_GETFONT, 0, 0), SendMessageW(host.window(), WM_GETFONT, 0, 0))
        << "the dialog's font";

    worded->realize();
    EXPECT_EQ(worded->windowsCreated, 1) << "a second realize makes no second window";
    saveScreenshot(host.window(), L"component_labels");
}

// Sends one real click through the dialog and the root container, then calls onParentMessage
// directly for the remaining states, because a disabled or hidden button cannot be clicked by a
// user.
TEST_F(ComponentTest, OwnCommandsReachTheComponentOnlyWhileShownEnabled)
{
    auto button = createProbeButton(L"button", {10, 10, 60, 14}, host);
    auto other = createProbeButton(L"other", {80, 10, 60, 14}, host);
    auto root = gui::controls::createGuiContainer(L"root", host.window());
    root->addChild(button);
    root->addChild(other);
    host.setRoot(root);
    root->realize();

    clickButton(button->getHwnd());
    EXPECT_EQ(button->commands, (std::vector<std::uint16_t>{BN_CLICKED}));
    EXPECT_TRUE(other->commands.empty());

    button->showDisabled(false);
    // Starts at a value other than 0, so that the 0 expected at the end must have been written by
    // onParentMessage.
    LRESULT result = 7;
    // The low word carries the control identifier and the high word the notification, as in a
    // WM_COMMAND sent by the button itself.
    const WPARAM command = MAKEWPARAM(button->getControlId(), BN_CLICKED);
    EXPECT_FALSE(button->onParentMessage(host.window(), WM_COMMAND, command, 0, result));
    button->hide();
    EXPECT_FALSE(button->onParentMessage(host.window(), WM_COMMAND, command, 0, result));
    button->show();
    EXPECT_TRUE(button->onParentMessage(host.window(), WM_COMMAND, command, 0, result));
    EXPECT_EQ(result, 0);
    // One entry comes from the real click and one from the last direct call. The two refused calls
    // in between recorded nothing.
    EXPECT_EQ(button->commands.size(), 2u);
}

// Asks for the background brush first through the dialog, to cover the whole route to the
// component, and then directly, to see which requests a component declines.
TEST_F(ComponentTest, StaticBackgroundIsPaintedInItsColourUnlessMarkedForHighContrast)
{
    auto coloured = createProbeStatic(L"coloured", ControlRect(10, 10, 100, 20, 0, RGB(255, 0, 0)), host);
    auto plain = createProbeStatic(L"plain", {10, 40, 100, 20}, host);
    auto root = gui::controls::createGuiContainer(L"root", host.window());
    root->addChild(coloured);
    root->addChild(plain);
    host.setRoot(root);
    root->realize();

    // The control asks its parent while it paints, as it does for a user.
    HDC dc = GetDC(coloured->getHwnd());
    // The message passes the dialog procedure and the root before it reaches the component. The
    // brush comes back as the return value, while the background colour is set on the device
    // context that was passed in.
    const LRESULT brush = SendMessageW(host.window(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(coloured->getHwnd()));
    EXPECT_NE(brush, 0);
    EXPECT_EQ(GetBkColor(dc), RGB(255, 0, 0));
    EXPECT_EQ(SendMessageW(host.window(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                           reinterpret_cast<LPARAM>(coloured->getHwnd())),
              brush)
        << "one brush, kept";
    // Reads the colour back from the brush itself, since GetBkColor above proves only the colour
    // set on the device context.
    LOGBRUSH described{};
    GetObjectW(reinterpret_cast<HBRUSH>(brush), sizeof described, &described);
    EXPECT_EQ(described.lbColor, RGB(255, 0, 0));
    ReleaseDC(coloured->getHwnd(), dc);

    LRESULT result = 0;
    // This static was given no background colour, so it leaves the message to the dialog's default
    // handling.
    EXPECT_FALSE(plain->onParentMessage(host.window(), WM_CTLCOLORSTATIC, 0, reinterpret_cast<LPARAM>(plain->getHwnd()),
                                        result));
    EXPECT_FALSE(coloured->onParentMessage(host.window(), WM_CTLCOLORSTATIC, 0,
                                           reinterpret_cast<LPARAM>(plain->getHwnd()), result))
        << "only for its own window";
    // The mark is set on the container, not on the static, so the refusal below also shows that a
    // parent's mark counts for its children.
    root->setMark();
    EXPECT_FALSE(coloured->onParentMessage(host.window(), WM_CTLCOLORSTATIC, 0,
                                           reinterpret_cast<LPARAM>(coloured->getHwnd()), result));
    root->clearMark();
    // The dialog is repainted without the mark, so the screenshot shows the coloured background
    // again.
    InvalidateRect(host.window(), nullptr, TRUE);
    saveScreenshot(host.window(), L"component_background");
}

// Sets a state on a component without a window, checks that it is remembered, and then creates the
// window to see the state applied to it.
TEST_F(ComponentTest, VisibilityIsRecordedBeforeTheWindowAndAppliedWhenItIsMade)
{
    struct Case {
        const char* name;
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        void (*before)(gui::controls::Component&);
        Visibility state;
        bool visible, enabled;
    };
    const Case cases[] = {
        {"shown", [](gui::controls::Component& c) { c.show(); }, Visibility::shownEnabled, true, true},
        {"disabled", [](gui::controls::Component& c) { c.showDisabled(false); }, Visibility::shownDisabled, true,
         false},
        {"hidden", [](gui::controls::Component& c) { c.hide(); }, Visibility::hidden, false, false},
        {"hidden, then disabled", [](gui::controls::Component& c) { c.hide(), c.showDisabled(false); },
         Visibility::shownDisabled, true, false},
    };
    // The buttons are stacked 20 units apart. Each is destroyed at the end of its round, before
    // the next one is made.
    int y = 10;
    for (const Case& c : cases) {
        auto button = createProbeButton(L"b", {10, y, 60, 14}, host);
        y += 20;
        c.before(*button);
        EXPECT_EQ(button->visibility(), c.state) << c.name;
        // isHidden answers for the window and visibility for the recorded state, so before
        // creation even a component recorded as shown counts as hidden.
        EXPECT_TRUE(button->isHidden()) << c.name << ": no window yet";
        button->createWindowOnDemand();
        EXPECT_EQ(IsWindowVisible(button->getHwnd()) != FALSE, c.visible) << c.name;
        EXPECT_EQ(IsWindowEnabled(button->getHwnd()) != FALSE, c.enabled) << c.name;
        // In the last case the later showDisabled replaces the earlier hide, because no window
        // exists yet. With a window the hidden state wins, as the next test shows.
        EXPECT_EQ(button->isShownDisabled(), c.state == Visibility::shownDisabled) << c.name;
    }
}

// Follows one realized button through its states and compares three things after the changes: the
// window's own flags, the recorded visibility and the areas queued on the host's screen.
TEST_F(ComponentTest, ShowingHidingAndDeactivatingDriveTheWindowAndQueueItsArea)
{
    auto button = createProbeButton(L"b", {10, 10, 60, 14}, host);
    button->realize();
    HWND window = button->getHwnd();
    // Drops whatever creation queued, so that the count below covers the following calls alone.
    host.screen().clearRects();

    button->showDisabled(false);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(IsWindowEnabled(window));
    button->hide();
    EXPECT_FALSE(IsWindowVisible(window));
    button->showDisabled(false);
    EXPECT_FALSE(IsWindowVisible(window)) << "a hidden component stays hidden";
    EXPECT_EQ(button->visibility(), Visibility::hidden);
    button->show();
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(IsWindowEnabled(window));
    // Four calls were made, but the second showDisabled met a hidden component and changed
    // nothing, so it queued no area.
    EXPECT_EQ(host.screen().eraseRects().size(), 3u) << "disabled, hidden, shown: each queued its area";
    RECT expected{};
    GetWindowRect(window, &expected);
    // Queued areas are in the dialog's client coordinates while GetWindowRect gives screen
    // coordinates. The rectangle is mapped as two points, its top left and its bottom right.
    MapWindowPoints(nullptr, host.window(), reinterpret_cast<POINT*>(&expected), 2);
    EXPECT_TRUE(EqualRect(&host.screen().eraseRects().back(), &expected));

    // Deactivating hides the window but leaves the recorded visibility alone. That record is what
    // createWindowOnDemand uses below to bring the button back shown and enabled.
    button->deactivate();
    EXPECT_FALSE(button->isActive());
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(button->visibility(), Visibility::shownEnabled) << "the state survives";
    button->createWindowOnDemand();
    EXPECT_TRUE(button->isActive());
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(IsWindowEnabled(window));
}

// The right and bottom edges count as inside, unlike in PtInRect. For this button, x = 20 + 60 =
// 80 and y = 30 + 14 = 44 still hit, while 81 or 45 miss.
TEST_F(ComponentTest, ContainsPointIncludesAllFourEdges)
{
    auto button = createProbeButton(L"b", {20, 30, 60, 14}, host);
    EXPECT_FALSE(button->containsPoint(25, 35)) << "no window";
    button->realize();
    // Taken from the real window rather than from the numbers above, so the cases hold for the
    // place where the control really is.
    const RECT area = childWithId(host.window(), button->getControlId()).rect;
    const struct {
        int x, y;
        bool inside;
    } cases[] = {
        {area.left, area.top, true},
        {area.right, area.bottom, true},
        {area.right, area.top, true},
        {area.left - 1, area.top, false},
        {area.right + 1, area.top, false},
        {area.left, area.bottom + 1, false},
        {(area.left + area.right) / 2, (area.top + area.bottom) / 2, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(button->containsPoint(c.x, c.y), c.inside) << c.x << "," << c.y;
    }
}

// Both buttons move by the same step: the shown one from (10, 10) to (15, 17), the hidden one from
// top 40 to 47. Moving has to place a hidden window without showing it.
TEST_F(ComponentTest, MovingKeepsAHiddenComponentHidden)
{
    auto shown = createProbeButton(L"shown", {10, 10, 60, 14}, host);
    auto hidden = createProbeButton(L"hidden", {10, 40, 60, 14}, host);
    shown->realize();
    hidden->realize();
    hidden->hide();
    shown->moveBy(5, 7);
    hidden->moveBy(5, 7);
    EXPECT_EQ(shown->rect().x, 15);
    EXPECT_EQ(childWithId(host.window(), shown->getControlId()).rect.left, 15);
    EXPECT_EQ(childWithId(host.window(), shown->getControlId()).rect.top, 17);
    EXPECT_EQ(childWithId(host.window(), hidden->getControlId()).rect.top, 47);
    EXPECT_TRUE(IsWindowVisible(shown->getHwnd()));
    EXPECT_FALSE(IsWindowVisible(hidden->getHwnd()));
}

// The extent is the rectangle as edges: right is 10 + 60 = 70 and bottom is 20 + 14 = 34. A
// component that has no window, is hidden, is deactivated or has no height answers with a right
// edge of 0.
TEST_F(ComponentTest, ExtentIsTheRectangleOnlyWhileShownAndNotEmpty)
{
    auto button = createProbeButton(L"b", {10, 20, 60, 14}, host);
    // Has a width but a height of 0, which is enough to count as empty.
    auto flat = createProbeButton(L"flat", {10, 40, 60, 0}, host);
    EXPECT_EQ(button->getExtent().right, 0) << "not created";
    button->realize();
    flat->realize();
    const RECT extent = button->getExtent();
    EXPECT_EQ(extent.left, 10);
    EXPECT_EQ(extent.top, 20);
    EXPECT_EQ(extent.right, 70);
    EXPECT_EQ(extent.bottom, 34);
    EXPECT_EQ(flat->getExtent().right, 0);
    button->hide();
    EXPECT_EQ(button->getExtent().right, 0);
    button->show();
    // The button was shown again just before, so the 0 that follows is due to the deactivation and
    // not to the earlier hide.
    button->deactivate();
    EXPECT_EQ(button->getExtent().right, 0);
}

// With false, addStyle adds bits to those already there; with true, it replaces the whole style.
// The window's style and the one stored in the rectangle are checked separately, since removeStyle
// changes the window's alone.
TEST_F(ComponentTest, StylesAreAddedReplacedAndRemovedOnTheWindow)
{
    auto button = createProbeButton(L"b", ControlRect(10, 10, 60, 14, BS_MULTILINE), host);
    button->realize();
    HWND window = button->getHwnd();
    EXPECT_TRUE(GetWindowLongPtrW(window, GWL_STYLE) & BS_MULTILINE) << "the layout's style bits";
    button->addStyle(BS_FLAT, false);
    EXPECT_TRUE(GetWindowLongPtrW(window, GWL_STYLE) & BS_FLAT);
    EXPECT_EQ(button->rect().style, static_cast<std::uint32_t>(BS_MULTILINE | BS_FLAT));
    button->removeStyle(BS_FLAT);
    EXPECT_FALSE(GetWindowLongPtrW(window, GWL_STYLE) & BS_FLAT);
    EXPECT_EQ(button->rect().style, static_cast<std::uint32_t>(BS_MULTILINE | BS_FLAT)) << "stored style kept";
    button->addStyle(WS_CHILD | WS_VISIBLE, true);
    // The replacement has to drop BS_MULTILINE from the window. WS_DISABLED is masked out, so the
    // comparison says nothing about the enabled state.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)) & ~WS_DISABLED,
              static_cast<DWORD>(WS_CHILD | WS_VISIBLE));
}

// Uses a real edit control because its text shows whether a message reached it, while the
// command's counter shows whether the listener ran.
TEST_F(ComponentTest, ListenersRunAfterTheControlAndSwallowedMessagesReachOnlyThem)
{
    auto edit = gui::controls::createShared<ProbeComponent>(L"edit", ControlRect(10, 10, 100, 14), host.window(),
                                                            nullptr, host.pool(), nullptr, L"Edit", WS_BORDER);
    auto typed = std::make_shared<CountingCommand>();
    auto textSet = std::make_shared<CountingCommand>();
    // Added before the window exists: realize subclasses it.
    edit->addMessageListener(&isCharacter, invokerOf(typed));
    edit->realize();
    HWND window = edit->getHwnd();
    SetWindowTextW(window, L"");

    postCharacters(window, L"ab");
    EXPECT_EQ(windowText(window), L"ab");
    // One run for each of the two posted characters.
    EXPECT_EQ(typed->runs, 2);

    // From here on the window's own procedure no longer gets WM_CHAR, so "c" raises the counter to
    // 3 without changing the text.
    edit->swallowMessage(WM_CHAR);
    postCharacters(window, L"c");
    EXPECT_EQ(windowText(window), L"ab") << "the control never saw it";
    EXPECT_EQ(typed->runs, 3) << "the listener did";

    // Added while the window exists, in contrast to the first listener, so both orders of adding
    // and creating are covered.
    edit->addMessageListener(&isSetText, invokerOf(textSet));
    SetWindowTextW(window, L"xyz");
    EXPECT_EQ(windowText(window), L"xyz");
    EXPECT_EQ(textSet->runs, 1);
}

// The listener is there so that a subclassed window is torn down too, not just a plain one.
TEST_F(ComponentTest, DestructionGivesTheIdBackAndDestroysTheWindow)
{
    auto button = createProbeButton(L"b", {10, 10, 60, 14}, host);
    button->addMessageListener(&isCharacter, invokerOf(std::make_shared<CountingCommand>()));
    button->realize();
    HWND window = button->getHwnd();
    const std::uint16_t id = button->getControlId();
    // No container holds the button, so this was its last owner and the destructor runs here.
    button.reset();
    EXPECT_FALSE(IsWindow(window));
    // Had the identifier not come back, the pool would hand out a different one.
    EXPECT_EQ(host.pool()->allocate(), id);
}

// The window goes away without the component having asked for it. The component has to notice this
// and drop its handle, or later calls would act on a dead one.
TEST_F(ComponentTest, AWindowDestroyedWithItsDialogIsNotTouchedAgain)
{
    auto button = createProbeButton(L"b", {10, 10, 60, 14}, host);
    button->realize();
    button->swallowMessage(WM_CHAR);
    DestroyWindow(button->getHwnd());
    EXPECT_EQ(button->getHwnd(), nullptr);
    // Both calls have to cope with the missing window. The component still counts as hidden after
    // show, because isHidden looks for a window and none is created here.
    button->show();
    button->setLabel(L"after");
    EXPECT_TRUE(button->isHidden());
}

// A single component answers searches that containers pass down a tree: it returns itself or its
// coordinator on a match and null otherwise.
TEST_F(ComponentTest, FindsItselfAndItsCoordinatorByNameAndClass)
{
    auto command = gui::framework::createCommandInvoker(L"cmd", nullptr, nullptr);
    auto button = createProbeButton(L"ok", {10, 10, 60, 14}, host, command);
    EXPECT_EQ(button->findComponent(L"", L""), button);
    EXPECT_EQ(button->findComponent(L"ProbeComponent", L"ok"), button);
    EXPECT_EQ(button->findComponent(L"ProbeComponent", L"other"), nullptr);
    EXPECT_EQ(button->findComponent(L"EditBoxComponent", L""), nullptr);
    // The class is the coordinator's, but the name is the component's: "ok" finds the invoker
    // although that was created as "cmd".
    EXPECT_EQ(button->findCoordinator(L"CommandInvoker", L"ok"), command);
    EXPECT_EQ(button->findCoordinator(L"StringCoordinator", L""), nullptr);
    EXPECT_EQ(button->nameOfWindow(nullptr), L"") << "no window: no name for the null handle";
    button->realize();
    EXPECT_EQ(button->nameOfWindow(button->getHwnd()), L"ok");
    // The test held the last strong reference, so the invoker is destroyed here and the
    // component's weak one can no longer find it.
    command.reset();
    EXPECT_EQ(button->findCoordinator(L"", L""), nullptr) << "held weakly";
}

}  // namespace
