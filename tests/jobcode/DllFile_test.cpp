/*
 * Checks the holder of one library file: it is made from a full path, loads the file on request,
 * looks up entry points and frees the library at its end.
 */
#include "jobcode/DllFile.h"

#include "jobcode/PluginFolder.h"

#include <gtest/gtest.h>

using namespace jobcode;
using namespace jobcode_testing;

TEST(CreateDllFile, RefusesMissingAndRelativeNames)
{
    // Relative names are refused when the holder is made, before anything is loaded.
    EXPECT_EQ(createDllFile(nullptr), nullptr);
    for (const wchar_t* name : {L"", L"x.dll", L"sub\\x.dll", L".\\x.dll"}) {
        EXPECT_EQ(createDllFile(name), nullptr) << testing::PrintToString(name);
    }

    // A full path is enough, even if no such file exists: the failure comes from load(), and an
    // entry point then reads as null.
    const std::unique_ptr<DllFile> file = createDllFile(L"C:\\nowhere\\x.dll");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->name(), L"C:\\nowhere\\x.dll");
    EXPECT_FALSE(file->loaded());  // made, not loaded
    EXPECT_FALSE(file->load());
    EXPECT_EQ(file->entryPoint("DDT_CreateTranslator"), nullptr);
}

TEST(DllFile, HoldsTheLibraryUntilItsEnd)
{
    PluginFolder folder;
    folder.placeLibrary(kStandIn, L"a.dll");
    const std::wstring path = folder.path(L"a.dll");
    {
        const std::unique_ptr<DllFile> file = createDllFile(path.c_str());
        ASSERT_NE(file, nullptr);
        EXPECT_FALSE(folder.isLoaded(L"a.dll"));
        ASSERT_TRUE(file->load());
        EXPECT_EQ(file->handle(), GetModuleHandleW(path.c_str()));
        EXPECT_TRUE(file->load());  // no second reference: see the end
        EXPECT_NE(file->entryPoint("JCGetInterface"), nullptr);
        EXPECT_EQ(file->entryPoint("JCNoSuchExport"), nullptr);
    }
    // Had the second load() taken another reference, the library would still be loaded here.
    EXPECT_FALSE(folder.isLoaded(L"a.dll"));
}
