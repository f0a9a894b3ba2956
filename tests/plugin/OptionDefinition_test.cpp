#include "plugin/OptionDefinition.h"

#include "KnownEntries.h"
#include "plugin/SettingItemClasses.h"
#include "plugin/SettingItemSet.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <typeinfo>
#include <vector>

using namespace plugin;
using settingstest::KnownEntries;

namespace {

// Travels through the callback block as its untyped context. A key missing from the map means the
// host has no answer, which is not the same as an empty text.
struct LevelHost {
    std::map<std::wstring, std::wstring> values;
};

// Returns a heap copy made by _wcsdup, so the text outlives the map entry and the receiver has to
// hand it to releaseLevel. An unknown key gives null.
const wchar_t* levelValue(void* context, const wchar_t* key)
{
    const auto& values = static_cast<LevelHost*>(context)->values;
    const auto found = values.find(key);
    return found == values.end() ? nullptr : _wcsdup(found->second.c_str());
}

// Must stay the counterpart of _wcsdup: the copy comes from the C heap, so free is the matching
// release and delete would not be.
void releaseLevel(const wchar_t* text)
{
    free(const_cast<wchar_t*>(text));
}

// Only its address matters here: the builder refuses a null pointer in this place, and the value 0
// is not looked at by the tests.
int ruleWord = 0;

// A null level leaves the map empty, so the callback returns null; a pointer to an empty string
// makes the host answer with an empty text. Both cases are tested.
std::vector<std::shared_ptr<SettingItem>> buildAt(const std::wstring* level, std::shared_ptr<StampSheetPlugin> owner)
{
    // Static because the callback block, which holds this address, can live on after the return.
    // Clearing the map first keeps the level of an earlier call from leaking into a call without
    // one.
    static LevelHost host;
    host.values.clear();
    if (level) {
        host.values[L"stampsheet_supportlevel"] = *level;
    }
    auto callbacks =
        std::make_shared<HostCallbacks>(HostCallbacks{&host, &levelValue, &releaseLevel, nullptr, nullptr});
    std::vector<std::shared_ptr<SettingItem>> items;
    // A non-fatal check, because the ASSERT macros need a function that returns void. After a
    // failure the caller still gets whatever was appended.
    EXPECT_TRUE(buildSettingRules(owner, &ruleWord, callbacks, items));
    return items;
}

std::vector<std::wstring> namesOf(const std::vector<std::shared_ptr<SettingItem>>& items)
{
    std::vector<std::wstring> names;
    for (const auto& item : items) {
        names.push_back(item->getName());
    }
    return names;
}

// The five keys that open both sets, in the order the builder appends them.
const std::vector<std::wstring> common{L"stm_editbtn", L"stm_print", L"stm_namelist", L"stm_namestring",
                                       L"stm_filepath"};

// Level "1": the 5 common keys and 13 more make 18. After the selector come a list and a path for
// all pages, then a switch, list and path for each of three pages, and one last switch.
std::vector<std::wstring> perPageNames()
{
    auto names = common;
    names.insert(names.end(),
                 {L"stm_select", L"stm_namelist_refer_all", L"stm_filepath_refer_all", L"stm_enable_1st_page",
                  L"stm_namelist_refer_1st_page", L"stm_filepath_refer_1st_page", L"stm_enable_2nd_page",
                  L"stm_namelist_refer_2nd_page", L"stm_filepath_refer_2nd_page", L"stm_enable_3rd_page",
                  L"stm_namelist_refer_3rd_page", L"stm_filepath_refer_3rd_page", L"stm_bringtofront_on_all_pages"});
    return names;
}

// The other levels: 5 common keys and 2 more make 7. itemsOfBothLevels relies on those two
// standing last.
std::vector<std::wstring> singlePageNames()
{
    auto names = common;
    names.insert(names.end(), {L"stm_firstpageonly", L"stm_bringtofront"});
    return names;
}

std::shared_ptr<ItemDefinition> definitionIn(const std::vector<std::shared_ptr<SettingItem>>& items,
                                             const std::wstring& name)
{
    for (const auto& item : items) {
        if (item->getName() == name) {
            return item->getDefinition();
        }
    }
    // Records the failure and goes on with an empty definition, so a caller can dereference the
    // result without a check and the remaining rows are still compared.
    ADD_FAILURE() << "no item for the key";
    return std::make_shared<ItemDefinition>();
}

// Every key once: the items of level "1", then the two that only the other
// levels have, each set over an owner of its own level.
std::vector<std::shared_ptr<SettingItem>> itemsOfBothLevels(KnownEntries& known)
{
    // The long set gives 18 items and the tail of the short set stm_firstpageonly and
    // stm_bringtofront, 20 in all. Appending the whole short set would repeat the five common
    // keys.
    const std::wstring levelOne = L"1";
    const std::wstring other = L"";
    auto items = buildAt(&levelOne, known.threeEntries(levelOne));
    const auto shortSet = buildAt(&other, known.threeEntries(other));
    items.insert(items.end(), shortSet.end() - 2, shortSet.end());
    return items;
}

// The chain as "key op value -> forced; ..." lines, one per alternative.
std::vector<std::wstring> chainText(const ItemDefinition& d)
{
    std::vector<std::wstring> lines;
    // Walks the owned links with plain pointers until null; a definition without a constraint
    // gives no lines. Since each condition closes with "; ", two conditions read "a == off; b ==
    // off; -> on", and an empty forced value leaves the line ending in "-> ".
    for (const Constraint* a = d.constraint.get(); a; a = a->next.get()) {
        std::wstring line;
        for (const Condition* c = a->condition.get(); c; c = c->next.get()) {
            line += c->key + L" " + c->op + L" " + c->value + L"; ";
        }
        lines.push_back(line + L"-> " + a->forcedValue);
    }
    return lines;
}

}  // namespace

TEST(BuildSettingRules, KeysInOrderByLevel)
{
    KnownEntries known(L"rules");
    // Only the exact text "1" selects the long set. "10", " 1" and "1 " would slip through a
    // prefix match, a trimmed comparison or a conversion to a number.
    const std::wstring levels[] = {L"1", L"", L"0", L"2", L"10", L" 1", L"1 "};
    for (const auto& level : levels) {
        const auto names = namesOf(buildAt(&level, known.threeEntries(level)));
        EXPECT_EQ(names, level == L"1" ? perPageNames() : singlePageNames()) << "level '" << level.c_str() << "'";
    }
    EXPECT_EQ(namesOf(buildAt(nullptr, known.threeEntries(L"2"))), singlePageNames()) << "no level from the host";
}

TEST(BuildSettingRules, MissingInputsAppendNothing)
{
    KnownEntries known(L"rules");
    const auto owner = known.threeEntries(L"1");
    LevelHost host{{{L"stampsheet_supportlevel", L"1"}}};
    auto callbacks =
        std::make_shared<HostCallbacks>(HostCallbacks{&host, &levelValue, &releaseLevel, nullptr, nullptr});
    // An item put in beforehand shows two things: a refused call leaves the vector as it was, and
    // a successful one appends behind what is there instead of replacing it.
    auto earlier = createPickOneSettingItem(std::make_shared<ItemDefinition>(), nullptr);
    std::vector<std::shared_ptr<SettingItem>> items{earlier};

    EXPECT_FALSE(buildSettingRules(nullptr, &ruleWord, callbacks, items));
    EXPECT_FALSE(buildSettingRules(owner, nullptr, callbacks, items));
    EXPECT_FALSE(buildSettingRules(owner, &ruleWord, nullptr, items));
    EXPECT_EQ(items.size(), 1u);

    // A block without context is not asked: the short set, after the item
    // already there.
    callbacks->context = nullptr;
    EXPECT_TRUE(buildSettingRules(owner, &ruleWord, callbacks, items));
    // One earlier item plus the 7 of the short set. Had the level "1" in the map been used, the
    // count would be 1 + 18 = 19.
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(items.front(), earlier);
}

TEST(OptionDefinitions, FieldsOfEveryKey)
{
    KnownEntries known(L"rules");
    const auto items = itemsOfBothLevels(known);

    using Names = std::vector<std::wstring>;
    const Names offOn{L"off", L"on"};
    const Names entries{L"preset_Draft", L"users__Mine", L"users__Copy"};
    // One expected definition per key. "fallback" is compared with defaultValue and "current" with
    // currentValue; the two differ where the owner's entry in use is not the default one.
    struct Row {
        std::wstring key, kind, current, fallback;
        Names choices;
        std::wstring minText, maxText;
        bool infoItemFlag, infoFlag;
        std::uint32_t number;
    };
    // The main list, name and path agree on one entry: users__Copy, Copy and C:\c.ppo. The lists
    // of the page slots start at preset_Draft, with C:\d.ppo as their path. stm_bringtofront shows
    // that a current value may be empty although the choices are off and on.
    const Row rows[] = {
        {L"stm_editbtn", L"pickone", L"off", L"off", offOn, L"0", L"0", false, false, 1430},
        {L"stm_print", L"pickone", L"off", L"off", offOn, L"0", L"0", false, true, 1420},
        {L"stm_namelist", L"pickone", L"users__Copy", L"preset_Draft", entries, L"0", L"0", false, true, 1430},
        {L"stm_namestring", L"string", L"Copy", L"Draft", {}, L"1", L"32", false, false, 1440},
        {L"stm_filepath", L"string", L"C:\\c.ppo", L"", {}, L"1", L"260", false, false, 1440},
        {L"stm_select",
         L"pickone",
         L"allpagessame",
         L"allpagessame",
         {L"allpagessame", L"selectforeachpage"},
         L"0",
         L"0",
         false,
         false,
         1450},
        {L"stm_namelist_refer_all", L"pickone", L"preset_Draft", L"preset_Draft", entries, L"0", L"0", false, true,
         1470},
        {L"stm_filepath_refer_all", L"string", L"C:\\d.ppo", L"", {}, L"1", L"260", true, false, 1480},
        {L"stm_enable_1st_page", L"pickone", L"on", L"on", offOn, L"0", L"0", false, false, 1460},
        {L"stm_namelist_refer_1st_page", L"pickone", L"preset_Draft", L"preset_Draft", entries, L"0", L"0", false, true,
         1470},
        {L"stm_filepath_refer_1st_page", L"string", L"C:\\d.ppo", L"", {}, L"1", L"260", true, false, 1480},
        {L"stm_enable_2nd_page", L"pickone", L"off", L"off", offOn, L"0", L"0", false, false, 1460},
        {L"stm_namelist_refer_2nd_page", L"pickone", L"preset_Draft", L"preset_Draft", entries, L"0", L"0", false, true,
         1470},
        {L"stm_filepath_refer_2nd_page", L"string", L"C:\\d.ppo", L"", {}, L"1", L"260", true, false, 1480},
        {L"stm_enable_3rd_page", L"pickone", L"off", L"off", offOn, L"0", L"0", false, false, 1460},
        {L"stm_namelist_refer_3rd_page", L"pickone", L"preset_Draft", L"preset_Draft", entries, L"0", L"0", false, true,
         1470},
        {L"stm_filepath_refer_3rd_page", L"string", L"C:\\d.ppo", L"", {}, L"1", L"260", true, false, 1480},
        {L"stm_bringtofront_on_all_pages", L"pickone", L"off", L"off", offOn, L"0", L"0", false, false, 1450},
        {L"stm_firstpageonly", L"pickone", L"on", L"off", offOn, L"0", L"0", false, false, 1440},
        {L"stm_bringtofront", L"pickone", L"", L"off", offOn, L"0", L"0", false, false, 1440},
    };
    // The rows are looked up by key, so an item without a row would go unnoticed but for this
    // count. It also stops the test before the lookups when a key is missing.
    ASSERT_EQ(items.size(), std::size(rows));
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.key.begin(), row.key.end()));
        const auto d = definitionIn(items, row.key);
        EXPECT_EQ(d->kind, row.kind);
        EXPECT_EQ(d->currentValue, row.current);
        EXPECT_EQ(d->defaultValue, row.fallback);
        EXPECT_EQ(d->values, row.choices);
        EXPECT_EQ(d->minText, row.minText);
        EXPECT_EQ(d->maxText, row.maxText);
        EXPECT_EQ(d->infoItemFlag, row.infoItemFlag);
        EXPECT_EQ(d->infoFlag, row.infoFlag);
        EXPECT_EQ(d->infoNumber, row.number);
        EXPECT_TRUE(d->choiceConstraints.empty());
    }
}

TEST(OptionDefinitions, ConstraintChains)
{
    KnownEntries known(L"rules");
    const auto items = itemsOfBothLevels(known);

    using Lines = std::vector<std::wstring>;
    // The first alternative shared by the three page switches and their lists: one condition on
    // stm_select and an empty forced value.
    const Lines same{L"stm_select == allpagessame; -> "};
    // One line per alternative, in chain order. stm_print has five alternatives of one condition
    // each, while the second one of stm_enable_1st_page holds two conditions and forces "on" when
    // pages two and three are both off.
    const std::map<std::wstring, Lines> chains{
        {L"stm_editbtn", {L"stm_print == off; -> "}},
        {L"stm_print",
         {L"jobtype == saveoverlaydata; -> off", L"cc_print == on; -> off", L"poster != off; -> off",
          L"pwmk_print == on; -> off", L"piw_print == on; -> off"}},
        {L"stm_namelist", {L"stm_print == off; -> "}},
        {L"stm_namestring", {L"selected_sharedoverlaydata == on; -> "}},
        {L"stm_filepath", {L"selected_sharedoverlaydata == on; -> "}},
        {L"stm_namelist_refer_all", {L"stm_select == selectforeachpage; -> "}},
        {L"stm_enable_1st_page", {same[0], L"stm_enable_2nd_page == off; stm_enable_3rd_page == off; -> on"}},
        {L"stm_namelist_refer_1st_page", {same[0], L"stm_enable_1st_page == off; -> "}},
        {L"stm_enable_2nd_page", same},
        {L"stm_namelist_refer_2nd_page", {same[0], L"stm_enable_2nd_page == off; -> "}},
        {L"stm_enable_3rd_page", same},
        {L"stm_namelist_refer_3rd_page", {same[0], L"stm_enable_3rd_page == off; -> "}},
    };
    for (const auto& item : items) {
        const auto found = chains.find(item->getName());
        // A key absent from the map must have no constraint at all, so an unexpected chain on
        // stm_select or on a page's path fails here too.
        EXPECT_EQ(chainText(*item->getDefinition()), found == chains.end() ? Lines{} : found->second)
            << std::string(item->getName().begin(), item->getName().end());
    }
}

TEST(OptionDefinitions, ItemClassesAndRelatedKeysFollowTheKey)
{
    KnownEntries known(L"rules");
    const std::wstring levelOne = L"1";
    const auto items = buildAt(&levelOne, known.threeEntries(levelOne));
    auto set = createSettingItemSet(items, 0);
    const auto itemOf = [&](const wchar_t* key) { return findItem(*set, key); };

    EXPECT_NE(dynamic_cast<PrintSettingItem*>(itemOf(L"stm_print").get()), nullptr);
    EXPECT_NE(dynamic_cast<NameListSettingItem*>(itemOf(L"stm_namelist").get()), nullptr);
    EXPECT_NE(dynamic_cast<NameStringSettingItem*>(itemOf(L"stm_namestring").get()), nullptr);
    // typeid demands exactly this class, where a dynamic_cast would also accept one derived from
    // it.
    EXPECT_EQ(typeid(*itemOf(L"stm_filepath")), typeid(FilePathSettingItem));
    EXPECT_EQ(typeid(*itemOf(L"stm_enable_2nd_page")), typeid(PickOneSettingItem));

    // Each page's path follows the name list of its own slot.
    itemOf(L"stm_namelist_refer_2nd_page")->setValue(L"users__Mine", *set);
    for (const auto* key : {L"stm_filepath_refer_all", L"stm_filepath_refer_1st_page", L"stm_filepath_refer_2nd_page",
                            L"stm_filepath_refer_3rd_page"}) {
        // The paths are updated after the second slot's list has changed. The first slot must keep
        // C:\d.ppo while the second moves to C:\m.ppo, which a path tied to the wrong list would
        // not do.
        itemOf(key)->update(false, *set, set->context, nullptr);
    }
    EXPECT_EQ(itemOf(L"stm_filepath_refer_1st_page")->getValue(), L"C:\\d.ppo");
    EXPECT_EQ(itemOf(L"stm_filepath_refer_2nd_page")->getValue(), L"C:\\m.ppo");

    // The name string follows the main name list.
    itemOf(L"stm_namelist")->setValue(L"users__Mine", *set);
    itemOf(L"stm_namestring")->update(false, *set, set->context, nullptr);
    EXPECT_EQ(itemOf(L"stm_namestring")->getValue(), L"Mine");
}

TEST(OptionDefinitions, NoEntries)
{
    const std::wstring levels[] = {L"1", L"2"};
    for (const auto& level : levels) {
        SCOPED_TRACE(std::string(level.begin(), level.end()));
        KnownEntries none(L"rules-none");
        // An owner without entries and without a name in use: the items must still be built, with
        // empty texts in place of names and paths.
        const auto items = buildAt(&level, none.make(level, {}, L""));
        ASSERT_FALSE(items.empty());
        for (const auto& item : items) {
            const auto d = item->getDefinition();
            const std::wstring& key = d->name;
            // rfind with position 0 is a starts-with test. It takes in stm_namelist and the
            // stm_namelist_refer_ keys but not stm_namestring, which is checked after the loop.
            if (key.rfind(L"stm_namelist", 0) == 0) {
                EXPECT_TRUE(d->values.empty());
                EXPECT_EQ(d->defaultValue, L"");
                EXPECT_EQ(d->currentValue, L"");
            }
            // The last two keys exist only in the short set, so at level "1" this applies to the
            // paths alone.
            if (key.rfind(L"stm_filepath", 0) == 0 || key == L"stm_firstpageonly" || key == L"stm_bringtofront") {
                EXPECT_EQ(d->currentValue, L"");
            }
        }
        EXPECT_EQ(definitionIn(items, L"stm_namestring")->defaultValue, L"");
        EXPECT_EQ(definitionIn(items, L"stm_namestring")->currentValue, L"");
    }
}
