#pragma once
// Every file and folder operation of the plug-in. Each one takes the path's
// system-wide lock (FileLock), works with the plain Windows file functions,
// releases the lock and reports a simple result. None of them throws.

#include "storage/FileDateTime.h"

#include <cstdint>
#include <string>
#include <vector>

namespace storage {

// The whole file into out. An empty file gives true and leaves out as it was;
// any failure (also when the lock cannot be made) gives false and empties out.
[[nodiscard]] bool lockedReadFile(const std::wstring& path, std::vector<std::uint8_t>& out) noexcept;

// Creates the folders on the way and replaces the file with the bytes. The
// bytes go to a temporary file in the same folder first ("~stm" + process and
// thread id + ".tmp", whatever the file's name), which then takes the file's
// place in one step: a failed write leaves the old file whole. A name of that
// shape is refused as a target.
[[nodiscard]] bool lockedWriteFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes) noexcept;

// Creates the folder level by level. Always true: callers that need certainty
// test for the folder afterwards.
bool lockedCreateDirectory(const std::wstring& folder) noexcept;

// Deletes everything below the folder and the folder; false when anything
// remains. A folder link (junction, symbolic link) is removed itself, never
// what it leads to; where the system gives no hold on the link itself, the
// link stays.
[[nodiscard]] bool lockedRemoveDirectoryTree(const std::wstring& folder) noexcept;

// Appends every file below the folder (a path ending with '\'), depth first,
// as full paths written with '/'. Folders themselves are not listed, folder
// links are not followed, and the temporary files of writers (also those that
// a killed writer left behind) are no files of the folder.
void lockedEnumerate(const std::wstring& folder, std::vector<std::wstring>& list) noexcept;
[[nodiscard]] std::vector<std::wstring> lockedEnumerate(const std::wstring& folder) noexcept;

[[nodiscard]] bool lockedIsDirectory(const std::wstring& path) noexcept;

// True only when an entry of exactly that name exists (case aside): wildcards
// and short 8.3 names do not count.
[[nodiscard]] bool lockedFileExists(const std::wstring& path) noexcept;

[[nodiscard]] bool lockedDeleteFile(const std::wstring& path) noexcept;

// Last-write time in UTC or local time. A missing file gives the zero file
// time 1601-01-01 00:00:00; a lock failure the default FileDateTime.
[[nodiscard]] FileDateTime lockedFileTime(const std::wstring& path) noexcept;
[[nodiscard]] FileDateTime lockedLocalFileTime(const std::wstring& path) noexcept;

// Last-write time in UTC; false (out untouched) when there is no such file.
[[nodiscard]] bool lockedGetFileTime(const std::wstring& path, FileDateTime& out) noexcept;

// Sets creation, access and write time (UTC) of an existing file.
[[nodiscard]] bool lockedSetFileTime(const std::wstring& path, const FileDateTime& time) noexcept;

// Whether a file can be created at the path: the probe file is hidden and
// deleted again on close. An existing file is not touched; the answer is
// then whether it could be opened for writing.
[[nodiscard]] bool lockedCanCreateFile(const std::wstring& path) noexcept;

}  // namespace storage
