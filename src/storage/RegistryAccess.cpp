/*
 * Reads, writes, lists and deletes values and keys below HKEY_CURRENT_USER. The public functions
 * check the names, open or create the key through the helpers and turn exceptions into false; the
 * UniqueHKey objects release the handles on every way out. Reads take two steps, a query for type
 * and size and then the fetch, and check the type again because the value can change in between.
 * Only the write path creates a missing key.
 */
#include "storage/RegistryAccess.h"

#include "platform/Unique.h"

#include <utility>

namespace storage {

namespace {

// The registry calls take zero-terminated text from c_str(), so a name with a 0 inside would be
// cut there and address a different key or value.
bool holdsNul(const std::wstring& text)
{
    return text.find(L'\0') != std::wstring::npos;
}

bool usableKey(const std::wstring& key)
{
    // An empty key would mean HKEY_CURRENT_USER itself, which matters above all for
    // deleteRegistryTree.
    return !key.empty() && !holdsNul(key);
}

// What the system leaves in the handle on failure is not taken.
platform::UniqueHKey openKey(const std::wstring& key, REGSAM access)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, access, &handle) != ERROR_SUCCESS) {
        return {};
    }
    return platform::UniqueHKey(handle);
}

platform::UniqueHKey createKey(const std::wstring& key)
{
    HKEY handle = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        &handle, nullptr) != ERROR_SUCCESS) {
        return {};
    }
    return platform::UniqueHKey(handle);
}

bool setValue(const std::wstring& key, const std::wstring& name, DWORD type, const BYTE* data, std::size_t size)
{
    // An empty value name passes, as it stands for the key's default value. Null data is refused
    // even with size 0, and the size check keeps the cast to DWORD exact.
    if (!usableKey(key) || holdsNul(name) || data == nullptr || size > MAXDWORD) {
        return false;
    }
    // Opens the key when it exists and creates it otherwise, so a first write needs no
    // preparation. The checks come before it so that a refused write leaves no new key behind.
    platform::UniqueHKey handle = createKey(key);
    return handle &&
           RegSetValueExW(handle.get(), name.c_str(), 0, type, data, static_cast<DWORD>(size)) == ERROR_SUCCESS;
}

// Type and size of a value, asked without a buffer.
bool queryValue(HKEY handle, const std::wstring& name, DWORD& type, DWORD& size)
{
    type = REG_NONE;
    size = 0;
    return RegQueryValueExW(handle, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
}

}  // namespace

bool readRegistryString(const std::wstring& key, const std::wstring& name, std::wstring& text) noexcept
{
    try {
        if (!usableKey(key) || holdsNul(name)) {
            return false;
        }
        platform::UniqueHKey handle = openKey(key, KEY_READ);
        DWORD type = REG_NONE;
        DWORD size = 0;
        if (!handle || !queryValue(handle.get(), name, type, size) || type != REG_SZ || size == 0) {
            return false;
        }
        // At least two zero bytes stay behind the value, so the text ends
        // even when the stored value has no terminating 0.
        std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 2, L'\0');
        // size still holds the queried byte count, not the buffer's full length. For 6 bytes the
        // buffer has 5 characters and the call may fill only 3, so a value that has grown fails
        // instead of using up the spare zeros.
        if (RegQueryValueExW(handle.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()),
                             &size) != ERROR_SUCCESS ||
            type != REG_SZ) {
            return false;
        }
        // Assigning from the pointer stops at the first 0, so anything stored after it is dropped.
        text = buffer.data();
        return true;
    } catch (...) {
        return false;
    }
}

bool readRegistryBinary(const std::wstring& key, const std::wstring& name, std::vector<std::uint8_t>& out) noexcept
{
    try {
        if (!usableKey(key) || holdsNul(name)) {
            return false;
        }
        platform::UniqueHKey handle = openKey(key, KEY_READ);
        DWORD type = REG_NONE;
        DWORD size = 0;
        if (!handle || !queryValue(handle.get(), name, type, size) || type != REG_BINARY || size == 0) {
            return false;
        }
        std::vector<std::uint8_t> bytes(size);
        // A value that grew since the size query fails here (ERROR_MORE_DATA);
        // one that shrank reports its new size.
        if (RegQueryValueExW(handle.get(), name.c_str(), nullptr, &type, bytes.data(), &size) != ERROR_SUCCESS ||
            type != REG_BINARY || size == 0) {
            return false;
        }
        // Cuts the vector to what the second call delivered: if 10 bytes were announced and 8
        // arrived, the 2 unused ones go.
        bytes.resize(size);
        // The result is handed over only here, so out keeps its former content on every failure.
        out = std::move(bytes);
        return true;
    } catch (...) {
        return false;
    }
}

bool writeRegistryValue(const std::wstring& key, const std::wstring& name, const std::wstring& text) noexcept
{
    try {
        // Characters take 2 bytes each, so this limit keeps the byte count computed below within a
        // DWORD.
        if (text.size() > MAXDWORD / sizeof(wchar_t)) {
            return false;
        }
        return setValue(key, name, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), text.size() * sizeof(wchar_t));
    } catch (...) {
        return false;
    }
}

bool writeRegistryBinary(const std::wstring& key, const std::wstring& name, const BYTE* data, std::size_t size) noexcept
{
    try {
        return setValue(key, name, REG_BINARY, data, size);
    } catch (...) {
        return false;
    }
}

bool deleteRegistryValue(const std::wstring& key, const std::wstring& name) noexcept
{
    try {
        if (!usableKey(key) || holdsNul(name)) {
            return false;
        }
        // Opens without creating, so deleting from a key that does not exist gives false and
        // leaves no empty key.
        platform::UniqueHKey handle = openKey(key, KEY_WRITE);
        return handle && RegDeleteValueW(handle.get(), name.c_str()) == ERROR_SUCCESS;
    } catch (...) {
        return false;
    }
}

// Deletes depth first, because RegDeleteKeyW refuses a key that still has sub-keys. For "A"
// holding "B" and "C", the calls for "A\B" and "A\C" run before "A" itself is removed. Their
// results are ignored: a sub-key that survives makes the last deletion fail, and that is what the
// caller sees.
bool deleteRegistryTree(const std::wstring& key) noexcept
{
    try {
        if (!usableKey(key)) {
            return false;
        }
        // The names are gathered completely before anything is deleted, since removing sub-keys
        // during the enumeration would shift the indexes and skip some. The inner block also
        // closes this handle before the recursion starts.
        std::vector<std::wstring> subKeys;
        LONG ended = ERROR_SUCCESS;
        {
            platform::UniqueHKey handle = openKey(key, KEY_ALL_ACCESS);
            DWORD longest = 0;
            if (!handle || RegQueryInfoKeyW(handle.get(), nullptr, nullptr, nullptr, nullptr, &longest, nullptr,
                                            nullptr, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
                return false;
            }
            // The reported longest name does not count the terminating 0, hence one more
            // character.
            std::vector<wchar_t> name(longest + 1);
            for (DWORD index = 0; ended == ERROR_SUCCESS; ++index) {
                // Set anew in each pass, because the call replaces it with the length of the name
                // found; a short name would otherwise shrink the room for the next one.
                DWORD length = static_cast<DWORD>(name.size());
                ended = RegEnumKeyExW(handle.get(), index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
                if (ended == ERROR_SUCCESS) {
                    subKeys.emplace_back(name.data(), length);
                }
            }
        }
        for (const std::wstring& subKey : subKeys) {
            (void)deleteRegistryTree(key + L"\\" + subKey);
        }
        // A list cut short may have missed sub-keys; the system would refuse
        // the deletion then anyway, but it must not be tried on a guess.
        return ended == ERROR_NO_MORE_ITEMS && RegDeleteKeyW(HKEY_CURRENT_USER, key.c_str()) == ERROR_SUCCESS;
    } catch (...) {
        return false;
    }
}

bool enumRegistryValues(const std::wstring& key, std::vector<std::wstring>& names) noexcept
{
    try {
        if (!usableKey(key)) {
            return false;
        }
        platform::UniqueHKey handle = openKey(key, KEY_READ);
        DWORD longest = 0;
        if (!handle || RegQueryInfoKeyW(handle.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                        &longest, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
            return false;
        }
        // Sized like the sub-key buffer, but from the longest value name; a name added meanwhile
        // that is longer ends the listing with false.
        std::vector<wchar_t> name(longest + 1);
        for (DWORD index = 0;; ++index) {
            DWORD length = static_cast<DWORD>(name.size());
            LONG result = RegEnumValueW(handle.get(), index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
            if (result != ERROR_SUCCESS) {
                // Running out of values is the normal end, also for a key that has none. On
                // another error the result is false, but the names found so far stay in the list.
                return result == ERROR_NO_MORE_ITEMS;
            }
            // Names are appended to what the caller's list already holds. The default value, if
            // set, appears as an empty name.
            names.emplace_back(name.data(), length);
        }
    } catch (...) {
        return false;
    }
}

}  // namespace storage
