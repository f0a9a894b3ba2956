/*
 * Tests the store of a user's own documents, which lie in files below a driver, printer and user
 * folder and stand in front of the defaults in an archive. Loading puts a parsed document in a
 * cache and hands out a pointer; callers change it there and save writes it to the file, while
 * read and write move plain bytes past that cache. Bytes that could not be written are kept in
 * memory and served until a later write succeeds. The tests pin how files, cache, kept bytes and
 * snapshots stay in step, and that names cannot leave the store. The last one lets processes
 * compete for one file.
 */
#include "storage/LocalStorage.h"

#include "LocalStorageTestPayload.h"
#include "LocalStoreTestSupport.h"
#include "platform/Unique.h"
#include "storage/LocalStorageReadOnly.h"
#include "storage/PathHelpers.h"
#include "support/ChildProcess.h"
#include "support/JsonDocuments.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

using namespace storage;
using namespace storetest;
using testing_support::fileExistsRaw;
using testing_support::readFileRaw;
using testing_support::writeFileRaw;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The worker test puts this name on a command line without quotes, so it must stay free of spaces.
const std::wstring kPrinter = L"P1";

// Each call makes a store with a cache of its own; stores made from the same root and printer
// share the files alone.
std::shared_ptr<LocalStorage> makeStore(const StoreRoot& root, const std::wstring& printer = kPrinter)
{
    return createLocalStorage(root.driver(), printer, storeFixture(L"defaults.zip"), {L"abc"}, L"cfz");
}

Bytes bytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

std::string text(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// The marker stands for a file that is missing or cannot be read, so a comparison fails with a
// readable message.
std::string contentOf(const std::wstring& path)
{
    std::string bytes;
    return readFileRaw(path, bytes) ? bytes : std::string("<missing>");
}

// Every level of the file's folder, then the file.
void writeFileWithFolders(const std::wstring& path, const std::string& bytes)
{
    // The search starts behind the root "C:\", so for C:\a\b\f.json it makes C:\a and then C:\a\b.
    // Levels that exist already make the call fail, which does no harm.
    for (std::size_t at = path.find(L'\\', 3); at != std::wstring::npos; at = path.find(L'\\', at + 1)) {
        CreateDirectoryW(path.substr(0, at).c_str(), nullptr);
    }
    writeFileRaw(path, bytes);
}

// Files below the folder, as paths relative to it.
void listFilesRaw(const std::wstring& folder, const std::wstring& prefix, std::vector<std::wstring>& files)
{
    // The folder must end with a backslash, since the pattern is appended to it directly.
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW((folder + L"*").c_str(), &data);
    // A folder that does not exist counts as having no files.
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const std::wstring name = data.cFileName;
        // These two entries name the folder itself and its parent; following them would never end.
        if (name == L"." || name == L"..") {
            continue;
        }
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            listFilesRaw(folder + name + L"\\", prefix + name + L"\\", files);
        } else {
            files.push_back(prefix + name);
        }
    } while (FindNextFileW(search, &data));
    FindClose(search);
}

std::vector<std::wstring> filesBelow(const std::wstring& folder)
{
    // The order is that in which the system lists the files, so a caller expecting several files
    // would have to sort them first. The tests here expect a single one.
    std::vector<std::wstring> files;
    listFilesRaw(folder, L"", files);
    return files;
}

// Another program holding the file open, sharing it for reading only: every
// attempt to replace it fails while this lives.
platform::UniqueFile holdOpen(const std::wstring& path)
{
    // Others may still read, so contentOf works while the file is held. The handle closes with the
    // returned object, so callers must keep it in a variable for as long as writes are meant to
    // fail.
    platform::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    EXPECT_TRUE(file.valid());
    return file;
}

}  // namespace

TEST(LocalStoreFolder, IsMadeOfTheDriverPrinterFolderAndUserLevels)
{
    StoreRoot root(L"folder");
    auto store = makeStore(root);
    EXPECT_EQ(store->getFolderPath(), root.userFolder(kPrinter));

    const std::wstring top = kAppData + L"\\TAVIK_DRV\\";
    EXPECT_EQ(getLocalStoreFolder(L"", L"P", false), top) << "no driver: no further level";
    // An empty printer ends the path at the driver folder, and with true as the last argument the
    // user level is left out. The slash in "a/b" is written as "_2F", its character code in
    // hexadecimal, so the name remains one level.
    EXPECT_EQ(getLocalStoreFolder(root.driver(), L"", false), root.driverFolder());
    EXPECT_EQ(getLocalStoreFolder(root.driver(), L"_common", true), root.commonFolder());
    EXPECT_EQ(getLocalStoreFolder(root.driver(), L"a/b", false),
              root.driverFolder() + L"a_2Fb\\" + currentUserName() + L"\\");
}

TEST(LocalStoreFolder, OutsideNamesCannotLeadOutOfTheirLevel)
{
    StoreRoot root(L"climb");
    // A printer folder name of ".." would put this user's files in the driver
    // folder, beside every printer's.
    // Where the file would land if the name climbed: removed before and after
    // so that one failed run does not spoil the next.
    const std::wstring climbed = kAppData + L"\\TAVIK_DRV\\" + currentUserName() + L"\\";
    // The key contains the driver name of this test, so the clean-up below cannot hit the file of
    // another driver.
    const std::wstring key = root.driver() + L"-probe";
    const auto removeClimbed = [&] {
        DeleteFileW((climbed + key + L".json").c_str());
        // RemoveDirectoryW removes empty folders only, so anything else that lies there stays.
        RemoveDirectoryW(climbed.c_str());
    };
    removeClimbed();
    auto store = makeStore(root, L"..");
    // Each dot becomes "_2E", which makes the climbing name an ordinary folder name.
    EXPECT_EQ(store->getFolderPath(), root.driverFolder() + L"_2E_2E\\" + currentUserName() + L"\\");
    ASSERT_TRUE(localStoreWrite(*store, bytesOf("{}"), L"", key));
    EXPECT_EQ(filesBelow(root.driverFolder()),
              std::vector<std::wstring>{L"_2E_2E\\" + currentUserName() + L"\\" + key + L".json"});
    EXPECT_FALSE(fileExistsRaw(climbed + key + L".json"));
    removeClimbed();

    // NUL is a device name in Windows, so it gets an underscore in front to be usable as a folder.
    auto device = makeStore(root, L"NUL");
    EXPECT_EQ(device->getFolderPath(), root.driverFolder() + L"_NUL\\" + currentUserName() + L"\\");
}

TEST(LocalStore, NamesFilesByKeyAndFolder)
{
    StoreRoot root(L"names");
    auto store = makeStore(root);
    // The rows cover a key without and with an extension of its own, both kinds of separator, and
    // a folder with a separator at its end.
    const struct {
        const wchar_t* dir;
        const wchar_t* key;
        const wchar_t* file;
    } cases[] = {
        {L"", L"settings", L"settings.json"},
        {L"", L"list.bak", L"list.bak"},
        {L"gui/main", L"settings", L"gui\\main\\settings.json"},
        {L"plugin\\stm\\list\\users\\", L"users1.json", L"plugin\\stm\\list\\users\\users1.json"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(localStoreWrite(*store, bytesOf("{\"k\":1}"), c.dir, c.key)) << c.file;
        EXPECT_EQ(contentOf(root.userFolder(kPrinter) + c.file), "{\"k\":1}") << c.file;
        // Mode 1 asks for the user's file alone, so a default of the same name cannot make this
        // pass.
        EXPECT_TRUE(localStoreExists(*store, c.dir, c.key, 1)) << c.file;
    }
}

TEST(LocalStore, LoadsTheUsersFileOrElseTheDefaultWholeAndCachesWhatItFound)
{
    StoreRoot root(L"load");
    // The file is put there before the store is made, as it would be after an earlier session.
    writeFileWithFolders(root.userFolder(kPrinter) + L"gui\\main\\settings.json", R"({"mine":true})");
    auto store = makeStore(root);

    // The user's file replaces the default whole: nothing of the archive's
    // merged document shows through.
    Json::Value* own = localStoreLoad(*store, L"gui/main", L"settings");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(*own, jsontest::parse(R"({"mine":true})"));

    Json::Value* defaults = localStoreLoad(*store, L"", L"settings");
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(*defaults, jsontest::parse(R"({"source":"archive","a":1})"));
    (*defaults)["a"] = 2;
    // The user store hands out a document that callers may change, so it must not be the one
    // cached by the read-only store; otherwise an unsaved change would alter the defaults.
    EXPECT_EQ((*store->readOnly()->load(L"", L"settings"))["a"], 1) << "the store changes a copy";

    // A document that exists nowhere gives a pointer to a null value rather than a null pointer,
    // so the caller can fill it and save it.
    Json::Value* missing = localStoreLoad(*store, L"", L"nothing");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->isNull());
    writeFileRaw(root.userFolder(kPrinter) + L"nothing.json", R"({"late":1})");
    // Returning the same address shows that the null document was cached too; a file appearing
    // later does not change it.
    EXPECT_EQ(localStoreLoad(*store, L"", L"nothing"), missing);
    EXPECT_TRUE(missing->isNull()) << "the cache is not read again";

    // Without a key there is no document to name, and this alone gives a null pointer here.
    EXPECT_EQ(localStoreLoad(*store, L"", L""), nullptr);
}

TEST(LocalStore, ReadsAndTellsExistenceByMode)
{
    StoreRoot root(L"modes");
    // The content is not JSON on purpose: reading bytes does not parse them.
    writeFileWithFolders(root.userFolder(kPrinter) + L"other.json", "user's");
    auto store = makeStore(root);
    Bytes out;

    // Mode 0 reads the default, mode 1 the user's file, and mode 2 the user's file or else the
    // default. The document "other" exists in both places, so the text shows which one was taken.
    ASSERT_TRUE(localStoreRead(*store, out, L"", L"other", 0));
    EXPECT_EQ(text(out), R"({"other":true})");
    ASSERT_TRUE(localStoreRead(*store, out, L"", L"other", 1));
    EXPECT_EQ(text(out), "user's");
    ASSERT_TRUE(localStoreRead(*store, out, L"", L"other", 2));
    EXPECT_EQ(text(out), "user's");

    // "settings" has no user file here, so mode 1 fails and empties the buffer, while mode 2 falls
    // back to the archive.
    EXPECT_FALSE(localStoreRead(*store, out, L"", L"settings", 1));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(localStoreRead(*store, out, L"", L"settings", 2));
    EXPECT_FALSE(localStoreExists(*store, L"", L"settings", 1));
    EXPECT_TRUE(localStoreExists(*store, L"", L"settings", 2));
    EXPECT_TRUE(localStoreExists(*store, L"only", L"ext", 0)) << "an extension document counts";
    EXPECT_FALSE(localStoreExists(*store, L"", L"nothing", 2));
}

TEST(LocalStore, AFileThatDoesNotParseIsReportedFallsBackAndIsNeverOverwritten)
{
    StoreRoot root(L"syntax");
    const std::wstring path = root.userFolder(kPrinter) + L"settings.json";
    const std::string broken = "{\"user\": \"hand edited\",, }";
    writeFileWithFolders(path, broken);
    // The time is kept as well as the text, because a rewrite with the same bytes would not show
    // in the content.
    const FILETIME written = lastWriteRaw(path);
    auto store = makeStore(root);
    JsonBoxRecorder boxes;

    // The snapshot is taken while nothing is cached, so the rollback further down drops the
    // document and forces a new load.
    store->pushSnapshot();
    Json::Value* document = localStoreLoad(*store, L"", L"settings");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ((*document)["source"], "archive") << "the default document";
    ASSERT_EQ(boxes.reports().size(), 1u);
    EXPECT_EQ(boxes.reports()[0].first, L"settings.json");
    EXPECT_NE(boxes.reports()[0].second.find(L"Line 1"), std::wstring::npos) << "the parser's messages";
    // The document standing in is cached like any other, so looking it up again neither parses the
    // file nor reports it a second time.
    EXPECT_EQ(localStoreLoad(*store, L"", L"settings"), document);
    EXPECT_EQ(boxes.reports().size(), 1u) << "one report per load attempt, not per look-up";

    (*document)["a"] = 5;
    EXPECT_FALSE(store->save(L"", L"settings", true)) << "the broken file is kept for the user to mend";
    EXPECT_EQ(contentOf(path), broken);
    const FILETIME after = lastWriteRaw(path);
    EXPECT_EQ(CompareFileTime(&written, &after), 0);
    EXPECT_EQ((*document)["a"], 5) << "the change stays in the cached document";
    // The refused save must not leave its bytes in memory either, or this read would return them
    // instead of the file's own text.
    Bytes out;
    ASSERT_TRUE(localStoreRead(*store, out, L"", L"settings", 1));
    EXPECT_EQ(text(out), broken) << "and is not taken for the user's file";

    // Going back to the empty cache means that the next load meets the broken file again.
    store->rollback();
    EXPECT_NE(localStoreLoad(*store, L"", L"settings"), nullptr);
    EXPECT_EQ(boxes.reports().size(), 2u) << "a new load attempt reports again";

    // A fresh store reads the broken file anew and reports it again.
    auto again = makeStore(root);
    EXPECT_NE(localStoreLoad(*again, L"", L"settings"), nullptr);
    EXPECT_EQ(boxes.reports().size(), 3u);
}

TEST(LocalStore, AUserFileThatWasThereButUnusableIsNeverReplacedByWhatStoodInForIt)
{
    // Two ways for a user's file to exist without being usable at the first load. In both the
    // default is loaded in its place, and saving that would destroy the user's own settings.
    const struct {
        const char* label;
        const char* onDisk;  // what the user's file holds at the first load
        bool heldOpen;       // by another program, without sharing, at the first load
    } cases[] = {
        {"held open by another program, then let go", R"({"mine":"held"})", true},
        {"not parsing, then mended by hand", "{\"mine\": broken", false},
    };
    const std::string usable = R"({"mine":"usable"})";
    for (const auto& c : cases) {
        StoreRoot root(L"standin");
        const std::wstring path = root.userFolder(kPrinter) + L"settings.json";
        writeFileWithFolders(path, c.onDisk);
        auto store = makeStore(root);
        JsonBoxRecorder boxes;
        Json::Value* document = nullptr;
        {
            // Declared in a block of its own so that the file is released at its end, after the
            // first load and the first refused save.
            platform::UniqueFile holder;
            if (c.heldOpen) {
                // The share mode of 0 keeps readers out too, unlike holdOpen, so the load cannot
                // read the file at all.
                holder.reset(
                    CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
                ASSERT_TRUE(holder.valid()) << c.label;
            }
            document = localStoreLoad(*store, L"", L"settings");
            ASSERT_NE(document, nullptr) << c.label;
            EXPECT_EQ((*document)["source"], "archive") << c.label << ": the default document stands in";
            (*document)["a"] = 5;
            EXPECT_FALSE(store->save(L"", L"settings", false)) << c.label;
        }
        // The held file is read back only now, when the lock is gone. The broken one is mended
        // instead, to make both rows usable from here on.
        if (c.heldOpen) {
            EXPECT_EQ(contentOf(path), c.onDisk) << c.label;
        } else {
            writeFileRaw(path, usable);
        }
        const std::string own = c.heldOpen ? std::string(c.onDisk) : usable;

        // Usable now, but the document in the cache did not come from it.
        EXPECT_FALSE(store->save(L"", L"settings", false)) << c.label;
        EXPECT_EQ(contentOf(path), own) << c.label;

        // The next load takes the user's document up, in place.
        EXPECT_EQ(localStoreLoad(*store, L"", L"settings"), document) << c.label;
        // The pointer stays the same while its content is replaced, so code that holds it sees the
        // user's document. The change a = 5, made to the default, is dropped.
        EXPECT_EQ(*document, jsontest::parse(own)) << c.label;
        (*document)["a"] = 6;
        // The cached document now comes from the user's file, so saving is allowed again. For the
        // held row the file then has "mine" as "held" and "a" as 6.
        ASSERT_TRUE(store->save(L"", L"settings", false)) << c.label;
        Json::Value expected = jsontest::parse(own);
        expected["a"] = 6;
        EXPECT_EQ(jsontest::parse(contentOf(path)), expected) << c.label;
    }
}

TEST(LocalStore, AStandInWhoseUserFileIsGoneMayBeSaved)
{
    StoreRoot root(L"standin-gone");
    const std::wstring path = root.userFolder(kPrinter) + L"settings.json";
    writeFileWithFolders(path, "{ broken");
    auto store = makeStore(root);
    JsonBoxRecorder boxes;
    Json::Value* document = localStoreLoad(*store, L"", L"settings");
    ASSERT_NE(document, nullptr);
    (*document)["a"] = 7;
    // The file is what kept a document that stands in from being saved; with it gone there is
    // nothing to lose.
    ASSERT_TRUE(DeleteFileW(path.c_str()));
    ASSERT_TRUE(store->save(L"", L"settings", false)) << "no file of the user's is replaced";
    EXPECT_EQ(jsontest::parse(contentOf(path))["a"], 7);
}

TEST(LocalStore, EverySpellingOfOneFileFindsItWhateverTheCaseOfItsLetters)
{
    // The names use letters outside ASCII, so folding only A to Z would miss them.
    StoreRoot root(L"spelling");
    writeFileWithFolders(root.userFolder(kPrinter) + L"\u00dcberlagerung\\\u00dcbersicht.json", R"({"mine":1})");
    const std::wstring users = root.userFolder(kPrinter) + L"\u00c4nderung.json";
    writeFileWithFolders(users, R"({"v":0})");
    auto store = makeStore(root);

    EXPECT_TRUE(localStoreExists(*store, L"\u00fcberlagerung", L"\u00fcbersicht", 1));
    Json::Value* document = localStoreLoad(*store, L"\u00fcberlagerung", L"\u00fcbersicht");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(*document, jsontest::parse(R"({"mine":1})")) << "the user's file, not the defaults";

    // A copy kept in memory after a failed write goes when the file is
    // written under another spelling; otherwise it would be read in its place.
    {
        // While the file is held the write fails, and its bytes, v = 1, are kept in memory under
        // this spelling.
        auto reader = holdOpen(users);
        EXPECT_FALSE(localStoreWrite(*store, bytesOf(R"({"v":1})"), L"", L"\u00c4nderung"));
    }
    // This write succeeds under another spelling of the same file. If kept bytes were looked up by
    // exact spelling, v = 1 would survive and the read below would return it instead of v = 2.
    ASSERT_TRUE(localStoreWrite(*store, bytesOf(R"({"v":2})"), L"", L"\u00e4NDERUNG"));
    Bytes out;
    ASSERT_TRUE(localStoreRead(*store, out, L"", L"\u00c4nderung", 1));
    EXPECT_EQ(text(out), R"({"v":2})");
}

TEST(LocalStore, AFailedWriteIsReportedKeepsTheOldFileAndIsReadBackFromMemory)
{
    StoreRoot root(L"failed");
    const std::wstring path = root.userFolder(kPrinter) + L"settings.json";
    writeFileWithFolders(path, R"({"old":1})");
    auto store = makeStore(root);
    Bytes out;
    {
        // Reading stays possible while this is held, so the test can see the old text in the file
        // and the new one through the store at the same time.
        auto reader = holdOpen(path);
        EXPECT_FALSE(localStoreWrite(*store, bytesOf(R"({"new":1})"), L"", L"settings"));
        EXPECT_EQ(contentOf(path), R"({"old":1})");
        // Both modes that look at the user's side must prefer the kept bytes to the older file.
        for (int mode : {1, 2}) {
            ASSERT_TRUE(localStoreRead(*store, out, L"", L"settings", mode));
            EXPECT_EQ(text(out), R"({"new":1})") << "mode " << mode << ": the newest write wins";
        }
    }
    // A successful write ends the need for the kept bytes, so they must be dropped with it.
    ASSERT_TRUE(localStoreWrite(*store, bytesOf(R"({"newer":1})"), L"", L"settings"));
    EXPECT_EQ(contentOf(path), R"({"newer":1})");

    // Once the file is gone, an older copy from memory must not come back.
    ASSERT_TRUE(DeleteFileW(path.c_str()));
    // If {"new":1} were still in memory it would turn up here and bring back a document that was
    // deleted.
    EXPECT_FALSE(localStoreRead(*store, out, L"", L"settings", 1));
    EXPECT_FALSE(localStoreExists(*store, L"", L"settings", 1));
}

TEST(LocalStore, AFolderThatCannotBeMadeKeepsWritesInMemory)
{
    StoreRoot root(L"nofolder");
    // A file where the printer's folder would be: no folder can be made there.
    writeFileWithFolders(root.driverFolder() + kPrinter, "in the way");
    auto store = makeStore(root);
    // Loading still works, from the archive, since the user's folder is not needed for that.
    Json::Value* document = localStoreLoad(*store, L"", L"settings");
    ASSERT_NE(document, nullptr);
    (*document)["a"] = 7;
    // The save reports failure, but the bytes it produced are kept, which the reads below rely on.
    EXPECT_FALSE(store->save(L"", L"settings", false));

    Bytes out;
    // Mode 1 returns the kept bytes with a = 7, while mode 0 still gives the archive's a = 1: the
    // kept copy counts as the user's.
    ASSERT_TRUE(localStoreRead(*store, out, L"", L"settings", 1));
    EXPECT_EQ(jsontest::parse(text(out))["a"], 7);
    ASSERT_TRUE(localStoreRead(*store, out, L"", L"settings", 0));
    EXPECT_EQ(jsontest::parse(text(out))["a"], 1) << "the default is untouched";
    // Existence follows the same rule as reading, so a document held in memory alone is there for
    // mode 1.
    EXPECT_TRUE(localStoreExists(*store, L"", L"settings", 1));
}

TEST(LocalStoreSnapshots, NestedDialogsEachEndTheirOwn)
{
    StoreRoot root(L"snapshots");
    auto store = makeStore(root);
    Json::Value* document = localStoreLoad(*store, L"", L"settings");
    ASSERT_NE(document, nullptr);

    store->pushSnapshot();  // the outer dialog
    (*localStoreLoad(*store, L"", L"settings"))["a"] = "outer";
    // The pending value belongs to the snapshot like the cached documents and goes back with them.
    store->pendingValue()["v"] = "outer";
    store->pushSnapshot();  // the inner dialog
    (*localStoreLoad(*store, L"", L"settings"))["a"] = "inner";
    store->pendingValue()["v"] = "inner";
    (*localStoreLoad(*store, L"", L"other"))["inner"] = true;

    // This restores the state of the second snapshot: "a" and the pending value are "outer" again,
    // and the document "other", first loaded after it, leaves the cache.
    store->rollback();  // Cancel of the inner one
    EXPECT_EQ((*localStoreLoad(*store, L"", L"settings"))["a"], "outer");
    EXPECT_FALSE(localStoreLoad(*store, L"", L"other")->isMember("inner")) << "loaded afresh";
    EXPECT_EQ(store->pendingValue()["v"], "outer");
    // A commit drops the latest snapshot and keeps the current values, so nothing is left to go
    // back to.
    store->commit();  // OK of the outer one
    EXPECT_EQ((*localStoreLoad(*store, L"", L"settings"))["a"], "outer");

    // Ending more snapshots than were begun must be harmless, for commit as well as for rollback.
    store->commit();
    store->rollback();  // none left: nothing happens
    EXPECT_EQ((*localStoreLoad(*store, L"", L"settings"))["a"], "outer");
}

TEST(LocalStoreSnapshots, ARollbackRestoresTheCacheButNotTheFilesSaved)
{
    StoreRoot root(L"rollback");
    auto store = makeStore(root);
    store->pushSnapshot();
    (*localStoreLoad(*store, L"", L"settings"))["a"] = 9;
    // The save writes to disk while a snapshot is open; snapshots cover the memory of the store
    // and do not delay or undo files.
    ASSERT_TRUE(store->save(L"", L"settings", true));
    store->rollback();

    // Not cached at snapshot time: read again, from the file saved.
    EXPECT_EQ((*localStoreLoad(*store, L"", L"settings"))["a"], 9);
}

TEST(LocalStore, CacheKeysFollowTheDirAsGiven)
{
    StoreRoot root(L"cachekeys");
    auto store = makeStore(root);
    // The cache goes by the folder text as it was given, so two spellings give two documents for
    // one file, and a change to one does not reach the other.
    Json::Value* slash = localStoreLoad(*store, L"a/b", L"k");
    Json::Value* backslash = localStoreLoad(*store, L"a\\b", L"k");
    ASSERT_NE(slash, nullptr);
    ASSERT_NE(backslash, nullptr);
    EXPECT_NE(slash, backslash);
    (*slash)["from"] = "slash";
    ASSERT_TRUE(store->save(L"a/b", L"k", false));
    EXPECT_TRUE(backslash->isNull()) << "the same file, another cache entry";
    // Both separators lead to the same path on disk, which is why the last spelling saved decides
    // what the file holds.
    EXPECT_EQ(jsontest::parse(contentOf(root.userFolder(kPrinter) + L"a\\b\\k.json"))["from"], "slash");
}

TEST(LocalStoreRemoveFolder, LeavesNoDocumentOfTheFolderBehindToBeWrittenBack)
{
    StoreRoot root(L"remove");
    const std::wstring users = L"plugin/stm/list/users";
    const std::wstring folder = root.userFolder(kPrinter) + L"plugin\\stm\\list\\users\\";
    writeFileWithFolders(folder + L"users.json", R"({"settings":{"name":"first","old":"gone"}})");
    auto store = makeStore(root);
    // This puts the old list, with its member "old", into the cache, which is what removing the
    // folder must clear.
    ASSERT_NE(localStoreLoad(*store, users, L"users.json"), nullptr);
    (*localStoreLoad(*store, L"plugin/stm", L"kept"))["mine"] = 1;
    // From here on the snapshot holds the old list as well, so it has to be cleared there too.
    store->pushSnapshot();  // a dialog is open while the list is rewritten

    // Replace the list as a whole: remove the folder, then write the entries.
    ASSERT_TRUE(localStoreRemoveFolder(*store, users));
    // The folder itself must go, not just the files in it.
    EXPECT_FALSE(fileExistsRaw(folder));
    Json::Value* entry = localStoreLoad(*store, users, L"users.json");
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isNull()) << "not the document of the removed folder";
    (*entry)["settings"]["name"] = "second";
    ASSERT_TRUE(store->save(users, L"users.json", false));
    // The comparison is with the whole document: had the old one survived in the cache, its "old"
    // member would have been written back beside the new name.
    EXPECT_EQ(jsontest::parse(contentOf(folder + L"users.json")), jsontest::parse(R"({"settings":{"name":"second"}})"));

    // The rollback must not revive the removed list. The snapshot no longer has that document, so
    // the load below takes it from the file saved a moment ago.
    store->rollback();
    EXPECT_EQ((*localStoreLoad(*store, users, L"users.json"))["settings"]["name"], "second")
        << "the snapshot forgot the removed folder as well";
    // This document was never saved, so its value can only come from the snapshot, which shows
    // that the removal touched no other folder.
    EXPECT_EQ((*localStoreLoad(*store, L"plugin/stm", L"kept"))["mine"], 1) << "other folders keep their documents";
}

TEST(LocalStoreRemoveFolder, ForgetsTheFolderWhateverTheCaseOfItsLetters)
{
    StoreRoot root(L"remove-case");
    // The folder is removed under one spelling and was cached under another, with capital and
    // small letters, and in one row separators, exchanged. Greek letters are included so that
    // folding Latin ones alone is not enough.
    const struct {
        const wchar_t* removed;
        const wchar_t* cached;
    } cases[] = {
        {L"\u00fcberlagerung", L"\u00dcberlagerung"},
        {L"plugin/\u00dcBERLAGERUNG", L"Plugin\\\u00fcberlagerung"},
        {L"\u03b4elta", L"\u0394ELTA"},
    };
    auto store = makeStore(root);
    for (const auto& c : cases) {
        // PrintToString turns the wide text into something that can be printed in a narrow
        // message.
        const std::string label = testing::PrintToString(std::wstring(c.removed) + L" | " + c.cached);
        const std::wstring file = root.userFolder(kPrinter) + normalizeSeparators(c.cached, L'\\') + L"\\k.json";
        writeFileWithFolders(file, R"({"old":1})");
        ASSERT_EQ(*localStoreLoad(*store, c.cached, L"k"), jsontest::parse(R"({"old":1})")) << label;

        ASSERT_TRUE(localStoreRemoveFolder(*store, c.removed)) << label;
        EXPECT_TRUE(localStoreLoad(*store, c.cached, L"k")->isNull()) << label << ": not the removed document";
        ASSERT_TRUE(store->save(c.cached, L"k", false)) << label;
        // The file exists again after the save but holds a null document, so the old member is
        // gone.
        EXPECT_TRUE(jsontest::parse(contentOf(file)).isNull()) << label << ": nothing of it written back";
    }
}

TEST(LocalStoreRemoveFolder, ForgetsCopiesKeptInMemoryForTheFolder)
{
    StoreRoot root(L"remove-unsaved");
    const std::wstring path = root.userFolder(kPrinter) + L"list\\a.json";
    writeFileWithFolders(path, "{}");
    auto store = makeStore(root);
    {
        // The held file makes the write fail, which is how a copy gets into memory for this
        // folder.
        auto reader = holdOpen(path);
        EXPECT_FALSE(localStoreWrite(*store, bytesOf(R"({"kept":"in memory"})"), L"list", L"a"));
    }
    // The file was released before this, as one open without delete sharing could not be removed
    // with its folder. The other case and the closing backslash must still match the copy kept for
    // "list".
    ASSERT_TRUE(localStoreRemoveFolder(*store, L"List\\"));
    // Neither the file nor the copy in memory may be left, and mode 2 below finds no default
    // either.
    EXPECT_FALSE(localStoreExists(*store, L"list", L"a", 1));
    Bytes out;
    EXPECT_FALSE(localStoreRead(*store, out, L"list", L"a", 2));
}

TEST(LocalStore, RefusesFoldersAndKeysThatWouldLeaveTheStore)
{
    StoreRoot root(L"refused");
    auto store = makeStore(root);
    // A real settings.json is there, so that a name which is merely an alias of it would find
    // something and fail the checks.
    ASSERT_TRUE(localStoreWrite(*store, bytesOf("{}"), L"", L"settings"));
    // Three levels above the user's folder lies the folder of all drivers.
    const std::wstring escaped = root.driver() + L"-escaped";
    const std::wstring escapedPath = kAppData + L"\\TAVIK_DRV\\" + escaped + L".json";
    // Removed first, since an earlier failed run could have left it and the check at the end would
    // then blame this one.
    DeleteFileW(escapedPath.c_str());
    // In the longest row the first ".." only takes back "plugin"; the other three climb from the
    // user's folder over the printer's and the driver's to the one that holds all drivers.
    const struct {
        const wchar_t* dir;
        const wchar_t* key;
    } cases[] = {
        {L"..", L"settings"},                      // the printer's folder, shared by its users
        {L"", L"..\\settings"},                    // the same through the key
        {L"plugin/../../../..", escaped.c_str()},  // the folder of all drivers
        {L"a\\ ", L"settings"},                    // a level Windows strips to nothing
        {L"", L"CON"},                             // the console: a write would vanish
        {L"", L"nul.json"},                        // the null device, extension or not
        {L"gui", L"settings:stream"},              // a hidden stream of the file "settings"
        {L"C:\\Windows", L"x"},                    // a drive
        {L"", L"settings.json."},                  // an alias of settings.json
    };
    for (const auto& c : cases) {
        const std::string label = testing::PrintToString(std::wstring(c.dir) + L" | " + c.key);
        // The buffer starts with a byte in it, so the check for emptiness shows that a refused
        // read clears it.
        Bytes out{'x'};
        EXPECT_FALSE(localStoreWrite(*store, bytesOf("{\"bad\":1}"), c.dir, c.key)) << label;
        EXPECT_FALSE(localStoreRead(*store, out, c.dir, c.key, 2)) << label;
        EXPECT_TRUE(out.empty()) << label;
        EXPECT_FALSE(localStoreExists(*store, c.dir, c.key, 2)) << label;
        // A refused name gives a null pointer and not a null document, so no caller can fill in
        // something that cannot be saved.
        EXPECT_EQ(localStoreLoad(*store, c.dir, c.key), nullptr) << label;
        EXPECT_FALSE(store->save(c.dir, c.key, false)) << label;
    }
    // The same limits hold for removal, where leaving the store would delete other users' files.
    // The second path takes back "a" with its first ".." and climbs with the other.
    EXPECT_FALSE(localStoreRemoveFolder(*store, L".."));
    EXPECT_FALSE(localStoreRemoveFolder(*store, L"a/../.."));

    // The one file written above must be all there is below the driver folder, which catches stray
    // files and lost ones alike.
    std::vector<std::wstring> expected{kPrinter + L"\\" + currentUserName() + L"\\settings.json"};
    EXPECT_EQ(filesBelow(root.driverFolder()), expected) << "nothing written beside the store, nothing removed";
    EXPECT_FALSE(fileExistsRaw(escapedPath));
    DeleteFileW(escapedPath.c_str());
}

namespace {

// A local_storage_worker process.
class Worker : public testing_support::ChildProcess {
public:
    // The worker is started by its program name; all its arguments form a single command line
    // text, so names that may contain spaces need quotes.
    explicit Worker(const std::wstring& arguments) : ChildProcess(L"local_storage_worker.exe", arguments) {}
};

}  // namespace

TEST(LocalStoreAcrossProcesses, ConcurrentSavesOfOneFileAlwaysLeaveOneWholeDocument)
{
    StoreRoot root(L"concurrent");
    // Made without archive or extensions, as the worker makes its own, so what is read can only
    // come from the shared file.
    auto store = createLocalStorage(root.driver(), kPrinter, L"", {}, L"cfz");
    *localStoreLoad(*store, L"shared", L"contended") = localStoragePayload("test", 0);
    // Saved before the workers start, so that even the first read below finds a whole document.
    ASSERT_TRUE(store->save(L"shared", L"contended", false));

    const std::wstring names = L"\"" + root.driver() + L"\" " + kPrinter;
    // Each worker saves 40 documents under its own writer name, which ties the cells of a document
    // to the process that wrote it.
    Worker first(L"save " + names + L" 40 a");
    Worker second(L"save " + names + L" 40 b");
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(second.started());

    // This process reads the file fresh each time and saves between reads.
    int reads = 0;
    int broken = 0;
    HANDLE workers[] = {first.process(), second.process()};
    // A timeout of 0 makes this a poll: the loop goes on until both workers have ended, and the
    // test competes with them all that time.
    while (WaitForMultipleObjects(2, workers, TRUE, 0) == WAIT_TIMEOUT) {
        Bytes out;
        // Mode 1 reads bytes from the user's file and not the cached document, so each turn sees
        // what some process last wrote. A file that cannot be read counts as broken too.
        if (!localStoreRead(*store, out, L"shared", L"contended", 1) || !isWholeLocalStoragePayload(out)) {
            ++broken;
        }
        // Counted before the save, so the serial written differs each turn and the styled and
        // compact forms alternate.
        ++reads;
        *localStoreLoad(*store, L"shared", L"contended") = localStoragePayload("test", reads);
        ASSERT_TRUE(store->save(L"shared", L"contended", reads % 2 == 0));
    }
    // The worker ends with 0 only when each of its saves succeeded; a failed load, a failed save
    // and an exception have exit codes of their own.
    EXPECT_EQ(first.wait(), 0u) << "every save of the first writer reached the disk";
    EXPECT_EQ(second.wait(), 0u) << "every save of the second writer reached the disk";
    EXPECT_EQ(broken, 0) << "of " << reads << " reads";

    // Read once more after both workers have ended, when no later save can replace a damaged file.
    Bytes last;
    ASSERT_TRUE(localStoreRead(*store, last, L"shared", L"contended", 1));
    EXPECT_TRUE(isWholeLocalStoragePayload(last));
    // The whole user folder is listed, so any other file that a save left beside the document
    // would show up here.
    EXPECT_EQ(filesBelow(root.userFolder(kPrinter)), std::vector<std::wstring>{L"shared\\contended.json"})
        << "no temporary file left behind";
}
