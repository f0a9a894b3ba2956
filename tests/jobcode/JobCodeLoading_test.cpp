#include "jobcode/JobCodeTranslator.h"

#include "jobcode/PluginFolder.h"

#include <gtest/gtest.h>

#include <vector>

using namespace jobcode;
using namespace jobcode_testing;
using Generation = JobCodeTranslator::Generation;

namespace {

// Copies just the part of the fixed array that has been filled, so that the order of the requests
// can be compared as a whole.
std::vector<std::uint32_t> versionsAsked(const standin::StandInState& state)
{
    return std::vector<std::uint32_t>(state.versionsAsked, state.versionsAsked + state.versionCount);
}

}  // namespace

// The name counts only as JobCode_DllName in [common_scope] and with a lower-case ".dll";
// otherwise the sibling is taken. A name from the ini file is resolved against the plug-in's
// folder, so sub\x.dll is found below it.
TEST(JobCodeLoading, FindsTheLibraryByIniNameElseBesideTheModule)
{
    const struct {
        const char* ini;  // null: no ini file
        const wchar_t* expected;
        Generation generation;
    } cases[] = {
        {"[common_scope]\r\nJobCode_DllName=x.dll\r\n", L"x.dll", Generation::kInterfaceTable},
        {"[common_scope]\r\nJobCode_DllName=sub\\x.dll\r\n", L"sub\\x.dll", Generation::kInterfaceTable},
        {nullptr, kSiblingName, Generation::kExports},
        {"[common_scope]\r\nArchive_FileName=x.dll\r\n", kSiblingName, Generation::kExports},
        {"[ui_scope]\r\nJobCode_DllName=x.dll\r\n", kSiblingName, Generation::kExports},
        // Only the lower-case ".dll" names a library.
        {"[common_scope]\r\nJobCode_DllName=X.DLL\r\n", kSiblingName, Generation::kExports},
        {"[common_scope]\r\nJobCode_DllName=x\r\n", kSiblingName, Generation::kExports},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini ? c.ini : "no ini file");
        PluginFolder folder;
        folder.placeLibrary(kStandIn, L"x.dll");
        folder.placeLibrary(kStandIn, L"sub\\x.dll");
        // The sibling is the older build and x.dll the newer one, so the generation confirms which
        // file was really loaded, apart from the name reported.
        folder.placeLibrary(kStandInOlder, kSiblingName);
        if (c.ini) {
            folder.writeIni(c.ini);
        }
        JobCodeTranslator translator(folder.module());
        ASSERT_TRUE(translator.load());
        EXPECT_TRUE(translator.loaded());
        ASSERT_NE(translator.library(), nullptr);
        EXPECT_EQ(translator.library()->name(), folder.path(c.expected));
        EXPECT_EQ(translator.generation(), c.generation);
    }
}

// Creating a translator must not load the library or even look up its name; library() stays null
// until the first attempt.
TEST(JobCodeLoading, MakingATranslatorTouchesNothing)
{
    PluginFolder folder;
    folder.placeLibrary(kStandIn, kSiblingName);
    const std::unique_ptr<JobCodeTranslator> translator = createJobCodeTranslator(folder.module());
    ASSERT_NE(translator, nullptr);
    EXPECT_FALSE(translator->loaded());
    EXPECT_EQ(translator->library(), nullptr);
    EXPECT_FALSE(folder.isLoaded(kSiblingName));
}

// The versions are tried downwards from 644 to 642 and the search stops at the first that yields a
// table: with 644 refused, the list is 644, 643. A success that brings no table counts as a
// refusal and the next version is asked.
TEST(JobCodeLoading, AsksForTheNewestInterfaceVersionFirst)
{
    const struct {
        std::uint32_t faults;
        std::vector<std::uint32_t> asked;
        bool loads;
    } cases[] = {
        {0, {644}, true},
        {standin::kRefuseVersion644, {644, 643}, true},
        {standin::kRefuseVersion644 | standin::kRefuseVersion643, {644, 643, 642}, true},
        // Refused in every version: the older exports it also has are not tried.
        {standin::kRefuseAllVersions, {644, 643, 642}, false},
        {standin::kSucceedWithoutTable, {644, 643, 642}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.faults);
        PluginFolder folder;
        folder.placeLibrary(kStandIn, kSiblingName);
        standin::StandInState& state = folder.state(kSiblingName);
        state.faults = c.faults;
        JobCodeTranslator translator(folder.module());
        EXPECT_EQ(translator.load(), c.loads);
        EXPECT_EQ(translator.loaded(), c.loads);
        EXPECT_EQ(versionsAsked(state), c.asked);
        // One table is held after a successful load, however many versions were refused on the
        // way, and none after a failure.
        EXPECT_EQ(state.interfacesHeld, c.loads ? 1 : 0);
        if (!c.loads) {
            storage::ByteBuffer8 output;
            // Has to come after the check of the versions asked, because a translation on an
            // unloaded translator tries to load again and would lengthen that list.
            EXPECT_FALSE(translator.translateBytes("00", output));
            EXPECT_EQ(state.translatorsCreated, 0);
        }
    }
}

// Each case fails at a different point: no file, a file Windows will not load, or a library that
// loads but lacks a complete set of entry points.
TEST(JobCodeLoading, FailsWithoutAUsableLibraryAndTriesAgainEveryTime)
{
    const struct {
        const char* what;
        const char* ini;
        const wchar_t* library;  // placed as x.dll, or none
        bool textFile;           // x.dll is a text file
    } cases[] = {
        {"the named file is missing", "[common_scope]\r\nJobCode_DllName=x.dll\r\n", nullptr, false},
        {"no name and no sibling", nullptr, nullptr, false},
        {"the file has no entry points", "[common_scope]\r\nJobCode_DllName=x.dll\r\n", kNoExports, false},
        {"three of the four older exports", "[common_scope]\r\nJobCode_DllName=x.dll\r\n", kStandInPartial, false},
        {"the file is not a library", "[common_scope]\r\nJobCode_DllName=x.dll\r\n", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PluginFolder folder;
        if (c.library) {
            folder.placeLibrary(c.library, L"x.dll");
        }
        if (c.textFile) {
            testing_support::writeFileRaw(folder.path(L"x.dll"), "not a library");
        }
        if (c.ini) {
            folder.writeIni(c.ini);
        }
        JobCodeTranslator translator(folder.module());
        EXPECT_FALSE(translator.load());
        EXPECT_FALSE(translator.loaded());
        // Keeping this reference holds the first DllFile alive, so a new one cannot be given the
        // same address and the comparison at the end of the loop is reliable.
        const std::shared_ptr<const DllFile> first = translator.library();
        ASSERT_NE(first, nullptr);  // a name was found, and a holder made for it
        // The two real libraries do load as files although the translator rejects them, so a
        // loaded file does not mean a loaded translator.
        EXPECT_EQ(first->loaded(), c.library != nullptr);

        storage::ByteBuffer8 output;
        EXPECT_FALSE(translator.translateBytes("00", output));
        EXPECT_NE(translator.library(), first) << "the failed load was not tried again";
    }
}

// Without a module there is no folder to resolve a name against, so not even a holder is made.
TEST(JobCodeLoading, WithoutAModuleThereIsNoName)
{
    JobCodeTranslator translator(nullptr);
    EXPECT_FALSE(translator.load());
    EXPECT_EQ(translator.library(), nullptr);
}

// The name is not kept from a failed attempt: after the ini file changes from x.dll to y.dll, the
// same translator finds y.dll.
TEST(JobCodeLoading, ANewAttemptReadsTheIniFileAgain)
{
    PluginFolder folder;
    folder.writeCommonScope("JobCode_DllName=x.dll\r\n");
    JobCodeTranslator translator(folder.module());
    ASSERT_FALSE(translator.load());

    folder.placeLibrary(kStandInOlder, L"y.dll");
    folder.writeCommonScope("JobCode_DllName=y.dll\r\n");
    ASSERT_TRUE(translator.load());
    EXPECT_EQ(translator.library()->name(), folder.path(L"y.dll"));
    EXPECT_EQ(translator.generation(), Generation::kExports);
}

TEST(JobCodeLoading, ALoadedTranslatorAnswersAtOnce)
{
    PluginFolder folder;
    folder.placeLibrary(kStandIn, L"x.dll");
    folder.writeCommonScope("JobCode_DllName=x.dll\r\n");
    standin::StandInState& state = folder.state(L"x.dll");
    JobCodeTranslator translator(folder.module());
    ASSERT_TRUE(translator.load());
    const std::shared_ptr<const DllFile> library = translator.library();

    // The ini file now names a file that does not exist. A loaded translator must not read it
    // again, so load() succeeds, the holder stays the same and no further version is asked for.
    folder.writeCommonScope("JobCode_DllName=missing.dll\r\n");
    EXPECT_TRUE(translator.load());
    EXPECT_EQ(translator.library(), library);
    EXPECT_EQ(state.versionCount, 1u);
}

TEST(JobCodeLoading, UnloadGivesBackWhatTheLibraryHandedOut)
{
    for (const wchar_t* built : {kStandIn, kStandInOlder}) {
        SCOPED_TRACE(testing::PrintToString(built));
        PluginFolder folder;
        folder.placeLibrary(built, kSiblingName);
        standin::StandInState& state = folder.state(kSiblingName);
        // The older build hands out no interface table, so the counts expected of it are 0 where
        // the newer build has 1.
        const int tables = built == kStandIn ? 1 : 0;
        {
            JobCodeTranslator translator(folder.module());
            ASSERT_TRUE(translator.load());
            EXPECT_EQ(state.interfacesHeld, tables);

            // unload() gives back the table but keeps the file mapped, so the state can still be
            // read and the next translation can load anew.
            translator.unload();
            EXPECT_FALSE(translator.loaded());
            EXPECT_EQ(state.interfacesHeld, 0);
            ASSERT_NE(translator.library(), nullptr);
            EXPECT_TRUE(translator.library()->loaded());  // the file stays until the next load
            storage::ByteBuffer8 output;
            EXPECT_TRUE(translator.translateBytes("00", output));  // loads again
            EXPECT_EQ(state.interfacesHeld, tables);
            // One version request per load, and two loads: 2 for the newer build, 0 for the older.
            EXPECT_EQ(state.versionCount, 2u * tables);
        }
        // Leaving the block ended the translator, which must give back the table of the second
        // load just as unload() did the first.
        EXPECT_EQ(state.interfacesHeld, 0);
        EXPECT_EQ(state.translatorsCreated, state.translatorsDisposed);
    }
}

TEST(JobCodeLoading, TheTranslatorsEndFreesTheLibrary)
{
    PluginFolder folder;
    folder.placeLibrary(kStandIn, kSiblingName);
    {
        // The block ends the translator, and with it the last holder of the library, before the
        // check that follows.
        JobCodeTranslator translator(folder.module());
        ASSERT_TRUE(translator.load());
        EXPECT_TRUE(folder.isLoaded(kSiblingName));
    }
    EXPECT_FALSE(folder.isLoaded(kSiblingName));
}
