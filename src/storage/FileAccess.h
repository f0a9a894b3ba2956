#pragma once
// How the stores reach their files without knowing whether they lie on disk
// or in an archive. Objects are held through shared pointers.

#include "storage/FileDateTime.h"

#include <cstdint>
#include <string>
#include <vector>

namespace storage {

class FileAccess {
public:
    virtual ~FileAccess() = default;
    // Every file below the folder, as full paths written with '/'.
    [[nodiscard]] virtual std::vector<std::wstring> list(const std::wstring& folder) = 0;
    [[nodiscard]] virtual bool read(const std::wstring& path, std::vector<std::uint8_t>& out) = 0;
    [[nodiscard]] virtual bool write(const std::wstring& path, const std::vector<std::uint8_t>& bytes) = 0;
    [[nodiscard]] virtual FileDateTime modifiedTime(const std::wstring& path) = 0;
};

// The files on disk, through the locked file operations.
class LockedFileAccess : public FileAccess {
public:
    std::vector<std::wstring> list(const std::wstring& folder) override;
    bool read(const std::wstring& path, std::vector<std::uint8_t>& out) override;
    bool write(const std::wstring& path, const std::vector<std::uint8_t>& bytes) override;
    FileDateTime modifiedTime(const std::wstring& path) override;  // UTC
};

}  // namespace storage
