/*
 * Tests the spooler wrapper by pairing its calls with raw spooler calls: values written raw are
 * read through the wrapper, and values it writes are read back raw. The wrapper gets its handle
 * from a HostPrinter, which the tests can switch to null, to a bogus handle or to throwing.
 * Replaceable hooks stand in for the deletion call and for the moment between the two passes of a
 * read. The hooks and the records they fill are process-wide, so small guard classes install them
 * and put the previous ones back.
 */
#include "storage/WinSpool.h"

#include "SpoolerTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

using namespace storage;
using namespace spooler_test;

namespace {

// The wrapper's calls without a key work on this key; the Ex calls name theirs. Using a second key
// shows whether a value ended up under the wrong one.
const std::wstring kDriverData = L"PrinterDriverData";
const std::wstring kOtherKey = L"StampSheetTest";

class WinSpoolTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(printer_.valid()); }

    HANDLE handle() const { return printer_.get(); }

    // The order of these three members matters: host_ takes the handle from printer_, and spool_
    // keeps using host_. Destruction runs in reverse, so the printer is closed last.
    platform::UniquePrinter printer_ = openTestPrinter();
    HostPrinter host_{printer_.get()};
    std::unique_ptr<WinSpool> spool_ = createWinSpool(&host_, nullptr);
};

// Records what a replaced deleter was asked and answers as told.
struct DeleterCall {
    HANDLE printer = nullptr;
    std::wstring key;
    std::wstring valueName;
    int calls = 0;
    DWORD answer = ERROR_SUCCESS;
};
// The deleter is a plain function pointer with no room for context, so its record has to be a
// global.
DeleterCall recorded;

DWORD recordingDeleter(HANDLE printer, const wchar_t* key, const wchar_t* valueName)
{
    recorded.printer = printer;
    recorded.key = key;
    recorded.valueName = valueName;
    ++recorded.calls;
    return recorded.answer;
}

class ReplacedDeleter {
public:
    explicit ReplacedDeleter(DWORD answer) : previous_(setPrinterDataDeleter(&recordingDeleter))
    {
        // Each guard starts from a fresh record, so call counts from an earlier test do not carry
        // over.
        recorded = DeleterCall{};
        recorded.answer = answer;
    }
    ~ReplacedDeleter() { setPrinterDataDeleter(previous_); }

private:
    PrinterDataDeleter previous_;
};

}  // namespace

TEST_F(WinSpoolTest, ReadsWholeValuesOfAnySize)
{
    std::vector<std::uint8_t> large(5000);
    for (std::size_t i = 0; i < large.size(); ++i) {
        // The pattern wraps within a byte (37 * 7 = 259 is stored as 3) and repeats only every 256
        // bytes, so a cut or slightly shifted read does not compare equal.
        large[i] = static_cast<std::uint8_t>(i * 7);
    }
    ASSERT_EQ(rawWrite(handle(), kDriverData, L"test_scope::large", REG_BINARY, large), ERROR_SUCCESS);
    ASSERT_EQ(rawWrite(handle(), kOtherKey, L"test_scope::large", REG_BINARY, large), ERROR_SUCCESS);

    DWORD type = 0;
    std::vector<BYTE> data;
    ASSERT_TRUE(spool_->getPrinterData(L"test_scope::large", &type, data));
    EXPECT_EQ(data, large);
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));

    // Emptied so that the second read has to fill the buffer itself and cannot pass on the first
    // read's bytes.
    data.clear();
    ASSERT_TRUE(spool_->getPrinterDataEx(kOtherKey, L"test_scope::large", &type, data));
    EXPECT_EQ(data, large);
}

namespace {

// Another writer's shorter value, stored between the two calls of a read.
HANDLE shrinkPrinter = nullptr;
std::wstring shrinkKey;
void shrinkTheValue()
{
    (void)rawWrite(shrinkPrinter, shrinkKey, L"test_scope::shrinking", REG_BINARY, bytesOf("abc"));
}

class ShrinkBetweenPasses {
public:
    // The hook is installed before its two globals are set, which is harmless only because no read
    // runs in between. A read started after construction finds both in place.
    ShrinkBetweenPasses(HANDLE printer, const std::wstring& key) : previous_(setBetweenReadPasses(&shrinkTheValue))
    {
        shrinkPrinter = printer;
        shrinkKey = key;
    }
    ~ShrinkBetweenPasses() { setBetweenReadPasses(previous_); }

private:
    BetweenReadPasses previous_;
};

}  // namespace

TEST_F(WinSpoolTest, AValueThatShrankBetweenTheTwoCallsComesBackAtItsNewSize)
{
    for (const std::wstring& key : {kDriverData, kOtherKey}) {
        const std::string label = testing::PrintToString(key);
        // The first pass sees 64 bytes, then the hook stores three. A result still sized by the
        // first pass would carry 61 surplus bytes.
        ASSERT_EQ(rawWrite(handle(), key, L"test_scope::shrinking", REG_BINARY, std::vector<std::uint8_t>(64, 'x')),
                  ERROR_SUCCESS);
        // Lives for one round of the loop, so the previous hook is back before the next key's long
        // value is written.
        ShrinkBetweenPasses shrink(handle(), key);
        DWORD type = 0;
        std::vector<BYTE> data;
        const bool read = key == kDriverData ? spool_->getPrinterData(L"test_scope::shrinking", &type, data)
                                             : spool_->getPrinterDataEx(key, L"test_scope::shrinking", &type, data);
        ASSERT_TRUE(read) << label;
        EXPECT_EQ(data, bytesOf("abc")) << label << ": no trailing bytes of the longer value's size";
    }
}

TEST_F(WinSpoolTest, MissingOrEmptyValuesAndNoTypeHolderFailReads)
{
    ASSERT_EQ(rawWrite(handle(), kDriverData, L"test_scope::empty", REG_BINARY, {}), ERROR_SUCCESS);
    ASSERT_EQ(rawWrite(handle(), kDriverData, L"test_scope::small", REG_BINARY, bytesOf("ab")), ERROR_SUCCESS);
    DWORD type = 0;
    std::vector<BYTE> data;
    EXPECT_FALSE(spool_->getPrinterData(L"test_scope::never-written", &type, data));
    // A value that exists but holds no bytes is reported just like a missing one, so callers
    // cannot tell the two apart.
    EXPECT_FALSE(spool_->getPrinterData(L"test_scope::empty", &type, data));
    // The value exists and has data; the null type pointer alone makes this read fail.
    EXPECT_FALSE(spool_->getPrinterData(L"test_scope::small", nullptr, data));
    EXPECT_FALSE(spool_->getPrinterDataEx(L"StampSheetTest.NoSuchKey", L"test_scope::small", &type, data));
}

TEST_F(WinSpoolTest, RawReadsAreOneCallThatReportsTheSize)
{
    // Both keys get the same value name and length but different letters, so a read from the wrong
    // key shows in the text.
    ASSERT_EQ(rawWrite(handle(), kDriverData, L"test_scope::six", REG_BINARY, bytesOf("abcdef")), ERROR_SUCCESS);
    ASSERT_EQ(rawWrite(handle(), kOtherKey, L"test_scope::six", REG_BINARY, bytesOf("ghijkl")), ERROR_SUCCESS);
    DWORD type = 0;
    DWORD needed = 0;
    BYTE buffer[6] = {};
    // Four bytes are offered for a value of six: the call fails but still sets needed to 6, which
    // lets a caller retry with the right size.
    EXPECT_FALSE(spool_->getPrinterDataRaw(L"test_scope::six", &type, buffer, 4, &needed)) << "too small a buffer";
    EXPECT_EQ(needed, 6u);
    ASSERT_TRUE(spool_->getPrinterDataRaw(L"test_scope::six", &type, buffer, 6, &needed));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 6), "abcdef");
    ASSERT_TRUE(spool_->getPrinterDataExRaw(kOtherKey, L"test_scope::six", &type, buffer, 6, &needed));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 6), "ghijkl");
}

TEST_F(WinSpoolTest, WritesReachTheSpoolerUnderTheirKey)
{
    std::vector<std::uint8_t> first = bytesOf("first");
    std::vector<std::uint8_t> second = bytesOf("second");
    ASSERT_TRUE(spool_->setPrinterData(L"test_scope::written", REG_BINARY, first.data(), 5));
    ASSERT_TRUE(spool_->setPrinterDataEx(kOtherKey, L"test_scope::written", REG_BINARY, second.data(), 6));
    EXPECT_EQ(rawRead(handle(), kDriverData, L"test_scope::written"), first);
    EXPECT_EQ(rawRead(handle(), kOtherKey, L"test_scope::written"), second);

    // Nothing to write is a failure, and writes nothing.
    EXPECT_FALSE(spool_->setPrinterData(L"test_scope::written", REG_BINARY, nullptr, 5));
    // A pointer with length zero is refused just like a null pointer with a length. The raw reads
    // below confirm that the earlier values survived.
    EXPECT_FALSE(spool_->setPrinterData(L"test_scope::written", REG_BINARY, second.data(), 0));
    EXPECT_FALSE(spool_->setPrinterDataEx(kOtherKey, L"test_scope::written", REG_BINARY, first.data(), 0));
    EXPECT_EQ(rawRead(handle(), kDriverData, L"test_scope::written"), first);
    EXPECT_EQ(rawRead(handle(), kOtherKey, L"test_scope::written"), second);
}

TEST_F(WinSpoolTest, TheHandleIsAskedForAtEachCall)
{
    std::vector<std::uint8_t> value = bytesOf("v");
    // The wrapper was created while the host still had a valid handle. Failing now and succeeding
    // after the next attach shows that it does not keep the first handle it saw.
    host_.attach(nullptr);
    EXPECT_FALSE(spool_->setPrinterData(L"test_scope::late-handle", REG_BINARY, value.data(), 1));
    host_.attach(handle());
    EXPECT_TRUE(spool_->setPrinterData(L"test_scope::late-handle", REG_BINARY, value.data(), 1));
}

TEST_F(WinSpoolTest, GivesTheDriversInformation)
{
    std::vector<BYTE> info;
    ASSERT_TRUE(spool_->getPrinterDriverInfo(info));
    // The strings of this structure lie in the same buffer and are reached through pointers, so
    // info must stay alive and unchanged while driver is used.
    const auto* driver = reinterpret_cast<const DRIVER_INFO_3W*>(info.data());
    EXPECT_STREQ(driver->pName, testing_support::kTestDriverName);
    std::wstring path = driver->pDriverPath ? driver->pDriverPath : L"";
    // Only the file name is looked for, because the directory in front of it depends on the
    // system.
    EXPECT_NE(path.find(L"stampsheet_test_drv.dll"), std::wstring::npos) << path;
}

TEST(WinSpool, WithoutAPrinterEveryOperationFails)
{
    std::unique_ptr<WinSpool> spool = createWinSpool(nullptr, nullptr);
    ASSERT_NE(spool, nullptr);
    // Installed although no deletion should get through: it resets the count to zero and would
    // record a call made without a printer.
    ReplacedDeleter deleter(ERROR_SUCCESS);
    DWORD type = 0;
    DWORD needed = 0;
    BYTE buffer[4] = {1, 2, 3, 4};
    std::vector<BYTE> data;
    EXPECT_FALSE(spool->getPrinterDriverInfo(data));
    EXPECT_FALSE(spool->getPrinterData(L"x", &type, data));
    EXPECT_FALSE(spool->getPrinterDataEx(L"k", L"x", &type, data));
    EXPECT_FALSE(spool->getPrinterDataRaw(L"x", &type, buffer, 4, &needed));
    EXPECT_FALSE(spool->getPrinterDataExRaw(L"k", L"x", &type, buffer, 4, &needed));
    EXPECT_FALSE(spool->setPrinterData(L"x", REG_BINARY, buffer, 4));
    EXPECT_FALSE(spool->setPrinterDataEx(L"k", L"x", REG_BINARY, buffer, 4));
    EXPECT_FALSE(spool->deletePrinterDataEx(L"k", L"x"));
    EXPECT_EQ(recorded.calls, 0);
}

TEST_F(WinSpoolTest, DeletionGoesThroughTheReplaceableDeleter)
{
    {
        // Each guard has its own block, so the first is undone before the second is installed and
        // the two answers cannot mix.
        ReplacedDeleter deleter(ERROR_SUCCESS);
        EXPECT_TRUE(spool_->deletePrinterDataEx(kDriverData, L"test_scope::gone"));
        EXPECT_EQ(recorded.calls, 1);
        EXPECT_EQ(recorded.printer, handle());
        EXPECT_EQ(recorded.key, kDriverData);
        EXPECT_EQ(recorded.valueName, L"test_scope::gone");
    }
    {
        // An error code from the deleter must reach the caller as false.
        ReplacedDeleter deleter(ERROR_FILE_NOT_FOUND);
        EXPECT_FALSE(spool_->deletePrinterDataEx(kDriverData, L"test_scope::gone"));
    }
}

TEST_F(WinSpoolTest, TheSpoolersOwnDeletionAnswersWithoutEndingTheProcess)
{
    // Some spoolers cannot delete printer data (Wine 8 answers
    // ERROR_INVALID_PARAMETER); whatever they do, the answer must match.
    std::vector<std::uint8_t> value = bytesOf("doomed");
    ASSERT_TRUE(spool_->setPrinterData(L"test_scope::doomed", REG_BINARY, value.data(), 6));
    bool deleted = spool_->deletePrinterDataEx(kDriverData, L"test_scope::doomed");
    // The answer is compared with the spooler's actual state: true is right only if the value is
    // gone, and false only if it is still there.
    EXPECT_EQ(deleted, !rawRead(handle(), kDriverData, L"test_scope::doomed").has_value());
}

TEST_F(WinSpoolTest, AFailedWriteLeavesTheLockRecord)
{
    // Declared before the spool that uses it, so the critical section is deleted only after that
    // spool is gone.
    TestLockRecord lock;
    std::unique_ptr<WinSpool> spool = createWinSpool(&host_, &lock.record);
    std::vector<std::uint8_t> value = bytesOf("v");

    // Writes are made to fail in two ways, first by a handle the spooler rejects and then by an
    // exception from getHandle. Both ways out must release the lock.
    host_.attach(reinterpret_cast<HANDLE>(0x1234));  // no printer's handle
    EXPECT_FALSE(spool->setPrinterData(L"test_scope::failing", REG_BINARY, value.data(), 1));
    EXPECT_FALSE(spool->setPrinterDataEx(kOtherKey, L"test_scope::failing", REG_BINARY, value.data(), 1));
    host_.attach(handle());
    host_.throwOnGetHandle = true;
    // The exception must not escape either: the caller sees an ordinary false.
    EXPECT_FALSE(spool->setPrinterData(L"test_scope::failing", REG_BINARY, value.data(), 1));
    EXPECT_FALSE(spool->setPrinterDataEx(kOtherKey, L"test_scope::failing", REG_BINARY, value.data(), 1));

    // A critical section is re-entrant for its owner: ask from another thread.
    bool free = false;
    std::thread([&] {
        // TryEnterCriticalSection returns at once, so a lock left held fails the test instead of
        // hanging it. The thread that entered must also be the one that leaves.
        free = TryEnterCriticalSection(&lock.record.section) != FALSE;
        if (free) {
            LeaveCriticalSection(&lock.record.section);
        }
    }).join();
    // Reading the flag needs no synchronisation because join has already waited for the thread to
    // finish.
    EXPECT_TRUE(free);
}
