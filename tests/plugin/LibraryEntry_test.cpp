#include "plugin/LibraryEntry.h"
#include "plugin/PluginLock.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

using namespace plugin;

namespace {

// Whether another thread could take the lock right now.
bool lockIsFree(PluginLock* lock)
{
    bool free = false;
    std::thread other([&] {
        if (TryEnterCriticalSection(&lock->section)) {
            free = true;
            LeaveCriticalSection(&lock->section);
        }
    });
    other.join();
    return free;
}

std::wstring testDirectory()
{
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring text(path, n);
    return text.substr(0, text.find_last_of(L'\\') + 1);
}

}  // namespace

TEST(PluginLockLifecycle, AttachPublishesDetachWithdraws)
{
    // Before any attach: nothing published, detach is harmless.
    onProcessDetach();
    EXPECT_EQ(pluginLock(), nullptr);
    enterLock(pluginLock());
    leaveLock(pluginLock());

    HMODULE self = GetModuleHandleW(nullptr);
    onProcessAttach(self);
    EXPECT_EQ(moduleHandle(), self);
    PluginLock* lock = pluginLock();
    ASSERT_NE(lock, nullptr);
    EXPECT_NE(lock->made, 0);

    enterLock(lock);
    EXPECT_FALSE(lockIsFree(lock));
    // A second attach keeps the section as it is: still held.
    onProcessAttach(self);
    EXPECT_EQ(pluginLock(), lock);
    EXPECT_FALSE(lockIsFree(lock));
    leaveLock(lock);
    EXPECT_TRUE(lockIsFree(lock));

    onProcessDetach();
    EXPECT_EQ(pluginLock(), nullptr);
    EXPECT_EQ(lock->made, 0);
}

TEST(LockRecord, NullAndUninitialisedRecordsAreIgnored)
{
    enterLock(nullptr);
    leaveLock(nullptr);
    LockRecord record{};
    enterLock(&record);  // made is 0: the zeroed section is never touched
    leaveLock(&record);
}

TEST(LockRecord, HoldsAHostRecordForItsScope)
{
    LockRecord record{};
    InitializeCriticalSection(&record.section);
    record.made = 1;
    {
        LockHold hold(&record);
        EXPECT_FALSE(lockIsFree(&record));
    }
    EXPECT_TRUE(lockIsFree(&record));
    DeleteCriticalSection(&record.section);
}

TEST(PluginLibrary, LoadsAndUnloadsCleanly)
{
    std::wstring path = testDirectory() + L"stmpui.dll";
    HMODULE module = LoadLibraryW(path.c_str());
    ASSERT_NE(module, nullptr) << "error " << GetLastError();
    // Only the entry points of the .def file are exported, no internal symbol.
    EXPECT_EQ(GetProcAddress(module, "_ZN6plugin10pluginLockEv"), nullptr);
    // Unloading removes the library's exception handler with it; a fault
    // handled afterwards must not reach code that is gone.
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_TRUE(IsBadReadPtr(reinterpret_cast<const void*>(16), 4));
}
