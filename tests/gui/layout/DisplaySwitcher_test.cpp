// The display switch against a stand-in host's item and recording groups: a
// sequence of target values (and of the target hidden) and what each group
// was told, the first update and the return of a hidden target, and the
// refresh after each change when a group holds a table.

#include "gui/framework/ListenerRegistry.h"
#include "gui/framework/ScreenContext.h"
#include "gui/framework/ToolkitFakes.h"
#include "gui/layout/DisplaySwitcher.h"
#include "host/ui/DialogContextStandin.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using gui::layout::createDisplaySwitcher;
using gui::layout::DisplaySwitcher;
using standin::ItemDescription;
using testing_support::RecordingComponent;
using Calls = std::vector<std::wstring>;

const std::wstring kTarget = L"stm_layout";
const Calls kNothing{};
// These are the whole call lists a group may show after one update. The tests compare lists, not
// single entries, so a group told twice fails just as one told the wrong thing.
const Calls kDisplayed{L"createWindowOnDemand"};
const Calls kWithdrawn{L"deactivate"};

class DisplaySwitcherTest : public testing::Test {
protected:
    DisplaySwitcherTest()
    {
        // The target starts visible with an empty value, which has no member of its own, so the
        // first update already needs the kOtherwise member.
        host.valueTable().addItem(kTarget, standin::stringItem(L""));
        // The order counts here. Were the second "on" to replace the first, the step with "on"
        // would display groupOther and withdraw groupOn.
        switcher->addMember(L"on", groupOn);
        switcher->addMember(DisplaySwitcher::kOtherwise, groupOther);
        switcher->addMember(L"plain", nullptr);
        switcher->addMember(L"on", groupOther);  // a value met again keeps its first group
    }
    void TearDown() override
    {
        // The fixture's members outlive TearDown, so the switcher and then its context are dropped
        // by hand before the table is asked whether everything came back.
        switcher.reset();
        context.reset();
        EXPECT_TRUE(host.valueTable().allGivenBack());
    }
    void set(const std::function<void(ItemDescription&)>& edit)
    {
        edit(host.valueTable().item(kTarget));
        context->notifyListeners();
    }

    standin::DialogContextStandin host;
    std::shared_ptr<gui::framework::ListenerRegistry> registry = std::make_shared<gui::framework::ListenerRegistry>();
    std::shared_ptr<gui::framework::ScreenContext> context =
        gui::framework::actCreateScreenContext(&host, nullptr, nullptr, registry);
    std::shared_ptr<DisplaySwitcher> switcher = createDisplaySwitcher(kTarget, context, nullptr);
    std::shared_ptr<RecordingComponent> groupOn = std::make_shared<RecordingComponent>(L"on group");
    std::shared_ptr<RecordingComponent> groupOther = std::make_shared<RecordingComponent>(L"other group");
};

TEST_F(DisplaySwitcherTest, WithdrawsAndDisplaysTheGroupsAsTheTargetsValueChanges)
{
    const auto value = [](std::wstring text) {
        return [text](ItemDescription& item) {
            item.value = text;
            item.hidden = 0;
        };
    };
    // The value stays as it was, so a later step can show the target again with an unchanged
    // value.
    const auto hidden = [](ItemDescription& item) { item.hidden = 1; };
    struct Step {
        const char* what;
        std::function<void(ItemDescription&)> edit;
        Calls on;
        Calls other;
    };
    // The steps share one switcher, so each expectation builds on the step before. From "ON" to
    // "off" groupOther is displayed again although it already was, because the value changed. A
    // repeated value gives no calls, but a hidden target withdraws both groups at each update.
    // "off" after hiding displays its group, which a remembered "off" would have suppressed.
    const std::vector<Step> steps{
        {"the first update switches, also to the empty value", value(L""), kWithdrawn, kDisplayed},
        {"the same value again changes nothing", value(L""), kNothing, kNothing},
        {"a value with a group of its own", value(L"on"), kDisplayed, kWithdrawn},
        {"reported twice", value(L"on"), kNothing, kNothing},
        {"values compare exactly", value(L"ON"), kWithdrawn, kDisplayed},
        {"another value without a group", value(L"off"), kWithdrawn, kDisplayed},
        {"the target hidden withdraws every group", hidden, kWithdrawn, kWithdrawn},
        {"hidden still", hidden, kWithdrawn, kWithdrawn},
        {"visible again with the value it had: its group comes back", value(L"off"), kWithdrawn, kDisplayed},
        {"a member without a group displays none", value(L"plain"), kWithdrawn, kWithdrawn},
        {"\"@otherwise\" itself selects its member", value(L"@otherwise"), kWithdrawn, kDisplayed},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        groupOn->calls.clear();
        groupOther->calls.clear();
        set(step.edit);
        switcher->update();
        EXPECT_EQ(groupOn->calls, step.on);
        EXPECT_EQ(groupOther->calls, step.other);
    }
}

TEST_F(DisplaySwitcherTest, WithoutARecordEveryGroupIsWithdrawnAndTheValueForgotten)
{
    set([](ItemDescription& item) { item.value = L"on"; });
    switcher->update();
    EXPECT_EQ(switcher->currentValue(), L"on");
    auto unknown = createDisplaySwitcher(L"stm_unknown", context, nullptr);
    unknown->addMember(L"on", groupOn);
    // Cleared after addMember, so that the list holds what update() alone causes.
    groupOn->calls.clear();
    unknown->update();
    EXPECT_EQ(groupOn->calls, kWithdrawn);
    EXPECT_FALSE(unknown->currentValue());

    auto alone = createDisplaySwitcher(kTarget, nullptr, nullptr);
    alone->addMember(L"on", groupOn);
    groupOn->calls.clear();
    alone->update();
    EXPECT_TRUE(groupOn->calls.empty()) << "no context: nothing";
    EXPECT_EQ(switcher->className(), L"DisplaySwitcher");
}

TEST_F(DisplaySwitcherTest, AGroupHoldingATableRefreshesTheContextAfterEveryChange)
{
    const auto counting = testing_support::attachCounting(context);
    for (const bool table : {false, true}) {
        SCOPED_TRACE(table ? "with a table" : "without");
        // A new switch for each round has no value yet, so the first "x" counts as a change again.
        auto tableSwitch = createDisplaySwitcher(kTarget, context, nullptr);
        tableSwitch->addMember(L"x", groupOn);
        if (table) {
            tableSwitch->markTableMember();
        }
        // "y" and "z" have no member and there is no kOtherwise, yet each is a change of value and
        // refreshes once. The repeated "x" does not.
        const struct {
            const wchar_t* value;
            int refreshes;
        } steps[] = {{L"x", 1}, {L"x", 0}, {L"y", 1}, {L"z", 1}};
        for (const auto& step : steps) {
            set([&](ItemDescription& item) { item.value = step.value; });
            // Taken after set(), so updates caused by its notification stay out of the difference.
            const int before = counting->updates;
            tableSwitch->update();
            EXPECT_EQ(counting->updates - before, table ? step.refreshes : 0) << testing::PrintToString(step.value);
        }
    }
}

}  // namespace
