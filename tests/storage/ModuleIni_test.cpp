/*
 * Checks how a module's path is taken apart and how values are read from the ini file beside the
 * module. The functions ending in OfPath work on text alone and are tested with made-up paths; the
 * others take a module handle and are given that of the running program. The expected values
 * therefore require the program to be called storage_tests.exe. IniBesideExe puts an ini file next
 * to it for the length of one test, and the test without an ini file depends on that file being
 * gone again.
 */
#include "storage/ModuleIni.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

using namespace storage;
using namespace testing_support;

namespace {

// A null name stands for the running program here, whereas a null handle given to the functions
// under test yields empty text.
HMODULE self()
{
    return GetModuleHandleW(nullptr);
}

std::wstring exePath()
{
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // The length returned does not count the terminating null, so the string is built from exactly
    // the path's characters.
    return std::wstring(path, n);
}

// An ini file written beside the test program, removed at the end.
class IniBesideExe {
public:
    // The name has to match what iniFilePath derives from storage_tests.exe: the base name
    // storage_tests loses its last two letters and gains "cl".
    explicit IniBesideExe(const std::string& content) : path_(programFolder() + L"storage_tescl.ini")
    {
        writeFileRaw(path_, content);
    }
    // A copy would delete the file in its destructor while the first object still needs it.
    IniBesideExe(const IniBesideExe&) = delete;
    IniBesideExe& operator=(const IniBesideExe&) = delete;
    ~IniBesideExe() { DeleteFileW(path_.c_str()); }

    [[nodiscard]] bool written() const { return fileExistsRaw(path_); }

private:
    std::wstring path_;
};

}  // namespace

TEST(ModulePathPieces, SplitAsTheDriverNamesItsFiles)
{
    const struct {
        const wchar_t* path;
        const wchar_t* folder;
        const wchar_t* title;
        // Cut at the last dot of the file name; without a dot the base is empty.
        const wchar_t* base;
        // The last two characters of the base give way to "cl", so abcdui becomes abcdcl and abc
        // becomes acl. A base of two characters or none leaves nothing to build on and takes the
        // fixed name tvkazzcl. Without a folder there is no ini path at all.
        const wchar_t* ini;
    } cases[] = {
        {L"C:\\drv\\abcdui.dll", L"C:\\drv\\", L"abcdui.dll", L"abcdui", L"C:\\drv\\abcdcl.ini"},
        {L"C:\\drv\\abc.dll", L"C:\\drv\\", L"abc.dll", L"abc", L"C:\\drv\\acl.ini"},
        {L"C:\\drv\\ab.dll", L"C:\\drv\\", L"ab.dll", L"ab", L"C:\\drv\\tvkazzcl.ini"},
        {L"C:\\drv\\abcd", L"C:\\drv\\", L"abcd", L"", L"C:\\drv\\tvkazzcl.ini"},
        // A dot in the folder is not the file's.
        {L"C:\\my.drv\\abcdui", L"C:\\my.drv\\", L"abcdui", L"", L"C:\\my.drv\\tvkazzcl.ini"},
        {L"C:\\drv\\abcdui.x.dll", L"C:\\drv\\", L"abcdui.x.dll", L"abcdui.x", L"C:\\drv\\abcduicl.ini"},
        {L"abcdui.dll", L"", L"abcdui.dll", L"abcdui", L""},
        {L"", L"", L"", L"", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.path));
        EXPECT_EQ(folderOfPath(c.path), c.folder);
        EXPECT_EQ(fileTitleOfPath(c.path), c.title);
        EXPECT_EQ(baseNameOfPath(c.path), c.base);
        EXPECT_EQ(iniFilePathOfPath(c.path), c.ini);
    }
}

TEST(ModulePathPieces, SiblingNameReplacesTheLastSevenCharacters)
{
    // Seven characters cover three letters, the dot and a three-letter extension: abcdui.dll loses
    // "dui.dll" and keeps "abc". The six characters of ui.dll are too few and give empty text.
    EXPECT_EQ(siblingFileNameOfPath(L"C:\\drv\\abcdui.dll", L"cjc", L"dll"), L"C:\\drv\\abccjc.dll");
    EXPECT_EQ(siblingFileNameOfPath(L"ui.dll_", L"cjc", L"dll"), L"cjc.dll");  // exactly 7
    EXPECT_EQ(siblingFileNameOfPath(L"ui.dll", L"cjc", L"dll"), L"");
    EXPECT_EQ(siblingFileNameOfPath(L"C:\\drv\\abcdui.dll", L"", L"dll"), L"");
    EXPECT_EQ(siblingFileNameOfPath(L"C:\\drv\\abcdui.dll", L"cjc", L""), L"");
}

TEST(ModulePath, OfTheRunningProgram)
{
    EXPECT_EQ(moduleFileName(self()), exePath());
    EXPECT_EQ(moduleFolder(self()), programFolder());
    EXPECT_EQ(moduleFileTitle(self()), L"storage_tests.exe");
    EXPECT_EQ(moduleBaseName(self()), L"storage_tests");
    EXPECT_EQ(iniFilePath(self()), programFolder() + L"storage_tescl.ini");
    // storage_tests.exe without its last seven characters, "sts.exe", is storage_te.
    EXPECT_EQ(makeSiblingFileName(self(), L"cjc", L"dll"), programFolder() + L"storage_tecjc.dll");
}

TEST(ModulePath, NoModuleHandleGivesEmptyText)
{
    EXPECT_EQ(iniFilePath(nullptr), L"");
    EXPECT_EQ(makeSiblingFileName(nullptr, L"cjc", L"dll"), L"");
    EXPECT_EQ(readIniString(nullptr, L"Archive_FileName", L"common_scope"), L"");
    EXPECT_EQ(readIniPath(nullptr, L"Archive_FileName", L"common_scope"), L"");
}

TEST(ModuleIni, ReadsValuesFromTheIniFileBesideTheModule)
{
    const std::string longValue(300, 'v');
    IniBesideExe ini("[common_scope]\r\n"
                     "Archive_FileName=defaults.zip\r\n"
                     "Plugin_Repository_Filename=repo\\plugins.zip\r\n"
                     "Long=" +
                     longValue +
                     "\r\n"
                     "[ui_scope]\r\n"
                     "UICore_DllName=uicore.dll\r\n");
    ASSERT_TRUE(ini.written());
    const std::wstring folder = programFolder();

    EXPECT_EQ(readIniString(self(), L"Archive_FileName", L"common_scope"), L"defaults.zip");
    // Section and key are found whatever their case.
    EXPECT_EQ(readIniString(self(), L"archive_filename", L"COMMON_SCOPE"), L"defaults.zip");
    EXPECT_EQ(readIniString(self(), L"UICore_DllName", L"ui_scope"), L"uicore.dll");
    // A value is cut to 259 characters, which with the terminating null make 260; the 300 written
    // do not come back whole.
    EXPECT_EQ(readIniString(self(), L"Long", L"common_scope"), std::wstring(259, L'v'));
    EXPECT_EQ(readIniPath(self(), L"Archive_FileName", L"common_scope"), folder + L"defaults.zip");
    EXPECT_EQ(readIniPath(self(), L"Plugin_Repository_Filename", L"common_scope"), folder + L"repo\\plugins.zip");

    // Missing: a key absent, in another section, or no key at all.
    EXPECT_EQ(readIniString(self(), L"JobCode_DllName", L"common_scope"), L"");
    EXPECT_EQ(readIniString(self(), L"UICore_DllName", L"common_scope"), L"");
    // A missing key reads as empty text, so the path is the bare folder. A caller cannot take a
    // non-empty result as a sign that the key exists; only an empty key name gives an empty path.
    EXPECT_EQ(readIniPath(self(), L"JobCode_DllName", L"common_scope"), folder);
    EXPECT_EQ(readIniString(self(), L"", L"common_scope"), L"");
    EXPECT_EQ(readIniPath(self(), L"", L"common_scope"), L"");
}

TEST(ModuleIni, WithoutAnIniFileEveryValueIsMissing)
{
    // An ini file left over from elsewhere would make the checks below meaningless, so the test
    // stops if there is one.
    ASSERT_EQ(GetFileAttributesW(iniFilePath(self()).c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(readIniString(self(), L"Archive_FileName", L"common_scope"), L"");
    EXPECT_EQ(readIniPath(self(), L"Archive_FileName", L"common_scope"), programFolder());
}
