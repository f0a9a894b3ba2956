/*
 * Checks how the different setting items correct their values in refreshChoices and update, and
 * how items are found in a set. An item is created from a definition, and most kinds also use the
 * plug-in object that owns the stored entries. The first argument of update tells whether a hook
 * is active; while it is not, items derive their values from the owner's entries or from other
 * items of the set. Those other items are looked up by name, so a related item has to be in the
 * set before update is called.
 */
#include "plugin/SettingItemClasses.h"

#include "KnownEntries.h"
#include "plugin/SettingItemSet.h"

#include <gtest/gtest.h>

using namespace plugin;
using settingstest::KnownEntries;

namespace {

std::shared_ptr<ItemDefinition> definitionOf(const std::wstring& name, const std::wstring& current,
                                             const std::wstring& fallback, std::vector<std::wstring> choices = {})
{
    auto d = std::make_shared<ItemDefinition>();
    d->name = name;
    d->currentValue = current;
    d->defaultValue = fallback;
    d->values = std::move(choices);
    return d;
}

// The items that follow the plug-in object, at support level "1" (entries
// without page options) and "2".
class OwnedItemTest : public testing::TestWithParam<std::wstring> {
protected:
    // The tests rely on the entries preset_Draft, users__Mine and users__Copy, in this order and
    // with the last one selected.
    std::shared_ptr<StampSheetPlugin> threeEntries() { return known.threeEntries(GetParam()); }

    KnownEntries known{L"items"};
};

INSTANTIATE_TEST_SUITE_P(SupportLevels, OwnedItemTest, testing::Values(L"1", L"2"),
                         [](const testing::TestParamInfo<std::wstring>& info) {
                             // Gives test names such as Level1. Narrowing character by character
                             // is enough because the levels are plain digits.
                             return "Level" + std::string(info.param.begin(), info.param.end());
                         });

}  // namespace

TEST(SettingItemClasses, PickOneKeepsAValidChoice)
{
    struct Case {
        const char* what;
        std::wstring current;
        std::vector<std::wstring> choices;
        std::wstring after;
    };
    // A value survives only if it is among the choices. With an empty choice list nothing can
    // match, so even "on" goes back to the default "off".
    const Case cases[] = {
        {"a choice stays", L"on", {L"off", L"on"}, L"on"},
        {"not a choice", L"maybe", {L"off", L"on"}, L"off"},
        {"no choices at all", L"on", {}, L"off"},
    };
    for (const auto& c : cases) {
        const auto item = createPickOneSettingItem(definitionOf(L"stm_editbtn", c.current, L"off", c.choices), nullptr);
        item->refreshChoices();
        EXPECT_EQ(item->getValue(), c.after) << c.what;
    }
}

TEST_P(OwnedItemTest, NameListReloadsTheEntryNames)
{
    KnownEntries none(L"items-none");
    auto owner = threeEntries();
    // Starts with no choices and with a name that no entry has, so the test sees both effects of
    // refreshChoices: the list is filled from the owner, then the value is checked against it and
    // replaced by the default.
    const auto item = createNameListSettingItem(definitionOf(L"stm_namelist", L"users__Gone", L"preset_Draft"), owner,
                                                L"stm_namelist");
    item->refreshChoices();
    EXPECT_EQ(item->getDefinition()->values,
              (std::vector<std::wstring>{L"preset_Draft", L"users__Mine", L"users__Copy"}));
    EXPECT_EQ(item->getValue(), L"preset_Draft");

    // users__Copy exists in the other plug-in object but not in this one, which has no entries, so
    // the value drops to the empty default.
    const auto empty = createNameListSettingItem(definitionOf(L"stm_namelist", L"users__Copy", L""),
                                                 none.make(GetParam(), {}, L""), L"stm_namelist");
    empty->refreshChoices();
    EXPECT_EQ(empty->getValue(), L"");
}

TEST_P(OwnedItemTest, InactiveNameListChecksItsValueAndSelectsTheEntry)
{
    auto owner = threeEntries();
    auto d = definitionOf(L"stm_namelist", L"users__Mine", L"preset_Draft",
                          {L"preset_Draft", L"users__Mine", L"users__Copy"});
    const auto list = createNameListSettingItem(d, owner, L"stm_namelist");
    const auto refer = createNameListReferSettingItem(
        definitionOf(L"stm_namelist_refer_all", L"users__Gone", L"preset_Draft", d->values), owner,
        L"stm_namelist_refer_all");
    auto set = createSettingItemSet({list, refer}, 0);

    // The value is a valid choice and stays, and the update carries it over to the owner, whose
    // selection moves from users__Copy to users__Mine.
    list->update(false, *set, set->context, nullptr);
    EXPECT_EQ(list->getValue(), L"users__Mine");
    EXPECT_EQ(owner->getSelectedName(), L"users__Mine");

    refer->update(false, *set, set->context, nullptr);
    EXPECT_EQ(refer->getValue(), L"preset_Draft");
    EXPECT_EQ(owner->getSelectedName(), L"users__Mine");  // a refer list never selects

    // The value is corrected before it is selected: the unknown name becomes the default
    // preset_Draft, and the owner's selection follows the corrected name.
    list->setValue(L"users__Gone", *set);
    list->update(false, *set, set->context, nullptr);
    EXPECT_EQ(list->getValue(), L"preset_Draft");
    EXPECT_EQ(owner->getSelectedName(), L"preset_Draft");

    // An active hook leaves the value to the host.
    list->setValue(L"users__Gone", *set);
    list->update(true, *set, set->context, nullptr);
    EXPECT_EQ(list->getValue(), L"users__Gone");
}

TEST_P(OwnedItemTest, PrintFallsBackWhenTheNameMatchesNoEntry)
{
    auto owner = threeEntries();
    struct Case {
        const char* what;
        std::wstring nameString;
        std::vector<std::wstring> names;
        std::wstring after;
    };
    // Names are compared without their type prefix, so "Mine" matches users__Mine. An empty name
    // list leaves nothing to compare with, and "on" is kept instead of dropping to the default
    // "off".
    const Case cases[] = {
        {"matches an entry", L"Mine", {L"preset_Draft", L"users__Mine"}, L"on"},
        {"matches nothing", L"Other", {L"preset_Draft", L"users__Mine"}, L"off"},
        {"no entries: kept", L"Other", {}, L"on"},
    };
    for (const auto& c : cases) {
        const auto print = createPrintSettingItem(definitionOf(L"stm_print", L"on", L"off", {L"off", L"on"}), owner);
        const auto name =
            createNameStringSettingItem(definitionOf(L"stm_namestring", c.nameString, L""), owner, L"stm_namelist");
        const auto list = createPickOneSettingItem(definitionOf(L"stm_namelist", L"", L"", c.names), owner);
        auto set = createSettingItemSet({print, name, list}, 0);
        // Only the print item is updated. Updating the name string item as well would replace the
        // text of the case with one taken from the name list.
        print->update(false, *set, set->context, nullptr);
        EXPECT_EQ(print->getValue(), c.after) << c.what;
    }
    // Without the name string item nothing is compared.
    const auto print = createPrintSettingItem(definitionOf(L"stm_print", L"on", L"off", {L"off", L"on"}), owner);
    auto set = createSettingItemSet({print}, 0);
    print->update(false, *set, set->context, nullptr);
    EXPECT_EQ(print->getValue(), L"on");
}

TEST_P(OwnedItemTest, TextsFollowTheRelatedSettingWhileInactive)
{
    auto owner = threeEntries();
    const auto list =
        createPickOneSettingItem(definitionOf(L"stm_namelist_refer_1st_page", L"users__Mine", L""), owner);
    const auto name =
        createNameStringSettingItem(definitionOf(L"stm_namestring", L"", L""), owner, L"stm_namelist_refer_1st_page");
    const auto path = createFilePathReferSettingItem(definitionOf(L"stm_filepath_refer_1st_page", L"old", L""), owner,
                                                     L"stm_namelist_refer_1st_page");
    // This item follows a setting that is not in the set, so its update clears the old path
    // instead of keeping it.
    const auto orphan = createFilePathReferSettingItem(definitionOf(L"stm_filepath_refer_2nd_page", L"old", L""), owner,
                                                       L"stm_namelist_refer_2nd_page");
    auto set = createSettingItemSet({list, name, path, orphan}, 0);

    // Both items follow the name list they were created with, not the owner's selection:
    // users__Mine gives the text "Mine" and that entry's file, although users__Copy is the
    // selected entry.
    name->update(false, *set, set->context, nullptr);
    path->update(false, *set, set->context, nullptr);
    orphan->update(false, *set, set->context, nullptr);
    EXPECT_EQ(name->getValue(), L"Mine");
    EXPECT_EQ(path->getValue(), L"C:\\m.ppo");
    EXPECT_EQ(orphan->getValue(), L"");
}

TEST_P(OwnedItemTest, BaseItemTakesTheSelectedEntrysCell)
{
    auto owner = threeEntries();  // "users__Copy" selected, first page only
    const auto path = createFilePathSettingItem(definitionOf(L"stm_filepath", L"typed", L""), owner);
    const auto firstOnly = createPickOneSettingItem(definitionOf(L"stm_firstpageonly", L"off", L"off"), owner);
    const auto unknown = createPickOneSettingItem(definitionOf(L"stm_other", L"on", L"off"), owner);
    auto set = createSettingItemSet({path, firstOnly, unknown}, 0);
    // The path item takes the file path of the selected entry, so "typed" gives way to the path of
    // users__Copy.
    for (const auto& item : set->items) {
        item->update(false, *set, set->context, nullptr);
    }
    EXPECT_EQ(path->getValue(), L"C:\\c.ppo");
    // Entries of level "1" have no page options, so nothing to take.
    EXPECT_EQ(firstOnly->getValue(), GetParam() == L"1" ? L"off" : L"on");
    EXPECT_EQ(unknown->getValue(), L"on");  // the entry has no such cell
}

TEST(SettingItemSet, NoItemsGiveNoSetAndNamesMatchExactly)
{
    // An empty list gives a null pointer rather than an empty set, so a caller has to check the
    // result.
    EXPECT_EQ(createSettingItemSet({}, 3), nullptr);

    const auto first = createPickOneSettingItem(definitionOf(L"stm_print", L"a", L""), nullptr);
    const auto second = createPickOneSettingItem(definitionOf(L"stm_print", L"b", L""), nullptr);
    const auto set = createSettingItemSet({first, second}, 3);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->mode, 3u);
    // Two items share this name, and the one earlier in the list is found. Neither another case
    // nor a mere beginning of the name matches.
    EXPECT_EQ(findItem(*set, L"stm_print"), first);
    EXPECT_EQ(findItem(*set, L"STM_PRINT"), nullptr);
    EXPECT_EQ(findDefinition(*set, L"stm_print"), first->getDefinition());
    EXPECT_EQ(findDefinition(*set, L"stm_prin"), nullptr);
}
