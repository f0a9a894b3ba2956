// Coordinators between a stand-in host item and headless fakes of the
// component and the adapter; commands and their chains.

#include "gui/framework/CommandBindingBase.h"
#include "gui/framework/CommandInvoker.h"
#include "gui/framework/ContextValueStore.h"
#include "gui/framework/ListenerRegistry.h"
#include "gui/framework/ScreenContext.h"
#include "gui/framework/StringCoordinator.h"
#include "gui/framework/ToolkitFakes.h"
#include "host/ui/DialogContextStandin.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using gui::framework::actCreateScreenContext;
using gui::framework::CommandBindingBase;
using gui::framework::ContextValueStore;
using gui::framework::createCommandInvoker;
using gui::framework::createStringCoordinator;
using gui::framework::StringCoordinator;
using standin::stringItem;
using testing_support::FakeStringAdapter;
using testing_support::RecordingComponent;

// Binds one coordinator to one host item, with a recording component and a fake adapter in place
// of windows. The tests edit the item or the adapter's value, call the coordinator, and read what
// the fakes and the host's log have recorded.
class StringCoordinatorTest : public testing::Test {
protected:
    StringCoordinatorTest()
    {
        // Shortest length 1, longest 20, the filter text and the option flag 1. The item must also
        // stand in a name list, or the coordinator does not bind to it.
        host.valueTable().addItem(L"stm_namestring", stringItem(L"host text", {1, 20, L"alphanumeric", 1}));
        host.valueTable().setNameLists({L"stm_namestring"}, {});
        coordinator = createStringCoordinator(L"stm_namestring", context, nullptr, false);
        coordinator->setWholeGui(component);
        coordinator->attachAdapter(adapter);
    }
    void TearDown() override
    {
        // Goes from the user to the used: coordinator, context, store. Records still held by one
        // of them would fail the check that follows.
        coordinator.reset();
        context.reset();
        store.reset();
        EXPECT_TRUE(host.valueTable().allGivenBack());
    }
    // Edits the host's item in place and then lets the context know. The fixture's context is made
    // without a registry, so it is marked stale directly; the next call of the coordinator then
    // works with the edited item.
    void change(const std::function<void(standin::ItemDescription&)>& edit)
    {
        edit(host.valueTable().item(L"stm_namestring"));
        context->notifyListeners();
        if (!context->registry()) {
            context->markStale();
        }
    }

    // The order of these members matters: the store takes the host's address, and the context
    // takes the host and the store, so each must be initialised before the next.
    standin::DialogContextStandin host;
    std::shared_ptr<ContextValueStore> store = std::make_shared<ContextValueStore>(&host);
    std::shared_ptr<gui::framework::ScreenContext> context = actCreateScreenContext(&host, nullptr, store, nullptr);
    std::shared_ptr<StringCoordinator> coordinator;
    std::shared_ptr<RecordingComponent> component = std::make_shared<RecordingComponent>();
    std::shared_ptr<FakeStringAdapter> adapter = std::make_shared<FakeStringAdapter>();
};

TEST_F(StringCoordinatorTest, IsAttachedAndItsKeyHeldFromCreation)
{
    EXPECT_TRUE(store->isHeld(L"stm_namestring"));
    // The context has recorded the value before any refresh; the adapter gets it with
    // refreshAttached below.
    EXPECT_EQ(context->recordedValues().at(L"stm_namestring"), L"host text");
    EXPECT_EQ(coordinator->className(), L"StringCoordinator");
    context->refreshAttached();
    EXPECT_TRUE(coordinator->isBound());
    EXPECT_EQ(adapter->value, L"host text");
}

// Compares the whole sequence, so the order counts as well: limits, filter and option are in place
// before the text arrives.
TEST_F(StringCoordinatorTest, ShowPushesLimitsFilterOptionAndText)
{
    coordinator->show();
    EXPECT_EQ(adapter->calls, (std::vector<std::wstring>{L"setTextLimit:1,20", L"setInputFilter:alphanumeric",
                                                         L"setOption:on", L"setText:host text"}));
}

TEST_F(StringCoordinatorTest, OnlyTheOptionFlagOneCountsWhenTheTypedValueIsApplied)
{
    // With 2 the two ways of reading the flag part; 0 or 1 would give the same answer on both and
    // prove nothing.
    change([](standin::ItemDescription& item) { std::get<standin::StringKind>(item.kind).option = 2; });
    coordinator->show();
    EXPECT_TRUE(adapter->option) << "show: any flag but 0";
    coordinator->apply();
    coordinator->update();
    EXPECT_FALSE(adapter->option) << "applyTyped: only 1";
}

TEST_F(StringCoordinatorTest, AGrayedItemShowsAnEmptyTextUnlessTheHostsValueWins)
{
    // Binds the coordinator first. Unbound, update would just deactivate the component.
    coordinator->apply();
    change([](standin::ItemDescription& item) { item.grayed = 1; });
    coordinator->update();
    EXPECT_EQ(adapter->value, L"");
    // The item is still grayed here, as the edits add up; the host's precedence outweighs it.
    change([](standin::ItemDescription& item) { item.hostValueWins = 1; });
    coordinator->update();
    EXPECT_EQ(adapter->value, L"host text");
}

// The result of check tells the cases apart: 2 when the adapter's text equals the value shown last
// and nothing is written, 0 when a changed text was taken. The taken text goes to the store, and
// the host's item stays as it was.
TEST_F(StringCoordinatorTest, TheSameTextWritesNothingAndAChangedOneIsHeldByTheDialog)
{
    context->refreshAttached();
    host.log().clear();
    EXPECT_EQ(coordinator->check(), 2) << "equal to the value shown last";
    coordinator->onAction();
    EXPECT_TRUE(host.log().callsOf(L"setValue").empty());

    adapter->value = L"typed";
    EXPECT_EQ(coordinator->check(), 0);
    EXPECT_EQ(*store->keptValue(L"stm_namestring"), L"typed");
    EXPECT_EQ(host.valueTable().value(L"stm_namestring"), L"host text") << "held until committed";
    EXPECT_EQ(coordinator->shownValue(), L"typed") << "the context refreshed the coordinator";
}

TEST_F(StringCoordinatorTest, ARefusedWritePutsTheShownValueBack)
{
    standin::DialogContextStandin other;
    other.valueTable().addItem(L"stm_free", stringItem(L"shown"));
    other.valueTable().setNameLists({L"stm_free"}, {});
    {
        // No store is given, so a typed text would go straight to the host, which can refuse it.
        auto plainContext = actCreateScreenContext(&other, nullptr, nullptr, nullptr);
        // Built directly and not with createStringCoordinator, so it has to be attached to its
        // context by hand below.
        auto free = gui::controls::makeSharedOrThrow(new StringCoordinator(L"stm_free", plainContext, nullptr, false));
        auto freeAdapter = std::make_shared<FakeStringAdapter>();
        free->attachAdapter(freeAdapter);
        free->attachToContext();
        plainContext->refreshAttached();
        // Comes after the refresh, so the coordinator still remembers "shown". The same text in
        // the adapter differs from that and is worth writing, but the host already has it and
        // reports no change; the coordinator then restores "shown".
        other.valueTable().setValue(L"stm_free", L"set elsewhere", 0);
        freeAdapter->value = L"set elsewhere";  // the host sees no change
        free->onAction();
        EXPECT_EQ(freeAdapter->value, L"shown");
    }
    EXPECT_TRUE(other.valueTable().allGivenBack());
}

TEST_F(StringCoordinatorTest, FlagsDecideHowTheComponentIsShown)
{
    coordinator->update();
    EXPECT_EQ(component->calls, (std::vector<std::wstring>{L"deactivate"})) << "not bound yet";

    component->calls.clear();
    // A read-only item parts the two calls: apply shows the component as usual and sees to its
    // window, update shows it disabled.
    change([](standin::ItemDescription& item) { item.readOnly = 1; });
    coordinator->apply();
    EXPECT_EQ(component->calls, (std::vector<std::wstring>{L"show", L"createWindowOnDemand"}))
        << "apply: only grayed counts";
    component->calls.clear();
    coordinator->update();
    EXPECT_EQ(component->calls, (std::vector<std::wstring>{L"showDisabled"})) << "update: read-only too";

    component->calls.clear();
    // The item is still read-only, yet hidden wins in both calls. Even for a hidden component
    // apply asks for the window.
    change([](standin::ItemDescription& item) { item.hidden = 1; });
    coordinator->update();
    coordinator->apply();
    EXPECT_EQ(component->calls, (std::vector<std::wstring>{L"hide", L"hide", L"createWindowOnDemand"}));

    component->calls.clear();
    // The item stays in the table and just its name leaves the lists, so it is the lists that
    // decide the binding. An unbound component is deactivated and no window is asked for.
    host.valueTable().setNameLists({L"other"}, {});
    host.valueTable().setStamp(L"s1");
    coordinator->apply();
    EXPECT_FALSE(coordinator->isBound());
    EXPECT_EQ(component->calls, (std::vector<std::wstring>{L"hide", L"deactivate"}));
}

TEST_F(StringCoordinatorTest, ExtraNamesBindToo)
{
    // The first list is emptied, so the binding can come from the second one alone.
    host.valueTable().setNameLists({}, {L"stm_namestring"});
    coordinator->apply();
    EXPECT_TRUE(coordinator->isBound());
}

TEST_F(StringCoordinatorTest, AMissingComponentIsRefusedAndTheFirstOneKept)
{
    try {
        coordinator->setWholeGui(nullptr);
        // Ends the test as failed if the call returns normally; without it a missing exception
        // would go unnoticed.
        FAIL() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "whole_gui is NULL.");
    }
    // A second component is passed over without an exception, unlike a missing one.
    coordinator->setWholeGui(std::make_shared<RecordingComponent>(L"second"));
    EXPECT_EQ(coordinator->wholeGui(), component);
}

// A command that notes its number and then succeeds, fails or throws as told. It keeps a reference
// to the caller's list, so the list must outlive the steps.
class Step final : public CommandBindingBase {
public:
    Step(std::vector<int>& order, int id, bool result, bool throws = false)
        : order_(order), id_(id), result_(result), throws_(throws)
    {
    }
    bool run() override
    {
        // Noted before the throw and the result, so that a failing step shows up in the order too.
        order_.push_back(id_);
        if (throws_) {
            throw std::runtime_error("step failed");
        }
        return result_;
    }

private:
    std::vector<int>& order_;
    int id_;
    bool result_, throws_;
};

TEST(CommandChain, RunsInOrderAndStopsAtTheFirstFailure)
{
    std::vector<int> order;
    auto first = std::make_shared<Step>(order, 1, true);
    first->append(std::make_shared<Step>(order, 2, false));
    // Goes to the end of the chain and does not replace step 2, although both are appended to the
    // first step. Step 2 fails, so the order ends at 1, 2 and the chain as a whole reports
    // failure.
    first->append(std::make_shared<Step>(order, 3, true));
    EXPECT_FALSE(first->execute());
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    order.clear();
    // The head of the chain counts like the rest: when it fails, nothing behind it runs.
    auto failing = std::make_shared<Step>(order, 1, false);
    failing->append(std::make_shared<Step>(order, 2, true));
    EXPECT_FALSE(failing->execute());
    EXPECT_EQ(order, (std::vector<int>{1}));
}

TEST(CommandInvoker, AppendsFurtherCommandsBehindTheLastAndSwallowsFailures)
{
    std::vector<int> order;
    auto invoker = createCommandInvoker(L"button", nullptr, nullptr);
    EXPECT_EQ(invoker->className(), L"CommandInvoker");
    // Without a command there is nothing to run, and the call simply returns.
    invoker->execute();
    try {
        invoker->setCommand(nullptr);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "command is NULL");
    }
    // Each further call adds to the chain and does not replace the command before it. Step 3 notes
    // its number and throws; onAction lets no exception out, and step 4 is not reached.
    invoker->setCommand(std::make_shared<Step>(order, 1, true));
    invoker->setCommand(std::make_shared<Step>(order, 2, true));
    invoker->setCommand(std::make_shared<Step>(order, 3, true, true));
    invoker->setCommand(std::make_shared<Step>(order, 4, true));
    invoker->onAction();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3})) << "the throwing step ends the chain, quietly";
}

// Giving the context at creation is enough, with no separate call to attach. The invoker has no
// command here, so the refresh must also get along without one.
TEST(CommandInvoker, IsAttachedToItsContext)
{
    standin::DialogContextStandin host;
    auto context = actCreateScreenContext(&host, nullptr, nullptr, nullptr);
    auto invoker = createCommandInvoker(L"button", context, nullptr);
    context->refreshAttached();  // reaches the invoker's empty operations
    EXPECT_EQ(invoker->context(), context);
    EXPECT_EQ(invoker->ownerWindow(), nullptr);
}

}  // namespace
