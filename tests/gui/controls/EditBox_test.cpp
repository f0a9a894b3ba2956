// The edit box as a real "Edit" control of a dialog, typed into and pasted
// into as a user does: the filter, the byte limit, what notifies the
// coordinator, validate, and the password and read-only modes.

#include "gui/controls/ComponentHost.h"
#include "gui/controls/EditBoxComponent.h"
#include "gui/controls/EditBoxStringAdapter.h"
#include "gui/controls/TextEntryTesting.h"
#include "support/BeepCounter.h"
#include "support/Screenshot.h"
#include "support/WindowDriving.h"

#include <gtest/gtest.h>

namespace {

using gui::controls::createEditBoxComponent;
using gui::controls::createGuiContainer;
using gui::controls::EditBoxComponent;
using gui::controls::EditBoxStringAdapter;
using gui::framework::ControlRect;
using namespace testing_support;

// Puts real edit boxes under one root container in a host window. The shared counter stands in as
// the coordinator of each box and counts its notifications, while the beep counter totals the
// beeps of all boxes in the test, so expected beep numbers build up from step to step.
class EditBoxTest : public testing::Test {
protected:
    // The members are already built when this body runs, so the host receives a finished root
    // container.
    EditBoxTest() { host.setRoot(root); }

    // Builds a box, adds it to the root, creates its window and then sets the filter and the
    // limit. The running number gives each box its own name and row: the third is "box3" at y =
    // 75, clear of the second, which ends at 70.
    std::shared_ptr<EditBoxComponent> makeBox(const std::wstring& filter, std::uint32_t maximum,
                                              std::uint32_t layoutStyle = 0, bool password = false,
                                              bool readOnly = false, bool readOnlyWithBorder = false)
    {
        ++made;
        auto box = createEditBoxComponent(L"box" + std::to_wstring(made), ControlRect(10, 25 * made, 150, 20, layoutStyle),
                                          host.window(), counter, host.pool(), nullptr, password, readOnly,
                                          readOnlyWithBorder);
        root->addChild(box);
        box->realize();
        box->setInputFilter(filter);
        // The minimum length is 0 here. Tests that need a lower bound call setTextLimit again.
        box->setTextLimit(0, maximum);
        return box;
    }

    // The host comes before the root because the root's initializer asks for its window. Members
    // are destroyed in reverse, so the window also outlives the container.
    ComponentHost host{L"edit boxes"};
    std::shared_ptr<gui::controls::GuiContainer> root = createGuiContainer(L"root", host.window());
    std::shared_ptr<NotificationCounter> counter = makeNotificationCounter();
    BeepCounter beeps;
    int made = 0;
};

// Typing "1a2" under the numeric filter: the 1 stays, the a is taken out again with a beep, and
// the 2 stays. The removal itself adds no notification, so three keys give three.
TEST_F(EditBoxTest, TypedCharactersTheFilterRefusesGoWithOneBeepEach)
{
    auto box = makeBox(L"numeric", 10);
    HWND edit = box->getHwnd();
    focusWindow(edit);
    typeText(L"1a2");
    EXPECT_EQ(windowText(edit), L"12");
    EXPECT_EQ(beeps.beeps(), 1);
    EXPECT_EQ(selectionOf(edit).start, 2u) << "the caret after the 2";
    EXPECT_EQ(counter->notifications, 3) << "one per key typed, the refused one too";
    EXPECT_EQ(box->label(), L"12");

    // In the middle of the text the caret stays where the character went.
    SendMessageW(edit, EM_SETSEL, 1, 1);
    typeText(L"x");
    EXPECT_EQ(windowText(edit), L"12");
    EXPECT_EQ(selectionOf(edit).start, 1u);
    EXPECT_EQ(beeps.beeps(), 2);
}

// The pasted text has 12 characters. Two quotes are dropped, which leaves 10 and puts the caret at
// 10. Beeps count refused characters, but the coordinator hears of the paste once.
TEST_F(EditBoxTest, APasteLosesOnlyTheRefusedCharacters)
{
    auto box = makeBox(L"validpjl", 40);
    HWND edit = box->getHwnd();
    focusWindow(edit);
    ASSERT_TRUE(pasteText(host.window(), L"say \"hi\"\tnow"));
    EXPECT_EQ(windowText(edit), L"say hi\tnow") << "both quotes go, the TAB stays";
    EXPECT_EQ(beeps.beeps(), 2);
    EXPECT_EQ(counter->notifications, 1);
    EXPECT_EQ(selectionOf(edit).start, 10u);
}

// The quote and the line feed are refused, so seven characters become five with two beeps. The
// adapter marks the change as the program's own, and the notifications that the control raises
// meanwhile do not reach the coordinator.
TEST_F(EditBoxTest, ATextTheProgramSetsIsFilteredButNeverNotifies)
{
    auto box = makeBox(L"validpjl", 40);
    EditBoxStringAdapter adapter(box);
    // The filtered text is set from inside the control's own notification
    // of the first change; that inner pass must not end the program's mark.
    adapter.setText(L"a\"b\nc\td");
    EXPECT_EQ(windowText(box->getHwnd()), L"abc\td");
    EXPECT_EQ(adapter.getValue(), L"abc\td");
    EXPECT_EQ(box->label(), L"abc\td") << "the label is what the window shows";
    EXPECT_EQ(beeps.beeps(), 2);
    // A mark left set would make the later typing look like the program's change, and the user's
    // edit would go unreported.
    EXPECT_FALSE(box->isUpdating());
    adapter.setText(L"clean");
    // Setting the same text twice checks that neither a change nor a repetition notifies.
    adapter.setText(L"clean");
    EXPECT_EQ(counter->notifications, 0);

    focusWindow(box->getHwnd());
    // The caret is placed after the five letters of "clean" so that the typed character is
    // appended.
    SendMessageW(box->getHwnd(), EM_SETSEL, 5, 5);
    typeText(L"!");
    EXPECT_EQ(windowText(box->getHwnd()), L"clean!");
    EXPECT_EQ(counter->notifications, 1) << "the user's change notifies once";
}

// These plain letters take one byte each, so a limit of 4 keeps "abcd" of "abcdef". The two
// letters lost cost one beep together, unlike characters refused by a filter, which beep one by
// one.
TEST_F(EditBoxTest, ATextLongerThanTheByteLimitIsCutWithOneBeep)
{
    auto box = makeBox(L"", 4);
    EditBoxStringAdapter(box).setText(L"abcdef");
    EXPECT_EQ(windowText(box->getHwnd()), L"abcd");
    EXPECT_EQ(beeps.beeps(), 1) << "one beep for the whole cut";
    EXPECT_EQ(counter->notifications, 0);

    // The control's own character limit stops further typing; a full
    // single-line box does not beep, a multi-line one does.
    focusWindow(box->getHwnd());
    SendMessageW(box->getHwnd(), EM_SETSEL, 4, 4);
    typeText(L"g");
    EXPECT_EQ(windowText(box->getHwnd()), L"abcd");
    EXPECT_EQ(beeps.beeps(), 1);
    // The limit is 3, so "wxy" fits and the z is turned away by the control. That single beep
    // raises the total from 1 to 2.
    auto multiLine = makeBox(L"", 3, ES_MULTILINE);
    focusWindow(multiLine->getHwnd());
    typeText(L"wxyz");
    EXPECT_EQ(windowText(multiLine->getHwnd()), L"wxy");
    EXPECT_EQ(beeps.beeps(), 2);
}

// The box is built by hand because makeBox sets a limit in every case, and the state before the
// first setTextLimit is what counts here.
TEST_F(EditBoxTest, BeforeALimitIsSetNothingTypedIsCut)
{
    auto box = createEditBoxComponent(L"unlimited", {10, 10, 150, 20}, host.window(), counter, host.pool(), nullptr,
                                      false, false, false);
    root->addChild(box);
    box->realize();
    focusWindow(box->getHwnd());
    typeText(L"abc");
    EXPECT_EQ(windowText(box->getHwnd()), L"abc");
    EXPECT_EQ(beeps.beeps(), 0);
}

// validate answers 1 for a text it rejects and 0 for one it accepts. "abc" has three characters:
// it fails a minimum of 4, and it passes a maximum of 2 when the box is disabled or hidden, since
// lengths are not checked then. A forbidden value still rejects it when disabled.
TEST_F(EditBoxTest, ValidateChecksLengthsWhileShownEnabledAndForbiddenTextsAlways)
{
    auto box = makeBox(L"", 8);
    enum class State { shown, disabled, hidden };
    // An empty text below the minimum counts as an error only with checkEmpty set. A forbidden
    // value must equal the whole text, so "abc" does not reject "abcd".
    struct Case {
        std::uint32_t minimum, maximum;
        bool checkEmpty;
        const wchar_t* text;
        State state;
        std::vector<std::wstring> forbidden;
        std::uint32_t expected;
    } cases[] = {
        {1, 8, true, L"", State::shown, {}, 1},
        {1, 8, false, L"", State::shown, {}, 0},
        {1, 8, true, L"abc", State::shown, {}, 0},
        {4, 8, true, L"abc", State::shown, {}, 1},
        {1, 8, true, L"abc", State::shown, {L"abc"}, 1},
        {1, 8, true, L"abcd", State::shown, {L"abc"}, 0},
        {1, 2, true, L"abc", State::disabled, {}, 0},
        {1, 2, true, L"abc", State::disabled, {L"abc"}, 1},
        {1, 2, true, L"abc", State::hidden, {}, 0},
    };
    for (const Case& c : cases) {
        // The cases share one box, so each begins by undoing the disabled or hidden state that the
        // one before may have left.
        box->show();
        box->setTextLimit(c.minimum, 20);
        box->setLabel(c.text);  // set before the limit shrinks, so nothing is cut
        box->setTextLimit(c.minimum, c.maximum);
        box->setOption(c.checkEmpty);
        box->setForbiddenValues(c.forbidden);
        if (c.state == State::disabled) {
            box->showDisabled(false);
        } else if (c.state == State::hidden) {
            box->hide();
        }
        EXPECT_EQ(box->validate(), c.expected) << "'" << c.text << "' " << c.minimum << ".." << c.maximum << " state "
                                               << static_cast<int>(c.state);
    }
}

// The four boxes differ in their mode alone. The plain one is the reference for the styles that
// the read-only boxes gain or lose.
TEST_F(EditBoxTest, PasswordAndReadOnlyModes)
{
    auto password = makeBox(L"", 20, 0, true);
    auto readOnly = makeBox(L"", 20, 0, false, true, false);
    auto bordered = makeBox(L"", 20, 0, false, true, true);
    auto plain = makeBox(L"", 20);
    // Read-only stops the user, not the program: this text goes in, while the x typed later does
    // not.
    EditBoxStringAdapter(readOnly).setText(L"fixed");
    EditBoxStringAdapter(bordered).setText(L"fixed, with border");
    EditBoxStringAdapter(plain).setText(L"plain");

    focusWindow(password->getHwnd());
    typeText(L"secret");
    // The mask changes what is displayed. The text read back is still the one typed.
    EXPECT_EQ(password->getText(), L"secret");
    EXPECT_EQ(SendMessageW(password->getHwnd(), EM_GETPASSWORDCHAR, 0, 0), L'*');
    EXPECT_TRUE(GetWindowLongPtrW(password->getHwnd(), GWL_STYLE) & ES_PASSWORD);

    focusWindow(readOnly->getHwnd());
    typeText(L"x");
    EXPECT_EQ(readOnly->getText(), L"fixed");
    auto exStyle = [](const std::shared_ptr<EditBoxComponent>& box) {
        return GetWindowLongPtrW(box->getHwnd(), GWL_EXSTYLE);
    };
    EXPECT_TRUE(GetWindowLongPtrW(readOnly->getHwnd(), GWL_STYLE) & ES_READONLY);
    // WS_EX_CLIENTEDGE draws the sunken border, so its absence is what sets the borderless
    // read-only box apart from the other two checked here.
    EXPECT_FALSE(exStyle(readOnly) & WS_EX_CLIENTEDGE) << "read-only without border";
    EXPECT_TRUE(exStyle(bordered) & WS_EX_CLIENTEDGE);
    EXPECT_TRUE(exStyle(plain) & WS_EX_CLIENTEDGE);
    EXPECT_FALSE(GetWindowLongPtrW(plain->getHwnd(), GWL_STYLE) & ES_READONLY);
    for (const auto& box : {password, readOnly, bordered, plain}) {
        EXPECT_TRUE(exStyle(box) & WS_EX_NOPARENTNOTIFY);
    }
    saveScreenshot(host.window(), L"edit_box_modes");
}

}  // namespace
