// The screen context against the stand-in host: routing, caching, recorded
// values, name lists and stamp, listeners, size limits.

#include "gui/framework/ContextValueStore.h"
#include "gui/framework/ListenerRegistry.h"
#include "gui/framework/ScreenContext.h"
#include "gui/framework/ToolkitFakes.h"
#include "host/ui/DialogContextStandin.h"

#include <gtest/gtest.h>

namespace {

using gui::framework::actCreateScreenContext;
using gui::framework::ContextValueStore;
using gui::framework::ListenerRegistry;
using gui::framework::ScreenContext;
using gui::framework::SizeLimits;
using standin::Call;
using standin::stringItem;
using testing_support::attachCounting;

// Gives each test one context that holds the key held, and a peer on the same store and dialog
// registry. The keys cover a record with text and a default, a record with empty text, and a value
// without a record.
class ScreenContextTest : public testing::Test {
protected:
    ScreenContextTest()
    {
        auto& table = host.valueTable();
        table.addItem(L"held", stringItem(L"held host").withDefault(L"held default"));
        table.addItem(L"plain", stringItem(L"plain host").withDefault(L"plain default"));
        table.addItem(L"empty", stringItem(L""));
        table.addValue(L"value_only", L"just a value");
        // Locking also records the value found at this moment, held host, which the tests of
        // recorded values rely on.
        context->setLocked(L"held", true);
    }
    // Contexts go first, then the store, and only then is the table checked, while the host is
    // still alive. A test that has already released its context can still pass through here.
    void TearDown() override
    {
        peer.reset();
        context.reset();
        store.reset();
        EXPECT_TRUE(host.valueTable().allGivenBack());
    }
    std::size_t hostCalls(const wchar_t* operation) { return host.log().callsOf(operation).size(); }

    // Declared first because the initialisers below take its address, and so destroyed last.
    standin::DialogContextStandin host;
    std::shared_ptr<ContextValueStore> store = std::make_shared<ContextValueStore>(&host);
    std::shared_ptr<ListenerRegistry> dialogRegistry = std::make_shared<ListenerRegistry>();
    std::shared_ptr<ScreenContext> context = actCreateScreenContext(&host, nullptr, store, dialogRegistry);
    std::shared_ptr<ScreenContext> peer = actCreateScreenContext(&host, nullptr, store, dialogRegistry);
};

// setValueChecked chooses the target by whether the key is held. The plain setValue does not look
// at that and writes to the host even for a held key.
TEST_F(ScreenContextTest, HeldKeysAreWrittenToTheStoreAndOthersToTheHost)
{
    auto own = attachCounting(context);
    auto other = attachCounting(peer);
    EXPECT_TRUE(context->setValueChecked(L"held", L"typed", true));
    // No host call at all is expected here; that the host kept its old value is checked separately
    // below.
    EXPECT_EQ(hostCalls(L"setValue"), 0u);
    EXPECT_EQ(*store->keptValue(L"held"), L"typed");
    EXPECT_EQ(host.valueTable().value(L"held"), L"held host");
    EXPECT_EQ(own->updates, 1);
    EXPECT_EQ(other->updates, 1) << "told through the dialog registry";

    EXPECT_TRUE(context->setValue(L"held", L"to the host", false));
    EXPECT_EQ(host.log().callsOf(L"setValue"), (std::vector<Call>{{L"setValue", {L"held", L"to the host", L"0"}}}));
    // The count is still the 1 from the first write, so this second write added nothing for the
    // peer.
    EXPECT_EQ(other->updates, 1) << "without notifyPeers";

    EXPECT_TRUE(context->setValueChecked(L"plain", L"new", false));
    EXPECT_EQ(host.valueTable().value(L"plain"), L"new");
}

TEST_F(ScreenContextTest, AWriteThatChangesNothingStillRefreshesButMarksAndBroadcastsNothing)
{
    auto own = attachCounting(context);
    auto other = attachCounting(peer);
    auto joined = std::make_shared<ListenerRegistry>();
    // Created without a registry, so the joined one is the only way an update can reach this
    // context.
    auto listener = actCreateScreenContext(&host, nullptr, store, nullptr);
    auto listenerCounter = attachCounting(listener);
    joined->add(listener.get());
    context->addListener(joined);

    // The text equals what the host already has, so the result is false. The own coordinator and
    // the joined registry are refreshed all the same; just the dialog registry is left out.
    EXPECT_FALSE(context->setValueChecked(L"plain", L"plain host", true));
    EXPECT_EQ(own->updates, 1);
    EXPECT_EQ(listenerCounter->updates, 1) << "the joined registries are told";
    EXPECT_EQ(other->updates, 0) << "no broadcast through the dialog registry";
    EXPECT_FALSE(peer->isStale());

    // The counterpart with a real change: now the peer is marked stale and its coordinator is
    // updated too.
    EXPECT_TRUE(context->setValueChecked(L"plain", L"changed", true));
    EXPECT_TRUE(peer->isStale());
    EXPECT_EQ(other->updates, 1);
    listener.reset();
}

// Two records are cached before everything is marked stale. The next read of one key must give
// back both of them before it looks anything up, or stale records would stay with the context.
TEST_F(ScreenContextTest, ItemsAreCachedUntilMarkedStaleThenAllHandedBackFirst)
{
    const auto* first = context->getItem(L"plain");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(context->getItem(L"plain"), first) << "cached";
    (void)context->getItem(L"empty");
    const std::size_t finds = hostCalls(L"findItem");
    dialogRegistry->markAll();
    // Cleared so that the indexes below start at the first call made after the marking.
    host.log().clear();
    (void)context->getItem(L"plain");
    const auto& calls = host.log().calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0].operation, L"releaseItem");
    EXPECT_EQ(calls[1].operation, L"releaseItem");
    EXPECT_EQ(calls[2], (Call{L"findItem", {L"plain"}}));
    EXPECT_GT(finds, 0u);
    EXPECT_EQ(context->getItem(L"missing"), nullptr);
}

// Reading a held key gives the store's value, both as a record and as text. hostValueText goes
// past the store and still sees what the host has.
TEST_F(ScreenContextTest, HeldItemsComeFromTheStoreUncached)
{
    context->setValueChecked(L"held", L"typed", false);
    const auto* item = context->getItem(L"held");
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->value, L"typed");
    EXPECT_EQ(context->valueText(L"held").text, L"typed");
    EXPECT_EQ(context->hostValueText(L"held").text, L"held host");
}

TEST_F(ScreenContextTest, ValueTextAsksTheHostOnlyWhenNeededAndGivesItsTextBack)
{
    (void)context->getItem(L"empty");
    host.log().clear();
    // Empty text in a cached record is a real value, not a sign that the host must be asked.
    // Treating it as missing would cost a host call on each read.
    auto cachedEmpty = context->valueText(L"empty");
    EXPECT_EQ(cachedEmpty.text, L"");
    EXPECT_FALSE(cachedEmpty.absent);
    EXPECT_EQ(hostCalls(L"getValue"), 0u) << "a cached empty value is not asked again";

    // This key has no record, so its text comes from getValue. The host owns that text, and each
    // getValue needs its matching releaseValue.
    auto fromHost = context->valueText(L"value_only");
    EXPECT_EQ(fromHost.text, L"just a value");
    EXPECT_FALSE(fromHost.absent);
    EXPECT_EQ(hostCalls(L"getValue"), 1u);
    EXPECT_EQ(hostCalls(L"releaseValue"), 1u);
    // absent tells a key the host does not know from one whose text is empty.
    EXPECT_TRUE(context->valueText(L"missing").absent);
}

// The stamp decides when the name lists are read again and when coordinators apply. Going from no
// stamp to s1 applies nothing, s1 again applies nothing, and s1 to s2 applies once.
TEST_F(ScreenContextTest, StampChangesRefreshNameListsAndApplyOnlyAfterAFirstStamp)
{
    auto coordinator = attachCounting(context);
    host.valueTable().setNameLists({L"held", L"plain"}, {L"extra"});
    context->applyAll();
    EXPECT_EQ(coordinator->applies, 0) << "no stamp, no change";
    host.valueTable().setStamp(L"s1");
    context->applyAll();
    EXPECT_EQ(coordinator->applies, 0) << "the first stamp after none";
    EXPECT_EQ(context->featureNames(), (std::vector<std::wstring>{L"held", L"plain"}));
    EXPECT_EQ(context->extraNames(), (std::vector<std::wstring>{L"extra"}));
    context->applyAll();
    EXPECT_EQ(coordinator->applies, 0) << "unchanged";

    // The host's lists change while the stamp stays s1, so the old names must still be returned
    // until the stamp moves.
    host.valueTable().setNameLists({L"plain"}, {});
    EXPECT_EQ(context->featureNames(), (std::vector<std::wstring>{L"held", L"plain"})) << "cached for the stamp";
    host.valueTable().setStamp(L"s2");
    context->applyAll();
    EXPECT_EQ(coordinator->applies, 1);
    EXPECT_EQ(context->featureNames(), (std::vector<std::wstring>{L"plain"}));
}

TEST_F(ScreenContextTest, LockingRecordsTheFirstValueAndHoldsOnlyWhenAsked)
{
    // Locking with false records the value but leaves the key with the host, so later writes still
    // go there.
    context->setLocked(L"plain", false);
    EXPECT_FALSE(store->isHeld(L"plain"));
    host.valueTable().setValue(L"plain", L"later", 0);
    // Without this the second lock could read the cached record, and the test would not show that
    // the first recorded value wins over the newer one.
    dialogRegistry->markAll();
    context->setLocked(L"plain", true);
    EXPECT_TRUE(store->isHeld(L"plain"));
    EXPECT_EQ(context->recordedValues(),
              (std::map<std::wstring, std::wstring>{{L"held", L"held host"}, {L"plain", L"plain host"}}));
    // A key without a value is still locked, but there is nothing to record for it. lockedKeys
    // keeps the order of locking and lists plain once, although it was locked twice.
    context->setLocked(L"missing", true);
    EXPECT_EQ(context->recordedValues().count(L"missing"), 0u);
    EXPECT_EQ(context->lockedKeys(), (std::vector<std::wstring>{L"held", L"plain", L"missing"}));
}

TEST_F(ScreenContextTest, ResetsSplitHeldKeysFromTheHostsAndAnEmptyListSendsEmptyText)
{
    // An empty list is sent on as empty text and not as an empty JSON array.
    context->resetValues({});
    EXPECT_EQ(host.log().callsOf(L"resetItems").back(), (Call{L"resetItems", {L""}}));

    context->setValueChecked(L"held", L"typed", false);
    host.valueTable().setValue(L"plain", L"changed", 0);
    // The held key is taken out and reset in the store; the other two go to the host in one call,
    // in the order given.
    context->resetValues({L"plain", L"held", L"value_only"});
    EXPECT_EQ(host.log().callsOf(L"resetItems").back(), (Call{L"resetItems", {LR"(["plain","value_only"])"}}));
    EXPECT_EQ(*store->keptValue(L"held"), L"held default");
    EXPECT_EQ(host.valueTable().value(L"plain"), L"plain default");
}

TEST_F(ScreenContextTest, ResetRecordedPutsRecordedKeysBackAndTellsEveryone)
{
    auto own = attachCounting(context);
    auto other = attachCounting(peer);
    // Recorded but not held, so the reset below has to reach the host's table and not just the
    // store.
    context->setLocked(L"plain", false);
    host.valueTable().setValue(L"plain", L"changed", 0);
    context->resetRecorded();
    EXPECT_EQ(host.valueTable().value(L"plain"), L"plain default");
    EXPECT_EQ(own->resets, 1);
    EXPECT_EQ(own->updates, 1);
    EXPECT_EQ(other->updates, 1);

    host.valueTable().setValue(L"plain", L"again", 0);
    // resetRecorded goes back to the host's defaults, whereas this sends the values recorded at
    // locking: plain default there, plain host here.
    context->resendRecorded();
    EXPECT_EQ(host.valueTable().value(L"plain"), L"plain host") << "the first values";
}

// Until the commit, typed exists only in the store and the host still has its old text.
TEST_F(ScreenContextTest, CommitHeldHandsTheStoresValuesOfLockedKeysToTheHost)
{
    context->setValueChecked(L"held", L"typed", false);
    auto other = attachCounting(peer);
    context->commitHeld(true);
    EXPECT_EQ(host.valueTable().value(L"held"), L"typed");
    EXPECT_EQ(other->updates, 1);
}

TEST_F(ScreenContextTest, UpdateFromHostRefreshesAndSuspendedContextsLeaveCoordinatorsAlone)
{
    host.valueTable().setUpdateAllResult(3);
    auto own = attachCounting(context);
    EXPECT_EQ(context->updateFromHost(true), 3);
    EXPECT_EQ(host.log().callsOf(L"updateAll").back(), (Call{L"updateAll", {L"1"}}));
    EXPECT_EQ(own->updates, 1);
    // While suspended, a refresh must not update the coordinators, so the counter stays at the 1
    // from updateFromHost.
    context->setSuspended(true);
    context->refreshAttached();
    EXPECT_EQ(own->valueChanges, 1);
    EXPECT_EQ(own->updates, 1);
}

TEST_F(ScreenContextTest, RegistriesAreLeftAndJoinedAndLeftAgainOnDestruction)
{
    auto own = std::make_shared<ListenerRegistry>();
    // A null registry means leaving the current one without joining another.
    context->setRegistry(nullptr);
    EXPECT_FALSE(dialogRegistry->contains(context.get()));
    context->addListener(own);
    // A null listener registry is ignored.
    context->addListener(nullptr);
    EXPECT_TRUE(own->contains(context.get()));
    context->setRegistry(dialogRegistry);
    EXPECT_TRUE(dialogRegistry->contains(context.get()));
    context.reset();
    EXPECT_EQ(own->size(), 0u);
    // The one entry left is the peer; the destroyed context has removed itself from both
    // registries.
    EXPECT_EQ(dialogRegistry->size(), 1u);
}

TEST(JoinQuotedList, GivesAJsonArrayWithoutSpacesOrEmptyText)
{
    using gui::framework::joinQuotedList;
    EXPECT_EQ(joinQuotedList({}), L"");
    EXPECT_EQ(joinQuotedList({L"a"}), LR"(["a"])");
    EXPECT_EQ(joinQuotedList({L"a", L"b"}), LR"(["a","b"])");
    EXPECT_EQ(joinQuotedList({L"q\"uote", L"back\\slash"}), LR"(["q\"uote","back\\slash"])");
    // A single empty name still gives an array with one element, which keeps it apart from an
    // empty list.
    EXPECT_EQ(joinQuotedList({L""}), LR"([""])");
}

// The word may stand anywhere in the name but must be in lower case; a null name simply does not
// match.
TEST(SynchroCut, NamesAreMatchedCaseSensitively)
{
    using gui::framework::hasSynchroCut;
    EXPECT_FALSE(hasSynchroCut(nullptr));
    EXPECT_TRUE(hasSynchroCut(L"synchrocut"));
    EXPECT_TRUE(hasSynchroCut(L"paper_synchrocut_width"));
    EXPECT_FALSE(hasSynchroCut(L"SynchroCut"));
}

// With off, the upper limit comes from the record for the unit, 300 for unit 0 or 12 for unit 1,
// and the lower one stays the host's 10. With on, both are the host's, 10 and 400. A missing or
// different text gives 0 and 0.
TEST(SizeLimits, SynchroCutFeaturesTakeTheHostsMaximumCutSizeWhenItIsSet)
{
    struct Case {
        const char* name;
        std::optional<std::wstring> setMaxCutSize;
        std::uint32_t unit;
        SizeLimits expected;
    };
    const Case cases[] = {
        {"off, millimetres", L"off", 0, {10, 300}},
        {"off, inches", L"off", 1, {10, 12}},
        {"on keeps the host's limits", L"on", 0, {10, 400}},
        {"absent", std::nullopt, 0, {0, 0}},
        {"other text", L"On", 0, {0, 0}},
    };
    for (const Case& c : cases) {
        standin::DialogContextStandin host;
        auto& table = host.valueTable();
        table.addItem(L"synchrocut_maxcutsize_mm", standin::rangeItem(L"", {0, 300, 1}));
        table.addItem(L"synchrocut_maxcutsize_inch", standin::rangeItem(L"", {0, 12, 1}));
        // Left out of the table altogether for the absent case, which is not the same as an empty
        // value.
        if (c.setMaxCutSize) {
            table.addValue(L"synchrocut_setmaxcutsize", *c.setMaxCutSize);
        }
        table.addItem(L"papersize", stringItem(L"A4"));
        // The limit service names the key it depends on, and the context passes that key's current
        // value to computeLimits. The check after the scope therefore expects A4 as the first
        // argument.
        host.limitService().setLimitKey(L"papersize");
        // Both features get the same host limits, so any difference between them comes from the
        // synchrocut handling.
        host.limitService().setLimits(L"synchrocut_width", {10, 400});
        host.limitService().setLimits(L"width", {10, 400});
        {
            // The context works without a store or a registry here. Its scope ends before the
            // table is checked for records not given back.
            auto context = actCreateScreenContext(&host, nullptr, nullptr, nullptr);
            const SizeLimits limits = context->sizeLimits(L"synchrocut_width", c.unit);
            EXPECT_EQ(limits.lower, c.expected.lower) << c.name;
            EXPECT_EQ(limits.upper, c.expected.upper) << c.name;
            const SizeLimits plain = context->sizeLimits(L"width", c.unit);
            EXPECT_EQ(plain.upper, 400u) << c.name << ": other features keep the host's limits";
            EXPECT_EQ(context->sizeLimits(L"unknown", c.unit).upper, 0u);
        }
        EXPECT_EQ(host.log().callsOf(L"computeLimits").front().arguments.front(), L"A4") << c.name;
        EXPECT_TRUE(table.allGivenBack()) << c.name;
    }
}

}  // namespace
