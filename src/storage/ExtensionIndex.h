#pragma once
// The index file of the read-only store: the archive's entry names with their
// positions, kept in the common store folder so that a start does not have to
// scan the archive's central directory. Little-endian layout:
//   N (64 bits), N records in ascending name order, checksum (32 bits) over
//   every byte before it;
//   record: n (16 bits, UTF-16 units of the name with its 0), the name in
//   UTF-16 with the 0, pos_in_zip_directory (32 bits), num_of_file (32 bits).

#include "storage/ZipArchive.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace storage {

// Left-shifting 32-bit CRC with the generator 0x1021, started at 0x0000FFFF,
// no final XOR: "abc" gives 0xE56491DA, no bytes 0x0000FFFF. Null data gives 0.
[[nodiscard]] std::uint32_t indexChecksum(const std::uint8_t* bytes, std::size_t length) noexcept;

// False for null data, no data or a stored value of 0; else whether the
// checksum of the data is the stored value.
[[nodiscard]] bool verifyIndexChecksum(const std::uint8_t* bytes, std::size_t length, std::uint32_t stored) noexcept;

// The growable malloc block the index is written into and read from. Throws
// std::bad_alloc ("Bad allocation") when memory cannot be had.
class MallocBuffer {
public:
    MallocBuffer() = default;
    MallocBuffer(const MallocBuffer&) = delete;
    MallocBuffer& operator=(const MallocBuffer&) = delete;
    ~MallocBuffer();

    // An empty block of `capacity` bytes.
    void reset(std::size_t capacity = 65536);

    // Appending after the checksum first takes the checksum off again.
    void appendUtf16(const wchar_t* units, std::size_t count);
    void appendUInt16(std::uint16_t value);
    void appendUInt32(std::uint32_t value);
    void appendUInt64(std::uint64_t value);
    void appendChecksum();

    // Takes a file image whose last 4 bytes are the checksum of the rest;
    // false (buffer empty) when it is shorter than that or the checksum fails.
    [[nodiscard]] bool loadVerified(const std::vector<std::uint8_t>& image);

    // Reading from the front of the data (before the checksum); false, with
    // the read position unchanged, when fewer bytes are left.
    [[nodiscard]] bool readUInt16(std::uint16_t& value);
    [[nodiscard]] bool readUInt32(std::uint32_t& value);
    [[nodiscard]] bool readUInt64(std::uint64_t& value);
    [[nodiscard]] bool readUtf16(std::size_t count, std::wstring& units);
    [[nodiscard]] std::size_t remaining() const noexcept { return dataEnd() - readPosition_; }

    [[nodiscard]] std::vector<std::uint8_t> bytes() const;

private:
    void append(const void* bytes, std::size_t count);
    [[nodiscard]] bool take(void* bytes, std::size_t count);
    [[nodiscard]] std::size_t dataEnd() const noexcept { return hasChecksum_ ? end_ - 4 : end_; }

    std::uint8_t* block_ = nullptr;
    std::size_t readPosition_ = 0;
    std::size_t end_ = 0;
    std::size_t capacity_ = 0;
    bool hasChecksum_ = false;
};

// The index file image of the entries, checksum included.
[[nodiscard]] std::vector<std::uint8_t> encodeExtensionIndex(const ZipEntryMap& entries);

// The entries of an index file image; false when the checksum fails, N is 0,
// a record does not lie wholly inside the data, or bytes are left over after
// the last record: the index must then be rebuilt from the archive. Of two
// records of one name the first is kept.
[[nodiscard]] bool decodeExtensionIndex(const std::vector<std::uint8_t>& image, ZipEntryMap& entries);

}  // namespace storage
