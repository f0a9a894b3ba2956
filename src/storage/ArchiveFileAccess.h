#pragma once
// The files of one zip archive seen through FileAccess: the read-only store's
// default documents. The archive is opened afresh for every operation and
// closed before it returns, so a driver update may replace it at any time;
// an archive that cannot be opened gives empty results. Nothing is written.

#include "storage/FileAccess.h"
#include "storage/ZipArchive.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace storage {

class ArchiveFileAccess : public FileAccess {
public:
    explicit ArchiveFileAccess(std::wstring archivePath = {}) : archivePath_(std::move(archivePath)) {}

    // With an empty folder every entry name; otherwise the names that begin
    // with the folder lower-cased, with '/' separators and one leading "./"
    // (or else "/") removed. A plain prefix test: gui/img also matches
    // gui/imgx/a.bmp.
    std::vector<std::wstring> list(const std::wstring& folder) override;
    bool read(const std::wstring& path, std::vector<std::uint8_t>& out) override;
    // Always false: the archive is never written.
    bool write(const std::wstring& path, const std::vector<std::uint8_t>& bytes) override;
    // An empty path gives the archive file's own last-write time (UTC),
    // read without opening the archive (the default FileDateTime when there
    // is no such file); any other the entry's time, the default FileDateTime
    // when the archive cannot be opened.
    FileDateTime modifiedTime(const std::wstring& path) override;

    // Every entry name with its position; empty when the archive cannot be
    // opened or its directory cannot be read.
    [[nodiscard]] ZipEntryMap getEntryMap();

    // Replaces out by the entry at the position. When a name is given, the
    // entry found there must bear it: positions come from an index file kept
    // between runs, and one that no longer fits the archive must not hand out
    // another entry's content. False, out empty, on any failure.
    [[nodiscard]] bool readAt(const unz_file_pos& position, std::vector<std::uint8_t>& out,
                              const std::wstring& expectedName = {});

    [[nodiscard]] const std::wstring& archivePath() const noexcept { return archivePath_; }

private:
    std::wstring archivePath_;
};

}  // namespace storage
