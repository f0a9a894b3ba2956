/*
 * Checks the binary index that maps names in a zip archive to their positions, together with its
 * checksum and MallocBuffer, which appends the same kinds of fields. handMadeIndex writes the
 * layout independently of the encoder: an 8-byte count, the records, then a 4-byte checksum over
 * everything before it, all little-endian. Encoding is compared with that image, and decoding is
 * fed images altered by hand. Decoding fills the map on success and leaves it alone on failure.
 */
#include "storage/ExtensionIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace storage;

namespace {

using Bytes = std::vector<std::uint8_t>;

unz_file_pos position(std::uint32_t offset, std::uint32_t number)
{
    unz_file_pos p{};
    p.pos_in_zip_directory = offset;
    p.num_of_file = number;
    return p;
}

void putLittleEndian(Bytes& bytes, std::uint64_t value, int size)
{
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// The index file image written out field by field as the format lays it down.
Bytes handMadeIndex(const std::vector<std::pair<std::wstring, unz_file_pos>>& records)
{
    Bytes bytes;
    putLittleEndian(bytes, records.size(), 8);
    for (const auto& [name, p] : records) {
        // The stored length counts UTF-16 units including the terminating zero, so "a.json" is
        // stored as 7 units in 14 bytes.
        putLittleEndian(bytes, name.size() + 1, 2);
        for (wchar_t unit : name + L'\0') {
            putLittleEndian(bytes, static_cast<std::uint16_t>(unit), 2);
        }
        putLittleEndian(bytes, p.pos_in_zip_directory, 4);
        putLittleEndian(bytes, p.num_of_file, 4);
    }
    putLittleEndian(bytes, indexChecksum(bytes.data(), bytes.size()), 4);
    return bytes;
}

// unz_file_pos is a plain C struct without operator==, so the maps can't be compared directly.
// Both are sorted by name, and with equal sizes checked first the two iterators can walk in step.
bool samePositions(const ZipEntryMap& a, const ZipEntryMap& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || i->second.pos_in_zip_directory != j->second.pos_in_zip_directory ||
            i->second.num_of_file != j->second.num_of_file) {
            return false;
        }
    }
    return true;
}

}  // namespace

TEST(IndexChecksum, MatchesTheKnownValues)
{
    const std::string abc = "abc";
    EXPECT_EQ(indexChecksum(reinterpret_cast<const std::uint8_t*>(abc.data()), abc.size()), 0xE56491DAu);
    const std::uint8_t none[1] = {};
    EXPECT_EQ(indexChecksum(none, 0), 0x0000FFFFu);
    EXPECT_EQ(indexChecksum(nullptr, 3), 0u);
}

TEST(IndexChecksum, VerificationRefusesEmptyDataAndAStoredZero)
{
    const std::string abc = "abc";
    const auto* data = reinterpret_cast<const std::uint8_t*>(abc.data());
    EXPECT_TRUE(verifyIndexChecksum(data, 3, 0xE56491DAu));
    EXPECT_FALSE(verifyIndexChecksum(data, 3, 0xE56491DBu));
    // The stored value is exactly what indexChecksum gives for no data, yet empty data is refused.
    EXPECT_FALSE(verifyIndexChecksum(data, 0, 0x0000FFFFu));
    EXPECT_FALSE(verifyIndexChecksum(nullptr, 3, 0xE56491DAu));
    EXPECT_FALSE(verifyIndexChecksum(data, 3, 0));
}

TEST(ExtensionIndexFile, IsWrittenInTheLaidDownLayoutAndReadBack)
{
    ZipEntryMap entries;
    entries.emplace(L"settings.json", position(0x11223344, 5));
    entries.emplace(L"gui/main/settings.json", position(46, 0xFFFFFFFF));
    const Bytes image = encodeExtensionIndex(entries);
    EXPECT_EQ(image, handMadeIndex({{L"gui/main/settings.json", position(46, 0xFFFFFFFF)},
                                    {L"settings.json", position(0x11223344, 5)}}));

    ZipEntryMap read;
    ASSERT_TRUE(decodeExtensionIndex(image, read));
    EXPECT_TRUE(samePositions(read, entries));
}

TEST(ExtensionIndexFile, ImagesThatMustBeRebuiltAreRefused)
{
    const Bytes good = handMadeIndex({{L"a.json", position(1, 2)}, {L"b.json", position(3, 4)}});

    Bytes truncated(good.begin(), good.end() - 1);
    Bytes flipped = good;
    // Byte 12 lies in the first name: 8 bytes of count and 2 of length come first, then "a" takes
    // bytes 10 and 11.
    flipped[12] ^= 0x01;
    // Whole and checksummed, but one record claims more name than there is.
    Bytes overlong = good;
    // The old checksum is dropped and a new one appended after the edit, so that the record check
    // has to refuse the image and not the checksum. The edit claims 200 units, or 400 bytes, in an
    // image of 60.
    overlong.resize(overlong.size() - 4);
    overlong[8] = 200;
    putLittleEndian(overlong, indexChecksum(overlong.data(), overlong.size()), 4);
    // A record more than N says.
    Bytes extra = good;
    // With the count lowered from 2 to 1, the second record's 24 bytes are left over.
    extra[0] = 1;
    extra.resize(extra.size() - 4);
    putLittleEndian(extra, indexChecksum(extra.data(), extra.size()), 4);

    const struct {
        const char* name;
        Bytes image;
    } cases[] = {
        {"empty", {}},
        {"three bytes", {1, 2, 3}},
        {"truncated by one byte", truncated},
        {"a flipped bit", flipped},
        {"no entries", handMadeIndex({})},
        {"a record past the end", overlong},
        {"bytes after the last record", extra},
    };
    for (const auto& c : cases) {
        ZipEntryMap read;
        read.emplace(L"kept", position(9, 9));
        EXPECT_FALSE(decodeExtensionIndex(c.image, read)) << c.name;
        EXPECT_EQ(read.size(), 1u) << c.name << ": the map is left as it was";
    }
}

TEST(ExtensionIndexFile, NamesEndAtTheirZeroAndTheFirstOfTwoEqualNamesWins)
{
    Bytes image;
    putLittleEndian(image, 2, 8);
    // Both records carry the same name and differ in their numbers, 1 and 2, which shows which one
    // was kept.
    for (std::uint32_t n : {1u, 2u}) {
        putLittleEndian(image, 4, 2);  // "a", its 0, a stray unit and another 0
        for (wchar_t unit : std::wstring(L"a\0x\0", 4)) {
            putLittleEndian(image, static_cast<std::uint16_t>(unit), 2);
        }
        putLittleEndian(image, n, 4);
        putLittleEndian(image, n, 4);
    }
    putLittleEndian(image, indexChecksum(image.data(), image.size()), 4);

    ZipEntryMap read;
    ASSERT_TRUE(decodeExtensionIndex(image, read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read.begin()->first, L"a");
    EXPECT_EQ(read.begin()->second.num_of_file, 1u);
}

TEST(MallocBuffer, AppendingAfterTheChecksumReplacesItAndGrowsPastTheFirstBlock)
{
    MallocBuffer buffer;
    // The 8-byte value and its checksum take 12 of the 16 bytes, and so does the value with the 4
    // bytes that replace the checksum. The 40 units need 80 bytes more, which forces growth with
    // data already in the buffer.
    buffer.reset(16);
    buffer.appendUInt64(7);
    buffer.appendChecksum();
    buffer.appendUInt32(0xAABBCCDD);  // the checksum comes off first
    const std::wstring units(40, L'x');
    buffer.appendUtf16(units.c_str(), units.size());
    buffer.appendChecksum();

    Bytes expected;
    putLittleEndian(expected, 7, 8);
    putLittleEndian(expected, 0xAABBCCDD, 4);
    for (int i = 0; i < 40; ++i) {
        putLittleEndian(expected, L'x', 2);
    }
    putLittleEndian(expected, indexChecksum(expected.data(), expected.size()), 4);
    EXPECT_EQ(buffer.bytes(), expected);
}
