/*
 * Pins down how store keys become file names, how arbitrary names become single folder names, and
 * which relative paths may be opened below a store folder. Escaping rewrites a troublesome name so
 * that it can still be used, whereas the containment check only answers yes or no and changes
 * nothing. Both have to agree with Windows' own reading of names, where trailing dots and spaces
 * are dropped and device names count even with an extension.
 */
#include "storage/StoreNames.h"

#include <gtest/gtest.h>

#include <string>

using namespace storage;

TEST(JsonFileName, AddsTheExtensionOnlyToKeysWithoutADot)
{
    // Any dot counts as an extension already present, so list.bak does not become list.bak.json.
    EXPECT_EQ(jsonFileName(L"settings"), L"settings.json");
    EXPECT_EQ(jsonFileName(L"list.bak"), L"list.bak");
    EXPECT_EQ(jsonFileName(L"users1.json"), L"users1.json");
}

TEST(EscapeStoreFolderName, KeepsOrdinaryNamesAsTheFileNameEscapingGivesThem)
{
    // Near misses such as COM10 and CONSOLE must pass unchanged, since escaping them would move
    // the folder of an ordinary name.
    const struct {
        const wchar_t* name;
        const wchar_t* folder;
    } cases[] = {
        {L"TAVIK Universal Driver", L"TAVIK Universal Driver"},
        {L"a/b_c", L"a_2Fb_c"},
        {L"\\\\server\\printer", L"_5C_5Cserver_5Cprinter"},
        {L"C:\\Windows", L"C_3A_5CWindows"},
        {L"what?*", L"what_3F_2A"},
        {L"...name", L"...name"},  // dots that Windows keeps
        {L" lead", L" lead"},
        {L"CONSOLE", L"CONSOLE"},
        {L"COM10", L"COM10"},
        {L"_common", L"_common"},
        {L"", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(escapeStoreFolderName(c.name), c.folder) << testing::PrintToString(std::wstring(c.name));
    }
}

TEST(EscapeStoreFolderName, NamesThatWouldClimbAliasOrAddressADeviceAreEscapedFurther)
{
    // Only the run of dots and spaces at the end is escaped: "a. ." becomes a, _2E, _20, _2E,
    // while the leading dots of "..\.." stay because the escaped backslash after them already
    // makes it one name. A device name gets an underscore in front instead.
    const struct {
        std::wstring name;
        const wchar_t* folder;
    } cases[] = {
        {L".", L"_2E"},
        {L"..", L"_2E_2E"},
        {L"...", L"_2E_2E_2E"},
        {L"a.", L"a_2E"},
        {L"a. .", L"a_2E_20_2E"},
        {L" ", L"_20"},
        {L"..\\..", L".._5C_2E_2E"},
        {L"CON", L"_CON"},
        {L"nul", L"_nul"},
        {L"Aux.txt", L"_Aux.txt"},
        {L"prn .log", L"_prn .log"},
        {L"COM1", L"_COM1"},
        {L"lpt9.json", L"_lpt9.json"},
        {L"COM\u00B9", L"_COM\u00B9"},
        {L"CONOUT$", L"_CONOUT$"},
        {std::wstring(L"a\0b", 3), L"a_00b"},  // NUL would cut the path short
        {L"a\nb", L"a_0Ab"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(escapeStoreFolderName(c.name), c.folder) << testing::PrintToString(c.name);
    }
}

TEST(IsContainedStorePath, RefusesPathsThatLeaveTheFolderOrNameADevice)
{
    // Every level of the path is judged, not just the last, so gui\nul\x.json fails on its middle
    // piece. The path with a zero is given its full length of 11, otherwise only "a" would be
    // tested.
    const struct {
        std::wstring path;
        bool contained;
    } cases[] = {
        {L"settings.json", true},
        {L"plugin\\stm\\list\\users\\users1.json", true},
        {L"gui/main/settings.json", true},
        {L".\\gui\\settings.json", true},
        {L"a\\\\b.json", true},
        {L"a..b.json", true},
        {L"..\\settings.json", false},
        {L"plugin/../../x.json", false},
        {L"a\\...\\b.json", false},
        {L"a\\ \\b.json", false},
        {L"settings.json.", false},
        {L"settings.json ", false},
        {L"C:\\Windows\\x.json", false},
        {L"settings:stream.json", false},
        {L"CON.json", false},
        {L"gui\\nul\\x.json", false},
        {L"lpt1", false},
        {std::wstring(L"a\0..\\x.json", 11), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isContainedStorePath(c.path), c.contained) << testing::PrintToString(c.path);
    }
}
