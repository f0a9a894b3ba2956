/*
 * Keeps the plug-in's settings as one table of rows, with three key lists that say which rows are
 * wanted and in what order. The table is built on the first lookup, small local helpers filling
 * the columns that similar rows share, and does not change afterwards. The common list is combined
 * with one of the other two, depending on the support level, and each key is then looked up for
 * its row. Lookup goes by key text, so a list and the table must spell a key alike.
 */
#include "plugin/OptionDefinitions.h"

#include <algorithm>

namespace plugin {

namespace {

using V = ValueSource;
using C = ItemClass;

// What the host numbers and flags mean is its own affair; they are reported
// as they stand.
const std::vector<OptionRow>& optionRows()
{
    // The per-page name lists are locked while every page shares one entry,
    // and the page's own name list also while its page is switched off.
    const AlternativeRow allPagesSame{{{L"stm_select", L"==", L"allpagessame"}}, L""};
    // The pointer itself goes into the row, so the argument has to be a literal or other text that
    // lives as long as the table.
    const auto pageOff = [](const wchar_t* enableKey) { return AlternativeRow{{{enableKey, L"==", L"off"}}, L""}; };
    const AlternativeRow sharedSelected{{{L"selected_sharedoverlaydata", L"==", L"on"}}, L""};
    const std::vector<const wchar_t*> offOn{L"off", L"on"};

    // An on/off choice whose current and default value are the same fixed text.
    const auto fixedOffOn = [&](const wchar_t* key, ItemClass itemClass, const wchar_t* value, bool infoFlag,
                                std::uint32_t number, std::vector<AlternativeRow> chain) {
        // The braces fill OptionRow by position, so a field added or moved there has to be matched
        // here and in the other rows. The value goes in twice, as current and as default text, so
        // the selected entry has no influence on it.
        return OptionRow{key,     itemClass, L"pickone", V::fixedText, value,  V::fixedText,     value,  false, offOn,
                         nullptr, nullptr,   false,      infoFlag,     number, std::move(chain), nullptr};
    };
    const auto enablePage = [&](const wchar_t* key, const wchar_t* value, std::vector<AlternativeRow> chain) {
        return fixedOffOn(key, C::pickOne, value, false, 1460, std::move(chain));
    };
    // The fixed choices stay empty because choicesAreEntryNames is set. The key also serves as its
    // own related key.
    const auto nameListRefer = [&](const wchar_t* key, std::vector<AlternativeRow> chain) {
        return OptionRow{key,     C::nameListRefer, L"pickone", V::firstName, L"",  V::firstName,     L"", true, {},
                         nullptr, nullptr,          false,      true,         1470, std::move(chain), key};
    };
    // The current path is the first entry's, in step with the first name that the related name
    // list starts from. The chain is empty: the locking for shared or switched-off pages is stated
    // on the name list alone.
    const auto filePathRefer = [&](const wchar_t* key, const wchar_t* nameListKey) {
        return OptionRow{key,       C::filePathRefer,
                         L"string", V::firstEntryFilePath,
                         L"",       V::fixedText,
                         L"",       false,
                         {},        L"1",
                         L"260",    true,
                         false,     1480,
                         {},        nameListKey};
    };
    // The current value is the selected entry's cell under this same key, so the key must be an
    // entry column. OverlayEntryFormat has such columns for both keys used here, at support levels
    // other than "1".
    const auto onOffCell = [&](const wchar_t* key) {
        return OptionRow{key,   C::pickOne, L"pickone", V::selectedCell, L"",   V::fixedText, L"off", false,
                         offOn, nullptr,    nullptr,    false,           false, 1440,         {},     nullptr};
    };

    // Static, so that rows keep their addresses: findOptionRow hands out pointers into this vector
    // and KeyOptionDefinition holds a reference to its row. Conditions that must hold together
    // share one alternative, as when the second and third page are both "off"; those that suffice
    // alone get one each, as the five of "stm_print" do.
    static const std::vector<OptionRow> rows{
        fixedOffOn(L"stm_editbtn", C::pickOne, L"off", false, 1430, {{{{L"stm_print", L"==", L"off"}}, L""}}),
        // Printing an overlay gives way to saving one and to the driver's
        // other page decorations.
        fixedOffOn(L"stm_print", C::print, L"off", true, 1420,
                   {{{{L"jobtype", L"==", L"saveoverlaydata"}}, L"off"},
                    {{{L"cc_print", L"==", L"on"}}, L"off"},
                    {{{L"poster", L"!=", L"off"}}, L"off"},
                    {{{L"pwmk_print", L"==", L"on"}}, L"off"},
                    {{{L"piw_print", L"==", L"on"}}, L"off"}}),
        {L"stm_namelist",
         C::nameList,
         L"pickone",
         V::selectedName,
         L"",
         V::firstName,
         L"",
         true,
         {},
         nullptr,
         nullptr,
         false,
         true,
         1430,
         {{{{L"stm_print", L"==", L"off"}}, L""}},
         L"stm_namelist"},
        {L"stm_namestring",
         C::nameString,
         L"string",
         V::selectedNameBare,
         L"",
         V::firstNameBare,
         L"",
         false,
         {},
         L"1",
         L"32",
         false,
         false,
         1440,
         {sharedSelected},
         L"stm_namelist"},
        {L"stm_filepath",
         C::filePath,
         L"string",
         V::selectedCell,
         L"",
         V::fixedText,
         L"",
         false,
         {},
         L"1",
         L"260",
         false,
         false,
         1440,
         {sharedSelected},
         nullptr},
        {L"stm_select",
         C::pickOne,
         L"pickone",
         V::fixedText,
         L"allpagessame",
         V::fixedText,
         L"allpagessame",
         false,
         {L"allpagessame", L"selectforeachpage"},
         nullptr,
         nullptr,
         false,
         false,
         1450,
         {},
         nullptr},
        nameListRefer(L"stm_namelist_refer_all", {{{{L"stm_select", L"==", L"selectforeachpage"}}, L""}}),
        filePathRefer(L"stm_filepath_refer_all", L"stm_namelist_refer_all"),
        // The first page is switched back on when no page would be left.
        enablePage(L"stm_enable_1st_page", L"on",
                   {allPagesSame,
                    {{{L"stm_enable_2nd_page", L"==", L"off"}, {L"stm_enable_3rd_page", L"==", L"off"}}, L"on"}}),
        nameListRefer(L"stm_namelist_refer_1st_page", {allPagesSame, pageOff(L"stm_enable_1st_page")}),
        filePathRefer(L"stm_filepath_refer_1st_page", L"stm_namelist_refer_1st_page"),
        enablePage(L"stm_enable_2nd_page", L"off", {allPagesSame}),
        nameListRefer(L"stm_namelist_refer_2nd_page", {allPagesSame, pageOff(L"stm_enable_2nd_page")}),
        filePathRefer(L"stm_filepath_refer_2nd_page", L"stm_namelist_refer_2nd_page"),
        enablePage(L"stm_enable_3rd_page", L"off", {allPagesSame}),
        nameListRefer(L"stm_namelist_refer_3rd_page", {allPagesSame, pageOff(L"stm_enable_3rd_page")}),
        filePathRefer(L"stm_filepath_refer_3rd_page", L"stm_namelist_refer_3rd_page"),
        fixedOffOn(L"stm_bringtofront_on_all_pages", C::pickOne, L"off", false, 1450, {}),
        onOffCell(L"stm_firstpageonly"),
        onOffCell(L"stm_bringtofront"),
    };
    return rows;
}

}  // namespace

// Returns a pointer into the static table, which stays valid after the call. The match is exact,
// case included: "stm_print" finds its row, while "stm_type", an entry column without a setting,
// gives null.
const OptionRow* findOptionRow(const std::wstring& key)
{
    const auto& rows = optionRows();
    // The std::wstring on the left makes this compare text; two bare pointers would be compared by
    // address.
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const OptionRow& s) { return key == s.key; });
    return found == rows.end() ? nullptr : &*found;
}

// Level "1" gets these 5 keys and the 13 per-page ones, 18 in all; other levels get these and the
// 2 single-page ones, 7 in all. A key added to a list needs a row in the table too.
const std::vector<const wchar_t*>& commonOptionKeys()
{
    static const std::vector<const wchar_t*> keys{L"stm_editbtn", L"stm_print", L"stm_namelist", L"stm_namestring",
                                                  L"stm_filepath"};
    return keys;
}

// Each name list stands ahead of the file path that has it as related key, and a page's enable key
// ahead of both.
const std::vector<const wchar_t*>& perPageOptionKeys()
{
    static const std::vector<const wchar_t*> keys{L"stm_select",
                                                  L"stm_namelist_refer_all",
                                                  L"stm_filepath_refer_all",
                                                  L"stm_enable_1st_page",
                                                  L"stm_namelist_refer_1st_page",
                                                  L"stm_filepath_refer_1st_page",
                                                  L"stm_enable_2nd_page",
                                                  L"stm_namelist_refer_2nd_page",
                                                  L"stm_filepath_refer_2nd_page",
                                                  L"stm_enable_3rd_page",
                                                  L"stm_namelist_refer_3rd_page",
                                                  L"stm_filepath_refer_3rd_page",
                                                  L"stm_bringtofront_on_all_pages"};
    return keys;
}

const std::vector<const wchar_t*>& singlePageOptionKeys()
{
    static const std::vector<const wchar_t*> keys{L"stm_firstpageonly", L"stm_bringtofront"};
    return keys;
}

}  // namespace plugin
