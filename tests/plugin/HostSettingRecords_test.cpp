/*
 * Builds setting definitions in memory, turns them into the linked records the host reads, and
 * checks the fields at their byte offsets rather than through the record types, so that a shifted
 * field fails a test. Small helpers make definitions and sets, and Tree frees the record tree it
 * holds when its scope ends. Records report state left by earlier calls: querySetting evaluates
 * the constraints and keeps the outcome, and buildSettingItem writes that outcome out. Tests about
 * constraints therefore query first and build afterwards.
 */
#include "plugin/HostSettingRecords.h"

#include "plugin/SettingItemClasses.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

using namespace plugin;

namespace {

// The host reads records by byte offset; so do these helpers.
template <class T>
T at(const void* record, std::size_t offset)
{
    T value;
    std::memcpy(&value, static_cast<const char*>(record) + offset, sizeof(T));
    return value;
}

// Follows the text pointer stored at the offset. A null pointer becomes a marker text, so
// comparing with L"" tells an empty text from a missing one.
std::wstring textAt(const void* record, std::size_t offset)
{
    const auto* text = at<const wchar_t*>(record, offset);
    return text ? text : L"<null>";
}

// Owns one record tree and frees it at scope end, also when an ASSERT leaves the test early. Info
// lists and items are both freed through a SettingRecord pointer, hence the casts at the callers.
struct Tree {
    SettingRecord* root;
    ~Tree() { freeSettingRecords(nullptr, root); }
};

// Makes a definition whose default and current value are both the first choice, or empty without
// choices: {off, on} starts as "off". Tests that need another current value set it afterwards.
std::shared_ptr<ItemDefinition> pickOne(const std::wstring& name, std::vector<std::wstring> choices,
                                        std::shared_ptr<Constraint> chain = nullptr)
{
    auto d = std::make_shared<ItemDefinition>(std::move(chain));
    d->name = name;
    d->kind = L"pickone";
    d->values = std::move(choices);
    d->defaultValue = d->values.empty() ? L"" : d->values.front();
    d->currentValue = d->defaultValue;
    return d;
}

std::shared_ptr<SettingItemSet> setOf(std::vector<std::shared_ptr<ItemDefinition>> definitions)
{
    std::vector<std::shared_ptr<SettingItem>> items;
    for (auto& d : definitions) {
        items.push_back(createPickOneSettingItem(d, nullptr));
    }
    return createSettingItemSet(items, 0);
}

// "stm_print" locked while "stm_editbtn" is "on" and the host's "poster" is
// not "off", forced "off" then.
std::shared_ptr<Constraint> printChain()
{
    std::shared_ptr<Condition> conditions;
    appendCondition(conditions, std::make_shared<Condition>(L"stm_editbtn", L"on", L"=="));
    appendCondition(conditions, std::make_shared<Condition>(L"poster", L"off", L"!="));
    auto chain = std::make_shared<Constraint>(conditions, L"off");
    // The condition of this second constraint does not hold in these tests, as "never" is no
    // choice of stm_editbtn; it shows that each link of the chain keeps its own result.
    appendConstraint(chain,
                     std::make_shared<Constraint>(std::make_shared<Condition>(L"stm_editbtn", L"never", L"=="), L""));
    return chain;
}

const wchar_t* posterOn(void*, const wchar_t* key)
{
    return std::wstring(key) == L"poster" ? L"on" : nullptr;
}
// posterOn returns a literal, which must not be freed, so giving a text back does nothing.
void keepText(const wchar_t*) {}

}  // namespace

TEST(HostSettingRecords, InfoListAtTheHostsOffsets)
{
    auto first = pickOne(L"stm_print", {L"off", L"on"});
    // infoFlag and infoItemFlag are set on different entries so that a mix-up shows: infoFlag
    // lands at offset 56 and infoItemFlag at offset 40.
    first->infoFlag = true;
    first->infoNumber = 1420;
    auto second = std::make_shared<ItemDefinition>();
    second->name = L"stm_filepath";
    second->kind = L"string";
    second->infoItemFlag = true;
    second->infoNumber = 1440;
    auto set = setOf({first, second});
    set->items.insert(set->items.begin() + 1, createPickOneSettingItem(nullptr, nullptr));  // no definition: skipped

    InfoRecord* list = buildSettingInfoList(*set);
    Tree tree{reinterpret_cast<SettingRecord*>(list)};
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(at<std::uint32_t>(list, 0), 0x4F464E49u);
    EXPECT_EQ(textAt(list, 16), L"stm_print");
    EXPECT_EQ(textAt(list, 24), L"");
    EXPECT_EQ(textAt(list, 32), L"off");
    EXPECT_EQ(at<std::uint32_t>(list, 40), 0u);
    EXPECT_EQ(at<std::uint32_t>(list, 44), 1420u);
    EXPECT_EQ(textAt(list, 48), L"pickone");
    EXPECT_EQ(at<std::uint32_t>(list, 56), 1u);

    // Offset 8 links to the next record. The item without a definition leaves no gap, so
    // stm_filepath follows stm_print directly and ends the list.
    const auto* next = at<const void*>(list, 8);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(textAt(next, 16), L"stm_filepath");
    EXPECT_EQ(at<std::uint32_t>(next, 40), 1u);
    EXPECT_EQ(at<std::uint32_t>(next, 56), 0u);
    EXPECT_EQ(at<const void*>(next, 8), nullptr);
}

TEST(HostSettingRecords, PickListWithDisplayTexts)
{
    // Display texts drop a seven-character prefix: preset_Draft is shown as Draft and users__Mine
    // as Mine. With nothing after the prefix (preset_) or no prefix (short) the whole choice is
    // shown. Of the settings tried here the two name lists do this, while stm_select gets empty
    // texts.
    const std::vector<std::wstring> choices{L"preset_Draft", L"users__Mine", L"preset_", L"short"};
    struct Case {
        std::wstring setting;
        std::vector<std::wstring> shown;
    };
    const Case cases[] = {
        {L"stm_namelist", {L"Draft", L"Mine", L"preset_", L"short"}},
        {L"stm_namelist_refer_3rd_page", {L"Draft", L"Mine", L"preset_", L"short"}},
        {L"stm_select", {L"", L"", L"", L""}},
    };
    for (const auto& c : cases) {
        auto d = pickOne(c.setting, choices);
        // Differs from the default "preset_Draft", so the check at offset 16 proves that the
        // current value is written there.
        d->currentValue = L"users__Mine";
        auto set = setOf({d});
        ItemRecord* item = buildSettingItem(*set, c.setting);
        Tree tree{reinterpret_cast<SettingRecord*>(item)};
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(at<std::uint32_t>(item, 0), 0x4D455449u);
        EXPECT_EQ(textAt(item, 8), c.setting);
        EXPECT_EQ(textAt(item, 16), L"users__Mine");
        EXPECT_EQ(textAt(item, 32), L"pickone");
        EXPECT_EQ(at<std::uint32_t>(item, 48), 4u);
        EXPECT_EQ(at<const void*>(item, 56), nullptr);
        const void* pick = at<const void*>(item, 40);
        for (std::size_t i = 0; i < choices.size(); ++i) {
            ASSERT_NE(pick, nullptr);
            EXPECT_EQ(at<std::uint32_t>(pick, 0), 0x4B434950u);
            EXPECT_EQ(textAt(pick, 16), choices[i]);
            EXPECT_EQ(textAt(pick, 24), c.shown[i]) << c.setting.c_str() << " " << i;
            const void* dval = at<const void*>(pick, 40);
            ASSERT_NE(dval, nullptr);
            EXPECT_EQ(at<std::uint32_t>(dval, 0), 0x4C415644u);
            EXPECT_EQ(at<const void*>(dval, 8), nullptr);
            EXPECT_EQ(textAt(dval, 16), choices[i]);
            EXPECT_EQ(at<const void*>(pick, 48), nullptr);
            pick = at<const void*>(pick, 8);
        }
        EXPECT_EQ(pick, nullptr);
    }
}

TEST(HostSettingRecords, KindRecords)
{
    auto none = pickOne(L"stm_namelist", {});
    auto text = std::make_shared<ItemDefinition>();
    text->name = L"stm_namestring";
    text->kind = L"string";
    text->minText = L"1";
    text->maxText = L"32";
    auto range = std::make_shared<ItemDefinition>();
    range->name = L"r";
    range->kind = L"range";
    range->rangeText1 = L"-5";
    range->rangeText2 = L"7";
    range->rangeText3 = L"99";
    auto table = std::make_shared<ItemDefinition>();
    table->name = L"t";
    table->kind = L"table";
    table->tableText1 = L"3";
    table->tableText2 = L"4";
    auto other = std::make_shared<ItemDefinition>();
    other->name = L"o";
    other->kind = L"list";
    auto set = setOf({none, text, range, table, other});

    // Builds the named item, leaves it to the caller's Tree to free, and returns the record at
    // offset 40, whose layout depends on the kind.
    const auto kindRecord = [&](const wchar_t* name, Tree& tree) {
        auto* item = buildSettingItem(*set, name);
        tree.root = reinterpret_cast<SettingRecord*>(item);
        return at<const void*>(item, 40);
    };
    Tree t1{}, t2{}, t3{}, t4{}, t5{};
    EXPECT_EQ(kindRecord(L"stm_namelist", t1), nullptr);
    EXPECT_EQ(at<std::uint32_t>(t1.root, 48), 0u);

    const void* strn = kindRecord(L"stm_namestring", t2);
    EXPECT_EQ(at<std::uint32_t>(strn, 0), 0x4E525453u);
    // The definition keeps its limits as texts and the record holds them as numbers: "1" and "32"
    // become 1 and 32.
    EXPECT_EQ(at<std::int32_t>(strn, 4), 1);
    EXPECT_EQ(at<std::int32_t>(strn, 8), 32);
    EXPECT_EQ(textAt(strn, 16), L"nocheck");
    EXPECT_EQ(at<std::uint64_t>(strn, 24), 0u);
    EXPECT_EQ(at<std::uint64_t>(strn, 32), 0u);
    EXPECT_EQ(at<std::uint32_t>(t2.root, 48), 0u);

    const void* rang = kindRecord(L"r", t3);
    EXPECT_EQ(at<std::uint32_t>(rang, 0), 0x474E4152u);
    // The two ends change places: rangeText2 (7) comes at offset 4 and rangeText1 (-5) at offset
    // 8.
    EXPECT_EQ(at<std::int32_t>(rang, 4), 7);
    EXPECT_EQ(at<std::int32_t>(rang, 8), -5);
    EXPECT_EQ(at<std::uint32_t>(rang, 12), 1u);
    EXPECT_EQ(at<std::int32_t>(rang, 16), 99);

    const void* tabl = kindRecord(L"t", t4);
    EXPECT_EQ(at<std::uint32_t>(tabl, 0), 0x4C424154u);
    EXPECT_EQ(textAt(tabl, 8), L"");
    // The table numbers are swapped likewise, tableText2 (4) before tableText1 (3).
    EXPECT_EQ(at<std::int32_t>(tabl, 16), 4);
    EXPECT_EQ(at<std::int32_t>(tabl, 20), 3);
    EXPECT_EQ(at<std::uint32_t>(tabl, 24), 1u);

    // The kind "list" still yields an item, but with null at offset 40; an unknown name yields no
    // item at all.
    EXPECT_EQ(kindRecord(L"o", t5), nullptr);
    EXPECT_EQ(buildSettingItem(*set, L"missing"), nullptr);
}

TEST(HostSettingRecords, ChainsReportTheLastQuery)
{
    auto edit = pickOne(L"stm_editbtn", {L"off", L"on"});
    auto print = pickOne(L"stm_print", {L"off", L"on"}, printChain());
    auto set = setOf({edit, print});
    set->callbacks = std::make_shared<HostCallbacks>(HostCallbacks{set.get(), &posterOn, &keepText, nullptr, nullptr});

    // Collects the item's own flag at offset 24, then the flag at offset 16 of each constraint in
    // chain order. Each call builds and frees a fresh tree, so it shows the state of that moment.
    const auto constrainedFlags = [&] {
        ItemRecord* item = buildSettingItem(*set, L"stm_print");
        Tree tree{reinterpret_cast<SettingRecord*>(item)};
        const void* cons = at<const void*>(item, 56);
        std::vector<std::uint32_t> flags{at<std::uint32_t>(item, 24)};
        for (; cons; cons = at<const void*>(cons, 8)) {
            flags.push_back(at<std::uint32_t>(cons, 16));
        }
        return flags;
    };

    // Before any query, whatever the conditions say.
    edit->currentValue = L"on";
    print->currentValue = L"on";
    EXPECT_EQ(constrainedFlags(), (std::vector<std::uint32_t>{0, 0, 0}));

    std::uint32_t answer = 7;
    // stm_editbtn is "on" and posterOn gives "on", which is not "off", so both conditions hold:
    // the answer is 1 and the print value is forced from "on" to "off". The flags become 1 for the
    // item, 1 for the first constraint and 0 for the second.
    querySetting(*set, true, L"stm_print", &answer);
    EXPECT_EQ(answer, 1u);
    EXPECT_EQ(print->currentValue, L"off");
    EXPECT_EQ(constrainedFlags(), (std::vector<std::uint32_t>{1, 1, 0}));

    ItemRecord* item = buildSettingItem(*set, L"stm_print");
    Tree tree{reinterpret_cast<SettingRecord*>(item)};
    const void* cons = at<const void*>(item, 56);
    EXPECT_EQ(at<std::uint32_t>(cons, 0), 0x534E4F43u);
    const void* cond = at<const void*>(cons, 24);
    EXPECT_EQ(at<std::uint32_t>(cond, 0), 0x444E4F43u);
    EXPECT_EQ(textAt(cond, 16), L"stm_editbtn");
    EXPECT_EQ(textAt(cond, 24), L"on");
    EXPECT_EQ(textAt(cond, 32), L"==");
    EXPECT_EQ(at<std::uint64_t>(cond, 40), 0u);
    const void* second = at<const void*>(cond, 8);
    EXPECT_EQ(textAt(second, 16), L"poster");
    EXPECT_EQ(textAt(second, 32), L"!=");
    EXPECT_EQ(at<const void*>(second, 8), nullptr);

    edit->currentValue = L"off";
    // With stm_editbtn at "off" the first condition fails, and one failed condition is enough to
    // lift the lock.
    querySetting(*set, true, L"stm_print", &answer);
    EXPECT_EQ(answer, 0u);
    EXPECT_EQ(constrainedFlags(), (std::vector<std::uint32_t>{0, 0, 0}));
}

TEST(HostSettingRecords, ChoiceChainsGoOnTheirPick)
{
    auto d = pickOne(L"stm_select", {L"allpagessame", L"selectforeachpage"});
    d->choiceConstraints[L"selectforeachpage"] =
        std::make_shared<Constraint>(std::make_shared<Condition>(L"stm_select", L"allpagessame", L"=="), L"");
    auto set = setOf({d});
    std::uint32_t answer = 0;
    // The current value is the first choice, allpagessame, so the condition holds and the query
    // marks the constraint of selectforeachpage. The mark then appears on that pick and its
    // constraint, not on the other pick.
    querySetting(*set, true, L"stm_select", &answer);

    ItemRecord* item = buildSettingItem(*set, L"stm_select");
    Tree tree{reinterpret_cast<SettingRecord*>(item)};
    const void* first = at<const void*>(item, 40);
    const void* second = at<const void*>(first, 8);
    EXPECT_EQ(at<const void*>(first, 48), nullptr);
    EXPECT_EQ(at<std::uint32_t>(first, 32), 0u);
    ASSERT_NE(at<const void*>(second, 48), nullptr);
    EXPECT_EQ(at<std::uint32_t>(second, 32), 1u);
    EXPECT_EQ(at<std::uint32_t>(at<const void*>(second, 48), 16), 1u);
}

TEST(HostSettingRecords, SetAndQueryByName)
{
    auto print = pickOne(L"stm_print", {L"off", L"on"});
    auto set = setOf({print});

    // Setting stores even a text that is no choice; the return value tells whether the name was
    // found.
    EXPECT_EQ(setSettingValue(*set, L"stm_print", L"sometimes"), 1);
    EXPECT_EQ(print->currentValue, L"sometimes");
    EXPECT_EQ(setSettingValue(*set, L"stm_other", L"on"), 0);

    std::uint32_t answer = 9;
    // An unknown name answers 0 and leaves both the stored value and the context untouched.
    querySetting(*set, false, L"stm_other", &answer);
    EXPECT_EQ(answer, 0u);
    EXPECT_EQ(print->currentValue, L"sometimes");
    EXPECT_TRUE(set->context.values.empty());

    // Building the item corrects the value: "sometimes" is not among {off, on}, so the definition
    // itself goes back to "off" and the record shows that. A build can thus change the setting.
    Tree tree{reinterpret_cast<SettingRecord*>(buildSettingItem(*set, L"stm_print"))};
    EXPECT_EQ(print->currentValue, L"off");
    EXPECT_EQ(textAt(tree.root, 16), L"off");

    querySetting(*set, false, L"stm_print", &answer);
    EXPECT_EQ(set->context.values.at(L"stm_print"), L"off");
}

TEST(HostSettingRecords, FreeLeavesForeignRecordsAlone)
{
    // Were this freed, the heap would be handed a block it never gave out.
    struct {
        std::uint32_t tag = 0x454B4146;  // "FAKE"
        void* pointers[4] = {};
    } foreign;
    // A record whose tag is unknown is left as it is, and a null root is accepted too.
    freeSettingRecords(nullptr, reinterpret_cast<SettingRecord*>(&foreign));
    freeSettingRecords(nullptr, nullptr);
    EXPECT_EQ(foreign.tag, 0x454B4146u);
}
