/*
 * Turns a blob of a length field and a zlib stream into a parsed JSON tree. openStreamAccess makes
 * the object and has it inflate and parse at once, so an object it returns has already been read.
 * readStreamString afterwards works on the tree alone and no longer touches the blob.
 */
#include "storage/CompressedJson.h"

#include "storage/JsonText.h"

#include <zlib.h>

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>

namespace storage {

namespace {

constexpr std::size_t headerSize = 4;

// Deflate cannot expand one byte of its stream into more than 1032 bytes of
// output (a 258-byte match coded in two bits); a zlib stream's header and
// checksum add nothing.
constexpr std::uint64_t maxInflateRatio = 1032;

std::uint32_t readLittleEndian32(const std::uint8_t* bytes) noexcept
{
    // Each byte is widened before its shift, as a byte of 0x80 or more shifted by 24 would not fit
    // a signed int. The bytes 10 27 00 00 give 0x2710, that is 10000.
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

}  // namespace

bool uncompressBlob(const std::uint8_t* bytes, std::size_t size, std::vector<std::uint8_t>& out)
{
    out.clear();
    // zlib counts in 32 bits on this platform.
    if (bytes == nullptr || size <= headerSize || size > UINT32_MAX) {
        return false;
    }
    const std::uint64_t streamSize = size - headerSize;
    // A 14-byte blob has a 10-byte stream and so a ceiling of 10320: a length field of 5000 gives
    // 5000 bytes, one of 4000000000 gives 10320.
    const std::uint64_t room = std::min<std::uint64_t>(readLittleEndian32(bytes), streamSize * maxInflateRatio);
    out.assign(static_cast<std::size_t>(room), 0);
    uLongf outSize = static_cast<uLongf>(room);
    uLong inSize = static_cast<uLong>(streamSize);
    // A stream with more output than room makes zlib report an error instead of Z_OK, so text cut
    // short is never taken as success.
    return uncompress2(out.data(), &outSize, bytes + headerSize, &inSize) == Z_OK;
}

bool StreamAccess::readCompressedJson()
{
    if (size_ <= headerSize) {
        return false;
    }
    std::vector<std::uint8_t> text;
    if (!uncompressBlob(blob_, size_, text)) {
        return false;
    }
    // Empty only for a length field of 0, since the stream has at least one byte here. Any earlier
    // tree then stays.
    if (!text.empty()) {
        std::unique_ptr<JsonHelper> parsed = createJsonHelperFromBytes(text, std::wstring());
        if (!parsed) {
            throw std::runtime_error("Bad Allocation : JsonHelper.");
        }
        tree_ = std::move(parsed);
    }
    return true;
}

std::unique_ptr<StreamAccess> openStreamAccess(const std::uint8_t* blob, std::size_t size)
{
    if (blob == nullptr || size == 0) {
        return nullptr;
    }
    std::unique_ptr<StreamAccess> access(new (std::nothrow) StreamAccess(blob, size));
    if (!access) {
        throw std::runtime_error("Bad Allocation : StreamAccess.");
    }
    if (!access->readCompressedJson()) {
        return nullptr;
    }
    return access;
}

std::unique_ptr<StreamAccess> openStreamAccess(const std::vector<std::uint8_t>& blob)
{
    return openStreamAccess(blob.data(), blob.size());
}

std::wstring readStreamString(const StreamAccess& access, const std::wstring& name) noexcept
{
    try {
        if (name.empty() || access.tree() == nullptr) {
            return {};
        }
        return getJsonWideString(access.tree()->value(), name);
    } catch (...) {
        return {};
    }
}

}  // namespace storage
