// The stand-in host, called the way the plug-in's caller on the host's side
// would see it: purely by position in each object's table and by byte offset
// in each record, never through the C++ declarations. The positions and
// offsets are written out here on their own, so the stand-in (and the shared
// declarations it implements) must match them.

#include "host/ui/DialogContextStandin.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using standin::Call;
using standin::DialogContextStandin;
using standin::HostObject;
using standin::ItemDescription;

// Calls a host function by its number in the table, with the object as its first argument. The
// signature is deduced from the arguments, and nothing checks it against the function behind the
// entry, so callers must spell out exact widths, as in std::uint32_t{0}. A plain function pointer
// works because member and free functions share one calling convention on x64.
template <typename Result, typename... Arguments>
Result callSlot(void* object, std::size_t position, Arguments... arguments)
{
    // The object's first eight bytes are the pointer to its table, so the object is read as a
    // pointer to a pointer to untyped entries.
    auto table = *static_cast<void* const* const*>(object);
    using Entry = Result (*)(void*, Arguments...);
    return reinterpret_cast<Entry>(table[position])(object, arguments...);
}

// Copies the bytes out instead of casting the address, which keeps clear of the alignment and
// aliasing rules. The record must not be null and must reach at least to offset plus the size of
// Field.
template <typename Field>
Field fieldAt(const void* record, std::size_t offset)
{
    Field value;
    std::memcpy(&value, static_cast<const char*>(record) + offset, sizeof value);
    return value;
}

// A null pointer comes back as the text "(null)", so that it can't pass for an empty text. Where
// null itself is the expected answer, read the pointer with fieldAt instead.
std::wstring textAt(const void* record, std::size_t offset)
{
    const wchar_t* text = fieldAt<const wchar_t*>(record, offset);
    return text ? text : L"(null)";
}

// The host objects as raw tables.
struct RawUiHost {
    void* object;
    void* values() { return callSlot<void*>(object, 1); }
    void* wordings() { return callSlot<void*>(object, 2); }
    void* limits() { return callSlot<void*>(object, 3); }
    const void* windowOptions() { return callSlot<const void*>(object, 4); }
    void* pluginScreens() { return callSlot<void*>(object, 5); }
};

struct RawValues {
    void* object;
    void* findItem(const wchar_t* key) { return callSlot<void*>(object, 0, key); }
    void releaseItem(void* item) { callSlot<void>(object, 1, item); }
    void setValues(const wchar_t* json) { callSlot<void>(object, 2, json); }
    void resetItem(const wchar_t* key) { callSlot<void>(object, 3, key); }
    void resetItems(const wchar_t* json) { callSlot<void>(object, 4, json); }
    const wchar_t* stampText() { return callSlot<const wchar_t*>(object, 5); }
    const wchar_t* getValue(const wchar_t* key) { return callSlot<const wchar_t*>(object, 6, key); }
    std::int32_t updateAll(std::int32_t flag) { return callSlot<std::int32_t>(object, 7, flag); }
    const void* firstNameList() { return callSlot<const void*>(object, 8); }
    const void* secondNameList() { return callSlot<const void*>(object, 9); }
    // Position 11, not 10: the host keeps 10 for itself, and a call there would be logged as
    // reserved10 and give nothing back.
    void releaseValue(const wchar_t* text) { callSlot<void>(object, 11, text); }
    // The third argument is fixed at zero; it shows up in the call log as the text "0".
    std::int32_t setValue(const wchar_t* key, const wchar_t* value)
    {
        return callSlot<std::int32_t>(object, 15, key, value, std::uint32_t{0});
    }
};

struct RawWordings {
    void* object;
    const wchar_t* lookup(const wchar_t* key, std::uint32_t mode)
    {
        return callSlot<const wchar_t*>(object, 1, key, mode);
    }
    const wchar_t* lookupChoice(const wchar_t* section, const wchar_t* key)
    {
        return callSlot<const wchar_t*>(object, 2, section, key, std::uint32_t{0});
    }
    const wchar_t* language() { return callSlot<const wchar_t*>(object, 3); }
    const wchar_t* alternateLanguage() { return callSlot<const wchar_t*>(object, 4); }
};

// Sets no kind and no flags. A missing value, unlike an empty one, becomes a null pointer at
// offset 24 of the item record.
ItemDescription textItem(std::optional<std::wstring> value, std::wstring defaultValue = L"")
{
    ItemDescription described;
    described.value = std::move(value);
    described.defaultValue = std::move(defaultValue);
    return described;
}

// Walks a linked list of name records: the link to the next is at offset 8, the name at 16. A null
// link ends it, and a null start gives an empty vector, so an empty answer can mean that there was
// no list.
std::vector<std::wstring> namesOf(const void* record)
{
    std::vector<std::wstring> names;
    for (; record; record = fieldAt<const void*>(record, 8)) {
        names.push_back(textAt(record, 16));
    }
    return names;
}

// Builds a new host for each test, so call log, outstanding counts and bad releases start from
// nothing and can be compared with exact numbers.
class HostStandinBySlot : public testing::Test {
protected:
    DialogContextStandin host;
    RawUiHost uiHost{static_cast<gui::framework::HostDialogContext*>(&host)};
};

TEST_F(HostStandinBySlot, UserInterfaceObjectGivesEachObjectOrNullOnceWithdrawn)
{
    host.setWindowFlags(0x81);
    // The expected addresses are cast to the interface types for the same reason: the comparison
    // is between untyped pointers, so both sides must name the same part of the object.
    EXPECT_EQ(uiHost.values(), static_cast<gui::framework::HostValueTable*>(&host.valueTable()));
    EXPECT_EQ(uiHost.wordings(), static_cast<gui::framework::HostWordingTable*>(&host.wordingTable()));
    EXPECT_EQ(uiHost.limits(), static_cast<gui::framework::HostLimits*>(&host.limitService()));
    EXPECT_EQ(uiHost.pluginScreens(), static_cast<gui::framework::HostPluginScreens*>(&host.pluginScreenService()));
    EXPECT_EQ(fieldAt<std::uint32_t>(uiHost.windowOptions(), 8), 0x81u);

    const std::pair<HostObject, std::size_t> objects[] = {{HostObject::valueTable, 1},
                                                          {HostObject::wordingTable, 2},
                                                          {HostObject::limits, 3},
                                                          {HostObject::windowOptions, 4},
                                                          {HostObject::pluginScreens, 5}};
    // Asks by bare position, so one loop serves both the four objects and the window options
    // record. Objects withdrawn earlier stay withdrawn while the loop goes on.
    for (auto [object, position] : objects) {
        host.withdraw(object);
        EXPECT_EQ(callSlot<void*>(uiHost.object, position), nullptr) << "position " << position;
    }
}

TEST_F(HostStandinBySlot, ValueTextsAreNewCopiesThatMustBeGivenBack)
{
    host.valueTable().addValue(L"saveoverlaydata_filepath", L"C:\\forms");
    RawValues values{uiHost.values()};

    const wchar_t* first = values.getValue(L"saveoverlaydata_filepath");
    const wchar_t* second = values.getValue(L"saveoverlaydata_filepath");
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first, L"C:\\forms");
    // Equal texts at different addresses show that the second request did not hand out the first
    // copy again.
    EXPECT_NE(first, second);
    EXPECT_EQ(values.getValue(L"unknown"), nullptr);
    // Three requests, two texts: the unknown key gave null and leaves nothing to give back.
    EXPECT_EQ(host.valueTable().outstandingTexts(), 2u);

    values.releaseValue(first);
    values.releaseValue(second);
    // The second release of the same pointer is deliberate. It is counted as a bad release, and
    // the outstanding count stays at 0 instead of falling below it.
    values.releaseValue(second);
    EXPECT_EQ(host.valueTable().outstandingTexts(), 0u);
    EXPECT_EQ(host.valueTable().badReleases(), 1u);
}

TEST_F(HostStandinBySlot, SetValueAnswersWhetherAKnownSettingChanged)
{
    host.valueTable().addValue(L"selected_sharedoverlaydata", L"off");
    RawValues values{uiHost.values()};

    // The answer is 1 for a real change, here off to on. Setting on again gives 0, and so does an
    // unknown key, which is not added to the table either.
    EXPECT_EQ(values.setValue(L"selected_sharedoverlaydata", L"on"), 1);
    EXPECT_EQ(values.setValue(L"selected_sharedoverlaydata", L"on"), 0);
    EXPECT_EQ(values.setValue(L"unknown", L"on"), 0);
    EXPECT_EQ(host.valueTable().value(L"selected_sharedoverlaydata"), L"on");
    EXPECT_EQ(host.valueTable().value(L"unknown"), std::nullopt);
    EXPECT_EQ(host.log().callsOf(L"setValue").front(),
              (Call{L"setValue", {L"selected_sharedoverlaydata", L"on", L"0"}}));
}

TEST_F(HostStandinBySlot, ItemRecordsCarryTheSettingAtTheirOffsetsUntilGivenBack)
{
    int kind = 0;
    // Distinct flags (grayed 1, host value wins 2, hidden 3, read-only 4), so
    // that a field at the wrong offset shows.
    host.valueTable().addItem(L"stm_name", ItemDescription{L"a", L"b", L"pickone", 1, 2, 3, 4, &kind, {}});
    host.valueTable().addItem(L"stm_empty", textItem(std::nullopt));
    host.valueTable().addValue(L"plain", L"x");
    RawValues values{uiHost.values()};

    void* item = values.findItem(L"stm_name");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(textAt(item, 8), L"stm_name");
    EXPECT_EQ(textAt(item, 24), L"a");
    EXPECT_EQ(textAt(item, 32), L"b");
    EXPECT_EQ(fieldAt<std::uint32_t>(item, 40), 1u);
    EXPECT_EQ(fieldAt<std::uint32_t>(item, 44), 2u);
    EXPECT_EQ(fieldAt<std::uint32_t>(item, 48), 3u);
    EXPECT_EQ(textAt(item, 56), L"pickone");
    EXPECT_EQ(fieldAt<const void*>(item, 64), &kind);
    EXPECT_EQ(fieldAt<std::uint32_t>(item, 76), 4u);

    void* empty = values.findItem(L"stm_empty");
    ASSERT_NE(empty, nullptr);
    // Read as a raw pointer, since the item exists but its value is null, which is not the same as
    // an empty text.
    EXPECT_EQ(fieldAt<const wchar_t*>(empty, 24), nullptr);
    EXPECT_EQ(values.findItem(L"plain"), nullptr) << "a value alone has no item record";
    EXPECT_EQ(values.findItem(L"unknown"), nullptr);

    EXPECT_EQ(host.valueTable().outstandingItems(), 2u);
    values.releaseItem(item);
    values.releaseItem(empty);
    // Gives the first record back again after its release. As with texts, this raises badReleases
    // to 1 and leaves the outstanding count at 0.
    values.releaseItem(item);
    EXPECT_EQ(host.valueTable().outstandingItems(), 0u);
    EXPECT_EQ(host.valueTable().badReleases(), 1u);
}

TEST_F(HostStandinBySlot, KindRecordsAreBuiltAtTheirOffsetsForEveryRecordHandedOut)
{
    auto& table = host.valueTable();
    table.addItem(L"text", standin::stringItem(L"abc", {2, 40, L"numeric;0x2D", 1}));
    table.addItem(L"size", standin::rangeItem(L"10", {5, 300, 2}));
    table.addItem(L"pick", standin::pickOneItem(L"b", {L"a", {L"b", 1, 0}, {L"c", 0, 1}}));
    table.addItem(L"grid", standin::tableItem(L"", {3, 4, L"size:colour"}));
    table.addItem(L"none", standin::pickOneItem(L"", {}));
    RawValues values{uiHost.values()};

    void* text = values.findItem(L"text");
    EXPECT_EQ(textAt(text, 56), L"string");
    const void* strn = fieldAt<const void*>(text, 64);
    // The tag is four characters read as a little-endian number: the bytes 53 54 52 4E spell STRN
    // and give 0x4E525453.
    EXPECT_EQ(fieldAt<std::uint32_t>(strn, 0), 0x4E525453u) << "STRN";
    EXPECT_EQ(fieldAt<std::uint32_t>(strn, 4), 2u);
    EXPECT_EQ(fieldAt<std::uint32_t>(strn, 8), 40u);
    EXPECT_EQ(fieldAt<std::uint32_t>(strn, 12), 1u) << "limits apply";
    EXPECT_EQ(textAt(strn, 16), L"numeric;0x2D");
    EXPECT_EQ(fieldAt<std::uint32_t>(strn, 28), 1u);

    void* size = values.findItem(L"size");
    const void* rang = fieldAt<const void*>(size, 64);
    EXPECT_EQ(textAt(size, 56), L"range");
    // The numbers 5, 300 and 2 come out at offsets 4, 8 and 16, so the third does not directly
    // follow the second.
    EXPECT_EQ(fieldAt<std::int32_t>(rang, 4), 5);
    EXPECT_EQ(fieldAt<std::int32_t>(rang, 8), 300);
    EXPECT_EQ(fieldAt<std::int32_t>(rang, 16), 2);

    void* pick = values.findItem(L"pick");
    EXPECT_EQ(fieldAt<std::uint32_t>(pick, 72), 3u) << "number of choices";
    std::vector<std::wstring> names;
    std::vector<std::uint32_t> flags;
    for (const void* choice = fieldAt<const void*>(pick, 64); choice; choice = fieldAt<const void*>(choice, 8)) {
        names.push_back(textAt(choice, 16));
        // Packs two flags into one number, the one at offset 32 as tens and the one at 36 as
        // units. Choice b with {1, 0} gives 10 and c with {0, 1} gives 1, so swapped offsets would
        // show.
        flags.push_back(fieldAt<std::uint32_t>(choice, 32) * 10 + fieldAt<std::uint32_t>(choice, 36));
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"a", L"b", L"c"}));
    EXPECT_EQ(flags, (std::vector<std::uint32_t>{0, 10, 1})) << "constrained at 32, locked at 36";

    void* grid = values.findItem(L"grid");
    const void* tabl = fieldAt<const void*>(grid, 64);
    EXPECT_EQ(textAt(tabl, 8), L"size:colour") << "column definition";
    // The order is reversed against the description {3, 4}: its second number is at offset 16 and
    // its first at 20.
    EXPECT_EQ(fieldAt<std::int32_t>(tabl, 16), 4);
    EXPECT_EQ(fieldAt<std::int32_t>(tabl, 20), 3);
    void* none = values.findItem(L"none");
    EXPECT_EQ(fieldAt<const void*>(none, 64), nullptr) << "no choices, no list";

    // Every record has its own copy: changing the setting changes later ones.
    std::get<standin::StringKind>(table.item(L"text").kind).maximum = 8;
    void* later = values.findItem(L"text");
    // The maximum was lowered from 40 to 8 between the two requests: the later record shows 8
    // while the earlier one keeps 40. The earlier record is read again here, which is why the
    // releases come last.
    EXPECT_EQ(fieldAt<std::uint32_t>(fieldAt<const void*>(later, 64), 8), 8u);
    EXPECT_EQ(fieldAt<std::uint32_t>(strn, 8), 40u);
    for (void* item : {text, size, pick, grid, none, later}) {
        values.releaseItem(item);
    }
    EXPECT_TRUE(table.allGivenBack());
}

TEST_F(HostStandinBySlot, NameListRecordsHaveTheInfoLayout)
{
    host.valueTable().setNameLists({L"a", L"b"}, {});
    RawValues values{uiHost.values()};
    const void* first = values.firstNameList();
    EXPECT_EQ(fieldAt<std::uint32_t>(first, 0), 0x4F464E49u) << "INFO";
    EXPECT_EQ(textAt(first, 48), L"string") << "the kind text";
    // Follows the link at offset 8 to the second record and reads its name at 16, so both the link
    // and the order of the names are checked.
    EXPECT_EQ(textAt(fieldAt<const void*>(first, 8), 16), L"b");
}

TEST_F(HostStandinBySlot, RecordsAreSnapshotsOfTheirMoment)
{
    host.valueTable().addItem(L"stm_text", textItem(L"old"));
    RawValues values{uiHost.values()};

    void* before = values.findItem(L"stm_text");
    // The change falls between two requests while the first record is still held. Had that record
    // pointed into the table, it would now read "new".
    values.setValue(L"stm_text", L"new");
    void* after = values.findItem(L"stm_text");
    EXPECT_EQ(textAt(before, 24), L"old");
    EXPECT_EQ(textAt(after, 24), L"new");
    values.releaseItem(before);
    values.releaseItem(after);
}

TEST_F(HostStandinBySlot, JsonTextsSetAndResetKnownSettings)
{
    auto& table = host.valueTable();
    table.addItem(L"a", textItem(L"1", L"default a"));
    table.addItem(L"b", textItem(L"2", L"default b"));
    table.addItem(L"c", textItem(L"3", L"default c"));
    RawValues values{uiHost.values()};

    values.setValues(LR"({"a":"x","b":"y \u00e9","c":7,"unknown":"z"})");
    EXPECT_EQ(table.value(L"a"), L"x");
    EXPECT_EQ(table.value(L"b"), L"y \u00e9");
    EXPECT_EQ(table.value(L"c"), L"3") << "members that are not texts are skipped";
    EXPECT_EQ(table.value(L"unknown"), std::nullopt);

    values.resetItem(L"a");
    EXPECT_EQ(table.value(L"a"), L"default a");

    // Neither an empty text nor malformed JSON resets anything, so b keeps the value set above.
    // Both calls are still logged, which makes three with the valid one below.
    values.resetItems(L"");
    values.resetItems(L"not json");
    EXPECT_EQ(table.value(L"b"), L"y \u00e9");
    values.resetItems(LR"(["b","c"])");
    EXPECT_EQ(table.value(L"b"), L"default b");
    EXPECT_EQ(table.value(L"c"), L"default c");
    EXPECT_EQ(host.log().callsOf(L"resetItems").size(), 3u);
}

TEST_F(HostStandinBySlot, StampNameListsAndUpdateAnswerAsLoaded)
{
    RawValues values{uiHost.values()};
    // Before anything is loaded, the stamp and the name list are null, not empty, so a caller has
    // to be ready for null from both.
    EXPECT_EQ(values.stampText(), nullptr);
    EXPECT_EQ(values.firstNameList(), nullptr);

    host.valueTable().setStamp(L"s1");
    host.valueTable().setNameLists({L"stm_namelist", L"stm_filepath"}, {L"extra"});
    host.valueTable().setUpdateAllResult(5);
    EXPECT_STREQ(values.stampText(), L"s1");
    EXPECT_EQ(namesOf(values.firstNameList()), (std::vector<std::wstring>{L"stm_namelist", L"stm_filepath"}));
    EXPECT_EQ(namesOf(values.secondNameList()), (std::vector<std::wstring>{L"extra"}));
    EXPECT_EQ(values.updateAll(1), 5);
    EXPECT_EQ(host.log().callsOf(L"updateAll"), (std::vector<Call>{{L"updateAll", {L"1"}}}));
}

TEST_F(HostStandinBySlot, HostOnlyPositionsAreRecordedSoThatAStrayCallShows)
{
    // These positions are called without arguments and give no result. Fetching the objects
    // themselves goes through positions 1 and 2 and is not logged, so the expected list holds just
    // the six stray calls.
    for (std::size_t position : {10, 12, 13, 14}) {
        callSlot<void>(uiHost.values(), position);
    }
    callSlot<void>(uiHost.wordings(), 0);
    callSlot<void>(uiHost.object, 0);
    std::vector<std::wstring> operations;
    for (const Call& call : host.log().calls()) {
        operations.push_back(call.operation);
    }
    EXPECT_EQ(operations, (std::vector<std::wstring>{L"reserved10", L"reserved12", L"reserved13", L"reserved14",
                                                     L"wording.reserved0", L"uiHost.reserved0"}));
}

TEST_F(HostStandinBySlot, WordingsAnswerTextsOrNullOrEmptyForMissingOnes)
{
    auto& table = host.wordingTable();
    table.addText(L"dialog_warning", L"Warning");
    table.addChoiceText(L"shortcut", L"usersetting_name", L"User setting");
    table.setLanguages(L"ja", std::nullopt);
    RawWordings wordings{uiHost.wordings()};

    EXPECT_STREQ(wordings.lookup(L"dialog_warning", 2), L"Warning");
    EXPECT_STREQ(wordings.lookupChoice(L"shortcut", L"usersetting_name"), L"User setting");
    // Section and key are not interchangeable: the same two words in the other order find nothing.
    EXPECT_EQ(wordings.lookupChoice(L"usersetting_name", L"shortcut"), nullptr);
    EXPECT_EQ(wordings.lookup(L"unknown", 0), nullptr);
    EXPECT_STREQ(wordings.language(), L"ja");
    EXPECT_EQ(wordings.alternateLanguage(), nullptr);

    // Switches the answer for missing texts from null to an empty text, for plain and sectioned
    // lookups alike, so code using the wordings can be tried against both kinds of host.
    table.answerMissingWithEmpty(true);
    EXPECT_STREQ(wordings.lookup(L"unknown", 0), L"");
    EXPECT_STREQ(wordings.lookupChoice(L"shortcut", L"unknown"), L"");
    EXPECT_EQ(host.log().callsOf(L"lookup").front(), (Call{L"lookup", {L"dialog_warning", L"2"}}));
}

TEST_F(HostStandinBySlot, LimitsAreComputedPerFeatureWithEveryArgumentOnItsWay)
{
    host.limitService().setLimitKey(L"papersize");
    host.limitService().setLimits(L"stm_width", {10, 420});
    void* limits = uiHost.limits();

    EXPECT_STREQ(callSlot<const wchar_t*>(limits, 0), L"papersize");
    // The fifth and sixth arguments go on the stack, past the four register ones.
    std::uint32_t out[2] = {7, 7};
    // Here &out is the address of the whole array, which is also that of its first element. The
    // lower limit is written at byte 0 and the upper at byte 4, replacing the filler 7s.
    EXPECT_EQ((callSlot<std::int32_t>(limits, 1, &out, L"A4", L"stm_width", std::uint32_t{1}, std::uint16_t{0xFFFF},
                                      std::uint16_t{0xFFFF})),
              1);
    EXPECT_EQ(out[0], 10u);
    EXPECT_EQ(out[1], 420u);
    // The null needs its cast: a bare nullptr would be deduced as std::nullptr_t and not as a text
    // pointer. The log shows it as "(null)".
    EXPECT_EQ((callSlot<std::int32_t>(limits, 1, &out, static_cast<const wchar_t*>(nullptr), L"other", std::uint32_t{0},
                                      std::uint16_t{0xFFFF}, std::uint16_t{0xFFFF})),
              0);
    EXPECT_EQ(out[1], 420u) << "an unknown feature leaves the record alone";
    EXPECT_EQ(host.log().callsOf(L"computeLimits"),
              (std::vector<Call>{{L"computeLimits", {L"A4", L"stm_width", L"1", L"65535", L"65535"}},
                                 {L"computeLimits", {L"(null)", L"other", L"0", L"65535", L"65535"}}}));
}

TEST_F(HostStandinBySlot, PluginScreenCallsAreRecordedInOrder)
{
    void* screens = uiHost.pluginScreens();
    // Just a number in the shape of a window handle; it is there to be recognised in the log as
    // 0x1234.
    HWND parent = reinterpret_cast<HWND>(std::uintptr_t{0x1234});
    EXPECT_EQ(callSlot<std::int32_t>(screens, 0, L"fax"), 1);
    // The context passed on is the interface pointer itself, which the log names uiHost instead of
    // giving an address, so the expected calls can be written as fixed texts.
    EXPECT_EQ(callSlot<std::int32_t>(screens, 1, L"fax", L"setup", parent, uiHost.object, std::int32_t{1}), 1);
    EXPECT_EQ(callSlot<std::int32_t>(screens, 2, L"fax"), 1);
    EXPECT_EQ(host.log().calls(),
              (std::vector<Call>{{L"beginPlugin", {L"fax"}},
                                 {L"showPluginScreen", {L"fax", L"setup", L"0x1234", L"uiHost", L"1"}},
                                 {L"endPlugin", {L"fax"}}}));
}

}  // namespace
