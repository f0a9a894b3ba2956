/*
 * Tests reading zip archives by entry name and by position, using fixture files and truncated
 * copies of them. An archive finds an entry either by searching its directory or, once its entries
 * have been listed, through a map of normalized names, so many tests run once for each way.
 * Reading by name replaces the output and empties it on failure, whereas reading at a position
 * appends and leaves the output as it was on failure. Damaged, foreign and cut files must be
 * refused or fail cleanly, and the archive file stays locked until the object lets go of it.
 */
#include "storage/ZipArchive.h"

#include "storage/TextUtils.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

using namespace storage;
using namespace testing_support;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The archives written by tests/storage/make_zip_fixtures.sh at build time.
std::wstring fixture(const std::wstring& name)
{
    // Starts from the program's folder, so the tests do not depend on the current directory.
    return programFolder() + L"..\\testdata\\zip\\" + name;
}

// A failure is noted but a null pointer is still returned, so callers have to assert on the result
// before they use it.
std::unique_ptr<ZipArchive> openFixture(const std::wstring& name)
{
    auto archive = openZipArchive(fixture(name));
    EXPECT_NE(archive, nullptr) << "cannot open the fixture archive";
    return archive;
}

std::string text(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// What the fixture script wrote into lines.txt.
std::string linesTxt()
{
    std::string lines;
    char line[16];
    for (int i = 0; i < 1000; ++i) {
        std::snprintf(line, sizeof line, "line %04d\n", i);
        lines += line;
    }
    return lines;
}

// The entry read on a fresh archive (directory search) or after listing it
// (through the entry map): both paths must agree on every case.
enum class Lookup { Search, Map };
const Lookup kLookups[] = {Lookup::Search, Lookup::Map};

// Listing the entries is what builds the map, so for Lookup::Map it is done here and its result
// only checked for not being empty.
std::unique_ptr<ZipArchive> openFor(const std::wstring& name, Lookup lookup)
{
    auto archive = openFixture(name);
    if (archive && lookup == Lookup::Map) {
        EXPECT_FALSE(archive->listEntries().empty());
    }
    return archive;
}

const char* lookupName(Lookup lookup)
{
    return lookup == Lookup::Search ? "directory search" : "entry map";
}

// The fixture's bytes.
std::string fixtureBytes(const std::wstring& name)
{
    std::string bytes;
    EXPECT_TRUE(readFileRaw(fixture(name), bytes)) << testing::PrintToString(name);
    return bytes;
}

}  // namespace

TEST(NormalizeEntryName, OneLeadingPrefixGoesSeparatorsAndCaseAreUnified)
{
    // In ".//a" the prefix "./" goes and "/a" stays; in "/./a" only the first slash goes, leaving
    // "./a". Removing prefixes repeatedly would make different entry names equal.
    const struct {
        const wchar_t* name;
        const wchar_t* normalized;
    } cases[] = {
        {L".\\GUI\\Main.json", L"gui/main.json"},
        {L"/Gui/Main.json", L"gui/main.json"},
        {L".//a", L"/a"},  // only one prefix goes
        {L"/./a", L"./a"},
        {L"//a", L"/a"},
        {L"./", L""},
        {L"", L""},
        {L"a/./B", L"a/./b"},  // only at the front
    };
    for (const auto& c : cases) {
        EXPECT_EQ(normalizeEntryName(c.name), c.normalized) << "name: " << testing::PrintToString(c.name);
    }
}

TEST(ZipArchive, SpellingsOfOneNameReachTheSameEntry)
{
    const wchar_t* spellings[] = {L".\\GUI\\Main.json", L"./gui/main.json", L"/gui/main.json", L"gui/main.json",
                                  L"GUI/MAIN.JSON"};
    for (Lookup lookup : kLookups) {
        auto archive = openFor(L"basic.zip", lookup);
        ASSERT_NE(archive, nullptr);
        // Every spelling normalizes to gui/main.json, as the case above shows for the first of
        // them.
        for (const wchar_t* name : spellings) {
            Bytes out;
            EXPECT_TRUE(archive->readEntry(name, out)) << lookupName(lookup) << ": " << testing::PrintToString(name);
            EXPECT_EQ(text(out), R"({"screen":"main"})");
        }
    }
}

TEST(ZipArchive, ListsFileEntriesInNameOrderWithoutDirectories)
{
    if (uiLanguageCodePage() != 1252) {
        GTEST_SKIP() << "the fixture's 8-bit name is written in code page 1252";
    }
    auto archive = openFixture(L"basic.zip");
    ASSERT_NE(archive, nullptr);
    // The order is that of character codes: '?' is 3F and comes before the accented letter, which
    // is E9. The folder gui is not listed on its own.
    const std::vector<std::wstring> expected = {L"caf?.txt", L"caf\u00e9.txt", L"gui/main.json", L"lines.txt",
                                                L"stamp.txt"};
    EXPECT_EQ(archive->listEntries(), expected);

    // Every position in the map reads the entry that a search by name finds.
    const ZipEntryMap map = archive->getEntryMap();
    ASSERT_EQ(map.size(), expected.size());
    // A second archive that is never listed, so its reads search the directory and are independent
    // of the map being checked.
    auto searching = openFixture(L"basic.zip");
    ASSERT_NE(searching, nullptr);
    for (const auto& [name, position] : map) {
        Bytes atPosition, byName;
        EXPECT_TRUE(archive->readEntryAt(position, atPosition)) << testing::PrintToString(name);
        EXPECT_TRUE(searching->readEntry(name, byName)) << testing::PrintToString(name);
        EXPECT_EQ(atPosition, byName) << testing::PrintToString(name);
        EXPECT_FALSE(atPosition.empty());
    }
}

TEST(ZipArchive, EightBitNamesAreTextOfTheUiCodePage)
{
    if (uiLanguageCodePage() != 1252) {
        GTEST_SKIP() << "the fixture's 8-bit name is written in code page 1252";
    }
    for (Lookup lookup : kLookups) {
        auto archive = openFor(L"basic.zip", lookup);
        ASSERT_NE(archive, nullptr);
        Bytes out;
        // The entry is stored in lower case as 8-bit text, so both the case and the code page have
        // to be matched.
        EXPECT_TRUE(archive->readEntry(L"CAF\u00e9.txt", out)) << lookupName(lookup);
        EXPECT_EQ(text(out), "western name");
        EXPECT_TRUE(archive->readEntry(L"caf?.txt", out)) << lookupName(lookup);
        EXPECT_EQ(text(out), "question mark");

        // Names the code page cannot hold must not turn into others that it
        // can: "caf?.txt" ('?' as replacement) and "gui/main.json" (best fit).
        EXPECT_FALSE(archive->readEntry(L"caf\u4e2d.txt", out)) << lookupName(lookup);
        EXPECT_FALSE(archive->readEntry(L"gui/m\u0101in.json", out)) << lookupName(lookup);
        EXPECT_EQ(archive->getEntryCrc(L"gui/m\u0101in.json"), 0u);
    }
}

TEST(ZipArchive, ReadsAWholeEntryOverManyChunks)
{
    auto archive = openFixture(L"basic.zip");
    ASSERT_NE(archive, nullptr);
    const std::string expected = linesTxt();
    Bytes out = {'o', 'l', 'd'};
    ASSERT_TRUE(archive->readEntry(L"lines.txt", out));
    EXPECT_EQ(text(out), expected);  // "old" replaced, not kept

    // At a position, bytes are appended.
    const ZipEntryMap map = archive->getEntryMap();
    out = {'o', 'l', 'd'};
    // The map's keys are normalized names, so at() needs the lower-case spelling with forward
    // slashes.
    ASSERT_TRUE(archive->readEntryAt(map.at(L"lines.txt"), out));
    EXPECT_EQ(text(out), "old" + expected);
}

TEST(ZipArchive, EntryTimeAndCrcAreTheStoredOnes)
{
    const std::string lines = linesTxt();
    // Computed from the expected text, not from the archive, so the stored value is compared with
    // an independent one.
    const auto crc = crc32(0L, reinterpret_cast<const Bytef*>(lines.data()), static_cast<uInt>(lines.size()));
    for (Lookup lookup : kLookups) {
        auto archive = openFor(L"basic.zip", lookup);
        ASSERT_NE(archive, nullptr);
        // Zip times count seconds in steps of two, which is why the fixture's time has an even
        // number.
        EXPECT_EQ(archive->getEntryTime(L"Stamp.txt"), (FileDateTime{2009, 3, 7, 14, 5, 36})) << lookupName(lookup);
        EXPECT_EQ(archive->getEntryCrc(L"LINES.TXT"), crc) << lookupName(lookup);
    }
}

TEST(ZipArchive, MissingEntriesFailAndLeaveNothingBehind)
{
    const std::wstring longName(300, L'a');
    // Near misses of real entries: a name without its extension, a name without its folder, the
    // empty name, and one of 300 characters that is longer than any entry here.
    const wchar_t* missing[] = {L"missing.txt", L"gui/main", L"main.json", L"", longName.c_str()};
    for (Lookup lookup : kLookups) {
        auto archive = openFor(L"basic.zip", lookup);
        ASSERT_NE(archive, nullptr);
        for (const wchar_t* name : missing) {
            SCOPED_TRACE(testing::Message() << lookupName(lookup) << ": " << testing::PrintToString(name));
            Bytes out = {'x'};
            EXPECT_FALSE(archive->readEntry(name, out));
            // Reading by name empties the output even if the entry is missing, so old content
            // cannot be mistaken for the entry.
            EXPECT_TRUE(out.empty());
            EXPECT_EQ(archive->getEntryCrc(name), 0u);
            EXPECT_EQ(archive->getEntryTime(name), FileDateTime{});
        }
        Bytes out = {'x'};
        EXPECT_FALSE(archive->readEntryAt(noZipPosition(), out));
        // Reading at a position only appends, so here a failure must keep what the caller already
        // had.
        EXPECT_EQ(out, Bytes{'x'});
        // The archive is still good after the failed look-ups.
        EXPECT_TRUE(archive->readEntry(L"stamp.txt", out));
    }
}

TEST(ZipArchive, OnceMappedADirectoryNameReadsNothing)
{
    auto archive = openFor(L"basic.zip", Lookup::Map);
    ASSERT_NE(archive, nullptr);
    Bytes out;
    // The map holds files only, so neither the directory's own name nor the one without its slash
    // is found.
    EXPECT_FALSE(archive->readEntry(L"gui/", out));
    EXPECT_FALSE(archive->readEntry(L"GUI", out));
}

TEST(ZipArchive, NamesEqualButForCaseListOnceAsTheFirstEntry)
{
    for (Lookup lookup : kLookups) {
        auto archive = openFor(L"dupcase.zip", lookup);
        ASSERT_NE(archive, nullptr);
        // Both entries normalize to data/a.txt. The map keeps one of them, and the content "first"
        // shows that it is the earlier one.
        EXPECT_EQ(archive->listEntries(), std::vector<std::wstring>{L"data/a.txt"});
        Bytes out;
        EXPECT_TRUE(archive->readEntry(L"DATA/A.txt", out)) << lookupName(lookup);
        EXPECT_EQ(text(out), "first") << lookupName(lookup);
    }
}

TEST(ZipArchive, DamagedEntriesFailToReadWhileSoundOnesStillRead)
{
    const struct {
        const wchar_t* name;
        const char* damage;
    } damaged[] = {
        {L"stored.txt", "stored data changed: only the CRC tells"},
        {L"deflated.txt", "deflated data changed"},
        {L"header.txt", "local header signature broken"},
    };
    for (Lookup lookup : kLookups) {
        auto archive = openFor(L"damaged.zip", lookup);
        ASSERT_NE(archive, nullptr);
        const ZipEntryMap map = archive->getEntryMap();
        // The damage lies in the entries themselves and not in the directory, so all four names
        // are still listed.
        EXPECT_EQ(map.size(), 4u);
        for (const auto& d : damaged) {
            SCOPED_TRACE(testing::Message() << lookupName(lookup) << ": " << d.damage);
            Bytes out = {'x'};
            EXPECT_FALSE(archive->readEntry(d.name, out));
            EXPECT_TRUE(out.empty());
            out = {'x'};
            EXPECT_FALSE(archive->readEntryAt(map.at(d.name), out));
            // Bytes unpacked before the damage was noticed must not stay behind. For the stored
            // entry that is all of them, because its checksum can only be judged at the end.
            EXPECT_EQ(out, Bytes{'x'});
            // The stored CRC is still what the archive says.
            EXPECT_NE(archive->getEntryCrc(d.name), 0u);
        }
        Bytes out;
        EXPECT_TRUE(archive->readEntry(L"good.txt", out)) << lookupName(lookup);
        EXPECT_EQ(text(out), "sound entry");
    }
}

namespace {

// A ZipArchive left without an archive answers every question emptily.
void expectNothingOpen(ZipArchive& archive)
{
    // Put in to show the difference between the two reads: by name it is cleared, at a position it
    // is kept.
    Bytes out = {'x'};
    EXPECT_TRUE(archive.listEntries().empty());
    EXPECT_FALSE(archive.readEntry(L"stamp.txt", out));
    EXPECT_TRUE(out.empty());
    out = {'x'};
    EXPECT_FALSE(archive.readEntryAt(unz_file_pos{0, 0}, out));
    EXPECT_EQ(out, Bytes{'x'});
    EXPECT_EQ(archive.getEntryTime(L"stamp.txt"), FileDateTime{});
    EXPECT_EQ(archive.getEntryCrc(L"stamp.txt"), 0u);
}

}  // namespace

TEST(ZipArchive, ForeignFilesDoNotOpen)
{
    const wchar_t* files[] = {L"empty.zip", L"text.zip", L"no-such-file.zip"};
    for (const wchar_t* file : files) {
        SCOPED_TRACE(testing::PrintToString(file));
        EXPECT_EQ(openZipArchive(fixture(file)), nullptr);
        // Opening directly on an object shows its state after the failure, which the null pointer
        // from openZipArchive cannot.
        ZipArchive archive;
        EXPECT_FALSE(archive.open(fixture(file)));
        expectNothingOpen(archive);
    }
}

// The end-of-directory record is the last 22 bytes; without its signature
// there is nothing to open.
TEST(ZipArchive, AnArchiveCutBeforeItsEndRecordDoesNotOpen)
{
    const std::string whole = fixtureBytes(L"basic.zip");
    TempFolder folder;
    ASSERT_GT(whole.size(), 22u);
    // Taking off 22 bytes removes the whole end record. Taking off 19 leaves three bytes of its
    // four-byte signature, which must not be enough.
    const std::size_t lengths[] = {0, 10, whole.size() / 2, whole.size() - 22, whole.size() - 19};
    for (std::size_t length : lengths) {
        SCOPED_TRACE(testing::Message() << "cut to " << length << " of " << whole.size() << " bytes");
        const std::wstring cut = folder / L"cut.zip";
        writeFileRaw(cut, whole.substr(0, length));
        EXPECT_EQ(openZipArchive(cut), nullptr);
        ZipArchive archive;
        EXPECT_FALSE(archive.open(cut));
        expectNothingOpen(archive);
    }
}

// Cut inside the end record, the archive may still open (minizip takes a short
// read at the end of the file for a good one), but no entry reads wrong bytes:
// each read either fails, leaving nothing, or gives the entry exactly.
TEST(ZipArchive, AnArchiveCutInsideItsEndRecordNeverReadsWrongBytes)
{
    const std::string whole = fixtureBytes(L"basic.zip");
    TempFolder folder;
    ASSERT_GT(whole.size(), 22u);
    const struct {
        const wchar_t* name;
        std::string content;
    } entries[] = {
        {L"gui/main.json", R"({"screen":"main"})"},
        {L"lines.txt", linesTxt()},
        {L"stamp.txt", "stamp"},
        {L"caf?.txt", "question mark"},
    };
    // Cutting 18 bytes leaves just the four-byte signature, and cutting 1 loses only the record's
    // last byte. The values between cut through its fields.
    for (std::size_t cutBy : {18, 12, 7, 3, 1}) {
        const std::size_t length = whole.size() - cutBy;
        const std::wstring cut = folder / L"cut.zip";
        writeFileRaw(cut, whole.substr(0, length));
        for (Lookup lookup : kLookups) {
            auto archive = openZipArchive(cut);
            // Refusing to open is as good a result as opening and reading correctly.
            if (!archive) {
                continue;
            }
            if (lookup == Lookup::Map) {
                (void)archive->listEntries();
            }
            for (const auto& entry : entries) {
                SCOPED_TRACE(testing::Message() << "cut by " << cutBy << ", " << lookupName(lookup) << ": "
                                                << testing::PrintToString(entry.name));
                Bytes out = {'x'};
                if (archive->readEntry(entry.name, out)) {
                    EXPECT_EQ(text(out), entry.content);
                } else {
                    EXPECT_TRUE(out.empty());
                }
            }
        }
    }
}

TEST(ZipArchive, ReleasesTheArchiveFileWhenDestroyedOrReopened)
{
    TempFolder folder;
    const std::wstring copy = folder / L"copy.zip";
    writeFileRaw(copy, fixtureBytes(L"basic.zip"));
    auto archive = openZipArchive(copy);
    ASSERT_NE(archive, nullptr);
    // Builds the map of the first archive, which the reopening below has to discard along with the
    // file.
    ASSERT_EQ(archive->listEntries().size(), 5u);
    // Open for reading only: others may read but not remove it meanwhile.
    EXPECT_FALSE(DeleteFileW(copy.c_str()));

    ASSERT_TRUE(archive->open(fixture(L"dupcase.zip")));
    EXPECT_EQ(archive->listEntries(), std::vector<std::wstring>{L"data/a.txt"});  // map of the new archive
    // Works only if open() closed the earlier file, since a moment ago the same call failed.
    EXPECT_TRUE(DeleteFileW(copy.c_str()));

    writeFileRaw(copy, fixtureBytes(L"basic.zip"));
    archive = openZipArchive(copy);
    ASSERT_NE(archive, nullptr);
    // Destroying the object must close the file as well, or the deletion below would fail.
    archive.reset();
    EXPECT_TRUE(DeleteFileW(copy.c_str()));
}

TEST(ZipArchive, OpensAPathOutsideTheUiCodePage)
{
    TempFolder folder;
    // Cyrillic and Chinese characters have no place in code page 1252, so there the file is found
    // only if its path stays wide all the way to the system call.
    const std::wstring copy = folder / L"\u0430\u0440\u0445\u0438\u0432-\u4e2d.zip";
    writeFileRaw(copy, fixtureBytes(L"basic.zip"));
    auto archive = openZipArchive(copy);
    ASSERT_NE(archive, nullptr);
    Bytes out;
    EXPECT_TRUE(archive->readEntry(L"stamp.txt", out));
    EXPECT_EQ(text(out), "stamp");
}
