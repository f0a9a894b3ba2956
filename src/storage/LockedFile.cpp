#include "storage/LockedFile.h"

#include "platform/Unique.h"
#include "storage/FileMutex.h"
#include "storage/PathHelpers.h"
#include "storage/TextUtils.h"

#include <cstdio>
#include <cwchar>
#include <limits>

namespace storage {

namespace {

using platform::UniqueFile;
using platform::UniqueFind;

// Thrown only inside lockedReadFile for a step that failed.
struct inspect_error : std::exception {};

void inspect(bool condition)
{
    if (!condition) {
        throw inspect_error();
    }
}

bool isDotEntry(const WIN32_FIND_DATAW& data)
{
    return std::wcscmp(data.cFileName, L".") == 0 || std::wcscmp(data.cFileName, L"..") == 0;
}

// Not PathIsDirectoryW: under Wine it answers false for a share's root
// ("\\server\share") without looking; the attributes answer for every form.
bool isFolder(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool isDirectoryEntry(const WIN32_FIND_DATAW& data)
{
    return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A junction or a directory symbolic link: a folder entry that leads
// elsewhere, often out of the tree it lies in.
bool isDirectoryLinkEntry(const WIN32_FIND_DATAW& data)
{
    return isDirectoryEntry(data) && (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// The folder (given with its trailing '\') is itself such a link.
bool isDirectoryLink(const std::wstring& folder)
{
    std::wstring entry = folder;
    if (entry.size() > 1 && entry.back() == L'\\' && entry[entry.size() - 2] != L':') {
        entry.pop_back();
    }
    const DWORD attributes = GetFileAttributesW(entry.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Deletes the link itself, never what it leads to. The link is opened as
// itself and deleted through that handle, and only when the handle shows a
// reparse point: where the system opens the target instead, as Wine does
// for a link made on the Unix side (RemoveDirectoryW would then remove the
// target when it is empty), the link stays and the result is false.
bool removeLinkItself(const std::wstring& folder)
{
    const std::wstring entry = folder.substr(0, folder.size() - 1);
    UniqueFile link(CreateFileW(entry.c_str(), DELETE | FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!link || !GetFileInformationByHandleEx(link.get(), FileAttributeTagInfo, &tag, sizeof tag) ||
        (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        return false;
    }
    FILE_DISPOSITION_INFO disposition{TRUE};
    return SetFileInformationByHandle(link.get(), FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

// Calls fn for each entry of folder + "*" but "." and "..".
template <typename Fn>
void forEachEntry(const std::wstring& folder, Fn fn)
{
    WIN32_FIND_DATAW data{};
    UniqueFind search(FindFirstFileW((folder + L"*").c_str(), &data));
    if (!search) {
        return;
    }
    do {
        if (!isDotEntry(data)) {
            fn(data);
        }
    } while (FindNextFileW(search.get(), &data));
}

bool findLastWriteTime(const std::wstring& path, FILETIME& time)
{
    WIN32_FIND_DATAW data{};
    UniqueFind search(FindFirstFileW(path.c_str(), &data));
    time = data.ftLastWriteTime;
    return search.valid();
}

// What every writer's temporary file is called: "~stm" + process id + "-" +
// thread id (hexadecimal) + ".tmp". Short, so that a target name of any valid
// length leaves room for it; in the target's folder, so that moving it over
// the target is one rename on the same volume; the thread id keeps writers of
// other spellings of one path (other locks) apart.
const wchar_t kTemporaryPrefix[] = L"~stm";
const wchar_t kTemporarySuffix[] = L".tmp";

// The folder part of the path with its separator, "" when there is none.
std::wstring folderPartOf(const std::wstring& path)
{
    const std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

std::wstring temporaryPathFor(const std::wstring& path)
{
    wchar_t name[40];
    std::swprintf(name, 40, L"%ls%lx-%lx%ls", kTemporaryPrefix, GetCurrentProcessId(), GetCurrentThreadId(),
                  kTemporarySuffix);
    return folderPartOf(path) + name;
}

bool isHexDigits(const std::wstring& text)
{
    return !text.empty() && text.size() <= 8 && text.find_first_not_of(L"0123456789abcdefABCDEF") == std::wstring::npos;
}

// Whether the name has the shape of a writer's temporary file, such as one
// left behind by a writer that was killed.
bool isTemporaryName(const std::wstring& name)
{
    const std::size_t prefix = std::wcslen(kTemporaryPrefix);
    const std::size_t suffix = std::wcslen(kTemporarySuffix);
    if (name.size() <= prefix + suffix || !startsWithIgnoringCase(name, kTemporaryPrefix) ||
        !sameNameIgnoringCase(name.substr(name.size() - suffix), kTemporarySuffix)) {
        return false;
    }
    const std::wstring ids = name.substr(prefix, name.size() - prefix - suffix);
    const std::size_t dash = ids.find(L'-');
    return dash != std::wstring::npos && isHexDigits(ids.substr(0, dash)) && isHexDigits(ids.substr(dash + 1));
}

bool writeWholeFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() > std::numeric_limits<DWORD>::max()) {
        return false;
    }
    UniqueFile file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return false;
    }
    if (bytes.empty()) {
        return true;
    }
    DWORD written = 0;
    return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size() && FlushFileBuffers(file.get());
}

}  // namespace

bool lockedReadFile(const std::wstring& path, std::vector<std::uint8_t>& out) noexcept
{
    try {
        FileLock lock(path);
        // Without the lock nothing was read: that is a failure, not an empty file.
        inspect(lock.held());
        UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        inspect(file.valid());
        LARGE_INTEGER size{};
        inspect(GetFileSizeEx(file.get(), &size) != 0);
        if (size.QuadPart == 0) {
            return true;
        }
        auto count = static_cast<DWORD>(std::min<std::uint64_t>(size.QuadPart, std::numeric_limits<DWORD>::max()));
        out.resize(count);
        DWORD read = 0;
        if (ReadFile(file.get(), out.data(), count, &read, nullptr) && read == count) {
            return true;
        }
        out.clear();
        return false;
    } catch (...) {
        out.clear();
        return false;
    }
}

bool lockedWriteFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes) noexcept
{
    try {
        // A file of that name would be taken for a writer's leftover: never
        // listed, and overwritten by the writer whose temporary file it is.
        if (isTemporaryName(path.substr(folderPartOf(path).size()))) {
            return false;
        }
        FileLock lock(path);
        if (!lock.held()) {
            return false;
        }
        std::size_t last = path.rfind(L'\\');
        if (last != std::wstring::npos) {
            lockedCreateDirectory(path.substr(0, last));
        }
        std::wstring temporary = temporaryPathFor(path);
        if (writeWholeFile(temporary, bytes) &&
            MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return true;
        }
        DeleteFileW(temporary.c_str());
        return false;
    } catch (...) {
        return false;
    }
}

bool lockedCreateDirectory(const std::wstring& folder) noexcept
{
    try {
        FileLock lock(folder);
        if (!lock.held() || isFolder(folder)) {
            return true;
        }
        std::wstring sofar;
        for (const std::wstring& piece : splitText(folder, L"\\", true)) {
            sofar += piece + L"\\";
            if (!isFolder(sofar)) {
                CreateDirectoryW(sofar.c_str(), nullptr);
            }
        }
    } catch (...) {
    }
    return true;
}

bool lockedRemoveDirectoryTree(const std::wstring& folderPath) noexcept
{
    try {
        std::wstring folder = addTrailingChar(folderPath, L'\\');
        FileLock lock(folder);
        if (!lock.held()) {
            return false;
        }
        // Its target lies outside the tree: only the link goes.
        if (isDirectoryLink(folder)) {
            return removeLinkItself(folder);
        }
        forEachEntry(folder, [&](const WIN32_FIND_DATAW& data) {
            if (isDirectoryEntry(data)) {
                (void)lockedRemoveDirectoryTree(folder + data.cFileName + L"\\");
            } else {
                (void)lockedDeleteFile(folder + data.cFileName);
            }
        });
        return RemoveDirectoryW(folder.c_str()) != 0;
    } catch (...) {
        return false;
    }
}

void lockedEnumerate(const std::wstring& folder, std::vector<std::wstring>& list) noexcept
{
    try {
        FileLock lock(folder);
        if (!lock.held()) {
            return;
        }
        std::wstring prefix = normalizeSeparators(folder, L'/');
        forEachEntry(folder, [&](const WIN32_FIND_DATAW& data) {
            // What a link leads to is not below the folder.
            if (isDirectoryLinkEntry(data)) {
                return;
            }
            if (isDirectoryEntry(data)) {
                lockedEnumerate(folder + data.cFileName + L"\\", list);
            } else if (!isTemporaryName(data.cFileName)) {
                list.push_back(prefix + data.cFileName);
            }
        });
    } catch (...) {
    }
}

std::vector<std::wstring> lockedEnumerate(const std::wstring& folder) noexcept
{
    std::vector<std::wstring> list;
    lockedEnumerate(folder, list);
    return list;
}

bool lockedIsDirectory(const std::wstring& path) noexcept
{
    try {
        FileLock lock(path);
        return lock.held() && isFolder(path);
    } catch (...) {
        return false;
    }
}

bool lockedFileExists(const std::wstring& path) noexcept
{
    try {
        FileLock lock(path);
        if (!lock.held()) {
            return false;
        }
        WIN32_FIND_DATAW data{};
        UniqueFind search(FindFirstFileW(path.c_str(), &data));
        if (!search) {
            return false;
        }
        return sameNameIgnoringCase(splitPath(path).second, data.cFileName);
    } catch (...) {
        return false;
    }
}

bool lockedDeleteFile(const std::wstring& path) noexcept
{
    try {
        FileLock lock(path);
        return lock.held() && DeleteFileW(path.c_str());
    } catch (...) {
        return false;
    }
}

namespace {

FileDateTime fileTime(const std::wstring& path, bool local) noexcept
{
    FileDateTime result;
    try {
        FileLock lock(path);
        if (!lock.held()) {
            return result;
        }
        FILETIME time{};
        findLastWriteTime(path, time);  // a missing file leaves the zero time
        if (local) {
            FILETIME utc = time;
            FileTimeToLocalFileTime(&utc, &time);
        }
        SYSTEMTIME system{};
        if (FileTimeToSystemTime(&time, &system)) {
            result = FileDateTime::fromSystemTime(system);
        }
    } catch (...) {
    }
    return result;
}

}  // namespace

FileDateTime lockedFileTime(const std::wstring& path) noexcept
{
    return fileTime(path, false);
}

FileDateTime lockedLocalFileTime(const std::wstring& path) noexcept
{
    return fileTime(path, true);
}

bool lockedGetFileTime(const std::wstring& path, FileDateTime& out) noexcept
{
    try {
        FileLock lock(path);
        if (!lock.held()) {
            return false;
        }
        FILETIME time{};
        SYSTEMTIME system{};
        if (!findLastWriteTime(path, time) || !FileTimeToSystemTime(&time, &system)) {
            return false;
        }
        out = FileDateTime::fromSystemTime(system);
        return true;
    } catch (...) {
        return false;
    }
}

bool lockedSetFileTime(const std::wstring& path, const FileDateTime& time) noexcept
{
    try {
        FileLock lock(path);
        if (!lock.held()) {
            return false;
        }
        UniqueFile file(
            CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) {
            return false;
        }
        SYSTEMTIME system = time.toSystemTime();
        FILETIME value{};
        return SystemTimeToFileTime(&system, &value) && SetFileTime(file.get(), &value, &value, &value);
    } catch (...) {
        return false;
    }
}

bool lockedCanCreateFile(const std::wstring& path) noexcept
{
    try {
        FileLock lock(path);
        if (!lock.held()) {
            return false;
        }
        // CREATE_NEW, not CREATE_ALWAYS: a probe must never truncate (and, being
        // delete-on-close, delete) a file that is already there.
        UniqueFile probe(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
        if (probe) {
            return true;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) {
            return false;
        }
        UniqueFile existing(CreateFileW(path.c_str(), GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
        return existing.valid();
    } catch (...) {
        return false;
    }
}

}  // namespace storage
