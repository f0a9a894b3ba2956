// The plug-in loads and frees the job-code library for every read, so a
// copy of the stand-in must leave the host's heaps as it found them, however
// often it is loaded.

#include "jobcode/JobCodeTranslator.h"
#include "jobcode/PluginFolder.h"
#include "support/HeapGrowth.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace jobcode;
using namespace jobcode_testing;

namespace {

constexpr int kRounds = 40;
// Far below the C++ runtime's exception pool (about 73 KB) that a copy keeps
// per load when it does not give it back, above what the loader may grow its
// own tables by once.
constexpr std::int64_t kAllowedBytesPerRound = 512;

}  // namespace

TEST(StandInHeap, AFreedCopyKeepsNothingOnTheHeaps)
{
    for (const wchar_t* built : {kStandIn, kStandInOlder, kStandInPartial}) {
        SCOPED_TRACE(testing::PrintToString(built));
        PluginFolder folder;
        folder.placeLibrary(built, L"jc.dll");
        const std::wstring path = folder.path(L"jc.dll");
        bool allLoaded = true;
        const std::int64_t growth = testing_support::heapGrowthOver(kRounds, [&] {
            platform::UniqueModule library(LoadLibraryW(path.c_str()));
            allLoaded = allLoaded && library.valid();
        });
        ASSERT_TRUE(allLoaded);
        EXPECT_FALSE(folder.isLoaded(L"jc.dll"));
        EXPECT_LT(growth, kRounds * kAllowedBytesPerRound) << growth / kRounds << " bytes kept per load";
    }
}

TEST(StandInHeap, ReadsOfTheDeviceSettingsKeepNothingOnTheHeaps)
{
    // As the hook reads them at each event 100: a fresh translator that
    // loads the library, deciphers and frees it again.
    PluginFolder folder;
    folder.placeLibrary(kStandIn, L"jc.dll");
    folder.placeLibrary(kStandIn, L"sealer.dll");  // held for the test's life
    folder.writeCommonScope(std::string("JobCode_DllName=jc.dll\r\nJobCode_TranslationInfo=") + kTestInfoHex + "\r\n");
    const std::string plain = "{\"enable_sharedoverlaydata\":\"on\"}";
    const storage::ByteBuffer8 sealed = bufferOf(sealedByStandIn(folder, L"sealer.dll", plain));

    bool allRead = true;
    const std::int64_t growth = testing_support::heapGrowthOver(kRounds, [&] {
        JobCodeTranslator translator(folder.module());
        allRead = allRead && textOf(translator.translateWithBuiltInInfo103(sealed)) == plain;
    });
    ASSERT_TRUE(allRead);
    EXPECT_FALSE(folder.isLoaded(L"jc.dll"));
    EXPECT_LT(growth, kRounds * kAllowedBytesPerRound) << growth / kRounds << " bytes kept per read";
}
