#pragma once
// Path text helpers: no lock, no disk access.

#include <string>
#include <utility>

namespace storage {

// With '/' or '\' as separator, every occurrence of the other one becomes it;
// with any other separator the path is returned unchanged.
[[nodiscard]] std::wstring normalizeSeparators(const std::wstring& path, wchar_t separator);

// The text with the character appended, unless it is empty or already ends so.
[[nodiscard]] std::wstring addTrailingChar(const std::wstring& text, wchar_t character);

// All separators '\' and exactly one trailing '\' (empty stays empty).
[[nodiscard]] std::wstring toFolderPath(const std::wstring& path);

// {folder, name} around the last '\'; {"", path} when there is none.
[[nodiscard]] std::pair<std::wstring, std::wstring> splitPath(const std::wstring& path);

// Whether the path names a folder of a network share in one of the two forms
// that reach one: "\\server\share..." or "\\?\UNC\server\share...",
// with a server and a share name. Every other "\\?\" or "\\.\" path
// (a drive, a volume or a device in the local device namespace, written
// with either separator after the mark) is none, and nor is a drive or a
// relative path.
[[nodiscard]] bool isNetworkSharePath(const std::wstring& path);

}  // namespace storage
