/*
 * Checks how sub-paths, driver names and ini settings are turned into registry value names,
 * folders and file paths. The registry names are pure text, while the driver folder is compared
 * with the spooler folder the system reports and the file names with an ini file written beside
 * the test program. An input with no usable result is answered by an empty string, so the tests
 * compare with that instead of an error code.
 */
#include "storage/StoreLocations.h"

#include "storage/CurrentUser.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace storage;
using namespace testing_support;

TEST(RegistoryKeyName, JoinsTheSubPathsPiecesAndTheValueNameWithDots)
{
    const struct {
        const wchar_t* subPath;
        const wchar_t* valueName;
        const wchar_t* name;
    } cases[] = {
        {L"shortcut\\", L"settings", L"registory.shortcut.settings"},
        {L"", L"settings", L"registory.settings"},
        {L"common_scope", L"DriverProductVersion", L"registory.common_scope.DriverProductVersion"},
        {L"\\a\\\\b\\", L"v", L"registory.a.b.v"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(makeRegistoryKeyName(c.subPath, c.valueName), c.name) << c.subPath;
    }
}

TEST(DriverFolder, IsANamedFolderBelowTheSpoolersDriverFolder)
{
    const std::wstring root = getPrinterDriverFolder();
    ASSERT_FALSE(root.empty());
    EXPECT_EQ(getDriverFolder(L""), root + L"\\TAVIK_DRV\\");
    EXPECT_EQ(getDriverFolder(L"Driver v1.2 (x64)"), root + L"\\TAVIK_DRV\\Driver v1.2 (x64)\\");
    // Each separator or colon becomes an underscore and its two hex digits (backslash 5C, slash
    // 2F, colon 3A), which keeps the name one folder level deep.
    EXPECT_EQ(getDriverFolder(L"a\\b/c:d"), root + L"\\TAVIK_DRV\\a_5Cb_2Fc_3Ad\\");
}

TEST(DriverFolder, ANameThatWouldNotStayOnePlainFolderHasNone)
{
    // The explicit length 3 keeps the zero inside the last name; a plain literal would end there
    // and test the ordinary name "a".
    for (const std::wstring& name :
         {std::wstring(L"."), std::wstring(L".."), std::wstring(L"driver."), std::wstring(L"driver "),
          std::wstring(L"CON"), std::wstring(L"nul.txt"), std::wstring(L"Lpt1"), std::wstring(L"com9 .x"),
          std::wstring{L'a', L'\x01', L'b'}, std::wstring(L"a\0b", 3)}) {
        EXPECT_EQ(getDriverFolder(name), L"") << testing::PrintToString(name);
    }
    // Near misses are ordinary names.
    for (const wchar_t* name : {L"CONSOLE", L"com10", L"lpt", L".hidden", L"a..b"}) {
        EXPECT_NE(getDriverFolder(name), L"") << name;
    }
}

TEST(StoreFileNames, ComeFromTheIniFileBesideTheModule)
{
    const std::wstring ini = programFolder() + L"storage_tescl.ini";
    // MachineImage_FileName stands in both sections with different values, so index 2 passes only
    // when it is read from ui_scope.
    writeFileRaw(ini, "[common_scope]\r\n"
                      "Archive_FileName=defaults.zip\r\n"
                      "Plugin_Repository_Filename=repo\\plugins.zip\r\n"
                      "MachineImage_FileName=wrong-section.bmp\r\n"
                      "[ui_scope]\r\n"
                      "MachineImage_FileName=img\\machine.bmp\r\n");
    const HMODULE self = GetModuleHandleW(nullptr);
    const std::wstring folder = programFolder();

    EXPECT_EQ(getStoreFileNames(self, 0), folder + L"defaults.zip");
    EXPECT_EQ(getStoreFileNames(self, 1), folder + L"repo\\plugins.zip");
    EXPECT_EQ(getStoreFileNames(self, 2), folder + L"img\\machine.bmp");
    // An index outside 0 to 2 gives an empty string, not the bare program folder.
    EXPECT_EQ(getStoreFileNames(self, 3), L"");
    EXPECT_EQ(getStoreFileNames(self, -1), L"");
    DeleteFileW(ini.c_str());
}
