#pragma once
// Direct reads and writes of the current user's registry hive for setting up
// and checking fixtures, bypassing the code under test. Key paths are
// relative to HKEY_CURRENT_USER.

#include <sddl.h>
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct RawValue {
    DWORD type = REG_NONE;
    std::vector<std::uint8_t> bytes;
};

inline LONG rawSetValue(const std::wstring& key, const std::wstring& name, DWORD type,
                        const std::vector<std::uint8_t>& bytes)
{
    HKEY handle = nullptr;
    LONG result =
        RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr);
    if (result != ERROR_SUCCESS) {
        return result;
    }
    result = RegSetValueExW(handle, name.c_str(), 0, type, bytes.data(), static_cast<DWORD>(bytes.size()));
    RegCloseKey(handle);
    return result;
}

inline std::vector<std::uint8_t> bytesOfText(const std::string& text)
{
    return {text.begin(), text.end()};
}

// The characters of the text, without a terminating 0 unless it holds one.
inline std::vector<std::uint8_t> bytesOfWide(const std::wstring& text)
{
    const auto* first = reinterpret_cast<const std::uint8_t*>(text.data());
    return {first, first + text.size() * sizeof(wchar_t)};
}

inline std::optional<RawValue> rawGetValue(const std::wstring& key, const std::wstring& name)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    RawValue value;
    DWORD size = 0;
    LONG result = RegQueryValueExW(handle, name.c_str(), nullptr, &value.type, nullptr, &size);
    if (result == ERROR_SUCCESS) {
        value.bytes.resize(size);
        result = RegQueryValueExW(handle, name.c_str(), nullptr, &value.type, value.bytes.data(), &size);
    }
    RegCloseKey(handle);
    if (result != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return value;
}

// The value's bytes, none when there is no such value.
inline std::optional<std::vector<std::uint8_t>> rawGetBytes(const std::wstring& key, const std::wstring& name)
{
    std::optional<RawValue> value = rawGetValue(key, name);
    if (!value) {
        return std::nullopt;
    }
    return value->bytes;
}

inline bool rawKeyExists(const std::wstring& key)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(handle);
    return true;
}

inline void rawCreateKey(const std::wstring& key)
{
    HKEY handle = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_READ, nullptr, &handle, nullptr) ==
        ERROR_SUCCESS) {
        RegCloseKey(handle);
    }
}

// Removes the key with everything below it, also keys that a test locked.
inline void rawDeleteTree(const std::wstring& key)
{
    RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, key.c_str());
}

// Sets the key's access list to the SDDL text (the key's owner may always
// change it back).
inline bool rawSetKeyAccess(const std::wstring& key, const wchar_t* sddl)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, WRITE_DAC, &handle) != ERROR_SUCCESS) {
        return false;
    }
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    bool ok = ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor, nullptr) &&
              RegSetKeySecurity(handle, DACL_SECURITY_INFORMATION, descriptor) == ERROR_SUCCESS;
    LocalFree(descriptor);
    RegCloseKey(handle);
    return ok;
}

// Everyone may read the key and do nothing else with it: no values set or
// deleted, no sub-keys made, the key not deleted.
inline bool lockKeyReadOnly(const std::wstring& key)
{
    return rawSetKeyAccess(key, L"D:P(A;;KR;;;WD)");
}

inline bool unlockKey(const std::wstring& key)
{
    return rawSetKeyAccess(key, L"D:P(A;;KA;;;WD)");
}

// A key tree that a test owns: gone before the test starts and after it ends.
class ScopedRegistryTree {
public:
    explicit ScopedRegistryTree(std::wstring key) : key_(std::move(key)) { rawDeleteTree(key_); }
    ~ScopedRegistryTree() { rawDeleteTree(key_); }
    ScopedRegistryTree(const ScopedRegistryTree&) = delete;
    ScopedRegistryTree& operator=(const ScopedRegistryTree&) = delete;

    [[nodiscard]] const std::wstring& key() const { return key_; }
    [[nodiscard]] std::wstring operator/(const std::wstring& sub) const { return key_ + L"\\" + sub; }

private:
    std::wstring key_;
};

}  // namespace testing_support
