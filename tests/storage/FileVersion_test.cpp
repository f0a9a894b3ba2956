/*
 * Checks reading version strings from a module's version resource. createFileVersion needs both a
 * resource and a translation in it and gives null otherwise; the object then builds a string's
 * path from that translation and answers empty text for a name it can't supply.
 */
#include "storage/FileVersion.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace storage;
using testing_support::programFolder;

namespace {

// Built beside the test program from VersionedModule.rc and UntranslatedModule.rc.
const std::wstring kVersioned = programFolder() + L"versioned_module.dll";
const std::wstring kUntranslated = programFolder() + L"untranslated_module.dll";

TEST(FileVersion, ReadsTheStringsOfTheFirstTranslation)
{
    const auto version = createFileVersion(kVersioned);
    ASSERT_NE(version, nullptr);
    // Language 0409 and code page 04b0, four hex digits each, as the string table's block is
    // named.
    EXPECT_EQ(version->translation(), L"040904b0");
    EXPECT_EQ(version->valuePath(L"FileVersion"), L"\\StringFileInfo\\040904b0\\FileVersion");
    EXPECT_EQ(version->queryVersionString(L"FileVersion"), L"1.2.3.4");
    EXPECT_EQ(version->queryVersionString(L"ProductName"), L"StampSheet test module");
    EXPECT_EQ(version->queryVersionString(L"Comments"), L"");  // present, empty
    EXPECT_EQ(version->queryVersionString(L"CompanyName"), L"");
    EXPECT_EQ(version->queryVersionString(L""), L"");
}

TEST(FileVersion, NoneWithoutAVersionResourceOrTranslation)
{
    testing_support::TempFolder folder;
    testing_support::writeFileRaw(folder / L"plain.dll", "not a module");
    // The cases fail at different stages: no translation, no module, no file and no name.
    for (const std::wstring& path : {kUntranslated, folder / L"plain.dll", folder / L"missing.dll", std::wstring()}) {
        EXPECT_EQ(createFileVersion(path), nullptr) << testing::PrintToString(path);
    }
}

TEST(PlatformName, IsX64)
{
    EXPECT_EQ(getPlatformName(), "x64");
}

}  // namespace
