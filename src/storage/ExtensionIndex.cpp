/*
 * Turns a map of archive entry names and positions into a checksummed byte image and back.
 * Encoding appends a count and the records to a MallocBuffer, closes it with the checksum and
 * copies the bytes out; decoding checks the whole image first and then reads the fields in the
 * order they were written. The buffer is one malloc block with a write end, a read position and a
 * flag telling whether its last 4 bytes are the checksum. Appending and reading both depend on
 * that flag.
 */
#include "storage/ExtensionIndex.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>
#include <new>

namespace storage {

namespace {

// appendUtf16 copies two bytes per wchar_t, so a wider type would store only part of each name.
static_assert(sizeof(wchar_t) == 2, "index names are UTF-16 units");

// The caller sees the standard exception with the text the index reports.
struct IndexAllocationError : std::bad_alloc {
    const char* what() const noexcept override { return "Bad allocation"; }
};

std::array<std::uint32_t, 256> makeChecksumTable() noexcept
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t r = 0;
        for (std::uint32_t bit = 0x80; bit != 0; bit >>= 1) {
            if (i & bit) {
                r ^= 0x80000000u;
            }
            // Shifts out the top bit and folds the generator in when that bit was set. For i = 1
            // only the last round sets it, so the entry is 0x1021; for i = 2 one more shift
            // follows and gives 0x2042.
            r = (r & 0x80000000u) ? (r << 1) ^ 0x1021u : r << 1;
        }
        table[i] = r;
    }
    return table;
}

}  // namespace

std::uint32_t indexChecksum(const std::uint8_t* bytes, std::size_t length) noexcept
{
    if (bytes == nullptr) {
        return 0;
    }
    static const std::array<std::uint32_t, 256> table = makeChecksumTable();
    std::uint32_t c = 0x0000FFFFu;
    for (std::size_t i = 0; i < length; ++i) {
        // The top byte of c mixed with the data byte picks the entry. At the start the top byte is
        // 0, so a first byte 0x61 picks 0x00061C41 and c becomes 0x00FFFF00 ^ 0x00061C41 =
        // 0x00F9E341.
        c = (c << 8) ^ table[((c >> 24) ^ bytes[i]) & 0xFF];
    }
    return c;
}

bool verifyIndexChecksum(const std::uint8_t* bytes, std::size_t length, std::uint32_t stored) noexcept
{
    return bytes != nullptr && length != 0 && stored != 0 && indexChecksum(bytes, length) == stored;
}

// --- MallocBuffer

MallocBuffer::~MallocBuffer()
{
    std::free(block_);
}

void MallocBuffer::reset(std::size_t capacity)
{
    // The new block is obtained before the old one is freed, so a failure leaves the buffer as it
    // was. At least 1 byte is asked for because malloc(0) may return null, which would look like a
    // lack of memory.
    void* block = std::malloc(capacity == 0 ? 1 : capacity);
    if (block == nullptr) {
        throw IndexAllocationError();
    }
    std::free(block_);
    block_ = static_cast<std::uint8_t*>(block);
    capacity_ = capacity == 0 ? 1 : capacity;
    readPosition_ = 0;
    end_ = 0;
    hasChecksum_ = false;
}

void MallocBuffer::append(const void* bytes, std::size_t count)
{
    if (hasChecksum_) {
        end_ -= 4;
        hasChecksum_ = false;
    }
    // Keeps end_ + count from wrapping round in the comparisons below.
    if (count > std::numeric_limits<std::size_t>::max() - end_) {
        throw IndexAllocationError();
    }
    if (block_ == nullptr || end_ + count > capacity_) {
        std::size_t capacity = capacity_ == 0 ? 65536 : capacity_;
        // Doubles until the data fits: with 65530 bytes used of 65536, appending 10 gives a block
        // of 131072.
        while (capacity < end_ + count) {
            if (capacity > std::numeric_limits<std::size_t>::max() / 2) {
                throw IndexAllocationError();
            }
            capacity *= 2;
        }
        void* block = std::realloc(block_, capacity);
        if (block == nullptr) {
            throw IndexAllocationError();  // the old block stays with the buffer
        }
        block_ = static_cast<std::uint8_t*>(block);
        capacity_ = capacity;
    }
    if (count != 0) {
        std::memcpy(block_ + end_, bytes, count);
    }
    end_ += count;
}

void MallocBuffer::appendUtf16(const wchar_t* units, std::size_t count)
{
    if (count > std::numeric_limits<std::size_t>::max() / 2) {
        throw IndexAllocationError();
    }
    append(units, count * 2);
}

void MallocBuffer::appendUInt16(std::uint16_t value)
{
    append(&value, sizeof value);
}

void MallocBuffer::appendUInt32(std::uint32_t value)
{
    append(&value, sizeof value);
}

void MallocBuffer::appendUInt64(std::uint64_t value)
{
    append(&value, sizeof value);
}

void MallocBuffer::appendChecksum()
{
    // Without a block indexChecksum would return 0 for the null pointer instead of the start value
    // for no data.
    if (block_ == nullptr) {
        reset();
    }
    // The sum covers dataEnd() bytes and is computed before append takes off an earlier checksum,
    // so a second call gives the same image. The flag is set afterwards because append clears it.
    appendUInt32(indexChecksum(block_, dataEnd()));
    hasChecksum_ = true;
}

bool MallocBuffer::loadVerified(const std::vector<std::uint8_t>& image)
{
    reset(image.size());
    if (image.size() < 4) {
        return false;
    }
    append(image.data(), image.size());
    std::uint32_t stored = 0;
    std::memcpy(&stored, block_ + end_ - 4, 4);
    // From here on dataEnd() stops before the stored checksum, so the readers cannot take it for
    // data.
    hasChecksum_ = true;
    if (!verifyIndexChecksum(block_, end_ - 4, stored)) {
        reset(1);
        return false;
    }
    return true;
}

bool MallocBuffer::take(void* bytes, std::size_t count)
{
    if (remaining() < count) {
        return false;
    }
    std::memcpy(bytes, block_ + readPosition_, count);
    readPosition_ += count;
    return true;
}

bool MallocBuffer::readUInt16(std::uint16_t& value)
{
    return take(&value, sizeof value);
}

bool MallocBuffer::readUInt32(std::uint32_t& value)
{
    return take(&value, sizeof value);
}

bool MallocBuffer::readUInt64(std::uint64_t& value)
{
    return take(&value, sizeof value);
}

bool MallocBuffer::readUtf16(std::size_t count, std::wstring& units)
{
    // Compares by division so that count * 2 cannot overflow, and does so before the resize, which
    // leaves units untouched on failure.
    if (count > remaining() / 2) {
        return false;
    }
    units.resize(count);
    return take(units.data(), count * 2);
}

std::vector<std::uint8_t> MallocBuffer::bytes() const
{
    return block_ != nullptr ? std::vector<std::uint8_t>(block_, block_ + end_) : std::vector<std::uint8_t>{};
}

// --- the index file

std::vector<std::uint8_t> encodeExtensionIndex(const ZipEntryMap& entries)
{
    MallocBuffer buffer;
    buffer.reset();
    buffer.appendUInt64(entries.size());
    for (const auto& [name, position] : entries) {
        // Names come from the archive's 8-bit names, far below 65535 units.
        buffer.appendUInt16(static_cast<std::uint16_t>(name.size() + 1));
        buffer.appendUtf16(name.c_str(), name.size() + 1);
        buffer.appendUInt32(static_cast<std::uint32_t>(position.pos_in_zip_directory));
        buffer.appendUInt32(static_cast<std::uint32_t>(position.num_of_file));
    }
    buffer.appendChecksum();
    return buffer.bytes();
}

bool decodeExtensionIndex(const std::vector<std::uint8_t>& image, ZipEntryMap& entries)
{
    MallocBuffer buffer;
    std::uint64_t count = 0;
    if (!buffer.loadVerified(image) || !buffer.readUInt64(count) || count == 0) {
        return false;
    }
    // Records are gathered here and swapped in at the very end, so entries keeps its old content
    // whenever false is returned.
    ZipEntryMap read;
    // The count reserves no memory. Each record takes at least 10 bytes, so a count that is too
    // large ends at the first read that runs short.
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint16_t units = 0;
        std::wstring name;
        unz_file_pos position{};
        std::uint32_t offset = 0;
        std::uint32_t number = 0;
        if (!buffer.readUInt16(units) || !buffer.readUtf16(units, name) || !buffer.readUInt32(offset) ||
            !buffer.readUInt32(number)) {
            return false;
        }
        // Cuts the name at its first 0, so that the stored terminator does not become part of the
        // map key.
        name.resize(std::wcslen(name.c_str()));
        position.pos_in_zip_directory = offset;
        position.num_of_file = number;
        read.emplace(std::move(name), position);
    }
    if (buffer.remaining() != 0) {
        return false;
    }
    entries.swap(read);
    return true;
}

}  // namespace storage
