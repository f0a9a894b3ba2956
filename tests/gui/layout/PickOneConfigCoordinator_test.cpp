// The list coordinator of the text enumeration: the texts a reference names
// by its kind (the layout archive's documents, a local document, the
// store's in-memory document), the fill with and without refer-wordings
// against a recording adapter and the text-lines adapter, and the value
// kept behind a value reference.

#include "LayoutTestSupport.h"
#include "gui/controls/TextLinesAdapter.h"
#include "gui/framework/ToolkitFakes.h"
#include "gui/layout/PickOneConfigCoordinator.h"

#include <gtest/gtest.h>

#include <json/value.h>

namespace {

using gui::layout::createPickOneConfigCoordinator;
using gui::layout::PickOneConfigCoordinator;
using gui::layout::readItemList;
using testing_support::RecordingComponent;
using testing_support::RecordingValueAdapter;
using Texts = std::vector<std::wstring>;

TEST(ReadItemList, ReadsTheArrayEachKindOfReferenceNames)
{
    const storetest::StoreRoot root{L"item_lists"};
    const auto store = layouttest::makeLayoutStore(root);
    // The store hands out its in-memory document by reference, so what is added here is what the
    // "temp:" references read.
    Json::Value& memory = store->pendingValue();
    memory["balloon_message"].append("first line");
    // A number among the texts is skipped, neither converted nor ending the list: the expected
    // result is the two lines around it.
    memory["balloon_message"].append(4);
    memory["balloon_message"].append("second line");
    memory["text"] = "no array";

    // The part before the colon picks the kind of document and "?path=" the place inside it.
    // "main/options" and "main" both have a "list" with different texts, so mixing them up would
    // show. A place that is missing or holds no array gives an empty list, not an error.
    const struct {
        const wchar_t* reference;
        Texts expected;
    } cases[] = {
        {L"layout:main/options?path=list", {L"Staple top left", L"Punch two holes", L"Fold in half"}},
        {L"layout:main?path=list", {L"top line one", L"top line two"}},
        {L"local:refs/items?path=lines.list", {L"From the local document", L"Second local line"}},
        {L"temp:.balloon_message", {L"first line", L"second line"}},
        {L"temp:.text", {}},
        {L"temp:.missing", {}},
        {L"layout:main/nowhere?path=list", {}},
        {L"layout:absent?path=list", {}},
        {L"local:refs/items", {}},  // a whole document is no list
        {L"plain text", {}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(each.reference)));
        EXPECT_EQ(readItemList(store, each.reference), each.expected);
    }
    EXPECT_TRUE(readItemList(nullptr, L"temp:.balloon_message").empty());
}

// Builds the coordinator from ready texts instead of a reference to them; without a value
// reference no store is needed.
std::shared_ptr<PickOneConfigCoordinator> listOf(const Texts& items, bool referWordings,
                                                  const std::wstring& valueReference = L"",
                                                  const std::shared_ptr<storage::LocalStorage>& store = nullptr)
{
    return createPickOneConfigCoordinator(L"gallery_list", nullptr, nullptr, store, items, valueReference,
                                          referWordings);
}

TEST(PickOneConfigFill, HandsTheTextsToTheAdapterAsLinesOrBlocks)
{
    const struct {
        const char* what;
        Texts items;
        bool referWordings;
        Texts calls;
        std::wstring text;  // what the text-lines adapter shows
    } cases[] = {
        {"each text a line", {L"a", L"b"}, true, {L"clear", L"add a", L"add b"}, L"a\r\nb\r\n"},
        {"a text of two lines stays one with refer-wordings", {L"x\ny"}, true, {L"clear", L"add x\ny"},
         L"x\ny\r\n"},
        {"one-line texts form one block", {L"a", L"b"}, false, {L"clear", L"add 2: a\r\nb\r\n"},
         L"a\r\nb\r\n\r\n"},
        {"the lines of a text go apart", {L"x\ny"}, false, {L"clear", L"add 0: x", L"add 1: y"}, L"x\r\ny\r\n"},
        {"an empty last line is dropped", {L"x\n"}, false, {L"clear", L"add 0: x"}, L"x\r\n"},
        {"blocks and lines keyed by their position",
         {L"x", L"a\nb", L"y"},
         false,
         {L"clear", L"add 1: x\r\n", L"add 1: a", L"add 2: b", L"add 4: y\r\n"},
         L"x\r\n\r\na\r\nb\r\ny\r\n\r\n"},
        {"nothing to show", {}, false, {L"clear"}, L""},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        auto recorded = listOf(each.items, each.referWordings);
        auto adapter = std::make_shared<RecordingValueAdapter>();
        recorded->setAdapter(adapter);
        recorded->onValueChanged();
        EXPECT_EQ(adapter->calls, each.calls);

        // A second coordinator, because one keeps the first adapter it is given and would ignore
        // this one.
        auto shown = listOf(each.items, each.referWordings);
        auto lines = std::make_shared<gui::controls::TextLinesAdapter>(std::make_shared<RecordingComponent>());
        shown->setAdapter(lines);
        shown->onValueChanged();
        // Filling again must replace the text and not append to it, which the leading "clear"
        // takes care of.
        shown->onValueChanged();
        EXPECT_EQ(lines->text(), each.text) << "the same after a second fill";
    }
}

TEST(PickOneConfigFill, ShowsItsGuiUnlessItIsTheSharingOneAndReadsAnEmptyListAgain)
{
    const storetest::StoreRoot root{L"item_fill"};
    const auto store = layouttest::makeLayoutStore(root);
    // Takes a reference instead of texts, so the list is read from the store when it is filled.
    auto coordinator = createPickOneConfigCoordinator(L"gallery_list", nullptr, nullptr, store,
                                                      L"temp:.balloon_message", L"", true);
    auto adapter = std::make_shared<RecordingValueAdapter>();
    coordinator->setAdapter(adapter);
    // Ignored: the first adapter stays, as the next check shows.
    coordinator->setAdapter(std::make_shared<RecordingValueAdapter>());
    EXPECT_EQ(coordinator->getAdapter(), adapter);
    auto gui = std::make_shared<RecordingComponent>(L"gallery_list");
    coordinator->setWholeGui(gui);
    // The inner try checks the message and then rethrows, so that EXPECT_THROW still sees the
    // exception and can check its type.
    EXPECT_THROW(
        {
            try {
                coordinator->setWholeGui(nullptr);
            } catch (const std::invalid_argument& failure) {
                EXPECT_STREQ(failure.what(), "whole_gui is NULL.");
                throw;
            }
        },
        std::invalid_argument);

    coordinator->onValueChanged();
    EXPECT_EQ(adapter->calls, (Texts{L"clear"})) << "nothing stored yet";
    // Stored only after the first fill, to show that an empty list is not remembered but read
    // again.
    store->pendingValue()["balloon_message"].append("now there");
    coordinator->onValueChanged();
    EXPECT_EQ(adapter->calls, (Texts{L"clear", L"clear", L"add now there"}));
    // The list has a text by now, so this addition goes unnoticed by the next fill.
    store->pendingValue()["balloon_message"].append("later");
    coordinator->onValueChanged();
    EXPECT_EQ(coordinator->items(), (Texts{L"now there"})) << "a list once read stays";
    // One "show" for each of the three fills, even the first, which had no text to offer.
    EXPECT_EQ(gui->calls, (Texts{L"show", L"show", L"show"}));

    // The same kind of fill under the name "shortcut_share" leaves the gui alone.
    auto sharing = createPickOneConfigCoordinator(L"shortcut_share", nullptr, nullptr, store, Texts{L"a"}, L"", true);
    auto sharingGui = std::make_shared<RecordingComponent>(L"shortcut_share");
    sharing->setWholeGui(sharingGui);
    sharing->setAdapter(std::make_shared<RecordingValueAdapter>());
    sharing->onValueChanged();
    EXPECT_TRUE(sharingGui->calls.empty());
}

TEST(PickOneConfigValue, WithoutAValueReferenceNothingIsSelectedOrWritten)
{
    auto coordinator = listOf({L"a", L"b"}, false);
    auto adapter = std::make_shared<RecordingValueAdapter>();
    coordinator->setAdapter(adapter);
    coordinator->onValueChanged();
    // Without refer-wordings the adapter reports a position as text: "1" is the second item, b.
    adapter->value = L"1";
    coordinator->onAction();
    EXPECT_EQ(coordinator->currentValue(), L"b") << "an index into the list";
    // Past the end of the two texts, and further down no number at all; both leave the current
    // value as it was.
    adapter->value = L"7";
    coordinator->onAction();
    adapter->value = L"x";
    coordinator->onAction();
    EXPECT_EQ(coordinator->currentValue(), L"b") << "no text of the list: kept";
    // Has no reference to read, so it makes no adapter call.
    coordinator->update();
    coordinator->onReset();
    EXPECT_EQ(coordinator->currentValue(), L"a");
    // The complete list of calls: neither the fill nor update selected anything, and "select 0"
    // comes from the reset alone.
    EXPECT_EQ(adapter->calls, (Texts{L"clear", L"add 2: a\r\nb\r\n", L"select 0"})) << "reset selects";
}

TEST(PickOneConfigValue, AValueReferenceIsReadSelectedAndWritten)
{
    const storetest::StoreRoot root{L"item_value"};
    const auto store = layouttest::makeLayoutStore(root);
    Json::Value& memory = store->pendingValue();
    memory["chosen"] = "b";
    for (const bool referWordings : {false, true}) {
        SCOPED_TRACE(referWordings ? "refer-wordings" : "positions");
        // What the adapter exchanges depends on the mode, the text itself or its position. The
        // stored value is the text in both, so the memory checks below are the same for both
        // rounds.
        const std::wstring b = referWordings ? L"b" : L"1";
        const std::wstring c = referWordings ? L"c" : L"2";
        const std::wstring a = referWordings ? L"a" : L"0";
        // The previous round ends with "a" stored, so the starting value has to be set again.
        memory["chosen"] = "b";
        auto coordinator = listOf({L"a", L"b", L"c"}, referWordings, L"temp:.chosen", store);
        auto adapter = std::make_shared<RecordingValueAdapter>();
        coordinator->setAdapter(adapter);
        coordinator->onValueChanged();
        EXPECT_EQ(adapter->calls.back(), L"select " + b);
        EXPECT_EQ(coordinator->currentValue(), L"b");

        // In the round by positions this is "2", which has to be turned back into "c" before it is
        // written.
        adapter->value = c;
        coordinator->onAction();
        EXPECT_EQ(memory["chosen"].asString(), "c");

        // Changed behind the coordinator's back. The first update notices and selects it; the
        // second finds no difference and stays quiet.
        memory["chosen"] = "a";
        adapter->calls.clear();
        coordinator->update();
        coordinator->update();
        EXPECT_EQ(adapter->calls, (Texts{L"select " + a})) << "selected once, when it changed";

        memory["chosen"] = "zzz";
        coordinator->update();
        // A stored text that is not in the list is handed on as it is with refer-wordings; by
        // position there is none to give, so the first item is selected.
        EXPECT_EQ(adapter->calls.back(), L"select " + (referWordings ? std::wstring(L"zzz") : L"0"));
        // Replaces the unknown "zzz" in the store too, not just the selection.
        coordinator->onReset();
        EXPECT_EQ(memory["chosen"].asString(), "a") << "reset writes the first text";
    }
}

}  // namespace
