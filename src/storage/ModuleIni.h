#pragma once
// The plug-in's own module path, its pieces, and the ini file beside it that
// names the plug-in's data files.
//
// Every function gives empty text on any failure and never throws. The
// *OfPath forms do the same on a path given as text; the module forms take
// the path from the module handle (the plug-in's own, as the host loaded it).

#include <windows.h>

#include <string>

namespace storage {

// --- pieces of a module path

// Up to and including the last '\'; empty when there is none.
[[nodiscard]] std::wstring folderOfPath(const std::wstring& path) noexcept;
// After the last '\'; the whole path when there is none.
[[nodiscard]] std::wstring fileTitleOfPath(const std::wstring& path) noexcept;
// The file title without everything from its last '.'; empty when it has no '.'.
[[nodiscard]] std::wstring baseNameOfPath(const std::wstring& path) noexcept;
// Folder + ini file name: the base name less its last 2 characters, then
// "cl.ini" (abcdui.dll: abcdcl.ini); "tvkazzcl.ini" for a base name shorter
// than 3 characters. Empty when the path has no folder: a bare name would make
// the profile functions look in the Windows folder.
[[nodiscard]] std::wstring iniFilePathOfPath(const std::wstring& path) noexcept;
// The path without its last 7 characters, then stem, '.', extension
// (C:\drv\abcdui.dll, "cjc", "dll": C:\drv\abccjc.dll).
[[nodiscard]] std::wstring siblingFileNameOfPath(const std::wstring& path, const std::wstring& stem,
                                                 const std::wstring& extension) noexcept;

// --- the module

// Empty also when the path does not fit 260 characters: a cut path would name
// some other file.
[[nodiscard]] std::wstring moduleFileName(HMODULE module) noexcept;
[[nodiscard]] std::wstring moduleFolder(HMODULE module) noexcept;
[[nodiscard]] std::wstring moduleFileTitle(HMODULE module) noexcept;
[[nodiscard]] std::wstring moduleBaseName(HMODULE module) noexcept;
[[nodiscard]] std::wstring iniFilePath(HMODULE module) noexcept;
[[nodiscard]] std::wstring makeSiblingFileName(HMODULE module, const std::wstring& stem,
                                               const std::wstring& extension) noexcept;

// --- the ini file

// The value of the key in the section of the module's ini file, at most 259
// characters; empty when the key, the section or the file is missing.
[[nodiscard]] std::wstring readIniString(HMODULE module, const std::wstring& key, const std::wstring& section) noexcept;
// The module folder followed by the value, always taken as relative; the
// module folder alone when the value is missing.
[[nodiscard]] std::wstring readIniPath(HMODULE module, const std::wstring& key, const std::wstring& section) noexcept;

}  // namespace storage
