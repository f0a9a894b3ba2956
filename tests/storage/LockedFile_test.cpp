/*
 * Exercises the locked file and folder operations, first within one process for their results,
 * then against worker processes for the lock itself. Fixtures are written with the raw helpers of
 * testing_support, and file contents are mostly checked through them, so that a fault in the
 * locked functions does not hide by acting on both sides. Tests that touch files work in a
 * TempFolder, apart from the one at the drive's root and the one on a share. The tests across
 * processes start workers on a path that this process reads or writes as well, and judge by what
 * ends up in the file. The folder link test needs Wine, since a Unix program makes its links.
 */
#include "storage/FileMutex.h"
#include "storage/LockedFile.h"
#include "storage/PathHelpers.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#include "support/UncShare.h"

#include "LockedFileTestPayload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <thread>

using namespace storage;
using testing_support::TempFolder;

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text)
{
    return {text.begin(), text.end()};
}

std::string contentOf(const std::wstring& path)
{
    // Reads without the lock. A failed read is recorded as a test failure but does not stop the
    // test, so the caller's comparison still runs.
    std::string bytes;
    EXPECT_TRUE(testing_support::readFileRaw(path, bytes));
    return bytes;
}

// A path whose mutex name is longer than a kernel object name may be.
std::wstring overlongPath(const TempFolder& folder)
{
    // 300 letters and ".json" make a name of 305 characters. That is also beyond the 255 a path
    // component may have, so no file of this name can exist either.
    return folder / (std::wstring(300, L'n') + L".json");
}

}  // namespace

TEST(LockedReadFile, ReadsWholeFilesAndReportsMissingOnes)
{
    TempFolder folder;
    testing_support::writeFileRaw(folder / L"data.json", "{\"a\":1}");
    testing_support::writeFileRaw(folder / L"empty.json", "");

    std::vector<std::uint8_t> out;
    EXPECT_TRUE(lockedReadFile(folder / L"data.json", out));
    EXPECT_EQ(out, bytesOf("{\"a\":1}"));

    // Filled beforehand, so that an output left alone can be told from one that was cleared.
    out = bytesOf("kept");
    EXPECT_TRUE(lockedReadFile(folder / L"empty.json", out));
    EXPECT_EQ(out, bytesOf("kept")) << "an empty file leaves the output as it was";

    // The output still holds "kept" from above, so finding it empty proves that a missing file
    // clears it, unlike an empty file.
    EXPECT_FALSE(lockedReadFile(folder / L"missing.json", out));
    EXPECT_TRUE(out.empty());
}

TEST(LockedWriteFile, CreatesFoldersAndReplacesWholeFiles)
{
    TempFolder folder;
    // Neither x nor y exists yet; the write has to make both folders before it can make the file.
    std::wstring path = folder / L"x\\y\\z.json";
    ASSERT_TRUE(lockedWriteFile(path, bytesOf("first, longer content")));
    EXPECT_EQ(contentOf(path), "first, longer content");

    // Shorter than the 21 characters before it: had the old bytes been overwritten in place
    // without cutting the file, their tail would show.
    ASSERT_TRUE(lockedWriteFile(path, bytesOf("second")));
    EXPECT_EQ(contentOf(path), "second");

    // Writing no bytes must still leave a file, because contentOf fails the test when there is
    // none to read.
    ASSERT_TRUE(lockedWriteFile(path, {}));
    EXPECT_EQ(contentOf(path), "");

    // Nothing but the file is left in its folder.
    EXPECT_EQ(lockedEnumerate(folder / L"x\\y\\"), std::vector<std::wstring>{normalizeSeparators(path, L'/')});
}

TEST(LockedWriteFile, AFailedWriteLeavesTheOldFileWhole)
{
    TempFolder folder;
    std::wstring path = folder / L"settings.json";
    testing_support::writeFileRaw(path, "old content");
    {
        // Another program has the file open and shares it for reading only.
        platform::UniqueFile reader(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                                FILE_ATTRIBUTE_NORMAL, nullptr));
        // The handle must be open during the write. Sharing for reading only denies others both
        // writing and deleting, so the file can be neither overwritten nor replaced until the
        // block ends.
        ASSERT_TRUE(reader.valid());
        EXPECT_FALSE(lockedWriteFile(path, bytesOf("new")));
    }
    EXPECT_EQ(contentOf(path), "old content");
    EXPECT_EQ(lockedEnumerate(folder.path()).size(), 1u) << "no temporary file left behind";
}

TEST(LockedWriteFile, WritesNamesUpToTheLongestTheLockAllows)
{
    // At the drive's root, where the name alone comes near the 255 characters
    // a path component may have; the lock allows paths of 252 characters.
    const std::wstring root = L"C:\\";
    // The last length is 249, which with the three characters of the root gives a path of exactly
    // 252.
    for (std::size_t length : {200u, 241u, 246u, 252u - 3u}) {
        wchar_t tag[32];
        // The process id keeps the names of test runs going on at the same time apart, as the
        // drive's root is shared by all of them.
        std::swprintf(tag, 32, L"stm%lx-", GetCurrentProcessId());
        // The padding fills what the tag and the five characters of ".json" leave: a tag of 8
        // characters and a length of 200 give 187 letters.
        std::wstring name = tag + std::wstring(length - std::wcslen(tag) - 5, L'n') + L".json";
        ASSERT_EQ(name.size(), length);
        const std::wstring path = root + name;
        // These checks are EXPECT and not ASSERT, because returning early would skip DeleteFileW
        // and leave the file in the drive's root.
        EXPECT_TRUE(lockedWriteFile(path, bytesOf("first"))) << length;
        EXPECT_TRUE(lockedWriteFile(path, bytesOf("second"))) << length;
        std::string content;
        EXPECT_TRUE(testing_support::readFileRaw(path, content) && content == "second") << length;
        DeleteFileW(path.c_str());
    }
}

TEST(LockedFileExists, MatchesTheNameRegardlessOfCaseButNotPatterns)
{
    TempFolder folder;
    testing_support::writeFileRaw(folder / L"a.json", "1");
    testing_support::writeFileRaw(folder / L"\u00dcberlagerung.json", "2");
    EXPECT_TRUE(lockedFileExists(folder / L"a.json"));
    EXPECT_TRUE(lockedFileExists(folder / L"A.JSON"));
    EXPECT_TRUE(lockedFileExists(folder / L"\u00fcberlagerung.json")) << "letters beyond A-Z fold as well";
    // a.json is there and would match this pattern in a FindFirstFileW search, so the name found
    // has to be compared with the name asked for.
    EXPECT_FALSE(lockedFileExists(folder / L"*.json"));
    EXPECT_FALSE(lockedFileExists(folder / L"b.json"));
}

TEST(LockedDirectories, CreateAlwaysSucceedsRemoveReportsWhatRemains)
{
    TempFolder folder;
    std::wstring deep = folder / L"one\\two\\three";
    EXPECT_TRUE(lockedCreateDirectory(deep));
    EXPECT_TRUE(lockedIsDirectory(deep));

    testing_support::writeFileRaw(folder / L"file.txt", "x");
    // A plain file stands where the parent folder would have to be. Callers who need to know
    // whether the folder exists must ask lockedIsDirectory, as the next check does.
    EXPECT_TRUE(lockedCreateDirectory(folder / L"file.txt\\sub")) << "true even when it cannot be made";
    EXPECT_FALSE(lockedIsDirectory(folder / L"file.txt\\sub"));

    testing_support::writeFileRaw(folder / L"one\\two\\a.json", "a");
    testing_support::writeFileRaw(folder / L"one\\b.json", "b");
    EXPECT_TRUE(lockedRemoveDirectoryTree(folder / L"one"));
    EXPECT_FALSE(lockedIsDirectory(folder / L"one"));

    lockedCreateDirectory(folder / L"locked");
    std::wstring readOnly = folder / L"locked\\ro.json";
    testing_support::writeFileRaw(readOnly, "ro");
    // A file with the read-only attribute cannot be deleted by DeleteFileW, so its folder does not
    // become empty and has to stay.
    SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(lockedRemoveDirectoryTree(folder / L"locked\\"));
    EXPECT_TRUE(lockedIsDirectory(folder / L"locked"));
}

TEST(LockedEnumerate, ListsEveryFileBelowTheFolderWithSlashes)
{
    TempFolder folder;
    lockedCreateDirectory(folder / L"sub");
    testing_support::writeFileRaw(folder / L"a.json", "a");
    testing_support::writeFileRaw(folder / L"sub\\b.json", "b");

    // The entry put in first shows that this form appends to the list instead of replacing it.
    std::vector<std::wstring> list = {L"kept"};
    lockedEnumerate(folder.path(), list);
    // The order of the files found is not part of what is tested, so they are sorted. The sort
    // starts at the second entry to keep "kept" in front.
    std::sort(list.begin() + 1, list.end());
    std::wstring base = normalizeSeparators(folder.path(), L'/');
    EXPECT_EQ(list, (std::vector<std::wstring>{L"kept", base + L"a.json", base + L"sub/b.json"}));

    // A folder that does not exist gives an empty list, with no separate sign of failure.
    EXPECT_TRUE(lockedEnumerate(folder / L"nothing\\").empty());
}

// --- folder links

namespace {

// Runs a Unix program, as Wine can, and waits for it.
void runUnix(std::wstring command)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // The command is taken by value because CreateProcessW may write into the buffer of its
    // command line. With no application name given, the program is the first word of that line.
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        // Gives up after ten seconds and does not report it. Callers have to look for the effect
        // of the command themselves, as UnixFolderLink does by polling.
        WaitForSingleObject(info.hProcess, 10000);
        CloseHandle(info.hProcess);
        CloseHandle(info.hThread);
    }
}

// The Unix path of an existing folder, empty outside Wine.
std::wstring unixPathOf(const std::wstring& folder)
{
    using UnixFileName = char*(CDECL*)(const wchar_t*);
    // Only Wine's kernel32 exports this function, so a null pointer here also serves as the test
    // for Wine.
    const auto convert =
        reinterpret_cast<UnixFileName>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name"));
    char* path = convert ? convert(folder.c_str()) : nullptr;
    if (!path) {
        return {};
    }
    wchar_t wide[4096] = {};
    // A length of -1 converts up to and including the terminating null, so the text in the buffer
    // ends where the path does.
    MultiByteToWideChar(CP_UTF8, 0, path, -1, wide, 4096);
    // Wine allocates the result on the process heap and leaves it to the caller to free.
    HeapFree(GetProcessHeap(), 0, path);
    return wide;
}

// A folder link made on the Unix side: Wine shows it as a folder entry with
// the reparse-point attribute (0x410), as Windows shows a junction; Wine's
// own CreateSymbolicLinkW makes none. Removed on the Unix side again.
class UnixFolderLink {
public:
    // Link and target are relative to the folder and are appended without a separator, so the Unix
    // path of the folder has to end in a slash.
    UnixFolderLink(const TempFolder& folder, const std::wstring& link, const std::wstring& target)
        : link_(folder / link), unixLink_(unixPathOf(folder.path()) + normalizeSeparators(link, L'/'))
    {
        const std::wstring unixTarget = unixPathOf(folder.path()) + normalizeSeparators(target, L'/');
        // Both paths are quoted so that spaces do not split them. The target is absolute, as a
        // relative one would be looked up from the link's own folder.
        runUnix(L"/bin/ln -s \"" + unixTarget + L"\" \"" + unixLink_ + L"\"");
        // Wine may give back the Unix program's process before it has run.
        for (int i = 0; i < 500 && !made(); ++i) {
            // 500 rounds of 10 ms give up after about five seconds. The constructor does not
            // report that, so a test has to check made() before it relies on the link.
            Sleep(10);
        }
    }
    // Has to run before the TempFolder cleans up, which holds when the link is declared after the
    // folder. The Unix rm deletes the link itself and not what it leads to, and with -f it does
    // not mind a link that is already gone.
    ~UnixFolderLink()
    {
        runUnix(L"/bin/rm -f \"" + unixLink_ + L"\"");
        for (int i = 0; i < 500 && testing_support::fileExistsRaw(link_); ++i) {
            Sleep(10);
        }
    }
    // A copy would delete the link when it is destroyed, while the first object still counts on
    // it.
    UnixFolderLink(const UnixFolderLink&) = delete;
    UnixFolderLink& operator=(const UnixFolderLink&) = delete;

    [[nodiscard]] bool made() const
    {
        const DWORD attributes = GetFileAttributesW(link_.c_str());
        // The invalid value has all bits set and would pass the reparse-point test by itself, so
        // it has to be ruled out first.
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    }

private:
    // The same entry under two names: link_ is the Windows path that is polled, unixLink_ the one
    // handed to ln and rm.
    std::wstring link_;
    std::wstring unixLink_;
};

}  // namespace

TEST(LockedFolderLinks, RemovalAndListingNeverReachWhatALinkLeadsTo)
{
    const struct {
        const char* label;
        bool targetEmpty;    // RemoveDirectoryW on such a link removes the target under Wine
        bool removeTheLink;  // the link is the folder removed, not a folder inside it
    } cases[] = {
        {"a link inside the tree", false, false},
        {"a link to an empty folder inside the tree", true, false},
        {"the tree itself a link", false, true},
        {"the tree itself a link to an empty folder", true, true},
    };
    for (const auto& c : cases) {
        // Each case needs a folder of its own, because the removal takes the tree apart.
        TempFolder folder;
        ASSERT_FALSE(unixPathOf(folder.path()).empty()) << "needs Wine";
        lockedCreateDirectory(folder / L"store\\sub");
        lockedCreateDirectory(folder / L"outside");
        testing_support::writeFileRaw(folder / L"store\\a.json", "a");
        testing_support::writeFileRaw(folder / L"store\\sub\\b.json", "b");
        if (!c.targetEmpty) {
            testing_support::writeFileRaw(folder / L"outside\\precious.txt", "precious");
        }
        // Declared after folder and so destroyed before it, which takes the link away before the
        // temporary folder goes.
        UnixFolderLink link(folder, L"store\\sub\\link", L"outside");
        ASSERT_TRUE(link.made()) << c.label;

        const std::wstring base = normalizeSeparators(folder.path(), L'/');
        std::vector<std::wstring> listed = lockedEnumerate(folder / L"store\\");
        std::sort(listed.begin(), listed.end());
        // Neither the link itself nor precious.txt by way of the link may be listed, only the two
        // files in real folders.
        EXPECT_EQ(listed, (std::vector<std::wstring>{base + L"store/a.json", base + L"store/sub/b.json"})) << c.label;

        const std::wstring removed = c.removeTheLink ? folder / L"store\\sub\\link" : folder / L"store";
        const bool result = lockedRemoveDirectoryTree(removed);
        // The target has to survive in all four cases. When it is empty there is no file to
        // witness its loss, so the folder itself is checked.
        EXPECT_TRUE(testing_support::fileExistsRaw(folder / L"outside")) << c.label;
        if (!c.targetEmpty) {
            EXPECT_EQ(contentOf(folder / L"outside\\precious.txt"), "precious") << c.label;
        }
        // No fixed result is expected, only one that agrees with the disk: if the link cannot be
        // removed, the folder above it stays as well, and the answer must then be false.
        EXPECT_EQ(result, !testing_support::fileExistsRaw(removed))
            << c.label << ": the result tells whether anything remains";
        // When only the link was to be removed, the files in store are not part of the removal and
        // are not checked.
        if (!c.removeTheLink) {
            EXPECT_FALSE(testing_support::fileExistsRaw(folder / L"store\\a.json"))
                << c.label << ": the rest of the tree goes";
            EXPECT_FALSE(testing_support::fileExistsRaw(folder / L"store\\sub\\b.json")) << c.label;
        }
    }
}

TEST(LockedFileTimes, SetGetAndConvert)
{
    TempFolder folder;
    std::wstring path = folder / L"t.json";
    testing_support::writeFileRaw(path, "t");
    // Year, month, day, hour, minute, second. Whole seconds survive the way through a file time,
    // so the values can be compared exactly.
    FileDateTime stamp{2021, 3, 14, 15, 9, 26};
    ASSERT_TRUE(lockedSetFileTime(path, stamp));
    EXPECT_EQ(lockedFileTime(path), stamp);
    FileDateTime got;
    ASSERT_TRUE(lockedGetFileTime(path, got));
    EXPECT_EQ(got, stamp);

    // The expected local time is computed here through the system's own conversion.
    // FileTimeToLocalFileTime applies the daylight saving in force now, not that of the stamp's
    // date, so lockedLocalFileTime must do the same to agree.
    SYSTEMTIME utc = stamp.toSystemTime();
    FILETIME utcFile{};
    FILETIME localFile{};
    SYSTEMTIME local{};
    SystemTimeToFileTime(&utc, &utcFile);
    FileTimeToLocalFileTime(&utcFile, &localFile);
    FileTimeToSystemTime(&localFile, &local);
    EXPECT_EQ(lockedLocalFileTime(path), FileDateTime::fromSystemTime(local));

    // For a missing file the form that returns the time gives the first day a FILETIME can
    // express. The form with an output parameter returns false and leaves the output alone.
    EXPECT_EQ(lockedFileTime(folder / L"missing"), (FileDateTime{1601, 1, 1, 0, 0, 0}));
    FileDateTime untouched{1999, 1, 1, 0, 0, 0};
    EXPECT_FALSE(lockedGetFileTime(folder / L"missing", untouched));
    EXPECT_EQ(untouched, (FileDateTime{1999, 1, 1, 0, 0, 0}));
    EXPECT_FALSE(lockedSetFileTime(folder / L"missing", stamp));
}

TEST(LockedCanCreateFile, ProbesWithoutLeavingOrHarmingFiles)
{
    TempFolder folder;
    std::wstring probe = folder / L"~probe~.tmp";
    EXPECT_TRUE(lockedCanCreateFile(probe));
    EXPECT_FALSE(testing_support::fileExistsRaw(probe));

    std::wstring existing = folder / L"existing.json";
    testing_support::writeFileRaw(existing, "precious");
    // Probing a name that is taken must neither empty the file nor delete it afterwards, as is
    // done with a probe the function made itself.
    EXPECT_TRUE(lockedCanCreateFile(existing));
    EXPECT_EQ(contentOf(existing), "precious");

    // Unlike lockedWriteFile, the probe does not make missing folders, so it fails here.
    EXPECT_FALSE(lockedCanCreateFile(folder / L"no\\such\\folder\\p.tmp"));
}

TEST(LockedDirectories, AShareIsAFolderAtItsRootAndBelowIt)
{
    testing_support::UncShare share;
    ASSERT_TRUE(share.made());
    // The same share without a trailing backslash, with one, and in the spelling longPath gives.
    for (const std::wstring& root : {share.path(), share.path() + L"\\", share.longPath()}) {
        SCOPED_TRACE(testing::PrintToString(root));
        EXPECT_TRUE(lockedIsDirectory(root));
        // addTrailingChar adds the backslash only where it is missing, so the second spelling does
        // not end in two.
        EXPECT_TRUE(lockedCanCreateFile(addTrailingChar(root, L'\\') + L"~probe~.tmp"));
    }
    EXPECT_TRUE(lockedCreateDirectory(share.path() + L"\\sub"));
    EXPECT_TRUE(lockedIsDirectory(share.path() + L"\\sub"));
    EXPECT_FALSE(lockedIsDirectory(share.path() + L"\\missing"));
}

TEST(LockedFileOperations, BehaveAsWithoutLockWhenTheMutexCannotBeMade)
{
    TempFolder folder;
    std::wstring path = overlongPath(folder);
    // Everything below rests on this: if the mutex could be made, the checks would exercise the
    // ordinary locked path instead.
    ASSERT_FALSE(createGlobalMutex(normalizeSeparators(path, L'/')).valid());

    std::vector<std::uint8_t> out = bytesOf("x");
    EXPECT_FALSE(lockedReadFile(path, out)) << "nothing read is not reported as read";
    EXPECT_FALSE(lockedWriteFile(path, bytesOf("x")));
    // Creating reports true here too, and the next line shows that no folder came of it.
    EXPECT_TRUE(lockedCreateDirectory(path));
    EXPECT_FALSE(lockedIsDirectory(path));
    EXPECT_FALSE(lockedFileExists(path));
    EXPECT_FALSE(lockedDeleteFile(path));
    EXPECT_FALSE(lockedRemoveDirectoryTree(path));
    EXPECT_TRUE(lockedEnumerate(path + L"\\").empty());
    EXPECT_EQ(lockedFileTime(path), FileDateTime{});
    EXPECT_EQ(lockedLocalFileTime(path), FileDateTime{});
    EXPECT_FALSE(lockedSetFileTime(path, FileDateTime{}));
    EXPECT_FALSE(lockedCanCreateFile(path));
}

TEST(PathHelpers, SeparatorsTrailingCharactersAndSplitting)
{
    EXPECT_EQ(normalizeSeparators(L"a/b\\c", L'\\'), L"a\\b\\c");
    EXPECT_EQ(normalizeSeparators(L"a/b\\c", L'/'), L"a/b/c");
    // A character that is neither of the two separators leaves the text as it is.
    EXPECT_EQ(normalizeSeparators(L"a/b\\c", L'|'), L"a/b\\c");
    // Empty text stays empty. With a backslash added it would mean the root of the current drive.
    EXPECT_EQ(addTrailingChar(L"", L'\\'), L"");
    EXPECT_EQ(addTrailingChar(L"a\\", L'\\'), L"a\\");
    EXPECT_EQ(addTrailingChar(L"a", L'\\'), L"a\\");
    EXPECT_EQ(toFolderPath(L"C:/d/e"), L"C:\\d\\e\\");
    EXPECT_EQ(toFolderPath(L""), L"");
    EXPECT_EQ(splitPath(L"n.json"), (std::pair<std::wstring, std::wstring>{L"", L"n.json"}));
    // The folder comes without its trailing backslash, unlike the result of toFolderPath, so the
    // two parts cannot simply be joined again.
    EXPECT_EQ(splitPath(L"C:\\d\\n.json"), (std::pair<std::wstring, std::wstring>{L"C:\\d", L"n.json"}));
}

// --- across processes

namespace {

// A locked_file_worker process.
class Worker : public testing_support::ChildProcess {
public:
    // The first word of the arguments chooses what the worker does; the tests below use hold,
    // write and write-large.
    explicit Worker(const std::wstring& arguments) : ChildProcess(L"locked_file_worker.exe", arguments) {}
};

// Names of the folder's entries other than the one named, by a plain search.
std::vector<std::wstring> entriesBesideRaw(const std::wstring& folder, const std::wstring& name)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data{};
    // Takes no lock, so it can look while a writer is busy, and it also shows the temporary files
    // that lockedEnumerate passes over. The folder has to end in a backslash, since the pattern is
    // appended directly.
    HANDLE search = FindFirstFileW((folder + L"*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        const std::wstring found = data.cFileName;
        if (found != L"." && found != L".." && found != name) {
            names.push_back(found);
        }
    } while (FindNextFileW(search, &data));
    FindClose(search);
    return names;
}

}  // namespace

TEST(LockedFileAcrossProcesses, ASecondProcessWaitsWhileTheFirstHoldsTheLock)
{
    TempFolder folder;
    std::wstring path = folder / L"shared.json";
    testing_support::writeFileRaw(path, "initial");
    const wchar_t* eventName = L"Local\\stampsheet-locked-file-ready";
    // Made before the worker starts, so that the name exists when the worker uses it. The event is
    // reset by hand only, so the signal is not lost if it comes before the wait.
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, eventName);
    ASSERT_NE(ready, nullptr);

    Worker holder(L"hold \"" + path + L"\" " + eventName + L" from-the-holder");
    ASSERT_TRUE(holder.started());
    // The process is waited for as well, so that a holder that ends early does not cost the full
    // 30 seconds. The event comes first, hence WAIT_OBJECT_0 means the event and WAIT_OBJECT_0 + 1
    // the end of the process.
    HANDLE both[] = {ready, holder.process()};
    ASSERT_EQ(WaitForMultipleObjects(2, both, FALSE, 30000), WAIT_OBJECT_0) << "the holder never took the lock";

    // The holder writes only after a pause and releases after writing: a
    // read that did not wait for it would still see the initial content.
    std::vector<std::uint8_t> out;
    ASSERT_TRUE(lockedReadFile(path, out));
    EXPECT_EQ(std::string(out.begin(), out.end()), std::string("from-the-holder"));
    EXPECT_EQ(holder.wait(), 0u);
    CloseHandle(ready);
}

TEST(LockedFileAcrossProcesses, ConcurrentWritersNeverLeaveATornOrEmptyFile)
{
    TempFolder folder;
    std::wstring path = folder / L"contended.json";
    // The file has to hold a whole payload before the workers start, or an early read would find
    // none and be counted as torn.
    ASSERT_TRUE(lockedWriteFile(path, lockedFileTestPayload(L'p', 0)));

    Worker first(L"write \"" + path + L"\" 40 a");
    Worker second(L"write \"" + path + L"\" 40 b");
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(second.started());

    int reads = 0;
    int torn = 0;
    HANDLE workers[] = {first.process(), second.process()};
    // With a timeout of 0 this only asks whether both workers have ended, so the loop goes on as
    // long as either one runs.
    while (WaitForMultipleObjects(2, workers, TRUE, 0) == WAIT_TIMEOUT) {
        // New in each round: an empty file leaves the output as it was, so a payload from the
        // round before would pass for a whole one.
        std::vector<std::uint8_t> out;
        if (!lockedReadFile(path, out) || !isWholeLockedFileTestPayload(out)) {
            ++torn;
        }
        ++reads;
        // This process writes too, which makes three writers. Its payloads carry the letter p and
        // the number of the read.
        ASSERT_TRUE(lockedWriteFile(path, lockedFileTestPayload(L'p', reads)));
    }
    EXPECT_EQ(first.wait(), 0u);
    EXPECT_EQ(second.wait(), 0u);
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    std::vector<std::uint8_t> last;
    ASSERT_TRUE(lockedReadFile(path, last));
    EXPECT_TRUE(isWholeLockedFileTestPayload(last));
    EXPECT_EQ(lockedEnumerate(folder.path()).size(), 1u) << "no temporary file left behind";
}

TEST(LockedFileAcrossProcesses, WhatAKilledWriterLeftBehindIsNeverListed)
{
    TempFolder folder;
    const std::wstring path = folder / L"document.json";
    ASSERT_TRUE(lockedWriteFile(path, bytesOf("whole")));
    // Killed while its bytes are on the way, the writer leaves its temporary
    // file; a kill that comes too late is tried again.
    std::vector<std::wstring> left;
    for (int attempt = 0; attempt < 5 && left.empty(); ++attempt) {
        Worker writer(L"write-large \"" + path + L"\" 256");
        ASSERT_TRUE(writer.started());
        // Looks again without a pause, since the temporary file exists only for a short time. The
        // loop ends when an extra entry shows or the writer is done.
        while (WaitForSingleObject(writer.process(), 0) == WAIT_TIMEOUT && left.empty()) {
            left = entriesBesideRaw(folder.path(), L"document.json");
        }
        TerminateProcess(writer.process(), 9);
        // TerminateProcess returns before the process is gone. Only after this wait can the writer
        // no longer change the folder.
        writer.wait();
        // Listed once more because the writer may have finished its file between the sighting and
        // the kill. Then nothing is left over, and the next attempt runs.
        left = entriesBesideRaw(folder.path(), L"document.json");
    }
    ASSERT_FALSE(left.empty()) << "no writer was caught in the middle";

    EXPECT_EQ(lockedEnumerate(folder.path()), std::vector<std::wstring>{normalizeSeparators(path, L'/')});
    EXPECT_EQ(contentOf(path), "whole");
    EXPECT_FALSE(lockedWriteFile(folder / left.front(), bytesOf("x"))) << "a document of that name would not be listed";
    // What the dead writer left must not stand in the way of a later write to the same document.
    EXPECT_TRUE(lockedWriteFile(path, bytesOf("again")));
    EXPECT_EQ(lockedEnumerate(folder.path()), std::vector<std::wstring>{normalizeSeparators(path, L'/')});
}
