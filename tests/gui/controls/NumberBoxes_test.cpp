// The edit box family on real controls: the number box as typed and left,
// the spin box clicked and keyed, the page-range box left, and the checks of
// the device-address and e-mail boxes.

#include "gui/controls/ComponentHost.h"
#include "gui/controls/DeviceaddressEditBoxComponent.h"
#include "gui/controls/EmailEditBoxComponent.h"
#include "gui/controls/RangeEditBoxComponent.h"
#include "gui/controls/TextEntryTesting.h"
#include "gui/controls/UpDownBoxComponent.h"
#include "gui/controls/ValueEditBoxComponent.h"
#include "support/BeepCounter.h"
#include "support/Screenshot.h"
#include "support/WindowDriving.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace gui::controls;
using gui::framework::ControlRect;
using namespace testing_support;

// These tests type, click and move the focus on real edit controls, and check the text, number,
// notifications, beeps and validation result that follow. The fixture keeps one host window with a
// root container, and place() adds a box to it and realizes it so that it can take input. All
// boxes report to one shared counter, so tests reset it or compare it with an earlier count. A
// button beside the boxes takes the focus when a test needs a box to be left.
class NumberBoxTest : public testing::Test {
protected:
    NumberBoxTest()
    {
        // The root is handed to the host before any box is added, so place() only has to add to
        // the root.
        host.setRoot(root);
        // Somewhere for the focus to go when the user leaves a box.
        elsewhere = createProbeButton(L"elsewhere", {200, 10, 60, 20}, host);
        root->addChild(elsewhere);
        elsewhere->realize();
    }
    template <typename Box>
    std::shared_ptr<Box> place(std::shared_ptr<Box> box)
    {
        root->addChild(box);
        box->realize();
        return box;
    }
    // The limits are whole numbers in units of the last decimal place: a maximum of 1000 with one
    // decimal stands for 100.0.
    std::shared_ptr<ValueEditBoxComponent> numberBox(std::int32_t minimum, std::int32_t maximum,
                                                     std::int32_t decimals)
    {
        auto box = place(createValueEditBoxComponent(L"number", nextRect(), host.window(), counter, host.pool(),
                                                     nullptr));
        box->setRange(minimum, maximum, decimals);
        return box;
    }
    // Each call moves down 25 pixels, so boxes 20 high do not overlap: the first is at y 10, the
    // second at 35. Every call uses up a place.
    ControlRect nextRect() { return ControlRect(10, 10 + 25 * placed++, 120, 20); }
    void leave() { focusWindow(elsewhere->getHwnd()); }

    // Members are initialized in this order, and root needs the host's window, so host must stay
    // ahead of it.
    ComponentHost host{L"number boxes"};
    std::shared_ptr<GuiContainer> root = createGuiContainer(L"root", host.window());
    std::shared_ptr<NotificationCounter> counter = makeNotificationCounter();
    std::shared_ptr<Component> elsewhere;
    BeepCounter beeps;
    int placed = 0;
};

TEST_F(NumberBoxTest, TypingIsCorrectedAsTheAutomatonSays)
{
    // The typed text meets different rules. With two decimals the third digit of 12.345 is refused
    // with a beep, and so is a minus sign when the minimum is 0. A number past the far limit, such
    // as 250 with a maximum of 100, is replaced by the limit without a beep.
    struct Case {
        std::int32_t minimum, maximum, decimals;
        const wchar_t* typed;
        const wchar_t* shown;
        int beeps;
    } cases[] = {
        {0, 100000, 2, L"12.345", L"12.34", 1},
        {0, 100, 0, L"-5", L"5", 1},
        {0, 100, 0, L"007", L"7", 2},
        {-50, 50, 0, L"-70", L"-50", 0},  // clamped at once
        {0, 100, 0, L"250", L"100", 0},
        {10, 100, 0, L"5", L"5", 0},  // out of range, but the user may go on typing
    };
    for (const Case& c : cases) {
        auto box = numberBox(c.minimum, c.maximum, c.decimals);
        // The beep count is shared by all cases, so it starts again from zero for each one.
        beeps.reset();
        focusWindow(box->getHwnd());
        typeText(c.typed);
        EXPECT_EQ(box->getText(), c.shown) << c.typed;
        EXPECT_EQ(beeps.beeps(), c.beeps) << c.typed;
    }
}

TEST_F(NumberBoxTest, LeavingOrCommittingClampsAndAnAcceptedNumberValidates)
{
    auto box = numberBox(10, 100, 0);
    focusWindow(box->getHwnd());
    typeText(L"5");
    EXPECT_EQ(counter->notifications, 0) << "an incomplete value is not handed on";
    // validate() returns 1 for a refused value and 0 for an accepted one. Here 5 is below the
    // minimum of 10 but stays in the box until the focus leaves.
    EXPECT_EQ(box->validate(), 1u);
    leave();
    EXPECT_EQ(box->getText(), L"10");
    EXPECT_GE(counter->notifications, 1);
    EXPECT_EQ(box->validate(), 0u);

    // A number in range stays accepted while the focus stays in the box:
    // the EN_CHANGE after each key does not undo it.
    focusWindow(box->getHwnd());
    // Selecting the whole text makes the typed 50 replace the 10 that leaving put there.
    SendMessageW(box->getHwnd(), EM_SETSEL, 0, -1);
    typeText(L"50");
    EXPECT_EQ(box->getText(), L"50");
    EXPECT_EQ(box->validate(), 0u);
    EXPECT_EQ(box->getNumber(), 50);

    auto other = numberBox(10, 100, 0);
    focusWindow(other->getHwnd());
    typeText(L"7");
    // commit() clamps just as leaving does, but the focus stays in the box: 7 becomes 10.
    other->commit();
    EXPECT_EQ(other->getText(), L"10");
    EXPECT_EQ(other->validate(), 0u);
}

TEST_F(NumberBoxTest, AnEmptiedBoxGetsTheClampedValueSelected)
{
    auto box = numberBox(20, 100, 0);
    box->setNumber(42);
    focusWindow(box->getHwnd());
    SendMessageW(box->getHwnd(), EM_SETSEL, 0, -1);
    // With everything selected, one Backspace empties the box. The minimum of 20 appears at once,
    // not the earlier 42, and both its characters are selected so that the next digit typed
    // replaces them.
    pressKey(VK_BACK);
    EXPECT_EQ(box->getText(), L"20");
    const Selection selection = selectionOf(box->getHwnd());
    EXPECT_EQ(selection.start, 0u);
    EXPECT_EQ(selection.end, 2u);
    EXPECT_EQ(box->validate(), 0u);
}

TEST_F(NumberBoxTest, NumbersTheProgramSetsNotifyUnlessSuppressed)
{
    auto box = numberBox(0, 1000, 1);
    // The lengths follow from the range and its one decimal: "0.0" has three characters and
    // "100.0" has five.
    EXPECT_EQ(box->getMinLength(), 3u);
    EXPECT_EQ(box->getMaxLength(), 5u);
    // 5000 stands for 500.0, which is above the maximum, so the box shows 100.0.
    box->setNumber(5000);
    EXPECT_EQ(box->getText(), L"100.0");
    EXPECT_GE(counter->notifications, 1);
    counter->notifications = 0;
    // Suppression silences only the notification; the text and the number still change.
    box->setNotifySuppressed(true);
    box->setNumber(125);
    EXPECT_EQ(box->getText(), L"12.5");
    EXPECT_EQ(box->getNumber(), 125);
    EXPECT_EQ(counter->notifications, 0);
}

TEST_F(NumberBoxTest, SpinBoxStepsToItsRangeEndAndStaysThere)
{
    auto spin = place(createUpDownBoxComponent(L"spin", nextRect(), host.window(), counter, host.pool(), nullptr));
    ASSERT_NE(spin, nullptr);
    // The spin box's own handle is the arrows' window; the edit is a separate window reached
    // through edit().
    HWND arrows = spin->getHwnd();
    HWND edit = spin->edit()->getHwnd();
    ASSERT_TRUE(arrows && edit);
    EXPECT_EQ(windowClass(arrows), L"msctls_updown32");
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(arrows, UDM_GETBUDDY, 0, 0)), edit);
    EXPECT_EQ(windowText(arrows), L"");

    // The arrows sit at the edit's right edge; the box still covers the
    // rectangle it was given.
    const ChildWindow arrowWindow = childWithId(host.window(), spin->getControlId());
    // rect() describes the arrows alone, while getExtent() covers the edit and arrows together:
    // from x 10 over a width of 120 to 130.
    EXPECT_EQ(spin->rect().x, arrowWindow.rect.left);
    EXPECT_EQ(spin->rect().width, arrowWindow.rect.right - arrowWindow.rect.left);
    const RECT extent = spin->getExtent();
    EXPECT_EQ(extent.left, 10);
    EXPECT_EQ(extent.right, 130);
    EXPECT_LE(arrowWindow.rect.right, 130);

    // The range is given with its high end first, yet the up arrow still raises the number and
    // stops at 100.
    spin->setRange(100, 0, 0);
    spin->setNumber(99);
    RECT area;
    GetClientRect(arrows, &area);
    // Up is the upper half of the arrows and down the lower, so a quarter and three quarters of
    // the height hit the middle of each.
    auto clickUp = [&] { clickAt(arrows, area.right / 2, area.bottom / 4); };
    auto clickDown = [&] { clickAt(arrows, area.right / 2, area.bottom * 3 / 4); };
    counter->notifications = 0;
    clickUp();
    EXPECT_EQ(spin->edit()->getText(), L"100");
    EXPECT_GE(counter->notifications, 1);
    clickUp();
    EXPECT_EQ(spin->getNumber(), 100) << "clamped";
    clickDown();
    EXPECT_EQ(spin->getNumber(), 99);
    const Selection selection = selectionOf(edit);
    EXPECT_EQ(selection.end - selection.start, 2u) << "the new number is selected";
    focusWindow(edit);
    // The key goes to the edit, which has the focus, and still steps the number from 99 to 98.
    pressKey(VK_DOWN);
    EXPECT_EQ(spin->getNumber(), 98) << "the arrow keys step too";
    saveScreenshot(host.window(), L"spin_box");
}

TEST_F(NumberBoxTest, ASpinBoxAtTheLimitsOfThirtyTwoBitsDoesNotWrapRound)
{
    auto high = place(createUpDownBoxComponent(L"high", nextRect(), host.window(), counter, host.pool(), nullptr));
    auto low = place(createUpDownBoxComponent(L"low", nextRect(), host.window(), counter, host.pool(), nullptr));
    // Each range holds just three values at one end of the 32-bit integers, so a step past the
    // limit would overflow if it were computed in 32 bits.
    high->setRange(INT_MAX - 2, INT_MAX, 0);
    high->setNumber(INT_MAX);
    low->setRange(INT_MIN, INT_MIN + 2, 0);
    low->setNumber(INT_MIN);
    auto click = [](HWND arrows, bool up) {
        RECT area;
        GetClientRect(arrows, &area);
        clickAt(arrows, area.right / 2, up ? area.bottom / 4 : area.bottom * 3 / 4);
    };
    click(high->getHwnd(), true);
    EXPECT_EQ(high->getNumber(), INT_MAX);
    EXPECT_EQ(high->edit()->getText(), L"2147483647");
    click(low->getHwnd(), false);
    EXPECT_EQ(low->getNumber(), INT_MIN);
    // A step back into the range shows that the box at the lower limit still works and is not
    // merely stuck.
    click(low->getHwnd(), true);
    EXPECT_EQ(low->getNumber(), INT_MIN + 1);
}

TEST_F(NumberBoxTest, PageRangesAreWrittenBackInNormalFormOnLeaving)
{
    // Leaving sorts the ranges, turns 7-3 round and cuts 0-20 down to the allowed pages 1 to 10.
    // Text that is no valid list, such as 1,,3, is emptied.
    struct Case {
        std::uint32_t lowest, highest;
        const wchar_t* typed;
        const wchar_t* left;
    } cases[] = {
        {1, 999999999, L"5, 1-3", L"1-3, 5"},
        {1, 999999999, L"7-3", L"3-7"},
        {1, 999999999, L"1,,3", L""},
        {1, 10, L"0-20", L"1-10"},
    };
    for (const Case& c : cases) {
        auto box = place(createRangeEditBoxComponent(L"pages", nextRect(), host.window(), counter, host.pool(),
                                                     nullptr, c.lowest, c.highest));
        box->setTextLimit(0, 40);
        counter->notifications = 0;
        focusWindow(box->getHwnd());
        typeText(c.typed);
        // Typing notifies too, so its count is noted first; leaving must then add exactly one,
        // even where the text was malformed.
        const int typing = counter->notifications;
        leave();
        EXPECT_EQ(box->getText(), c.left) << c.typed;
        EXPECT_EQ(counter->notifications, typing + 1) << c.typed << ": one more on leaving";
    }
    auto kept = place(createRangeEditBoxComponent(L"kept", nextRect(), host.window(), counter, host.pool(), nullptr,
                                                  1, 100));
    kept->setTextLimit(0, 40);
    // With normalizing off, 9,2 keeps its order when the box is left.
    kept->setNormalizeOnLeave(false);
    focusWindow(kept->getHwnd());
    typeText(L"9,2");
    leave();
    EXPECT_EQ(kept->getText(), L"9,2");
    EXPECT_EQ(kept->getLowestPage(), 1u);
    EXPECT_EQ(kept->getHighestPage(), 100u);
}

TEST_F(NumberBoxTest, AddressChecksAcceptABoxShownDisabledAndCheckAHiddenOne)
{
    auto address = place(createDeviceaddressEditBoxComponent(L"address", nextRect(), host.window(), counter,
                                                             host.pool(), nullptr, 1, 254));
    auto email = place(
        createEmailEditBoxComponent(L"email", nextRect(), host.window(), counter, host.pool(), nullptr, true));
    address->setTextLimit(0, 20);
    email->setTextLimit(0, 200);
    // The last creation argument is true for this box, and its edit control then masks the text
    // with asterisks.
    EXPECT_EQ(SendMessageW(email->getHwnd(), EM_GETPASSWORDCHAR, 0, 0), L'*');
    // The three numbers are the results of validate() when the box is shown, shown disabled and
    // hidden. Disabled gives 0 for any text here, while hidden gives the same result as shown.
    struct Case {
        std::shared_ptr<EditBoxComponent> box;
        const wchar_t* text;
        std::uint32_t shown, disabled, hidden;
    } cases[] = {
        {address, L"254", 0, 0, 0},
        {address, L"255", 1, 0, 1},
        {address, L"-1", 1, 0, 1},
        {address, L"99999999999", 1, 0, 1},  // no 32-bit number: refused, nothing thrown
        {address, L"", 1, 0, 1},
        {email, L"user@example.com", 0, 0, 0},
        {email, L"user@@example.com", 1, 0, 1},
        {email, L"", 1, 0, 1},
    };
    for (const Case& c : cases) {
        // The previous case may have left this same box hidden, so each case begins by showing it
        // again.
        c.box->show();
        c.box->setLabel(c.text);
        EXPECT_EQ(c.box->validate(), c.shown) << c.text;
        c.box->showDisabled(false);
        EXPECT_EQ(c.box->validate(), c.disabled) << c.text;
        c.box->hide();
        EXPECT_EQ(c.box->validate(), c.hidden) << c.text;
    }
    address->show();
    address->setLabel(L"10");
    // 10 lies within 1 to 254, so only the list of forbidden values can make validate() refuse it.
    address->setForbiddenValues({L"10"});
    EXPECT_EQ(address->validate(), 1u);
}

}  // namespace
