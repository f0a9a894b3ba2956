/*
 * Seals bytes under a key and opens them again, and converts bytes to hex and digest text. seal
 * and open share deriveKeys, absorb and applyKeystream, so changing the result of one of these
 * makes data sealed earlier impossible to open. No state is kept between calls: the same domain,
 * key and plain bytes give the same sealed bytes.
 */
#include "Cipher.h"

namespace standin {

namespace {

constexpr std::uint8_t kMagic[4] = {'J', 'C', 'S', '1'};
constexpr std::uint32_t kHeaderSize = 12;

// Each step can be reversed, so two different inputs never give the same result; zero stays zero.
std::uint64_t mix(std::uint64_t x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    x ^= x >> 31;
    return x;
}

// Absorbs the bytes one at a time, each with its position, then the length.
std::uint64_t absorb(std::uint64_t state, const std::uint8_t* bytes, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i) {
        // The position sits above the byte's eight bits: byte 0x41 at index 2 enters as 0x241.
        state = mix(state ^ (std::uint64_t{bytes[i]} | std::uint64_t{i} << 8));
    }
    return mix(state ^ (std::uint64_t{length} << 40));
}

struct Keys {
    std::uint64_t stream;
    std::uint64_t iv;
};

// One pass over the key gives a root, and two different constants turn it into separate values for
// the keystream and the IV. The domain fills the low 32 bits of the starting state, which the
// constant leaves zero.
Keys deriveKeys(std::uint32_t domain, const Bytes& key)
{
    const std::uint64_t root = absorb(0x4a43530000000000ull | domain, key.data(), key.size());
    return {mix(root ^ 0x73747265616d0000ull), mix(root ^ 0x6976000000000000ull)};
}

void applyKeystream(std::uint64_t streamKey, std::uint64_t iv, const std::uint8_t* in, std::uint8_t* out,
                    std::uint32_t length)
{
    std::uint64_t block = 0;
    for (std::uint32_t i = 0; i < length; ++i) {
        // One block serves eight bytes, lowest byte first: byte 10 uses block 1 shifted right by
        // 16. XOR undoes itself, so open makes this same call.
        if (i % 8 == 0) {
            block = mix(streamKey ^ mix(iv + i / 8));
        }
        out[i] = static_cast<std::uint8_t>(in[i] ^ (block >> (8 * (i % 8))));
    }
}

const char kDigits[] = "0123456789abcdef";

int digitValue(std::uint8_t c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

Bytes seal(std::uint32_t domain, const Bytes& key, const std::uint8_t* plain, std::uint32_t length)
{
    const Keys keys = deriveKeys(domain, key);
    const std::uint64_t iv = absorb(keys.iv, plain, length);
    Bytes out(kHeaderSize + length);
    for (int i = 0; i < 4; ++i) {
        out[i] = kMagic[i];
    }
    for (int i = 0; i < 8; ++i) {
        // Low byte first whatever the machine's byte order; open reads it back the same way.
        out[4 + i] = static_cast<std::uint8_t>(iv >> (8 * i));
    }
    applyKeystream(keys.stream, iv, plain, out.data() + kHeaderSize, length);
    return out;
}

std::optional<Bytes> open(std::uint32_t domain, const Bytes& key, const std::uint8_t* sealed, std::uint32_t length)
{
    // The length is tested first so that the magic bytes are read only when present. Exactly 12
    // bytes pass, as sealed empty input.
    if (length < kHeaderSize || sealed[0] != kMagic[0] || sealed[1] != kMagic[1] || sealed[2] != kMagic[2] ||
        sealed[3] != kMagic[3]) {
        return std::nullopt;
    }
    std::uint64_t iv = 0;
    for (int i = 0; i < 8; ++i) {
        iv |= std::uint64_t{sealed[4 + i]} << (8 * i);
    }
    const Keys keys = deriveKeys(domain, key);
    Bytes plain(length - kHeaderSize);
    applyKeystream(keys.stream, iv, sealed + kHeaderSize, plain.data(), length - kHeaderSize);
    // The IV is a hash of the plain bytes, so it can be checked only after deciphering.
    if (absorb(keys.iv, plain.data(), plain.size()) != iv) {
        return std::nullopt;
    }
    return plain;
}

Bytes hexText(const std::uint8_t* bytes, std::uint32_t length)
{
    Bytes out;
    out.reserve(std::size_t{length} * 2);
    for (std::uint32_t i = 0; i < length; ++i) {
        out.push_back(static_cast<std::uint8_t>(kDigits[bytes[i] >> 4]));
        out.push_back(static_cast<std::uint8_t>(kDigits[bytes[i] & 15]));
    }
    return out;
}

std::optional<Bytes> hexBytes(const std::uint8_t* text, std::uint32_t length)
{
    // Zero length is even and gives an empty result, not none.
    if (length % 2 != 0) {
        return std::nullopt;
    }
    Bytes out(length / 2);
    for (std::uint32_t i = 0; i < length / 2; ++i) {
        const int high = digitValue(text[2 * i]);
        const int low = digitValue(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        out[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return out;
}

Bytes digestText(const std::uint8_t* bytes, std::uint32_t length)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a
    for (std::uint32_t i = 0; i < length; ++i) {
        hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    }
    Bytes out(16);
    for (int i = 0; i < 16; ++i) {
        // Highest four bits first: the shift runs from 60 down to 0, which keeps leading zeros.
        out[i] = static_cast<std::uint8_t>(kDigits[(hash >> (60 - 4 * i)) & 15]);
    }
    return out;
}

}  // namespace standin
