#pragma once
// Values and keys of the current user's registry hive. Every key path is
// relative to HKEY_CURRENT_USER; an empty key path, and a key path or value
// name holding a NUL character (which the system would read as the end of the
// name, reaching some other key or value), fail with false. Every key handle
// is closed before the function returns. None of them throws.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace storage {

// A REG_SZ value of at least one byte: the text up to its first 0 character,
// whether or not the stored value ends with one. text is left as it was on
// failure.
[[nodiscard]] bool readRegistryString(const std::wstring& key, const std::wstring& name, std::wstring& text) noexcept;

// A REG_BINARY value of at least one byte. out is left as it was on failure.
[[nodiscard]] bool readRegistryBinary(const std::wstring& key, const std::wstring& name,
                                      std::vector<std::uint8_t>& out) noexcept;

// Creates the key as needed and stores the text as REG_SZ, its characters
// only, without a terminating 0 (the layout other readers of these values
// expect).
[[nodiscard]] bool writeRegistryValue(const std::wstring& key, const std::wstring& name,
                                      const std::wstring& text) noexcept;

// Creates the key as needed and stores the bytes as REG_BINARY. Null data, and
// a size that a registry value cannot hold (more than 32 bits), write nothing.
// The system replaces a value whole or not at all, so a refused write keeps
// the value stored before.
[[nodiscard]] bool writeRegistryBinary(const std::wstring& key, const std::wstring& name, const BYTE* data,
                                       std::size_t size) noexcept;

[[nodiscard]] bool deleteRegistryValue(const std::wstring& key, const std::wstring& name) noexcept;

// Deletes the key's sub-keys bottom-up, then the key. True only when the key
// itself was deleted: a sub-key that cannot be deleted keeps the key (and
// whatever of the tree could not go) in place.
[[nodiscard]] bool deleteRegistryTree(const std::wstring& key) noexcept;

// The key's value names in enumeration order, appended to names. False when
// the key cannot be opened or the enumeration stopped before its end; names
// then holds what was found so far.
[[nodiscard]] bool enumRegistryValues(const std::wstring& key, std::vector<std::wstring>& names) noexcept;

}  // namespace storage
