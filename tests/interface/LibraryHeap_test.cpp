// A host may load and free the plug-in many times in one process (a driver's
// user interface does, once per properties sheet): each copy must leave the
// process heaps as it found them.

#include "platform/Unique.h"
#include "support/HeapGrowth.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr int kRounds = 40;
// Far below the C++ runtime's exception pool (about 73 KB) that a copy keeps
// when it does not give it back at unload. About 1.5 KB per load remains, and
// is allowed here: the JSON library's statics are made at load through a
// thread-safe guard, which gives the loading thread per-thread records of
// the threads library linked into the plug-in, and that library frees them
// only when the thread ends.
constexpr std::int64_t kAllowedBytesPerRound = 4096;

TEST(LibraryHeap, AFreedPluginKeepsNothingOnTheHeaps)
{
    const std::wstring path = testing_support::programFolder() + L"stmpui.dll";
    bool allLoaded = true;
    const std::int64_t growth = testing_support::heapGrowthOver(kRounds, [&] {
        platform::UniqueModule library(LoadLibraryW(path.c_str()));
        allLoaded = allLoaded && library.valid();
    });
    ASSERT_TRUE(allLoaded);
    EXPECT_EQ(GetModuleHandleW(path.c_str()), nullptr);
    EXPECT_LT(growth, kRounds * kAllowedBytesPerRound) << growth / kRounds << " bytes kept per load";
}

}  // namespace
