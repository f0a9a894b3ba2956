// The dialog's value store and listener registry against the stand-in host.

#include "gui/framework/ContextValueStore.h"
#include "gui/framework/ListenerRegistry.h"
#include "gui/framework/ScreenContext.h"
#include "gui/framework/ToolkitFakes.h"
#include "host/ui/DialogContextStandin.h"

#include <gtest/gtest.h>

namespace {

using gui::framework::ContextValueStore;
using gui::framework::ListenerRegistry;
using standin::Call;
using standin::pickOneItem;
using standin::stringItem;

// The host offers two strings and one choice item, which the store must refuse as no string. The
// default of stm_namestring differs from its value, so a reset can be told from a refresh.
class ValueStoreTest : public testing::Test {
protected:
    ValueStoreTest()
    {
        host.valueTable().addItem(L"stm_namestring", stringItem(L"host name").withDefault(L"default name"));
        host.valueTable().addItem(L"stm_pick", pickOneItem(L"on", {L"on", L"off"}));
        host.valueTable().addItem(L"stm_other", stringItem(L"other"));
    }
    void TearDown() override
    {
        // The store may still hold the record it read last, so it has to go before the host counts
        // what was given back.
        store.reset();
        EXPECT_TRUE(host.valueTable().allGivenBack());
    }
    std::wstring kept(const std::wstring& key) const
    {
        const std::wstring* value = store->keptValue(key);
        // Tells a key the store does not keep from one kept with an empty text.
        return value ? *value : L"(none)";
    }

    // Declared before the store, which is built with its address.
    standin::DialogContextStandin host;
    std::unique_ptr<ContextValueStore> store = std::make_unique<ContextValueStore>(&host);
};

TEST_F(ValueStoreTest, TakesStringsOnlyAndHandsEveryFoundRecordBack)
{
    EXPECT_FALSE(store->setString(L"stm_pick", L"off"));
    EXPECT_EQ(kept(L"stm_pick"), L"(none)");
    EXPECT_FALSE(store->setString(L"unknown", L"x"));
    EXPECT_TRUE(store->setString(L"stm_namestring", L"mine"));
    EXPECT_EQ(kept(L"stm_namestring"), L"mine");
    EXPECT_EQ(host.valueTable().value(L"stm_namestring"), L"host name") << "the host is not told";
    EXPECT_EQ(host.log().callsOf(L"releaseItem").size(), 2u) << "the refused record and the taken one";
    // Returns the entries it did not take, with their values. The refused neighbours do not keep
    // stm_other from being stored.
    EXPECT_EQ(store->setStrings({{L"stm_pick", L"a"}, {L"stm_other", L"b"}, {L"unknown", L"c"}}),
              (std::map<std::wstring, std::wstring>{{L"stm_pick", L"a"}, {L"unknown", L"c"}}));
    EXPECT_EQ(kept(L"stm_other"), L"b");
}

TEST_F(ValueStoreTest, ResetKeepsTheDefaultAndResetsTheHostsItem)
{
    host.valueTable().setValue(L"stm_namestring", L"changed", 0);
    // The keys that could not be reset come back in the order asked. The log below shows that the
    // host was told to reset just the one string.
    EXPECT_EQ(store->resetAllToDefault({L"stm_pick", L"stm_namestring", L"unknown"}),
              (std::vector<std::wstring>{L"stm_pick", L"unknown"}));
    EXPECT_EQ(kept(L"stm_namestring"), L"default name");
    EXPECT_EQ(host.valueTable().value(L"stm_namestring"), L"default name");
    EXPECT_EQ(host.log().callsOf(L"resetItem"), (std::vector<Call>{{L"resetItem", {L"stm_namestring"}}}));
}

TEST_F(ValueStoreTest, RecordShowsTheDialogsValueUnlessTheHostsWins)
{
    // Reading has a side effect: a key the store did not keep yet is kept from now on, with the
    // host's value.
    const auto* first = store->record(L"stm_namestring");
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->value, L"host name");
    EXPECT_EQ(kept(L"stm_namestring"), L"host name") << "a key never set takes the host's value";
    EXPECT_STREQ(first->name, L"stm_namestring");

    store->setString(L"stm_namestring", L"mine");
    EXPECT_STREQ(store->record(L"stm_namestring")->value, L"mine");
    // The second call gave the first record back, so a pointer from an earlier call must not be
    // used after the next one.
    EXPECT_EQ(host.valueTable().outstandingItems(), 1u) << "one record held at a time";

    host.valueTable().item(L"stm_namestring").hostValueWins = 1;
    EXPECT_STREQ(store->record(L"stm_namestring")->value, L"host name");
    EXPECT_EQ(kept(L"stm_namestring"), L"host name") << "the host's value overwrote the dialog's";
}

// The kind is judged after the record has been fetched, so the count stays at 1 despite the null
// answer. Asking for an unknown key then gives it back, although nothing new is found.
TEST_F(ValueStoreTest, RecordOfAnotherKindIsNullAndStaysHeldUntilTheNextCall)
{
    EXPECT_EQ(store->record(L"stm_pick"), nullptr);
    EXPECT_EQ(host.valueTable().outstandingItems(), 1u);
    EXPECT_EQ(store->record(L"unknown"), nullptr);
    EXPECT_EQ(host.valueTable().outstandingItems(), 0u);
}

TEST_F(ValueStoreTest, RefreshAndCommitConcernOnlyListedKeysTheDialogKeeps)
{
    store->setString(L"stm_namestring", L"mine");
    store->setString(L"stm_other", L"also mine");
    host.valueTable().setValue(L"stm_namestring", L"host changed", 0);
    host.valueTable().setValue(L"stm_other", L"host changed too", 0);
    // Each key shows one case: stm_namestring is listed and kept and takes the host's value,
    // stm_other is kept but not listed, stm_pick is listed but not kept.
    store->refresh({L"stm_namestring", L"stm_pick"});
    EXPECT_EQ(kept(L"stm_namestring"), L"host changed");
    EXPECT_EQ(kept(L"stm_other"), L"also mine");
    EXPECT_EQ(kept(L"stm_pick"), L"(none)");

    // Leaves just the calls of commit to compare.
    host.log().clear();
    // Listed keys that the store does not keep are passed over and do not make the commit fail.
    // The kept value goes out in a single setValues call, as a JSON object; stm_namestring is kept
    // too but not listed, so it is not sent.
    EXPECT_TRUE(store->commit({L"stm_other", L"stm_pick", L"unknown"}));
    EXPECT_EQ(host.log().calls(), (std::vector<Call>{{L"setValues", {LR"({"stm_other":"also mine"})"}}}));
    EXPECT_EQ(host.valueTable().value(L"stm_other"), L"also mine");
}

// Holding "b" twice lists it once.
TEST_F(ValueStoreTest, HeldKeysAreListedInKeyOrder)
{
    store->hold(L"b");
    store->hold(L"a");
    store->hold(L"b");
    EXPECT_TRUE(store->isHeld(L"a"));
    EXPECT_FALSE(store->isHeld(L"c"));
    EXPECT_EQ(store->heldKeysList(), (std::vector<std::wstring>{L"a", L"b"}));
}

TEST_F(ValueStoreTest, WithoutValueTableNothingIsTaken)
{
    host.withdraw(standin::HostObject::valueTable);
    EXPECT_FALSE(store->setString(L"stm_namestring", L"x"));
    EXPECT_EQ(store->record(L"stm_namestring"), nullptr);
    // Nothing was kept, so there is nothing to send and the commit counts as done even without a
    // table.
    EXPECT_TRUE(store->commit({L"stm_namestring"}));
}

// A context created with a registry is entered in it at once, so adding the first one again or
// adding null leaves the size at 2. The stranger is created without a registry and is not entered.
TEST(ListenerRegistry, BroadcastReachesEveryContextButTheSenderOnce)
{
    standin::DialogContextStandin host;
    auto registry = std::make_shared<ListenerRegistry>();
    auto first = gui::framework::actCreateScreenContext(&host, nullptr, nullptr, registry);
    auto second = gui::framework::actCreateScreenContext(&host, nullptr, nullptr, registry);
    auto stranger = gui::framework::actCreateScreenContext(&host, nullptr, nullptr, nullptr);
    auto firstCounter = testing_support::attachCounting(first);
    auto secondCounter = testing_support::attachCounting(second);
    registry->add(first.get());
    registry->add(nullptr);
    EXPECT_EQ(registry->size(), 2u);

    registry->broadcast(first.get(), false);
    EXPECT_EQ(firstCounter->updates, 0);
    EXPECT_EQ(secondCounter->updates, 1);
    registry->broadcast(stranger.get(), false);
    EXPECT_EQ(firstCounter->updates, 1) << "a sender from elsewhere reaches everyone";
    EXPECT_EQ(secondCounter->updates, 2);

    // Marks the registered contexts as stale; the stranger stays as it was.
    registry->markAll();
    EXPECT_TRUE(first->isStale());
    EXPECT_FALSE(stranger->isStale());

    // Removing a context that is not registered changes nothing.
    registry->remove(stranger.get());
    EXPECT_EQ(registry->size(), 2u);
    secondCounter.reset();  // it holds its context
    // The last owner lets go here and the context is destroyed, which takes it off the list. The
    // registry itself therefore does not keep its contexts alive; if the counter still held this
    // one, the size would stay at 2.
    second.reset();
    EXPECT_EQ(registry->size(), 1u) << "a context leaves as it goes";
}

}  // namespace
