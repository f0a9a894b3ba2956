#pragma once
// Zip archives written by the test itself (minizip), for fixtures whose
// bytes the test makes, such as bitmaps.

#include <minizip/zip.h>
// After zip.h, whose declarations it needs.
#include <minizip/iowin32.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct ZipEntry {
    std::string name;  // with '/' separators
    std::vector<std::uint8_t> bytes;
};

// A new archive at path holding the entries, deflated; false when anything
// could not be written.
inline bool writeZipArchive(const std::wstring& path, const std::vector<ZipEntry>& entries)
{
    zlib_filefunc64_def files{};
    fill_win32_filefunc64W(&files);
    zipFile archive = zipOpen2_64(path.c_str(), APPEND_STATUS_CREATE, nullptr, &files);
    if (!archive) {
        return false;
    }
    bool written = true;
    for (const ZipEntry& entry : entries) {
        zip_fileinfo info{};
        written =
            written &&
            zipOpenNewFileInZip64(archive, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION, 0) == ZIP_OK &&
            zipWriteInFileInZip(archive, entry.bytes.data(), static_cast<unsigned>(entry.bytes.size())) == ZIP_OK &&
            zipCloseFileInZip(archive) == ZIP_OK;
    }
    return zipClose(archive, nullptr) == ZIP_OK && written;
}

}  // namespace testing_support
