#include "storage/PrinterDataStorage.h"

#include "SpoolerTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using namespace storage;
using namespace spooler_test;

namespace {

const std::wstring kDriverData = kPrinterDriverDataKey;
// The zero in the middle would cut the value to one byte if it were ever handled as text.
const std::vector<std::uint8_t> kMixed{1, 0, 2};

// The declaration order matters: host_ takes the handle from printer_, and store_ keeps the
// address of host_. Destruction runs the other way, so the handle closes last.
class PrinterDataTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(printer_.valid()); }

    HANDLE handle() const { return printer_.get(); }

    platform::UniquePrinter printer_ = openTestPrinter();
    HostPrinter host_{printer_.get()};
    PrinterDataStorage store_{&host_, nullptr, kPrinterDriverDataKey};
};

// What the replaced deleter was asked.
std::wstring deletedKey;
std::wstring deletedName;
int deleteCalls = 0;

// A plain function pointer carries no state of its own, so the arguments go into the variables
// above. Nothing is deleted, yet the answer is success, which lets a test tell this deleter's
// answer from a failure inside the store.
DWORD acceptingDeleter(HANDLE, const wchar_t* key, const wchar_t* valueName)
{
    deletedKey = key;
    deletedName = valueName;
    ++deleteCalls;
    return ERROR_SUCCESS;
}

// Swaps the process-wide deleter for the length of a scope and puts the previous one back, so
// later tests are unaffected. The records are cleared on entry, which makes deleteCalls count from
// zero in each test that uses it.
class AcceptingDeleter {
public:
    AcceptingDeleter() : previous_(setPrinterDataDeleter(&acceptingDeleter))
    {
        deletedKey.clear();
        deletedName.clear();
        deleteCalls = 0;
    }
    ~AcceptingDeleter() { setPrinterDataDeleter(previous_); }

private:
    PrinterDataDeleter previous_;
};

}  // namespace

TEST(ScopedValueName, JoinsScopeAndNameOrGivesTheBareName)
{
    EXPECT_EQ(makeScopedValueName(L"ui_scope", L"Device_Settings"), L"ui_scope::Device_Settings");
    // An empty scope drops the separator as well, so the name does not become "::Device_Settings".
    EXPECT_EQ(makeScopedValueName(L"", L"Device_Settings"), L"Device_Settings");
}

TEST_F(PrinterDataTest, ValuesAreStoredUnderTheirScopedNames)
{
    ASSERT_TRUE(store_.writeDword(L"dword", 0x12345678, kTestScope));
    ASSERT_TRUE(store_.writeBytes(L"bytes", kMixed, kTestScope));
    // The length of 3 leaves out the literal's terminating null, so exactly the bytes of "raw" are
    // expected back.
    ASSERT_TRUE(store_.writeBinary(L"StampSheetTest.bare", reinterpret_cast<const BYTE*>("raw"), 3, L""));

    // As any other reader of the printer's data sees them.
    EXPECT_EQ(rawRead(handle(), kDriverData, L"test_scope::dword"), dwordBytes(0x12345678));
    EXPECT_EQ(rawRead(handle(), kDriverData, L"test_scope::bytes"), kMixed);
    EXPECT_EQ(rawRead(handle(), kDriverData, L"StampSheetTest.bare"), bytesOf("raw"));

    std::uint32_t number = 0;
    ASSERT_TRUE(store_.readDword(L"dword", number, kTestScope));
    EXPECT_EQ(number, 0x12345678u);
    std::vector<std::uint8_t> bytes;
    DWORD type = 0;
    ASSERT_TRUE(store_.readValue(L"dword", bytes, &type, kTestScope));
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    ASSERT_TRUE(store_.readValue(L"bytes", bytes, &type, kTestScope));
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(bytes, kMixed);
    // Emptied so that the bytes of the previous read cannot stand in for the result of this one.
    bytes.clear();
    ASSERT_TRUE(store_.readBytes(L"StampSheetTest.bare", bytes, L""));
    EXPECT_EQ(bytes, bytesOf("raw"));
}

TEST_F(PrinterDataTest, OtherKeysKeepTheirValuesApart)
{
    const std::wstring key = L"StampSheetTest.Store";
    PrinterDataStorage other(&host_, nullptr, key);
    ASSERT_TRUE(store_.writeDword(L"apart", 1, kTestScope));
    ASSERT_TRUE(other.writeDword(L"apart", 2, kTestScope));
    // Both stores use the same scoped name, so only the key separates 1 from 2. The raw read shows
    // that the second value really lies under the other key.
    EXPECT_EQ(rawRead(handle(), key, L"test_scope::apart"), dwordBytes(2));

    std::uint32_t number = 0;
    ASSERT_TRUE(store_.readDword(L"apart", number, kTestScope));
    EXPECT_EQ(number, 1u);
    ASSERT_TRUE(other.readDword(L"apart", number, kTestScope));
    EXPECT_EQ(number, 2u);
    std::vector<std::uint8_t> bytes;
    // A byte read does not insist on a binary type: the DWORD comes back as its four raw bytes.
    ASSERT_TRUE(other.readBytes(L"apart", bytes, kTestScope));
    EXPECT_EQ(bytes, dwordBytes(2));
}

TEST_F(PrinterDataTest, ReadDwordTakesAtMostFourBytes)
{
    ASSERT_EQ(rawWrite(handle(), kDriverData, L"test_scope::eight", REG_BINARY, bytesOf("12345678")), ERROR_SUCCESS);
    // Preset so that a partial read would show. Eight bytes do not fit a 32-bit number, and the
    // read has to fail without leaving the first four of them in it.
    std::uint32_t number = 7;
    EXPECT_FALSE(store_.readDword(L"eight", number, kTestScope));
    EXPECT_EQ(number, 7u);
    EXPECT_FALSE(store_.readDword(L"never-written", number, kTestScope));
}

TEST_F(PrinterDataTest, StringsEndAtTheirFirstNull)
{
    // The 12 characters are "Model X" (7), a null and "junk" (4), so the value goes on past its
    // first null and only the first 7 should come back.
    ASSERT_EQ(
        rawWrite(handle(), kDriverData, L"test_scope::model", REG_SZ, wideBytes(std::wstring(L"Model X\0junk", 12))),
        ERROR_SUCCESS);
    // These six bytes carry no terminator, so the reader has to stop at the value's size, after
    // three characters.
    ASSERT_EQ(rawWrite(handle(), kDriverData, L"test_scope::unterminated", REG_BINARY, wideBytes(L"abc")),
              ERROR_SUCCESS);
    ASSERT_EQ(rawWrite(handle(), kDriverData, L"test_scope::one-byte", REG_BINARY, bytesOf("z")), ERROR_SUCCESS);

    std::wstring text;
    ASSERT_TRUE(store_.readString(L"model", text, kTestScope));
    EXPECT_EQ(text, L"Model X");
    ASSERT_TRUE(store_.readString(L"unterminated", text, kTestScope));
    EXPECT_EQ(text, L"abc");
    text = L"kept";
    // Success does not mean that the text was assigned: one byte makes no whole character, so the
    // old content stays. Callers that want empty text in this case must clear the string first.
    EXPECT_TRUE(store_.readString(L"one-byte", text, kTestScope)) << "less than a character is an empty text";
    EXPECT_EQ(text, L"kept");
    EXPECT_FALSE(store_.readString(L"never-written", text, kTestScope));
    EXPECT_EQ(text, L"kept");
}

TEST_F(PrinterDataTest, AnEmptyVectorWritesNothing)
{
    // Having nothing to write counts as a failure, not as the successful writing of a zero-size
    // value.
    EXPECT_FALSE(store_.writeBytes(L"empty-vector", {}, kTestScope));
    EXPECT_FALSE(store_.hasValue(L"empty-vector", kTestScope));
}

TEST_F(PrinterDataTest, HasValueAsksOnlyTheSize)
{
    ASSERT_EQ(rawWrite(handle(), kDriverData, L"test_scope::present", REG_BINARY, bytesOf("x")), ERROR_SUCCESS);
    // The spooler accepts a value of no bytes, but hasValue treats its size of zero as absence.
    ASSERT_EQ(rawWrite(handle(), kDriverData, L"test_scope::zero-size", REG_BINARY, {}), ERROR_SUCCESS);
    EXPECT_TRUE(store_.hasValue(L"present", kTestScope));
    EXPECT_FALSE(store_.hasValue(L"zero-size", kTestScope));
    EXPECT_FALSE(store_.hasValue(L"never-written", kTestScope));
}

// Each key holds one driver upgrade's outcome: the flag 1, the flag 0, or no
// flag at all. Upgrade copies and originals are in every key.
TEST_F(PrinterDataTest, DeviceSettingsAndModelNameFollowADriverUpgrade)
{
    // Each case has a key of its own because written values stay on the printer. The key without a
    // flag works only as long as no test ever writes the flag there.
    struct Case {
        const wchar_t* key;
        std::optional<DWORD> flag;
        bool redirected;
    };
    const Case cases[] = {
        {L"StampSheetTest.UpgradeDone", 1u, true},
        {L"StampSheetTest.UpgradeNotDone", 0u, false},
        {L"StampSheetTest.NoUpgrade", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        if (c.flag) {
            // Skipped when the case has no flag; the missing value must then act like a flag of 0.
            ASSERT_EQ(rawWriteDword(handle(), c.key, L"common_scope::Upgrade_Bidi_Worked", *c.flag), ERROR_SUCCESS);
        }
        // The original and the copy are both present in every case, so the result shows which one
        // was chosen, not merely which one was available.
        ASSERT_EQ(rawWrite(handle(), c.key, L"ui_scope::Device_Settings", REG_BINARY, bytesOf("original")),
                  ERROR_SUCCESS);
        ASSERT_EQ(rawWrite(handle(), c.key, L"ui_scope::Upgrade_Bidi_Settings", REG_BINARY, bytesOf("upgraded")),
                  ERROR_SUCCESS);
        ASSERT_EQ(
            rawWrite(handle(), c.key, L"ui_scope::PrinterModelName", REG_SZ, wideBytes(std::wstring(L"Old\0", 4))),
            ERROR_SUCCESS);
        ASSERT_EQ(rawWrite(handle(), c.key, L"ui_scope::Upgrade_Bidi_ModelName", REG_SZ,
                           wideBytes(std::wstring(L"New\0", 4))),
                  ERROR_SUCCESS);
        PrinterDataStorage store(&host_, nullptr, c.key);

        std::vector<std::uint8_t> bytes;
        // With the flag at 1 this name is answered from Upgrade_Bidi_Settings and gives
        // "upgraded"; with 0 or no flag it gives "original". readValue below has to make the same
        // choice.
        ASSERT_TRUE(store.readBytes(L"Device_Settings", bytes, kUiScope));
        EXPECT_EQ(bytes, bytesOf(c.redirected ? "upgraded" : "original"));
        DWORD type = 0;
        ASSERT_TRUE(store.readValue(L"Device_Settings", bytes, &type, kUiScope));
        EXPECT_EQ(bytes, bytesOf(c.redirected ? "upgraded" : "original"));
        std::wstring model;
        // The model name has its own copy, Upgrade_Bidi_ModelName, and follows the same flag:
        // "New" for 1, otherwise "Old".
        ASSERT_TRUE(store.readString(L"PrinterModelName", model, kUiScope));
        EXPECT_EQ(model, c.redirected ? L"New" : L"Old");
    }
}

TEST_F(PrinterDataTest, ReadDwordIsNeverRedirectedAndTheScopeIsKept)
{
    const std::wstring key = L"StampSheetTest.UpgradeDone";
    // The flag is written again although another test uses the same key, so this test does not
    // depend on the order in which they run.
    ASSERT_EQ(rawWriteDword(handle(), key, L"common_scope::Upgrade_Bidi_Worked", 1), ERROR_SUCCESS);
    ASSERT_EQ(rawWriteDword(handle(), key, L"test_scope::Device_Settings", 11), ERROR_SUCCESS);
    ASSERT_EQ(rawWriteDword(handle(), key, L"test_scope::Upgrade_Bidi_Settings", 22), ERROR_SUCCESS);
    ASSERT_EQ(rawWrite(handle(), key, L"test_scope::Other", REG_BINARY, bytesOf("other")), ERROR_SUCCESS);
    PrinterDataStorage store(&host_, nullptr, key);

    std::uint32_t number = 0;
    // The number comes from the value's own name, 11, even though the flag is set and a copy
    // holding 22 exists.
    ASSERT_TRUE(store.readDword(L"Device_Settings", number, kTestScope));
    EXPECT_EQ(number, 11u);
    std::vector<std::uint8_t> bytes;
    // The same name read as bytes does go to the copy. The flag lies in common_scope, but the copy
    // is looked up in the scope the caller gave, test_scope.
    ASSERT_TRUE(store.readBytes(L"Device_Settings", bytes, kTestScope));
    EXPECT_EQ(bytes, dwordBytes(22)) << "the caller's scope is kept";
    // A name without an upgrade copy is read as it stands, even with the flag set.
    ASSERT_TRUE(store.readBytes(L"Other", bytes, kTestScope));
    EXPECT_EQ(bytes, bytesOf("other"));
}

TEST(PrinterDataStorage, WithoutAPrinterEveryOperationFails)
{
    PrinterDataStorage store(nullptr, nullptr, kPrinterDriverDataKey);
    // This deleter would report success, so a failed deleteValue must come from the store itself,
    // and the count at the end confirms that the deleter was not reached.
    AcceptingDeleter deleter;
    std::uint32_t number = 0;
    std::vector<std::uint8_t> bytes;
    std::wstring text;
    DWORD type = 0;
    EXPECT_FALSE(store.writeDword(L"x", 1, kUiScope));
    EXPECT_FALSE(store.writeBinary(L"x", reinterpret_cast<const BYTE*>("x"), 1, kUiScope));
    EXPECT_FALSE(store.writeBytes(L"x", bytesOf("x"), kUiScope));
    EXPECT_FALSE(store.readValue(L"x", bytes, &type, kUiScope));
    EXPECT_FALSE(store.readDword(L"x", number, kUiScope));
    EXPECT_FALSE(store.readBytes(L"x", bytes, kUiScope));
    EXPECT_FALSE(store.readString(L"x", text, kUiScope));
    EXPECT_FALSE(store.deleteValue(L"x", kUiScope));
    EXPECT_FALSE(store.hasValue(L"x", kUiScope));
    EXPECT_EQ(deleteCalls, 0);
}

TEST_F(PrinterDataTest, ReadValueNeedsATypeHolder)
{
    ASSERT_TRUE(store_.writeDword(L"typed", 1, kTestScope));
    std::vector<std::uint8_t> bytes;
    // The value exists, so the missing type pointer is what makes the read fail.
    EXPECT_FALSE(store_.readValue(L"typed", bytes, nullptr, kTestScope));
}

TEST_F(PrinterDataTest, DeletionNamesKeyAndScopedValueWhateverTheKey)
{
    AcceptingDeleter deleter;
    // No value of this name is written first: the result is simply the deleter's answer, and the
    // scope is joined to the name before the call.
    EXPECT_TRUE(store_.deleteValue(L"gone", kTestScope));
    EXPECT_EQ(deletedKey, kDriverData);
    EXPECT_EQ(deletedName, L"test_scope::gone");

    PrinterDataStorage other(&host_, nullptr, L"StampSheetTest.Store");
    EXPECT_TRUE(other.deleteValue(L"gone", L""));
    EXPECT_EQ(deletedKey, L"StampSheetTest.Store");
    EXPECT_EQ(deletedName, L"gone");

    EXPECT_FALSE(store_.deleteValue(L"", kTestScope));
    EXPECT_EQ(deleteCalls, 2) << "an empty name is not passed on";
}

TEST_F(PrinterDataTest, TheSpoolersOwnDeletionGivesItsAnswer)
{
    ASSERT_TRUE(store_.writeDword(L"doomed", 1, kTestScope));
    bool deleted = store_.deleteValue(L"doomed", kTestScope);
    // The test does not fix which answer the spooler gives, only that it is truthful: true
    // requires the value to be gone, false requires it to be still there.
    EXPECT_EQ(deleted, !store_.hasValue(L"doomed", kTestScope));
}

namespace {

// How long the probe below waits for the writer at each step. A write takes
// milliseconds; one that is still neither done nor waiting for the record
// after this long waits for something else and never ends on its own.
constexpr DWORD kWriterPatienceMs = 5000;

// Runs the write on a thread of its own while the test holds the lock
// record, and reports the order of what happened: whether the writer came
// to wait for the lock before finishing, what the spooler held for the value
// while the lock was held, and whether the write finished once the lock was
// free. Each wait is bounded, so a writer that waits for anything but the
// record makes the test fail instead of hanging it: the stuck thread is
// ended.
struct LockedWriteOutcome {
    // The defaults describe a write of which nothing is known, so an early return from the probe
    // cannot be taken for a success.
    bool waitedForLock = false;
    std::optional<std::vector<std::uint8_t>> whileHeld;
    bool finished = false;
    bool written = false;
};

// Holds a pointer to the caller's function, not a copy, and lies on the probe's stack. The probe
// must therefore not return before the thread has ended.
struct WriterRun {
    const std::function<bool()>* write;
    bool written = false;
};

// Has the signature CreateThread asks for. The write's result travels through the parameter, and
// the exit code is not used.
DWORD WINAPI runWriter(void* parameter)
{
    auto* run = static_cast<WriterRun*>(parameter);
    run->written = (*run->write)();
    return 0;
}

LockedWriteOutcome writeWhileLockHeld(TestLockRecord& lock, const std::function<bool()>& write,
                                      const std::function<std::optional<std::vector<std::uint8_t>>()>& readBack,
                                      DWORD patienceMs = kWriterPatienceMs)
{
    LockedWriteOutcome outcome;
    WriterRun run{&write};
    // Taken before the thread exists; otherwise the writer could enter the section first and
    // finish without meeting a held lock.
    EnterCriticalSection(&lock.record.section);
    platform::UniqueHandle writer(CreateThread(nullptr, 0, &runWriter, &run, 0, nullptr));
    if (!writer) {
        LeaveCriticalSection(&lock.record.section);
        ADD_FAILURE() << "no writer thread: error " << GetLastError();
        return outcome;
    }
    const auto done = [&](DWORD waitMs) { return WaitForSingleObject(writer.get(), waitMs) == WAIT_OBJECT_0; };
    // The loop ends on the first of three events: the writer finishes, a waiter shows up on the
    // record, or the time runs out. Each pass waits up to a millisecond on the thread itself,
    // which avoids a busy loop and notices an early finish at once.
    const ULONGLONG deadline = GetTickCount64() + patienceMs;
    bool finishedFirst = done(0);
    while (!finishedFirst && !lock.hasWaiter() && GetTickCount64() < deadline) {
        finishedFirst = done(1);
    }
    // After a timeout both parts are checked again, so a writer that is stuck elsewhere is not
    // reported as waiting for this lock.
    outcome.waitedForLock = !finishedFirst && lock.hasWaiter();
    // Must come before the release, since a waiting writer may change the value as soon as the
    // section is free.
    outcome.whileHeld = readBack();
    LeaveCriticalSection(&lock.record.section);
    // The patience starts afresh after the release, so a stuck writer can take about twice
    // patienceMs in all, some 10 seconds by default.
    outcome.finished = done(patienceMs);
    if (!outcome.finished) {
        // It waits for something that will never come; end it so that the
        // test can report and the run go on.
        TerminateThread(writer.get(), 1);
        // TerminateThread does not wait for the thread to be gone, and the thread still refers to
        // run and to the caller's function, so the probe stays until it has really ended.
        WaitForSingleObject(writer.get(), INFINITE);
        return outcome;
    }
    // Read only once the thread has finished, so the two threads never use the field at the same
    // time.
    outcome.written = run.written;
    return outcome;
}

}  // namespace

// The test thread owns the second record's section, so the writer blocks there while the probed
// record gets no waiter. With a patience of 200 the probe gives up after about 200 ms before the
// release and 200 ms after it, then ends the thread.
TEST(LockedWriteProbe, AWriterStuckOnAnotherLockEndsTheProbeWithinItsPatience)
{
    TestLockRecord lock;
    TestLockRecord other;
    EnterCriticalSection(&other.record.section);
    LockedWriteOutcome outcome = writeWhileLockHeld(
        lock,
        [&] {
            EnterCriticalSection(&other.record.section);
            return true;
        },
        [] { return std::optional<std::vector<std::uint8_t>>(); }, 200);
    // Released only after the probe returns; earlier, the writer would get the section and finish
    // normally.
    LeaveCriticalSection(&other.record.section);
    EXPECT_FALSE(outcome.waitedForLock);
    EXPECT_FALSE(outcome.finished);
    EXPECT_FALSE(outcome.written);
}

TEST_F(PrinterDataTest, WritesWaitForTheHostsLockRecord)
{
    // The lock has to be honoured under the driver's key and under any other key alike, so both
    // are tried.
    for (const std::wstring& key : {kDriverData, std::wstring(L"StampSheetTest.Store")}) {
        SCOPED_TRACE(key);
        // A known starting value of 0 makes the write of 1 visible: the probe must see 0 while the
        // lock is held, and the last read must see 1.
        ASSERT_EQ(rawWriteDword(handle(), key, L"test_scope::locked", 0), ERROR_SUCCESS);
        TestLockRecord lock;
        // Unlike the fixture's store, this one is given the lock record, the same one that the
        // probe holds.
        PrinterDataStorage store(&host_, &lock.record, key);

        LockedWriteOutcome outcome = writeWhileLockHeld(
            lock, [&] { return store.writeDword(L"locked", 1, kTestScope); },
            [&] { return rawRead(handle(), key, L"test_scope::locked"); });
        EXPECT_TRUE(outcome.waitedForLock) << "the write went ahead while the host held its lock, or waited for "
                                              "something else";
        EXPECT_EQ(outcome.whileHeld, dwordBytes(0)) << "the value changed while the host held its lock";
        ASSERT_TRUE(outcome.finished) << "the write did not end once the lock was free";
        EXPECT_TRUE(outcome.written);
        EXPECT_EQ(rawRead(handle(), key, L"test_scope::locked"), dwordBytes(1));
    }
}

TEST_F(PrinterDataTest, AnUninitialisedLockRecordIsNotEntered)
{
    TestLockRecord lock;
    // Only the mark is cleared; the section itself still works, and the probe enters it as usual.
    // A store that ignored the mark would therefore block and be seen as a waiter.
    lock.record.made = 0;
    PrinterDataStorage store(&host_, &lock.record, kPrinterDriverDataKey);
    LockedWriteOutcome outcome = writeWhileLockHeld(
        lock, [&] { return store.writeDword(L"unlocked", 5, kTestScope); },
        [&] { return rawRead(handle(), kDriverData, L"test_scope::unlocked"); });
    EXPECT_FALSE(outcome.waitedForLock);
    ASSERT_TRUE(outcome.finished);
    EXPECT_TRUE(outcome.written);
    // The new value is already there while the section is held, which shows that the write did not
    // wait for the release.
    EXPECT_EQ(outcome.whileHeld, dwordBytes(5));
}
