// Reading the setting records as the host does: every record kind, the
// constraint chains, and trees whose tags do not fit.

#include "host/SettingRecordText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace plugin;
using standin::describeSettingInfoList;
using standin::describeSettingItem;
using standin::settingNames;
using testing::ElementsAre;

namespace {

// The record fields are non-const pointers, so a literal has to lose its const to go in. The tests
// hand these pointers on to be read; writing through one would be undefined behaviour.
wchar_t* text(const wchar_t* value)
{
    return const_cast<wchar_t*>(value);
}

// Starts from a zeroed record, so choiceCount, constrained and constraint stay 0 or null until a
// test sets them. The current value is fixed at "v", which is why the expected item lines below
// show = "v".
ItemRecord item(const wchar_t* name, const wchar_t* kind, SettingRecord* kindRecord)
{
    ItemRecord record{};
    record.header.tag = kItemTag;
    record.name = text(name);
    record.currentValue = text(L"v");
    record.kind = text(kind);
    record.kindRecord = kindRecord;
    return record;
}

}  // namespace

// Builds the chain from its tail, because first.next needs the address of second. The fields left
// out of second stay 0 and have to appear as 0 in its line, and its empty default appears as a
// pair of quotes.
TEST(SettingRecordTextTest, InfoListGivesOneLinePerRecordAndStopsAtAForeignTag)
{
    InfoRecord second{};
    second.header.tag = kInfoTag;
    second.name = text(L"stm_namelist");
    second.kind = text(L"pickone");
    second.defaultValue = text(L"");
    InfoRecord first{};
    first.header.tag = kInfoTag;
    first.next = &second;
    first.name = text(L"stm_print");
    first.kind = text(L"pickone");
    first.defaultValue = text(L"off");
    first.infoItemFlag = 1;
    first.infoNumber = 3;

    EXPECT_THAT(describeSettingInfoList(&first),
                ElementsAre(L"stm_print (pickone): default \"off\", item flag 1, number 3, flag 0",
                            L"stm_namelist (pickone): default \"\", item flag 0, number 0, flag 0"));
    EXPECT_THAT(settingNames(&first), ElementsAre(L"stm_print", L"stm_namelist"));

    // Retags the second record in place while first still links to it, so the walk reaches a
    // record it must not read as INFO. The line list ends with a notice about it, while the name
    // list just leaves it out.
    second.header.tag = kItemTag;
    const auto lines = describeSettingInfoList(&first);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], L"record tagged ITEM where INFO belongs; not read");
    EXPECT_THAT(settingNames(&first), ElementsAre(L"stm_print"));
    // A null head is an empty list, not an error.
    EXPECT_TRUE(describeSettingInfoList(nullptr).empty());
}

// Covers two levels of constraints: alternatives that hang on one choice and alternatives that
// hang on the item itself. The records are declared from the innermost outwards, since each one
// stores the address of the next.
TEST(SettingRecordTextTest, PickOneItemShowsChoicesAndChains)
{
    // The initialisers run setting name, value, operator, whereas the printed condition puts the
    // operator in the middle: stm_select == "allpagessame".
    CondRecord choiceCond{{kCondTag}, nullptr, text(L"stm_select"), text(L"allpagessame"), text(L"=="), 0};
    ConsRecord choiceCons{{kConsTag}, nullptr, 1, &choiceCond};
    // This value record repeats the choice's own name, so the choice line says nothing of it.
    // dval2 holds "other" for the choice users__Mine, and that difference is what brings out the
    // value record text.
    DvalRecord dval1{{kDvalTag}, nullptr, text(L"preset_Logo")};
    DvalRecord dval2{{kDvalTag}, nullptr, text(L"other")};
    PickRecord pick2{{kPickTag}, nullptr, text(L"users__Mine"), text(L"Mine"), 0, &dval2, nullptr};
    PickRecord pick1{{kPickTag}, &pick2, text(L"preset_Logo"), text(L"Logo"), 1, &dval1, &choiceCons};
    CondRecord cond2{{kCondTag}, nullptr, text(L"stm_editbtn"), text(L"off"), text(L"!="), 0};
    CondRecord cond1{{kCondTag}, &cond2, text(L"stm_print"), text(L"on"), text(L"=="), 0};
    // An alternative without conditions: it still gets its heading line, with no condition lines
    // below it.
    ConsRecord holds{{kConsTag}, nullptr, 1, nullptr};
    // Comes first in the chain and holds two conditions, so the numbering has to follow the links
    // (1 does not hold, 2 holds) and not the order of declaration.
    ConsRecord fails{{kConsTag}, &holds, 0, &cond1};

    ItemRecord record = item(L"stm_namelist", L"pickone", &pick1.header);
    record.choiceCount = 2;
    record.constrained = 1;
    record.constraint = &fails;
    // Indentation shows the owner: a choice's alternatives stand four spaces in and their
    // conditions six, the item's own stand two and four. The item's alternatives follow after the
    // last choice.
    EXPECT_THAT(describeSettingItem(&record),
                ElementsAre(L"stm_namelist (pickone) = \"v\", constrained, 2 choice(s)",
                            L"  choice \"preset_Logo\" shown as \"Logo\", constrained", L"    alternative 1 (holds):",
                            L"      stm_select == \"allpagessame\"",
                            L"  choice \"users__Mine\" shown as \"Mine\", value record \"other\"",
                            L"  alternative 1 (does not hold):", L"    stm_print == \"on\"",
                            L"    stm_editbtn != \"off\"", L"  alternative 2 (holds):"));

    // The count printed comes from the record, here 0, and the missing kind record gets a line of
    // its own.
    ItemRecord empty = item(L"stm_namelist", L"pickone", nullptr);
    EXPECT_THAT(describeSettingItem(&empty),
                ElementsAre(L"stm_namelist (pickone) = \"v\", 0 choice(s)", L"  no kind record"));
}

TEST(SettingRecordTextTest, KindRecordsOfTheOtherKinds)
{
    // The numbers differ so that their order shows: 100, 0, 1, 50 must print as 0, 100, 50, with
    // the 1 left out. The table record below likewise turns 8, 2 into 2, 8.
    RangRecord rang{{kRangTag}, 100, 0, 1, 50};
    StrnRecord strn{{kStrnTag}, 1, 64, text(L"nocheck"), nullptr, nullptr};
    TablRecord tabl{{kTablTag}, text(L""), 8, 2, 1, 0};
    // Four equal bytes read the same in either byte order, so the expected text does not depend on
    // how a tag is spelled out.
    SettingRecord foreign{0x58585858};  // "XXXX"
    struct Case {
        const wchar_t* kind;
        SettingRecord* record;
        const wchar_t* line;
    };
    const Case cases[] = {
        {L"range", &rang.header, L"  range: numbers 0, 100, 50"},
        {L"string", &strn.header, L"  string: length 1 to 64, check \"nocheck\""},
        {L"table", &tabl.header, L"  table: numbers 2, 8"},
        {L"range", &foreign, L"  kind record tagged XXXX; not read"},
    };
    for (const Case& c : cases) {
        ItemRecord record = item(L"stm_x", c.kind, c.record);
        const auto lines = describeSettingItem(&record);
        // One line for the item, then one for its kind record. The last row names the kind "range"
        // but carries a foreign tag, which must stop the record from being read as a range.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1], c.line);
    }
}

TEST(SettingRecordTextTest, MissingOrForeignItem)
{
    EXPECT_THAT(describeSettingItem(nullptr), ElementsAre(L"no item"));
    ItemRecord record = item(L"stm_x", L"range", nullptr);
    // item() has set the ITEM tag, so it is replaced afterwards. The kind record is null too, yet
    // one line is expected: a wrong item tag ends the description before the kind record is
    // mentioned.
    record.header.tag = kInfoTag;
    EXPECT_THAT(describeSettingItem(&record), ElementsAre(L"record tagged INFO where ITEM belongs; not read"));
}
