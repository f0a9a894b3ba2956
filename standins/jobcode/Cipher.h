#pragma once
// The stand-in library's translations, its own design: a keyed, authenticated
// stream cipher and three plain text forms.
//
// seal: "JCS1", an 8-byte synthetic IV (a keyed hash of the plain bytes), then
// the plain bytes XOR a keystream made from the key and the IV. open undoes it
// and refuses input whose IV does not match what it deciphered: a wrong key
// or damaged bytes. The key is any byte string; `domain` separates the kinds
// of key record, so that the same bytes in another record are another key.

#include <cstdint>
#include <optional>
#include <vector>

namespace standin {

using Bytes = std::vector<std::uint8_t>;

[[nodiscard]] Bytes seal(std::uint32_t domain, const Bytes& key, const std::uint8_t* plain, std::uint32_t length);
[[nodiscard]] std::optional<Bytes> open(std::uint32_t domain, const Bytes& key, const std::uint8_t* sealed,
                                        std::uint32_t length);

// Lower-case hex digits of the bytes.
[[nodiscard]] Bytes hexText(const std::uint8_t* bytes, std::uint32_t length);
// The bytes that hex digits (either case) give; none for an odd count or a
// character that is not a digit.
[[nodiscard]] std::optional<Bytes> hexBytes(const std::uint8_t* text, std::uint32_t length);
// 16 lower-case hex digits of a 64-bit hash of the bytes.
[[nodiscard]] Bytes digestText(const std::uint8_t* bytes, std::uint32_t length);

}  // namespace standin
