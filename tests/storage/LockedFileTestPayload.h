#pragma once
// The payloads that the concurrent-writer tests write: long enough to take
// several disk writes, and checkable as a whole.

#include <cstdint>
#include <vector>

inline std::vector<std::uint8_t> lockedFileTestPayload(wchar_t tag, int index)
{
    const std::size_t size = 256 * 1024 + static_cast<std::size_t>(index % 7) * 4096;
    std::vector<std::uint8_t> bytes(size, static_cast<std::uint8_t>(tag));
    bytes[0] = static_cast<std::uint8_t>(index & 0xFF);
    bytes[size - 1] = static_cast<std::uint8_t>(size % 251);
    return bytes;
}

// Whether bytes are exactly one payload of lockedFileTestPayload.
inline bool isWholeLockedFileTestPayload(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < 2 || (bytes.size() - 256 * 1024) % 4096 != 0 || bytes.size() > 256 * 1024 + 6 * 4096) {
        return false;
    }
    std::uint8_t tag = bytes[1];
    for (std::size_t i = 1; i + 1 < bytes.size(); ++i) {
        if (bytes[i] != tag) {
            return false;
        }
    }
    return bytes.back() == static_cast<std::uint8_t>(bytes.size() % 251);
}
