// The range coordinator between a stand-in host's "range" item and a
// recording adapter: positions written, refused and snapped back; values
// shown; records of another type.

#include "gui/framework/ListenerRegistry.h"
#include "gui/framework/ScreenContext.h"
#include "gui/framework/ToolkitFakes.h"
#include "gui/layout/RangeCoordinator.h"
#include "host/ui/DialogContextStandin.h"

#include <gtest/gtest.h>

namespace {

using gui::layout::createRangeCoordinator;
using gui::layout::RangeAdapter;
using gui::layout::RangeCoordinator;
using standin::rangeItem;
using Calls = std::vector<std::wstring>;

const std::wstring kKey = L"stm_copies";

// Stands in for the spin box and logs what the coordinator sends to it. Tests assign position
// directly to play the user's input, which leaves no log entry, while setPosition() both stores
// and logs. A snap back therefore changes what the next getPosition() returns.
class RecordingRangeAdapter final : public gui::layout::RangeValueAdapter {
public:
    void setRange(std::int32_t a, std::int32_t b, std::int32_t c) override
    {
        calls.push_back(L"range " + std::to_wstring(a) + L" " + std::to_wstring(b) + L" " + std::to_wstring(c));
    }
    std::int32_t getPosition() override { return position; }
    void setPosition(std::int32_t value) override
    {
        position = value;
        calls.push_back(L"position " + std::to_wstring(value));
    }
    std::int32_t position = 0;
    Calls calls;
};

class RangeCoordinatorTest : public testing::Test {
protected:
    void SetUp() override
    {
        host.valueTable().addItem(kKey, rangeItem(L"5", {1, 10, 3}));
        host.valueTable().setNameLists({kKey}, {});
        coordinator->attachAdapter(adapter);
        // Brings the record to the adapter that was just attached. Each test therefore starts with
        // calls already in the log, and those that look at later calls clear it first.
        context->refreshAttached();
    }
    void TearDown() override
    {
        coordinator.reset();
        context.reset();
        EXPECT_TRUE(host.valueTable().allGivenBack());
    }

    standin::DialogContextStandin host;
    std::shared_ptr<gui::framework::ListenerRegistry> registry = std::make_shared<gui::framework::ListenerRegistry>();
    std::shared_ptr<gui::framework::ScreenContext> context =
        gui::framework::actCreateScreenContext(&host, nullptr, nullptr, registry);
    std::shared_ptr<RangeCoordinator> coordinator = createRangeCoordinator(kKey, context, nullptr);
    std::shared_ptr<RecordingRangeAdapter> adapter = std::make_shared<RecordingRangeAdapter>();
};

TEST_F(RangeCoordinatorTest, ShowsTheRecordsRangeAndValue)
{
    EXPECT_EQ(adapter->calls, (Calls{L"range 1 10 3", L"position 5"}));
    EXPECT_EQ(coordinator->className(), L"RangeCoordinator");
}

// The steps build on each other: the last one writes nothing because the step before it has
// already stored 1. Trace of the first: 11 is above the maximum 10, no setValue is logged, the
// host keeps 5 and the adapter is set back to 5.
TEST_F(RangeCoordinatorTest, PositionsInRangeAreWrittenAsDecimalTextAndOthersSnapBack)
{
    struct Step {
        std::int32_t position;
        const wchar_t* hostValue;
        std::size_t writes;
        const wchar_t* lastCall;  // what reached the adapter last, or null for nothing
    };
    const Step steps[] = {
        {11, L"5", 0, L"position 5"},    // above the maximum: the stored value again
        {0, L"5", 0, L"position 5"},     // below the minimum
        {10, L"10", 1, L"position 10"},  // the maximum belongs to the range
        {1, L"1", 1, L"position 1"},     // and so does the minimum
        {1, L"1", 0, nullptr},           // the value shown: nothing written
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.position);
        adapter->calls.clear();
        host.log().clear();
        adapter->position = step.position;
        coordinator->onAction();  // the spin box's change
        EXPECT_EQ(host.valueTable().value(kKey), step.hostValue);
        EXPECT_EQ(host.log().callsOf(L"setValue").size(), step.writes);
        if (step.lastCall) {
            ASSERT_FALSE(adapter->calls.empty());
            EXPECT_EQ(adapter->calls.back(), step.lastCall);
        } else {
            EXPECT_TRUE(adapter->calls.empty());
        }
    }
    // Calls check() directly to see the result codes that onAction() hides: 1 for a position
    // outside the range, 2 for the value already shown.
    adapter->position = 11;
    EXPECT_EQ(coordinator->check(), 1);
    adapter->position = 1;
    EXPECT_EQ(coordinator->check(), 2);
}

TEST_F(RangeCoordinatorTest, NegativePositionsAndValuesThatAreNoNumbers)
{
    // The fixture's range starts at 1 and would turn a negative position away, so the item is
    // replaced by one that reaches from -10 to 10.
    host.valueTable().item(kKey) = rangeItem(L"0", {-10, 10, 0});
    context->notifyListeners();
    adapter->position = -5;
    EXPECT_EQ(coordinator->check(), 0);
    EXPECT_EQ(host.valueTable().value(kKey), L"-5");

    // Stored text is read as a leading decimal number: " +7x" skips the blank, takes the sign and
    // stops at x, giving 7, and text without digits gives 0. The position is -5 before the first
    // round, so the 0 for "abc" must really have been set.
    for (const auto& [stored, position] : {std::pair{L"abc", 0}, std::pair{L" +7x", 7}, std::pair{L"-3", -3}}) {
        host.valueTable().item(kKey).value = stored;
        context->notifyListeners();
        coordinator->update();
        EXPECT_EQ(adapter->position, position) << "stored " << testing::PrintToString(std::wstring(stored));
    }
}

TEST_F(RangeCoordinatorTest, ARecordOfAnotherTypeIsNeitherShownNorCheckedButItsPositionIsWritten)
{
    host.valueTable().item(kKey) = standin::stringItem(L"5");
    context->notifyListeners();
    adapter->calls.clear();
    coordinator->show();
    coordinator->update();
    EXPECT_TRUE(adapter->calls.empty());
    // Lies outside the fixture's range of 1 to 10. With a string record there are no bounds to
    // test against, so the position goes to the host as text.
    adapter->position = 99;
    EXPECT_EQ(coordinator->check(), 0);
    EXPECT_EQ(host.valueTable().value(kKey), L"99");
}

TEST(RangeCoordinator, WithoutAdapterOrContext)
{
    auto alone = createRangeCoordinator(kKey, nullptr, nullptr);
    EXPECT_EQ(alone->check(), 0);
    auto adapter = std::make_shared<RecordingRangeAdapter>();
    alone->attachAdapter(adapter);
    alone->attachAdapter(std::make_shared<RecordingRangeAdapter>());
    adapter->position = 4;
    EXPECT_EQ(alone->check(), 0) << "nothing to offer it to";
    // With no value shown yet the empty text counts as 0, which replaces the 4 assigned above. The
    // call arrives at the first adapter, so the second attachAdapter() had no effect.
    alone->restoreControl();
    EXPECT_EQ(adapter->calls, (Calls{L"position 0"})) << "the first adapter stays; no value shown yet";

    // Without an adapter behind it the wrapper accepts both setters without effect and answers 0,
    // so callers need no null check of their own.
    RangeAdapter empty(nullptr);
    empty.setRange(1, 2, 0);
    empty.setPosition(3);
    EXPECT_EQ(empty.getPosition(), 0);
}

}  // namespace
