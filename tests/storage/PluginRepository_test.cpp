/*
 * Exercises extraction of entries from a zip archive into a help folder on disk, and the choice
 * between reusing an earlier copy and writing it again. The fixture gives each test its own
 * archive with a known write time and keeps the bytes of one entry as the reference. Tests then
 * plant, hold open or age files by plain Windows calls and ask a repository for the path. A
 * returned path means a copy with the archive's bytes and time, and an empty string means there is
 * no usable copy. File ids tell a reused copy from a rewritten one, which bytes and times alone
 * could not show.
 */
#include "storage/PluginRepository.h"

#include "LocalStoreTestSupport.h"
#include "storage/LockedFile.h"
#include "storage/ZipArchive.h"
#include "storage/spooler/SpoolerTestSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <shlobj.h>

#include <string>
#include <vector>

using namespace storage;
using namespace storetest;
using testing_support::readFileRaw;
using testing_support::TempFolder;
using testing_support::writeFileRaw;

namespace {

// 2024-05-01 10:00:00.000 UTC and times from it.
FILETIME archiveTimeAfter(long long milliseconds)
{
    // The third field is the day of the week, which SystemTimeToFileTime ignores, so the 1 after
    // it is the day of the month.
    SYSTEMTIME start{2024, 5, 3, 1, 10, 0, 0, 0};
    FILETIME time{};
    SystemTimeToFileTime(&start, &time);
    unsigned long long ticks = (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    // A FILETIME counts steps of 100 ns, so one millisecond is 10000 of them: 400 ms adds 4000000.
    // The sum is made in 64 bits so that a carry out of the low half reaches the high half.
    ticks += milliseconds * 10000;
    return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

FileDateTime dateTimeOf(FILETIME time)
{
    SYSTEMTIME parts{};
    FileTimeToSystemTime(&time, &parts);
    return FileDateTime::fromSystemTime(parts);
}

// Which file is at the path: a rewrite puts a new one there.
unsigned long long fileIdOf(const std::wstring& path)
{
    // Access 0 is enough to query the file's data, and full sharing keeps this handle from
    // blocking a later replacement of the copy.
    HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = file != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file, &information);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
    }
    // 0 stands for a file that could not be opened or queried. Callers have to rule it out before
    // comparing, or two failures would look like the same file.
    return known ? (static_cast<unsigned long long>(information.nFileIndexHigh) << 32) | information.nFileIndexLow : 0;
}

// A failed read is recorded as a test failure and the text read so far is returned, so the
// caller's own comparison still runs.
std::string fileText(const std::wstring& path)
{
    std::string text;
    EXPECT_TRUE(readFileRaw(path, text)) << testing::PrintToString(path);
    return text;
}

// Member order matters here: the archive path is built from the temporary folder and the printer
// from the store root, so both sources have to be declared first.
class PluginRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::wstring fixture = testing_support::programFolder() + L"..\\testdata\\repository\\plugins.zip";
        ASSERT_TRUE(CopyFileW(fixture.c_str(), archive.c_str(), FALSE));
        // CopyFileW carries over the fixture's own write time, so the copy is given the known
        // start time before a test looks at it.
        setArchiveTime(0);
        auto zip = openZipArchive(archive);
        ASSERT_NE(zip, nullptr);
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(zip->readEntry(L"help/en.chm", bytes));
        english.assign(bytes.begin(), bytes.end());
        // The planted variants are cut from these bytes and need a length to work with; an empty
        // or tiny entry would make those comparisons meaningless.
        ASSERT_GT(english.size(), 1000u);
    }
    // A file in the copy's folder, made by the plain file functions.
    void plant(const std::wstring& path, const std::string& bytes)
    {
        // Creates the missing parent folders too. The result is not checked because the folder
        // already exists from the second planted file on.
        SHCreateDirectoryExW(nullptr, (root.commonFolder() + L"dlz\\help").c_str(), nullptr);
        writeFileRaw(path, bytes);
        // Has to follow the write, which would otherwise leave the current time on the file. With
        // the archive's time on it, the planted file looks like an up-to-date copy.
        setLastWriteRaw(path, archiveTimeAfter(0));
    }
    void setArchiveTime(long long milliseconds) { setLastWriteRaw(archive, archiveTimeAfter(milliseconds)); }
    [[nodiscard]] std::wstring extracted(const std::wstring& name) const
    {
        return root.commonFolder() + L"dlz\\help\\" + name;
    }
    [[nodiscard]] PluginRepository repository(PrinterHandle* printer, LockRecord* context)
    {
        return PluginRepository(context, GetModuleHandleW(nullptr), printer, archive, kPluginRepositoryTag);
    }
    [[nodiscard]] std::wstring englishHelp(PluginRepository& repository)
    {
        return repository.getModulePath(L"help", L"en.chm", L"base_en.chm");
    }

    StoreRoot root{L"repository"};
    TempFolder folder;
    std::wstring archive = folder / L"plugins.zip";
    std::string english;  // the entry help/en.chm
    spooler_test::TestLockRecord lock;
    // No spooler handle: the printer has no folder name.
    spooler_test::HostPrinter printer{nullptr, root.driver()};
};

TEST_F(PluginRepositoryTest, CopiesTheEntryIntoTheDriversCommonFolderWithTheArchivesTime)
{
    PluginRepository help = repository(&printer, &lock.record);
    const std::wstring path = englishHelp(help);
    EXPECT_EQ(help.extractionFolder(), root.commonFolder() + L"dlz\\");
    ASSERT_EQ(path, extracted(L"base_en.chm"));
    EXPECT_EQ(fileText(path), english);
    EXPECT_EQ(lockedFileTime(path), dateTimeOf(archiveTimeAfter(0)));

    // Without a local name the archive's name; an entry at the archive's top.
    EXPECT_EQ(help.getModulePath(L"help", L"ja.chm", L""), extracted(L"ja.chm"));
    EXPECT_EQ(fileText(extracted(L"ja.chm")), "Japanese help");
    EXPECT_EQ(help.getModulePath(L"", L"readme.txt", L""), root.commonFolder() + L"dlz\\readme.txt");
}

TEST_F(PluginRepositoryTest, AnUnchangedArchiveReusesTheCopyToTheSecond)
{
    PluginRepository help = repository(&printer, &lock.record);
    const std::wstring path = englishHelp(help);
    ASSERT_FALSE(path.empty());
    const unsigned long long first = fileIdOf(path);
    ASSERT_NE(first, 0u);

    EXPECT_EQ(englishHelp(help), path);
    // A new object knows nothing of the first extraction, so reuse here can rest only on the copy
    // on disk and the archive.
    PluginRepository later = repository(&printer, &lock.record);  // as in the next dialog
    EXPECT_EQ(englishHelp(later), path);
    // 10:00:00.400 and 10:00:00.000 fall in the same second, so the copy still counts as current.
    // The later step to 1000 ms gives 10:00:01 and forces a rewrite.
    setArchiveTime(400);  // milliseconds do not count
    EXPECT_EQ(englishHelp(later), path);
    EXPECT_EQ(fileIdOf(path), first) << "the copy was written again";

    setArchiveTime(1000);
    EXPECT_EQ(englishHelp(later), path);
    EXPECT_NE(fileIdOf(path), first) << "the copy was not refreshed";
    EXPECT_EQ(lockedFileTime(path), dateTimeOf(archiveTimeAfter(1000)));
    EXPECT_EQ(fileText(path), english);
}

TEST_F(PluginRepositoryTest, APlantedCopyWithTheArchivesTimeButOtherBytesIsReplaced)
{
    const std::string sameSize = std::string(english.size() - 1, 'x') + "\n";
    // Four ways to differ under an equal time: same length with other bytes, one byte short, extra
    // bytes behind the right ones, and empty. The first shows that comparing time and size is not
    // enough.
    const std::string planted[] = {sameSize, english.substr(0, english.size() - 1), english + "<script>", ""};
    for (const std::string& bytes : planted) {
        const std::wstring path = extracted(L"base_en.chm");
        plant(path, bytes);
        PluginRepository help = repository(&printer, &lock.record);
        EXPECT_EQ(englishHelp(help), path);
        EXPECT_EQ(fileText(path), english) << bytes.size() << " planted bytes";
        EXPECT_EQ(lockedFileTime(path), dateTimeOf(archiveTimeAfter(0)));
    }
}

TEST_F(PluginRepositoryTest, ACopyThatCannotBeReplacedIsNotUsed)
{
    // Held open by someone who does not let it be replaced.
    const std::wstring path = extracted(L"base_en.chm");
    plant(path, "planted");
    // Sharing only reads makes other opens for writing or deleting fail while the handle lives.
    // The planted bytes then stay in place, and the answer has to be empty instead of the path to
    // them.
    HANDLE holder = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    PluginRepository help = repository(&printer, &lock.record);
    EXPECT_EQ(englishHelp(help), L"");
    CloseHandle(holder);
    EXPECT_EQ(fileText(path), "planted");

    // A folder in the copy's place.
    ASSERT_TRUE(CreateDirectoryW(extracted(L"ja.chm").c_str(), nullptr));
    // The folder gets the archive's time as well, so its time alone cannot be what rules it out.
    setLastWriteRaw(extracted(L"ja.chm"), archiveTimeAfter(0));
    EXPECT_EQ(help.getModulePath(L"help", L"ja.chm", L""), L"");
}

TEST_F(PluginRepositoryTest, MissingPiecesGiveNoPath)
{
    PluginRepository withoutContext = repository(&printer, nullptr);
    EXPECT_EQ(englishHelp(withoutContext), L"");
    EXPECT_EQ(withoutContext.extractionFolder(), L"");
    PluginRepository withoutPrinter = repository(nullptr, &lock.record);
    EXPECT_EQ(englishHelp(withoutPrinter), L"");

    PluginRepository help = repository(&printer, &lock.record);
    // The archive has no such entry in the first call and no entry name is given in the second. A
    // local name does not make up for either.
    EXPECT_EQ(help.getModulePath(L"help", L"fr.chm", L"base_fr.chm"), L"");
    EXPECT_EQ(help.getModulePath(L"help", L"", L"base.chm"), L"");
    // Names that would lead out of the extraction folder, or name a stream
    // or a device, are not written.
    for (const wchar_t* localName : {L"..\\..\\en.chm", L"a:b.chm", L"nul.chm", L"..\\"}) {
        EXPECT_EQ(help.getModulePath(L"help", L"en.chm", localName), L"") << localName;
    }
    EXPECT_EQ(help.getModulePath(L"..\\..", L"en.chm", L"x.chm"), L"");
    EXPECT_FALSE(testing_support::fileExistsRaw(root.commonFolder() + L"en.chm"));

    // Once the archive is gone, a copy cannot be checked and is not used.
    ASSERT_EQ(englishHelp(help), extracted(L"base_en.chm"));
    // The check just above left a good copy on disk, so the empty answer that follows comes from
    // the missing archive alone.
    ASSERT_TRUE(DeleteFileW(archive.c_str()));
    EXPECT_EQ(englishHelp(help), L"");
}

}  // namespace
