#pragma once
// Read access to a compressed JSON blob: an unsigned 32-bit little-endian
// length of the JSON text, then a zlib stream (RFC 1950) of that text.
//
// A damaged blob never gives an object: a blob under 5 bytes, a stream that
// does not inflate or holds more than the length field says, all give none.
// The output buffer is sized from the length field but never beyond what the
// stream's bytes can possibly inflate to, so a length field far beyond the
// data costs no more memory than the data itself could.

#include "storage/JsonHelper.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace storage {

class StreamAccess {
public:
    // The blob is not copied; the caller's bytes must outlive this object.
    StreamAccess(const std::uint8_t* blob, std::size_t size) noexcept : blob_(blob), size_(size) {}
    StreamAccess(const StreamAccess&) = delete;
    StreamAccess& operator=(const StreamAccess&) = delete;
    virtual ~StreamAccess() = default;

    // Inflates the blob and parses it into the tree, replacing any earlier
    // tree. False for a blob under 5 bytes or a stream that does not inflate.
    // A stream of no bytes gives true and no tree. Throws "Bad Allocation :
    // JsonHelper." when the text does not parse (the parser's message goes to
    // the debugger output first); the earlier tree then stays.
    bool readCompressedJson();

    // Null when the blob held no text.
    [[nodiscard]] const JsonHelper* tree() const noexcept { return tree_.get(); }

private:
    const std::uint8_t* blob_;
    std::size_t size_;
    std::unique_ptr<JsonHelper> tree_;
};

// None for an empty buffer and for a blob that cannot be read; throws as
// readCompressedJson does. The object reads the caller's bytes: they must
// outlive it.
[[nodiscard]] std::unique_ptr<StreamAccess> openStreamAccess(const std::uint8_t* blob, std::size_t size);
[[nodiscard]] std::unique_ptr<StreamAccess> openStreamAccess(const std::vector<std::uint8_t>& blob);

// The named string member of the blob's top-level object as wide text; empty
// text for an empty name, no tree, no such string member, and on any failure.
[[nodiscard]] std::wstring readStreamString(const StreamAccess& access, const std::wstring& name) noexcept;

// Inflates bytes 4 .. size-1 into out, sized to the length in bytes 0 .. 3
// (or to the most the stream could hold, when that is less; the bytes past
// the stream's end stay zero). True exactly when zlib reports success; false
// for 4 bytes or fewer, and for a stream that is damaged or holds more than
// the length field says.
[[nodiscard]] bool uncompressBlob(const std::uint8_t* bytes, std::size_t size, std::vector<std::uint8_t>& out);

}  // namespace storage
