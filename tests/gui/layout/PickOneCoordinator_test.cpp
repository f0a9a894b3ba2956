// The pick-one coordinator between a stand-in host's "pickone" item and a
// recording adapter: sequences of records and what reached the adapter, the
// choices collected on a value change, the user's picks, and the screen's
// redraw lock around a pick.

#include "gui/controls/ComponentHost.h"
#include "gui/framework/ListenerRegistry.h"
#include "gui/framework/ScreenContext.h"
#include "gui/framework/ToolkitFakes.h"
#include "gui/layout/PickOneCoordinator.h"
#include "host/ui/DialogContextStandin.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

using gui::layout::createPickOneCoordinator;
using gui::layout::PickOneCoordinator;
using standin::ItemDescription;
using standin::pickOneItem;
using testing_support::RecordingValueAdapter;
using Calls = std::vector<std::wstring>;

// The fixture lists this key in the host. The two tests outside the fixture use it with no context
// or with a host that holds no such item, so there it is merely a name.
const std::wstring kKey = L"stm_mode";

// Returns a reference into the host's item, so an edit through it changes the item in place.
// std::get throws std::bad_variant_access once the item holds another kind, so call it while the
// item is still a pick-one.
standin::PickOneKind& choicesOf(ItemDescription& item)
{
    return std::get<standin::PickOneKind>(item.kind);
}

// Ties one coordinator to a host item with the value b and the choices a, b and c. The coordinator
// gets a null window here, so these tests say nothing about the redraw lock. That is left to the
// window test at the end.
class PickOneCoordinatorTest : public testing::Test {
protected:
    PickOneCoordinatorTest()
    {
        // The value is the second choice, so an expected "select b" cannot be met by code that
        // simply takes the first one.
        host.valueTable().addItem(kKey, pickOneItem(L"b", {L"a", L"b", L"c"}));
        host.valueTable().setNameLists({kKey}, {});
        coordinator->attachAdapter(adapter);
        coordinator->setWholeGui(std::make_shared<testing_support::RecordingComponent>());
        coordinator->apply();  // learns that the host knows the key
    }
    void TearDown() override
    {
        // Both fixture references are dropped before the table is asked, so nothing the fixture
        // itself still holds can count as outstanding. This has to happen here, because the
        // members are destroyed only after TearDown() has returned.
        coordinator.reset();
        context.reset();
        EXPECT_TRUE(host.valueTable().allGivenBack());
    }
    // Changes the host's item in place and then notifies through the context. The notification
    // alone puts nothing into the adapter: the exact call lists in the refill test leave room for
    // the calls of one update() and no more. A test that wants to see the change must therefore
    // call update() itself.
    void change(const std::function<void(ItemDescription&)>& edit)
    {
        edit(host.valueTable().item(kKey));
        context->notifyListeners();
    }

    // Declared first because the context is created with its address: members are built in this
    // order and destroyed in reverse, so the host outlives the context and the coordinator.
    standin::DialogContextStandin host;
    // In a registry, as every screen's context is: a write marks it stale.
    std::shared_ptr<gui::framework::ListenerRegistry> registry = std::make_shared<gui::framework::ListenerRegistry>();
    std::shared_ptr<gui::framework::ScreenContext> context =
        gui::framework::actCreateScreenContext(&host, nullptr, nullptr, registry);
    std::shared_ptr<PickOneCoordinator> coordinator = createPickOneCoordinator(kKey, context, nullptr);
    std::shared_ptr<RecordingValueAdapter> adapter = std::make_shared<RecordingValueAdapter>();
};

// The steps share one item and one coordinator, so each edit starts from what the steps before it
// left. The third step sets the value to c, which is why the later ones expect "select c". Moving
// or removing a step changes what the following ones must expect.
TEST_F(PickOneCoordinatorTest, RefillsOnlyWhenTheChoicesOrTheLockStateDiffer)
{
    struct Step {
        const char* what;
        std::function<void(ItemDescription&)> edit;
        Calls expected;
    };
    const Calls refillAbc{L"clear", L"add a", L"add b", L"add c"};
    // Takes the list by value, so refillAbc itself stays unchanged and can serve several steps.
    const auto with = [](Calls calls, std::initializer_list<std::wstring> more) {
        calls.insert(calls.end(), more);
        return calls;
    };
    const std::vector<Step> steps{
        {"the first record fills", [](ItemDescription&) {}, with(refillAbc, {L"select b"})},
        {"the same record only selects", [](ItemDescription&) {}, {L"select b"}},
        {"another value only selects", [](ItemDescription& item) { item.value = L"c"; }, {L"select c"}},
        {"a choice locked refills",
         [](ItemDescription& item) { choicesOf(item).choices[0].locked = 1; },
         {L"clear", L"add a unavailable", L"add b", L"add c", L"select c"}},
        {"a choice constrained counts as unavailable too",
         [](ItemDescription& item) {
             // The flag moves from a to b within one step. The number of unavailable choices stays
             // at one, so comparing counts would miss the change; the refill shows that the flag
             // is compared choice by choice.
             choicesOf(item).choices[0].locked = 0;
             choicesOf(item).choices[1].constrained = 1;
         },
         {L"clear", L"add a", L"add b unavailable", L"add c", L"select c"}},
        {"the item locked refills with the same choices",
         [](ItemDescription& item) {
             // With the item itself locked, the expected adds carry no "unavailable": the item's
             // lock is kept apart from the state of its choices.
             choicesOf(item).choices[1].constrained = 0;
             item.readOnly = 1;
         },
         with(refillAbc, {L"select c"})},
        {"still locked: only selects", [](ItemDescription&) {}, {L"select c"}},
        {"locked by its constraint flag instead: the same lock state",
         [](ItemDescription& item) {
             // Swaps one lock flag for the other in a single step. Either flag alone means locked,
             // so the combined state stays true and a refill would be wrong.
             item.readOnly = 0;
             item.grayed = 1;
         },
         {L"select c"}},
        {"unlocked refills", [](ItemDescription& item) { item.grayed = 0; }, with(refillAbc, {L"select c"})},
        {"a choice more refills",
         [](ItemDescription& item) { choicesOf(item).choices.emplace_back(L"d"); },
         with(refillAbc, {L"add d", L"select c"})},
        {"a renamed choice refills",
         [](ItemDescription& item) { choicesOf(item).choices[3].name = L"e"; },
         with(refillAbc, {L"add e", L"select c"})},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Cleared before the edit and not after it, so calls made during the notification would
        // show up in the comparison too.
        adapter->calls.clear();
        change(step.edit);
        coordinator->update();
        EXPECT_EQ(adapter->calls, step.expected);
    }
}

TEST_F(PickOneCoordinatorTest, AValueChangeAppendsTheChoicesAsUnavailableSoThatTheNextRecordRefills)
{
    coordinator->update();
    EXPECT_EQ(coordinator->cachedChoices().size(), 3u);
    // Called twice to show that the list grows: three cached choices plus two times three gives
    // nine. The appended ones are marked unavailable although the host has none of them locked.
    coordinator->onValueChanged();
    coordinator->onValueChanged();
    const std::vector<PickOneCoordinator::CachedChoice> expected{
        {L"a", false}, {L"b", false}, {L"c", false}, {L"a", true}, {L"b", true},
        {L"c", true},  {L"a", true},  {L"b", true},  {L"c", true}};
    EXPECT_EQ(coordinator->cachedChoices(), expected) << "appended, never cleared first";
    adapter->calls.clear();
    // The nine cached choices differ from the three in the record, so this update refills although
    // the host's item has not changed. It also replaces the cache, which is back at three
    // afterwards.
    coordinator->update();
    EXPECT_EQ(adapter->calls, (Calls{L"clear", L"add a", L"add b", L"add c", L"select b"}));
    EXPECT_EQ(coordinator->cachedChoices().size(), 3u);
}

TEST_F(PickOneCoordinatorTest, CollectsNothingUnboundOrForARecordOfAnotherType)
{
    // The host's name list holds kKey alone, so apply() finds no item for this key and the value
    // change has no record to collect from.
    auto unbound = createPickOneCoordinator(L"stm_unknown", context, nullptr);
    unbound->apply();
    unbound->onValueChanged();
    EXPECT_TRUE(unbound->cachedChoices().empty());

    // Replaces the whole item, kind included. From here on choicesOf() would throw for it, so the
    // later edit touches a flag that items of other kinds have as well.
    change([](ItemDescription& item) { item = standin::stringItem(L"text"); });
    coordinator->onValueChanged();
    EXPECT_TRUE(coordinator->cachedChoices().empty());
    adapter->calls.clear();
    change([](ItemDescription& item) { item.readOnly = 1; });
    coordinator->update();
    EXPECT_TRUE(adapter->calls.empty()) << "another type: nothing reaches the adapter";
    EXPECT_TRUE(coordinator->lockState()) << "the lock state is still taken";
}

TEST_F(PickOneCoordinatorTest, PicksAreWrittenRefusedOrIgnored)
{
    coordinator->update();
    // Emptied so that the count of setValue calls below covers the picks of this test alone.
    host.log().clear();

    adapter->value = L"b";
    // The result 2 means that the pick equals the value shown and nothing is written. The count
    // further down confirms it: after this pick and the next one the log holds a single setValue.
    EXPECT_EQ(coordinator->check(), 2) << "the value shown";
    adapter->value = L"a";
    EXPECT_EQ(coordinator->check(), 0);
    EXPECT_EQ(host.valueTable().value(kKey), L"a");
    EXPECT_EQ(coordinator->shownValue(), L"a") << "the context refreshed the coordinator";
    EXPECT_EQ(host.log().callsOf(L"setValue").size(), 1u);

    // The host changes the value behind the coordinator's back: writing the
    // same value changes nothing there, which counts as refused, and the
    // control shows the value shown last again.
    host.valueTable().setValue(kKey.c_str(), L"c", 0);
    adapter->value = L"c";
    adapter->calls.clear();
    // The coordinator still shows a, as the direct change above sent no notification. The pick c
    // therefore differs from the shown value and is offered to the host, which already holds c and
    // reports no change. onAction() then puts a back into the control.
    coordinator->onAction();
    ASSERT_FALSE(adapter->calls.empty());
    EXPECT_EQ(adapter->calls.back(), L"select a");
}

// A result of 0 covers these cases as well as a written pick, so it does not prove by itself that
// the host received anything.
TEST(PickOneCoordinator, NeedsAnAdapterAndAContextToPick)
{
    auto alone = createPickOneCoordinator(kKey, nullptr, nullptr);
    EXPECT_EQ(alone->check(), 0) << "no adapter";
    auto adapter = std::make_shared<RecordingValueAdapter>();
    alone->attachAdapter(adapter);
    alone->attachAdapter(std::make_shared<RecordingValueAdapter>());
    EXPECT_EQ(alone->getAdapter(), adapter) << "the first adapter stays";
    adapter->value = L"x";
    EXPECT_EQ(alone->check(), 0) << "no context";
    EXPECT_EQ(alone->className(), L"PickOneCoordinator");
}

// A context whose writes look at the screen's redraw lock, and may fail.
class LockWatchingContext final : public gui::framework::ScreenContext {
public:
    // The screen is kept by reference, so it must outlive the context. In the test below the
    // window that owns it is created before the loop and outlasts both contexts.
    LockWatchingContext(gui::framework::UiHost* host, const gui::framework::Screen& screen, bool fail)
        : ScreenContext(host, nullptr, nullptr), screen_(screen), fail_(fail)
    {
    }
    bool setValueChecked(const std::wstring&, const std::wstring&, bool notifyPeers) override
    {
        // Both observations are stored before the throw, so the test can check them on the failing
        // path too. Nothing is passed on to the host.
        locksDuringWrite = screen_.windowUpdateLocks();
        peersTold = notifyPeers;
        if (fail_) {
            throw std::runtime_error("host gone");
        }
        return true;
    }
    // Starts at a value that no lock count has, so the check for 1 also fails if the write was not
    // reached.
    int locksDuringWrite = -1;
    bool peersTold = false;

private:
    const gui::framework::Screen& screen_;
    bool fail_;
};

TEST(PickOneCoordinatorWindow, TheScreenDrawsNothingWhileAPickIsWrittenAndIsUnlockedOnEveryPath)
{
    // One window serves both passes. A lock left behind by the first pass would make the second
    // one see two locks during its write.
    testing_support::ComponentHost window(L"pick");
    standin::DialogContextStandin host;
    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "the write throws" : "the write succeeds");
        auto context = std::make_shared<LockWatchingContext>(&host, window.screen(), fail);
        auto coordinator = createPickOneCoordinator(kKey, context, window.window());
        auto adapter = std::make_shared<RecordingValueAdapter>();
        coordinator->attachAdapter(adapter);
        adapter->value = L"picked";
        if (fail) {
            // The exception has to come out of check() unchanged. The lock count of 0 below then
            // shows that the lock is released while the exception unwinds, not just on a normal
            // return.
            EXPECT_THROW(coordinator->check(), std::runtime_error);
        } else {
            EXPECT_EQ(coordinator->check(), 0);
        }
        EXPECT_EQ(context->locksDuringWrite, 1);
        EXPECT_TRUE(context->peersTold) << "the dialog's other contexts refresh too";
        EXPECT_EQ(window.screen().windowUpdateLocks(), 0);
    }
}

}  // namespace
