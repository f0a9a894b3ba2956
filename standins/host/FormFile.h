#pragma once
// Overlay form files as the host's form tools write them: a 32-byte header
// text field, a 16-byte version number field (8-bit texts, NUL padded), then
// the form itself. Tests vary the fields and the size to make unusable files.

#include <cstddef>
#include <string>

namespace standin {

struct FormFileLayout {
    std::string headerText = "PCL6 Form File Header";  // bytes 0-31; longer texts are cut to 32 bytes
    std::string versionText = "1";                     // bytes 32-47; longer texts are cut to 16 bytes
    std::size_t size = 128;                            // the whole file; below 48 the fields are cut too
};

[[nodiscard]] std::string formFileBytes(const FormFileLayout& layout = {});

// Replaces the file; false when it cannot be written whole.
[[nodiscard]] bool writeFormFile(const std::wstring& path, const FormFileLayout& layout = {});

}  // namespace standin
