/*
 * Tests the store that serves default documents from a zip archive, and the index file that saves
 * it from reading the archive's directory again. A store is asked by folder, key and extension; it
 * looks the entry up in the index, reads it from the archive, and load parses it and merges the
 * extensions' documents in. The index is believed while its file time equals the archive's and its
 * content decodes to some entries; otherwise it is rebuilt. Tests write index files with altered
 * content or times and lock or replace archives to see which source was used. The last test covers
 * the plain archive access.
 */
#include "storage/LocalStorageReadOnly.h"

#include "LocalStoreTestSupport.h"
#include "storage/ExtensionIndex.h"
#include "storage/ZipArchive.h"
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

// The name is used both for the fixture and for copies of it in temporary folders.
const std::wstring kArchiveFile = L"defaults.zip";

// The index file goes to the common folder of the root, and "cfz" becomes the start of its name,
// cfz_index.dat. Tests that need another archive, or a path where there is none, pass it as the
// last argument.
std::shared_ptr<LocalStorage::ReadOnly> makeStore(const StoreRoot& root, std::vector<std::wstring> extensions,
                                                  const std::wstring& archive = storeFixture(kArchiveFile))
{
    auto store = createReadOnlyStore(archive, extensions, L"", root.commonFolder(), L"cfz");
    EXPECT_NE(store, nullptr);
    return store;
}

std::string text(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// FILETIME counts steps of 100 nanoseconds in two 32-bit halves. Dividing by 10,000,000 gives
// whole seconds and drops the rest, so times that differ by a fraction within one second compare
// equal.
long long secondsOf(FILETIME time)
{
    return ((static_cast<long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 10000000;
}

// The seconds may be negative: the product is converted to unsigned and the sum wraps modulo 2^64,
// so adding -1 second takes 10,000,000 ticks away. The casts then split the sum into its low and
// high half again.
FILETIME plusSeconds(FILETIME time, long long seconds)
{
    unsigned long long ticks = (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    ticks += seconds * 10000000;
    return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// The entries as the archive's own directory gives them, which the tests take as the truth an
// index file must match.
ZipEntryMap archiveEntries()
{
    auto archive = openZipArchive(storeFixture(kArchiveFile));
    EXPECT_NE(archive, nullptr);
    return archive ? archive->getEntryMap() : ZipEntryMap{};
}

bool indexFileHolds(const std::wstring& path, const ZipEntryMap& expected)
{
    std::string image;
    ZipEntryMap read;
    // A file that is missing and one that does not decode both count as not holding the entries.
    if (!readFileRaw(path, image) || !decodeExtensionIndex(Bytes(image.begin(), image.end()), read)) {
        return false;
    }
    // With equal sizes, finding each expected name is enough to know that the index has no others.
    if (read.size() != expected.size()) {
        return false;
    }
    for (const auto& [name, p] : expected) {
        const auto found = read.find(name);
        if (found == read.end() || found->second.pos_in_zip_directory != p.pos_in_zip_directory ||
            found->second.num_of_file != p.num_of_file) {
            return false;
        }
    }
    return true;
}

// An index file of the entries as the store writes it, bearing the archive's
// time shifted by the seconds given.
void writeIndexFile(const StoreRoot& root, const Bytes& image, long long secondsAfterArchive)
{
    // CreateDirectoryW makes one level at a time, so the driver folder comes before the common
    // folder inside it. Failure because a folder exists is of no interest.
    CreateDirectoryW(root.driverFolder().c_str(), nullptr);
    CreateDirectoryW(root.commonFolder().c_str(), nullptr);
    const std::wstring path = root.commonFolder() + L"cfz_index.dat";
    writeFileRaw(path, std::string(image.begin(), image.end()));
    // The time is set last, because writing the file gives it the current time.
    setLastWriteRaw(path, plusSeconds(lastWriteRaw(storeFixture(kArchiveFile)), secondsAfterArchive));
}

}  // namespace

TEST(ReadOnlyStoreEntryName, JoinsPrefixFolderAndFileNameInLowerCase)
{
    // This value asks for the base document alone. It gives the same entry name as an empty
    // extension, while a real extension name puts "extension/<name>/" in front. A key that has a
    // dot, such as List.BAK, gets no ".json".
    const std::wstring base = LocalStorage::ReadOnly::kBaseDocumentOnly;
    const struct {
        const wchar_t* dir;
        const wchar_t* key;
        std::wstring extension;
        const wchar_t* entry;
    } cases[] = {
        {L"", L"settings", base, L"settings.json"},
        {L"gui\\main", L"settings", base, L"gui/main/settings.json"},
        {L"gui\\main", L"settings", L"abc", L"extension/abc/gui/main/settings.json"},
        {L"GUI/Main/", L"List.BAK", L"", L"gui/main/list.bak"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocalStorage::ReadOnly::entryName(c.dir, c.key, c.extension), c.entry) << c.entry;
    }
}

TEST(ReadOnlyStore, LoadsTheBaseDocumentWithItsExtensionsMergedIn)
{
    StoreRoot root(L"ro-merge");
    auto store = makeStore(root, {L"abc"});

    // The base document gives "screen" and "a", and the entry of the extension "abc" adds "b".
    const Json::Value* merged = store->load(L"gui/main", L"settings");
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(*merged, jsontest::parse(R"({"screen":"main","a":1,"b":2})")) << jsontest::show(*merged);
    // Both calls must return the same address, not just equal documents, so callers can rely on a
    // loaded document staying where it is.
    EXPECT_EQ(store->load(L"gui\\main", L"settings.json"), store->load(L"gui\\main", L"settings.json"))
        << "cached once loaded";

    // A document that has no base entry is still found when an enabled extension brings one.
    const Json::Value* extensionOnly = store->load(L"only", L"ext");
    ASSERT_NE(extensionOnly, nullptr);
    EXPECT_EQ(*extensionOnly, jsontest::parse(R"({"from":"extension"})"));

    const Json::Value* dotted = store->load(L"", L"list.bak");
    ASSERT_NE(dotted, nullptr);
    EXPECT_EQ((*dotted)["kind"], "bak");

    // Here a document that does not exist gives a null pointer, as does an empty key.
    EXPECT_EQ(store->load(L"", L"missing"), nullptr);
    EXPECT_EQ(store->load(L"", L""), nullptr);
}

TEST(ReadOnlyStore, FindsAndReadsBaseAndExtensionEntriesAsAsked)
{
    StoreRoot root(L"ro-find");
    auto store = makeStore(root, {L"abc"});
    const std::wstring base = LocalStorage::ReadOnly::kBaseDocumentOnly;

    // An empty extension accepts the base entry or an extension's, a name asks for that extension
    // alone, and the base value refuses what an extension brings.
    EXPECT_TRUE(store->findEntry(L"only", L"ext", L"").has_value());
    EXPECT_TRUE(store->findEntry(L"only", L"ext", L"abc").has_value());
    EXPECT_FALSE(store->findEntry(L"only", L"ext", base).has_value());
    // Asking by name does not fall back: the base document for gui/main/settings exists, yet "xyz"
    // finds nothing.
    EXPECT_FALSE(store->findEntry(L"gui/main", L"settings", L"xyz").has_value());

    Bytes out{'x'};
    ASSERT_TRUE(store->read(out, L"gui/main", L"settings", L""));
    EXPECT_EQ(text(out), R"({"screen":"main","a":1})") << "an empty name reads the base document";
    ASSERT_TRUE(store->read(out, L"gui/main", L"settings", L"abc"));
    EXPECT_EQ(text(out), R"({"b":2})");
    ASSERT_TRUE(store->read(out, L"only", L"ext", L""));
    EXPECT_EQ(text(out), R"({"from":"extension"})");
    // The buffer still holds the text of the read before, so a failed read must empty it or a
    // caller would take old bytes for the result.
    EXPECT_FALSE(store->read(out, L"only", L"ext", base));
    EXPECT_TRUE(out.empty());
}

TEST(ReadOnlyStore, ADocumentThatDoesNotParseIsReportedAndNotCached)
{
    StoreRoot root(L"ro-syntax");
    // Set up before the first load so that the reports the store makes about unreadable documents
    // are collected here. A report pairs the document's name with the messages.
    JsonBoxRecorder boxes;
    auto store = makeStore(root, {L"abc", L"bad"});

    EXPECT_EQ(store->load(L"broken", L"bad"), nullptr);
    // ASSERT guards the indexing below, which would run past the end if no report came.
    ASSERT_EQ(boxes.reports().size(), 1u);
    EXPECT_EQ(boxes.reports()[0].first, L"broken\\bad.json");
    EXPECT_NE(boxes.reports()[0].second, L"") << "the parser's messages";

    // The base and "abc" parse, "bad" does not: the whole document fails.
    EXPECT_EQ(store->load(L"gui/main", L"settings"), nullptr);
    ASSERT_EQ(boxes.reports().size(), 2u);
    EXPECT_EQ(boxes.reports()[1].first, L"extension\\bad\\gui\\main\\settings.json");

    EXPECT_EQ(store->load(L"broken", L"bad"), nullptr);
    EXPECT_EQ(boxes.reports().size(), 3u) << "tried again, reported again";
}

TEST(ReadOnlyStoreIndex, IsWrittenBesideTheStoreWithTheArchivesTime)
{
    StoreRoot root(L"ro-index");
    auto store = makeStore(root, {});
    // The look-up comes before the check of the file, so the test holds as well for a store that
    // takes up its index when first asked.
    EXPECT_TRUE(store->findEntry(L"", L"settings", L"").has_value());

    const std::wstring path = root.commonFolder() + L"cfz_index.dat";
    EXPECT_EQ(store->indexFilePath(), path);
    EXPECT_TRUE(indexFileHolds(path, archiveEntries()));
    EXPECT_EQ(secondsOf(lastWriteRaw(path)), secondsOf(lastWriteRaw(storeFixture(kArchiveFile))));
}

TEST(ReadOnlyStoreIndex, IsTrustedOnlyWhileItBearsTheArchivesTimeAndIsWhole)
{
    // Whole and checksummed, but without other.json: a store that trusts it
    // does not find that document.
    ZipEntryMap partial = archiveEntries();
    // ASSERT makes sure the entry was there to remove; without it a trusted and a rebuilt index
    // could not be told apart.
    ASSERT_EQ(partial.erase(L"other.json"), 1u);
    const Bytes image = encodeExtensionIndex(partial);

    // Besides the times, two rows have the right time but no usable content: one image lacks its
    // last byte, and one is well formed but lists no entries. An empty index must not be believed,
    // or the store would find nothing in a full archive.
    const struct {
        const wchar_t* name;
        Bytes image;
        long long secondsAfterArchive;
        bool trusted;
    } cases[] = {
        {L"same-time", image, 0, true},
        {L"one-second-later", image, 1, false},
        {L"one-second-earlier", image, -1, false},
        {L"truncated", Bytes(image.begin(), image.end() - 1), 0, false},
        {L"no-entries", encodeExtensionIndex({}), 0, false},
    };
    for (const auto& c : cases) {
        StoreRoot root(std::wstring(L"ro-trust-") + c.name);
        writeIndexFile(root, c.image, c.secondsAfterArchive);
        auto store = makeStore(root, {});
        // The partial index lacks this document, so finding it means that the archive was read
        // instead.
        EXPECT_EQ(store->findEntry(L"", L"other", L"").has_value(), !c.trusted) << c.name;
        // An index that was refused must also be replaced on disk, otherwise each new store would
        // have to read the archive's directory again.
        if (!c.trusted) {
            EXPECT_TRUE(indexFileHolds(store->indexFilePath(), archiveEntries())) << c.name << ": rebuilt";
        }
    }
}

TEST(ReadOnlyStoreIndex, PositionsThatNoLongerFitTheArchiveNeverGiveAnotherEntry)
{
    StoreRoot root(L"ro-stale");
    // The archive was replaced by one of the same time: the index sends
    // settings.json to where other.json lies now.
    ZipEntryMap stale = archiveEntries();
    // Both names now carry the position of other.json, while the time of the index file still
    // matches, so the time alone cannot give the mistake away.
    stale[L"settings.json"] = stale.at(L"other.json");
    writeIndexFile(root, encodeExtensionIndex(stale), 0);

    auto store = makeStore(root, {});
    Bytes out;
    // The entry at the stored position bears another name, so the store must notice, rebuild the
    // index and read the right entry. Without that check the text would be {"other":true}.
    ASSERT_TRUE(store->read(out, L"", L"settings", L""));
    EXPECT_EQ(text(out), R"({"source":"archive","a":1})");
    EXPECT_TRUE(indexFileHolds(store->indexFilePath(), archiveEntries())) << "rebuilt from the archive";
}

TEST(ReadOnlyStore, AnEntryReadIsKeptOnlyWhileTheArchiveBearsItsTime)
{
    StoreRoot root(L"ro-kept");
    testing_support::TempFolder folder;
    const std::wstring archive = folder / kArchiveFile;
    // A copy is used because the test locks the archive and changes its time, which must not touch
    // the fixture shared with other tests.
    ASSERT_TRUE(CopyFileW(storeFixture(kArchiveFile).c_str(), archive.c_str(), FALSE));
    auto store = makeStore(root, {}, archive);
    Bytes out;
    // This read fills the store's copy of the entry, which the locked reads below depend on.
    ASSERT_TRUE(store->read(out, L"", L"settings", L""));
    const std::string first = text(out);

    // Held without sharing, the archive cannot be opened: what is read now
    // comes from the store's own copy.
    HANDLE held = CreateFileW(archive.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(store->read(out, L"", L"settings", L""));
    EXPECT_EQ(text(out), first);
    EXPECT_FALSE(store->read(out, L"", L"other", L"")) << "an entry never read needs the archive";
    CloseHandle(held);

    // Another time: the archive is read again, and what it cannot give is
    // not handed out from the older one.
    setLastWriteRaw(archive, plusSeconds(lastWriteRaw(archive), 5));
    held = CreateFileW(archive.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(store->read(out, L"", L"settings", L""));
    CloseHandle(held);
    // Once the archive is free the same store reads it again, so an earlier refusal does not
    // stick. The text is the same because only the time was changed.
    EXPECT_TRUE(store->read(out, L"", L"settings", L""));
    EXPECT_EQ(text(out), first);
}

TEST(ReadOnlyStoreIndex, AMissingArchiveGivesNoDocumentsAndLeavesTheIndexFileAlone)
{
    StoreRoot root(L"ro-missing");
    // The index file is whole and lists real entries, so what the store does not find below is due
    // to the missing archive and not to a bad index.
    const Bytes image = encodeExtensionIndex(archiveEntries());
    writeIndexFile(root, image, 0);
    const std::wstring indexPath = root.commonFolder() + L"cfz_index.dat";

    testing_support::TempFolder nowhere;
    auto store = makeStore(root, {L"abc"}, nowhere / L"defaults.zip");
    // A missing archive has the zero time, which is how a caller can tell that there is none.
    EXPECT_EQ(store->archiveTime(), FileDateTime{});
    EXPECT_FALSE(store->findEntry(L"", L"settings", L"").has_value());
    EXPECT_EQ(store->load(L"gui/main", L"settings"), nullptr);
    Bytes out;
    EXPECT_FALSE(store->read(out, L"", L"settings", L""));

    std::string after;
    ASSERT_TRUE(readFileRaw(indexPath, after));
    EXPECT_EQ(after, std::string(image.begin(), image.end())) << "an index of the archive that will come back";

    // A second root without an index file shows the other half: a missing archive must not lead to
    // an empty index being written, which would stand for an archive without entries.
    StoreRoot fresh(L"ro-missing-fresh");
    auto bare = makeStore(fresh, {}, nowhere / L"defaults.zip");
    EXPECT_FALSE(bare->findEntry(L"", L"settings", L"").has_value());
    EXPECT_FALSE(fileExistsRaw(fresh.commonFolder() + L"cfz_index.dat")) << "nothing to keep, nothing written";
}

TEST(ArchiveFileAccess, ListsByFolderPrefixAndNeverWrites)
{
    ArchiveFileAccess access(storeFixture(kArchiveFile));
    EXPECT_EQ(access.list(L"").size(), 8u) << "file entries only";
    // The prefix is normalised before it is compared: the leading "./" goes, the backslash becomes
    // a slash and case is ignored.
    EXPECT_EQ(access.list(L"./GUI\\"), std::vector<std::wstring>{L"gui/main/settings.json"});
    // A prefix need not end at a folder boundary: "o" matches the start of "only".
    EXPECT_EQ(access.list(L"/extension/abc/o"), std::vector<std::wstring>{L"extension/abc/only/ext.json"});
    EXPECT_TRUE(access.list(L"nothing/").empty());

    Bytes out;
    EXPECT_TRUE(access.read(L"GUI/Main/Settings.json", out));
    EXPECT_FALSE(access.write(L"settings.json", Bytes{'x'}));
    EXPECT_GE(access.modifiedTime(L"other.json").year, 2020);

    const ZipEntryMap entries = access.getEntryMap();
    ASSERT_EQ(entries.count(L"other.json"), 1u);
    // readAt takes the position and the name that is expected there. With the wrong name it fails
    // and empties the buffer, which lets the store detect an outdated index.
    EXPECT_TRUE(access.readAt(entries.at(L"other.json"), out, L"other.json"));
    EXPECT_EQ(text(out), R"({"other":true})");
    EXPECT_FALSE(access.readAt(entries.at(L"other.json"), out, L"settings.json"));
    EXPECT_TRUE(out.empty());

    // With no file behind it, the object can still be made and asked; the answers are empty.
    ArchiveFileAccess missing(L"C:\\no\\such\\archive.zip");
    EXPECT_TRUE(missing.list(L"").empty());
    EXPECT_EQ(missing.modifiedTime(L""), FileDateTime{});
    EXPECT_TRUE(missing.getEntryMap().empty());

    // A file that is no archive has a time of its own, and no entries.
    testing_support::TempFolder folder;
    const std::wstring notZip = folder / L"not.zip";
    writeFileRaw(notZip, "not an archive");
    ArchiveFileAccess broken(notZip);
    // An empty name asks for the time of the archive file itself, a name for that of an entry. The
    // file exists here, so the first has an answer although the second has none.
    EXPECT_GE(broken.modifiedTime(L"").year, 2020);
    EXPECT_EQ(broken.modifiedTime(L"other.json"), FileDateTime{});
    EXPECT_TRUE(broken.getEntryMap().empty());
    EXPECT_TRUE(broken.list(L"").empty());
}
