#pragma once
// The version resource of a file, for the driver modules listed in the
// driver-information report, and the name of the platform the plug-in was
// built for.

#include <memory>
#include <string>
#include <vector>

namespace storage {

class FileVersion {
public:
    explicit FileVersion(std::wstring path) : path_(std::move(path)) {}
    virtual ~FileVersion() = default;
    FileVersion(const FileVersion&) = delete;
    FileVersion& operator=(const FileVersion&) = delete;

    // Reads the whole version-information block of the file; false when it
    // has none or it cannot be read.
    [[nodiscard]] bool loadVersionInfo();

    // Takes the first language and code page of the block's translation
    // table as eight lower-case hexadecimal digits ("040904b0"); false when
    // the block has no translation.
    [[nodiscard]] bool readVersionTranslation();

    // "\StringFileInfo\" + translation + "\" + name.
    [[nodiscard]] std::wstring valuePath(const std::wstring& name) const;

    // The string value of the translation's table ("FileVersion",
    // "ProductName", ...); empty for an empty name and when the value is
    // missing or empty.
    [[nodiscard]] std::wstring queryVersionString(const std::wstring& name) const;

    [[nodiscard]] const std::wstring& path() const noexcept { return path_; }
    [[nodiscard]] const std::wstring& translation() const noexcept { return translation_; }

private:
    std::wstring path_;
    std::vector<unsigned char> block_;
    std::wstring translation_;
};

// The file's version resource with its translation read; none when the file
// has no version resource or no translation. Throws std::runtime_error
// "Bad Allocation : FileVersion." when memory runs out.
[[nodiscard]] std::unique_ptr<FileVersion> createFileVersion(const std::wstring& path);

// "x64".
[[nodiscard]] std::string getPlatformName();

}  // namespace storage
