/*
 * Gives a test a uniquely named folder under the user's temporary folder and takes it away with
 * its contents, next to raw file helpers built directly on Win32 calls. The constructor makes the
 * folder and keeps its path with the trailing backslash, so that a file name can be appended as it
 * is; the destructor hands that same path to the recursive removal.
 */
#include "support/TempFolder.h"

#include <atomic>
#include <cwchar>

namespace testing_support {

namespace {
std::atomic<unsigned> counter{0};
}

TempFolder::TempFolder()
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    wchar_t name[64];
    // The process id keeps programs running side by side apart, and the counter keeps apart two
    // folders made by one process within the same tick.
    std::swprintf(name, 64, L"stampsheet-%lx-%lx-%u\\", GetCurrentProcessId(), GetTickCount(), counter++);
    path_ = std::wstring(temp) + name;
    CreateDirectoryW(path_.c_str(), nullptr);
}

TempFolder::~TempFolder()
{
    removeTreeRaw(path_);
}

void writeFileRaw(const std::wstring& path, const std::string& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

bool readFileRaw(const std::wstring& path, std::string& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    LARGE_INTEGER size{};
    GetFileSizeEx(file, &size);
    bytes.assign(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    // An empty file skips the read and still succeeds, since read stays 0 and equals the size; a
    // short read gives false.
    BOOL ok = bytes.empty() || ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    return ok && read == bytes.size();
}

bool fileExistsRaw(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void removeTreeRaw(const std::wstring& folder)
{
    std::wstring base = folder;
    if (!base.empty() && base.back() != L'\\') {
        base += L'\\';
    }
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW((base + L"*").c_str(), &data);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = data.cFileName;
            if (name == L"." || name == L"..") {
                continue;
            }
            if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
                // A folder link: what it leads to is not the test's to remove,
                // and under Wine RemoveDirectoryW would take an empty target.
                continue;
            }
            std::wstring full = base + name;
            // DeleteFileW refuses a read-only file, so the attributes are reset first.
            SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                removeTreeRaw(full);
            } else {
                DeleteFileW(full.c_str());
            }
        } while (FindNextFileW(search, &data));
        FindClose(search);
    }
    // RemoveDirectoryW takes empty folders only, so this comes after the contents have gone and
    // the search handle is closed.
    RemoveDirectoryW(base.c_str());
}

std::wstring programFolder()
{
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring text(path, n);
    // Keeps the last backslash: C:\bin\a.exe has it at index 6, so the first 7 characters,
    // C:\bin\, are returned.
    return text.substr(0, text.find_last_of(L'\\') + 1);
}

}  // namespace testing_support
