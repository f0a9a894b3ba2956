// Radio-button groups on real windows: the members' styles and captions,
// their states under the list coordinator's calls, moving the selection on,
// and the adapter.

#include "gui/controls/ComponentHost.h"
#include "gui/controls/RadioButtonContainer.h"
#include "gui/controls/RadioButtonsAdapter.h"
#include "gui/controls/TextEntryTesting.h"
#include "gui/controls/TwoStateButtonComponent.h"
#include "host/ui/DialogContextStandin.h"
#include "support/WindowDriving.h"

#include <gtest/gtest.h>

namespace {

using namespace gui::controls;
using namespace testing_support;

// Each test builds a group of radio buttons on a real host window, drives it as a list coordinator
// or a clicking user would, and reads the result back from the group and from the Win32 windows.
// makeGroup creates, fills and realizes a group, and checked() lists the members that carry the
// dot, so that a test can tell a single selection from none or several. The fixture's counter is
// handed to each group made this way, which lets tests count the notifications it sends. The last
// test goes through the adapter, which turns a coordinator's list of choices into calls on an
// existing group.
class RadioButtonsTest : public ::testing::Test {
protected:
    RadioButtonsTest()
    {
        // The value "side" gets no wording on purpose: its button must fall back to the bare value
        // as its caption, which the first test checks.
        uiHost.wordingTable().addChoiceText(L"stm_pos", L"front", L"In front");
        uiHost.wordingTable().addChoiceText(L"stm_pos", L"back", L"Behind");
    }

    std::shared_ptr<RadioButtonContainer> makeGroup(std::vector<std::wstring> values = {L"front", L"back", L"side"})
    {
        // The group gets raw pointers to uiHost and the window, so both have to outlive it.
        auto group =
            createRadioButtonContainer(L"stm_pos", {10, 10, 100, 60}, host.window(), counter, host.pool(), &uiHost);
        int y = 10;
        for (const std::wstring& value : values) {
            // Buttons are 14 high at a pitch of 16, so three values land at y 10, 26 and 42 with a
            // gap of 2 between them.
            group->addButton(value, 10, y, 90, 14);
            y += 16;
        }
        // A further call within one test puts its new group in place of the earlier root, so a
        // test that needs two groups at once cannot get both from here.
        host.setRoot(group);
        group->realize();
        return group;
    }

    // The names of the checked members.
    static std::vector<std::wstring> checked(const RadioButtonContainer& group)
    {
        // The answer comes from each member's own state and not from getValue(), so a second dot
        // left behind would show up as a second name.
        std::vector<std::wstring> names;
        for (const auto& member : group.members()) {
            if (member->isChecked()) {
                names.push_back(member->getName());
            }
        }
        return names;
    }

    // Members are destroyed in reverse order of declaration, so uiHost goes last and the pointer
    // to it that the groups hold stays valid while host is torn down.
    standin::DialogContextStandin uiHost;
    ComponentHost host{L"radio buttons"};
    std::shared_ptr<NotificationCounter> counter = makeNotificationCounter();
};

TEST_F(RadioButtonsTest, MembersAreRadioButtonsCaptionedUnderTheGroupsNameAndOnlyTheFirstStartsAGroup)
{
    auto group = makeGroup();
    EXPECT_EQ(group->className(), L"RadioButtonContainer");
    // The group is no window itself: it has neither a control id nor a handle, and its members are
    // the real controls.
    EXPECT_EQ(group->getControlId(), ControlIdPool::noId);
    EXPECT_EQ(group->getHwnd(), nullptr);
    const auto members = group->members();
    ASSERT_EQ(members.size(), 3u);
    const std::wstring captions[] = {L"In front", L"Behind", L"side"};
    for (std::size_t i = 0; i < members.size(); ++i) {
        HWND button = members[i]->getHwnd();
        ASSERT_NE(button, nullptr);
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(button, GWL_STYLE));
        // The button type is a number in the low bits, not a set of flags, so it is masked out and
        // compared whole.
        EXPECT_EQ(style & BS_TYPEMASK, static_cast<DWORD>(BS_AUTORADIOBUTTON));
        // WS_GROUP marks where a run of controls begins. Were it on a later member too, Windows
        // would split the run there, and a click would no longer clear the dots on the other side.
        EXPECT_EQ((style & WS_GROUP) != 0, i == 0) << "member " << i;
        EXPECT_EQ(windowText(button), captions[i]);
        EXPECT_EQ(members[i]->getParent(), group->group());
        EXPECT_EQ(group->nameOfWindow(button), L"stm_pos_" + members[i]->getName());
    }
    EXPECT_EQ(group->nameOfWindow(host.window()), L"");
    group->setMemberLabel(L"side", L"At the side");
    EXPECT_EQ(windowText(members[2]->getHwnd()), L"At the side");

    // The extent follows the members and not the rectangle given at creation: the last button ends
    // at 42 + 14 = 56, while the group's own rectangle reaches 10 + 60 = 70.
    const RECT extent = group->getExtent();
    EXPECT_EQ(extent.top, members[0]->rect().y);
    EXPECT_EQ(extent.bottom, members[2]->rect().y + members[2]->rect().height) << "the members' bounding box";
    group->moveBy(0, 5);
    EXPECT_EQ(group->getExtent().top, extent.top + 5);
}

TEST_F(RadioButtonsTest, SelectionIsByNameAndAUsersClickNotifies)
{
    auto group = makeGroup();
    group->selectValue(L"back");
    EXPECT_EQ(checked(*group), (std::vector<std::wstring>{L"back"}));
    EXPECT_EQ(group->getValue(), L"back");
    // A name that no member has is not ignored: it clears the selection, and getValue() then
    // returns an empty string.
    group->selectValue(L"none of them");
    EXPECT_TRUE(checked(*group).empty());
    EXPECT_EQ(group->getValue(), L"");

    clickButton(group->members()[2]->getHwnd());
    EXPECT_EQ(group->getValue(), L"side");
    // The count of 1 also shows that the two selectValue calls above sent nothing; a selection
    // made by the program stays silent.
    EXPECT_EQ(counter->notifications, 1);
    clickButton(group->members()[0]->getHwnd());
    EXPECT_EQ(checked(*group), (std::vector<std::wstring>{L"front"})) << "the system moves the dot within the group";
}

TEST_F(RadioButtonsTest, MembersKeepTheStateTheirValuesWereGiven)
{
    auto group = makeGroup();
    const auto members = group->members();
    group->disableValue(L"back");
    EXPECT_TRUE(members[1]->isShownDisabled());
    group->enableValue(L"back");
    EXPECT_TRUE(members[1]->isShownEnabled());

    // The group now refuses to enable "back", and the refused call is not remembered either: after
    // show() the member is still disabled. disableValue, in contrast, does take effect on a
    // disabled group, as "side" shows.
    group->disableValue(L"back");
    group->showDisabled(false);
    group->enableValue(L"back");
    EXPECT_TRUE(members[1]->isShownDisabled()) << "a disabled group enables nothing";
    group->disableValue(L"side");
    EXPECT_TRUE(members[2]->isShownDisabled());

    // Showing the group again restores each member's own state instead of enabling them all, so
    // "front" alone comes back enabled.
    group->show();
    EXPECT_TRUE(members[0]->isShownEnabled());
    EXPECT_TRUE(members[1]->isShownDisabled());
    EXPECT_TRUE(members[2]->isShownDisabled());
    EXPECT_FALSE(IsWindowEnabled(members[1]->getHwnd()));

    group->hide();
    for (const auto& member : members) {
        EXPECT_TRUE(member->isHidden());
    }
    EXPECT_EQ(group->getExtent().right, 0) << "nothing shown, no extent";
}

TEST_F(RadioButtonsTest, SelectNextMovesToTheNextAvailableMemberRoundFromTheLast)
{
    struct Case {
        const wchar_t* checked;   // empty: none
        const wchar_t* disabled;  // empty: none
        const wchar_t* expected;
    };
    // The last two rows show that a disabled current member gives no position to move on from. The
    // search then starts at the first member, so with "b" both checked and disabled the result is
    // "a", not "c".
    const Case cases[] = {
        {L"b", L"", L"c"},
        {L"c", L"", L"a"},
        {L"", L"", L"a"},
        {L"a", L"b", L"c"},  // a disabled member is skipped
        {L"c", L"a", L"b"},  // round to the first available
        // The list coordinator disables an unavailable current value and
        // selects it: the member chosen next is the only one checked.
        {L"a", L"a", L"b"},
        {L"b", L"b", L"a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "checked " << c.checked << ", disabled " << c.disabled);
        // A new group for each row keeps the disabled members of one row from leaking into the
        // next.
        auto group = makeGroup({L"a", L"b", L"c"});
        // An empty name matches no member: here it disables nothing, and in selectValue it leaves
        // nothing checked.
        group->disableValue(c.disabled);
        group->selectValue(c.checked);
        // Reset after the setup, so that the count below covers selectNext alone.
        counter->notifications = 0;
        SetForegroundWindow(host.window());
        group->selectNext();
        EXPECT_EQ(checked(*group), (std::vector<std::wstring>{c.expected}));
        EXPECT_EQ(group->getValue(), c.expected);
        for (const auto& member : group->members()) {
            if (member->getName() == c.expected) {
                EXPECT_EQ(GetFocus(), member->getHwnd()) << "checking a member focuses it";
            }
        }
        // The member's check tells the coordinator, and so does the group.
        EXPECT_EQ(counter->notifications, 2);
    }

    auto hidden = makeGroup({L"a", L"b"});
    hidden->selectValue(L"a");
    // The member is hidden directly and not through the group, so selectNext has to look at the
    // member's own state. With "b" out of reach, the search from "a" comes back to "a".
    hidden->members()[1]->hide();
    hidden->selectNext();
    EXPECT_EQ(hidden->getValue(), L"a") << "a hidden member is skipped: round to the first";

    // The counter passed here is a temporary that the test does not keep, unlike the fixture's
    // counter in makeGroup. The group counts as having no coordinator, so selectNext checks
    // nothing although "a" is available.
    auto undriven = createRadioButtonContainer(L"stm_pos", {10, 10, 100, 60}, host.window(), makeNotificationCounter(),
                                               host.pool(), &uiHost);
    undriven->addButton(L"a", 10, 10, 90, 14);
    undriven->realize();
    undriven->selectNext();
    EXPECT_EQ(undriven->getValue(), L"") << "without a coordinator nothing moves";
}

TEST_F(RadioButtonsTest, TheAdapterDisablesUnavailableChoicesInPlaceOfLeavingThemOut)
{
    auto group = makeGroup();
    RadioButtonsAdapter adapter(group);
    adapter.clearChoices();
    // The flag means unavailable: false leaves the member enabled, true disables it.
    adapter.addChoiceByKey(L"front", false);
    adapter.addChoiceByKey(L"back", true);
    // The text given with a choice does not reach the button, which keeps the caption it was
    // created with.
    adapter.addChoice(L"side", L"ignored text", false);
    adapter.selectValue(L"side");
    const auto members = group->members();
    ASSERT_EQ(members.size(), 3u) << "the members stay";
    EXPECT_TRUE(members[0]->isShownEnabled());
    EXPECT_TRUE(members[1]->isShownDisabled());
    EXPECT_EQ(windowText(members[2]->getHwnd()), L"side");
    EXPECT_EQ(adapter.getValue(), L"side");
    adapter.selectNext();
    EXPECT_EQ(adapter.getValue(), L"front") << "round, past the disabled member";

    // An adapter without a group accepts the same calls, does nothing and reports an empty value.
    RadioButtonsAdapter without(nullptr);
    without.addChoiceByKey(L"front", true);
    without.selectValue(L"front");
    without.selectNext();
    EXPECT_EQ(without.getValue(), L"");
}

}  // namespace
