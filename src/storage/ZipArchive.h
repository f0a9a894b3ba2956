#pragma once
// Reader of one zip archive, as the read-only store sees it: entry names are
// lower-case, '/'-separated wide text; inside the archive they are 8-bit text
// in the code page of the user's UI language. An archive is opened for one
// operation of its caller and closed with the object.

#include "platform/Unique.h"
#include "storage/FileDateTime.h"

#include <minizip/unzip.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace storage {

struct UnzFileTraits {  // unzOpen2_64; closing also closes an entry left open
    using Handle = unzFile;
    static Handle invalid() noexcept { return nullptr; }
    static void close(Handle h) noexcept { unzClose(h); }
};
using UniqueUnzFile = platform::Unique<UnzFileTraits>;

// Entry name (lower-case) to its place in the central directory. The read-only
// store keeps this map in its index file between runs.
using ZipEntryMap = std::map<std::wstring, unz_file_pos>;

// {0xFFFFFFFF, 0xFFFFFFFF}: an entry without a position.
[[nodiscard]] unz_file_pos noZipPosition() noexcept;

// Every '\' made '/', one leading "./" (or, when there is none, one leading
// "/") removed, lower-cased.
[[nodiscard]] std::wstring normalizeEntryName(const std::wstring& name);

class ZipArchive {
public:
    ZipArchive() = default;
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;
    virtual ~ZipArchive() = default;

    // Names of the file entries, ascending; directories are left out. Builds
    // the entry map on first use; throws std::runtime_error when the central
    // directory cannot be read.
    [[nodiscard]] virtual std::vector<std::wstring> listEntries();
    // A copy of the entry map, built as for listEntries.
    [[nodiscard]] virtual ZipEntryMap getEntryMap();

    // The entry's DOS date and time; FileDateTime's default when it is not found.
    [[nodiscard]] virtual FileDateTime getEntryTime(const std::wstring& name);

    // Appends the entry at the position to out. On failure (bad position,
    // damaged data, CRC mismatch) false, and out is as it was.
    [[nodiscard]] virtual bool readEntryAt(const unz_file_pos& position, std::vector<std::uint8_t>& out);

    // Replaces out by the whole entry. Once the entry map exists only names in
    // it are found; before, the archive's directory is searched. On failure
    // false and out is empty.
    [[nodiscard]] virtual bool readEntry(const std::wstring& name, std::vector<std::uint8_t>& out);

    // The CRC-32 stored for the entry; 0 when it is not found.
    [[nodiscard]] virtual std::uint32_t getEntryCrc(const std::wstring& name);

    // Opens the archive file (closing one held before); false when it is
    // missing or not a zip archive.
    [[nodiscard]] virtual bool open(const std::wstring& path);

    // Lower-cased name of the archive's current entry; empty for a directory.
    // Throws std::runtime_error when the entry's record cannot be read.
    [[nodiscard]] virtual std::wstring getCurrentEntryName();

private:
    // Makes the entry of that name current; false when it is not in the
    // archive or cannot be written in the UI code page.
    [[nodiscard]] bool locate(const std::wstring& name);
    [[nodiscard]] bool locateInfo(const std::wstring& name, unz_file_info64& info);
    [[nodiscard]] bool readCurrentEntry(std::vector<std::uint8_t>& out);
    void buildEntryMapOnce();

    UniqueUnzFile archive_;
    ZipEntryMap entries_;  // empty until first needed
};

// A ZipArchive opened on the path; null when the file cannot be opened as an
// archive or memory runs out.
[[nodiscard]] std::unique_ptr<ZipArchive> openZipArchive(const std::wstring& path) noexcept;

}  // namespace storage
