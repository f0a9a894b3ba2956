/*
 * Builds a form file's bytes in memory from a layout, then writes them with a single call. The
 * size is applied last, so the fields are placed the same way in whole and in cut files.
 */
#include "host/FormFile.h"

#include "platform/Unique.h"

#include <windows.h>

#include <algorithm>

namespace standin {

namespace {

constexpr std::size_t kHeaderTextLength = 32;
constexpr std::size_t kVersionLength = 16;
constexpr std::size_t kFormOffset = kHeaderTextLength + kVersionLength;

void putField(std::string& bytes, std::size_t offset, std::size_t length, const std::string& text)
{
    std::copy_n(text.begin(), std::min(text.size(), length), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

}  // namespace

std::string formFileBytes(const FormFileLayout& layout)
{
    // At least 48 bytes, so both fields fit whatever size is asked for: a size of 40 is built as
    // 48 and cut below, which keeps 8 bytes of the version.
    std::string bytes(std::max(layout.size, kFormOffset), '\0');
    putField(bytes, 0, kHeaderTextLength, layout.headerText);
    putField(bytes, kHeaderTextLength, kVersionLength, layout.versionText);
    // Stand-in form data: an escape, then a counting pattern without NULs.
    for (std::size_t i = kFormOffset; i < bytes.size(); ++i) {
        // Byte 48 is 0x1B, byte 49 is 50, byte 254 is 255, and byte 255 starts again at 1.
        bytes[i] = static_cast<char>(i == kFormOffset ? 0x1B : 1 + (i % 255));
    }
    bytes.resize(layout.size);
    return bytes;
}

bool writeFormFile(const std::wstring& path, const FormFileLayout& layout)
{
    const std::string bytes = formFileBytes(layout);
    platform::UniqueFile file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return false;
    }
    DWORD written = 0;
    return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

}  // namespace standin
