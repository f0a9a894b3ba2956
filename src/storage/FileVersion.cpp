/*
 * Reads string values from a file's version resource through the Windows version API. The calls
 * build on each other: loadVersionInfo fills the block, readVersionTranslation takes the language
 * key from it, and queryVersionString uses both to look up a value. createFileVersion runs the
 * first two in that order and hands out an object only when both succeed.
 */
#include "storage/FileVersion.h"

#include <windows.h>

#include <cwchar>
#include <stdexcept>

namespace storage {

bool FileVersion::loadVersionInfo()
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path_.c_str(), &ignored);
    if (size == 0) {
        return false;
    }
    block_.assign(size, 0);
    if (!GetFileVersionInfoW(path_.c_str(), 0, size, block_.data())) {
        // The other methods take an empty block to mean that nothing is loaded, so a half-filled
        // one must not remain.
        block_.clear();
        return false;
    }
    return true;
}

bool FileVersion::readVersionTranslation()
{
    void* found = nullptr;
    UINT length = 0;
    // The table holds pairs of WORDs, language first and code page second; at least one whole pair
    // is needed, and only the first is used.
    if (block_.empty() || !VerQueryValueW(block_.data(), L"\\VarFileInfo\\Translation", &found, &length) ||
        found == nullptr || length < 2 * sizeof(WORD)) {
        return false;
    }
    const auto* words = static_cast<const WORD*>(found);
    wchar_t text[16] = {};
    // Each word is padded to four digits: 0x0409 and 0x04b0 give "040904b0", the form in which the
    // string tables are named.
    const int written = std::swprintf(text, 16, L"%04x%04x", words[0], words[1]);
    if (written != 8) {
        return false;
    }
    translation_ = text;
    return true;
}

std::wstring FileVersion::valuePath(const std::wstring& name) const
{
    return L"\\StringFileInfo\\" + translation_ + L"\\" + name;
}

std::wstring FileVersion::queryVersionString(const std::wstring& name) const
{
    if (name.empty() || block_.empty()) {
        return {};
    }
    void* found = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(const_cast<unsigned char*>(block_.data()), valuePath(name).c_str(), &found, &length) ||
        found == nullptr || length == 0) {
        return {};
    }
    // The text lies inside the block; a resource that does not end it is not
    // read past the block.
    const auto* text = static_cast<const wchar_t*>(found);
    // The pointer found points into block_, so the block's end bounds the search for the
    // terminating 0. The text is returned as a copy that does not depend on the block.
    const auto* end = reinterpret_cast<const wchar_t*>(block_.data() + block_.size());
    if (text < reinterpret_cast<const wchar_t*>(block_.data()) || text >= end) {
        return {};
    }
    return std::wstring(text, wcsnlen(text, static_cast<std::size_t>(end - text)));
}

std::unique_ptr<FileVersion> createFileVersion(const std::wstring& path)
{
    std::unique_ptr<FileVersion> version;
    try {
        version = std::make_unique<FileVersion>(path);
        if (!version->loadVersionInfo() || !version->readVersionTranslation()) {
            return nullptr;
        }
    } catch (const std::bad_alloc&) {
        throw std::runtime_error("Bad Allocation : FileVersion.");
    }
    return version;
}

std::string getPlatformName()
{
    return "x64";
}

}  // namespace storage
