#include "storage/ZipArchive.h"

#include "storage/TextUtils.h"

#include <minizip/iowin32.h>

#include <new>
#include <stdexcept>

namespace storage {

namespace {

constexpr uLong kDirectoryAttribute = 0x10;
constexpr int kCaseInsensitive = 2;  // unzLocateFile's mode
constexpr std::size_t kNameBufferBytes = 260;
constexpr std::size_t kLongestFindableName = 255;  // minizip refuses 256 bytes and more
constexpr unsigned kReadChunkBytes = 2048;

UINT nameCodePage()
{
    return static_cast<UINT>(uiLanguageCodePage());
}

// The name as the archive stores it, or nothing when the UI code page cannot
// hold it. The round trip catches characters that the conversion replaced by
// '?' or by a best-fit look-alike, which would otherwise find another entry.
bool toArchiveName(const std::wstring& name, std::string& out)
{
    const UINT codePage = nameCodePage();
    out = wideToMultiByte(name, codePage);
    return !out.empty() && out.size() <= kLongestFindableName && multiByteToWide(out, codePage) == name;
}

}  // namespace

unz_file_pos noZipPosition() noexcept
{
    unz_file_pos position{};
    position.pos_in_zip_directory = 0xFFFFFFFF;
    position.num_of_file = 0xFFFFFFFF;
    return position;
}

std::wstring normalizeEntryName(const std::wstring& name)
{
    std::wstring result = replaceChar(name, L'\\', L'/');
    if (result.compare(0, 2, L"./") == 0) {
        result.erase(0, 2);
    } else if (result.compare(0, 1, L"/") == 0) {
        result.erase(0, 1);
    }
    return toLowerText(result);
}

bool ZipArchive::open(const std::wstring& path)
{
    archive_.reset();
    entries_.clear();
    // Opened through the wide file functions, so the path is not limited to
    // what the UI (or ANSI) code page can write; only entry names are.
    zlib_filefunc64_def files{};
    fill_win32_filefunc64W(&files);
    archive_.reset(unzOpen2_64(path.c_str(), &files));
    return archive_.valid();
}

std::wstring ZipArchive::getCurrentEntryName()
{
    unz_file_info64 info{};
    char name[kNameBufferBytes] = {};
    if (unzGetCurrentFileInfo64(archive_.get(), &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
        throw std::runtime_error("Error : Get info about the ZipFile.");
    }
    if (info.external_fa & kDirectoryAttribute) {
        return {};
    }
    // A name that fills the buffer arrives without its terminating 0.
    const std::size_t length = info.size_filename < sizeof name ? info.size_filename : sizeof name;
    return toLowerText(multiByteToWide(std::string(name, length), nameCodePage()));
}

void ZipArchive::buildEntryMapOnce()
{
    if (!entries_.empty() || !archive_) {
        return;
    }
    // Built aside so that a directory that fails half-way leaves no partial
    // map behind, which would hide the rest of the archive from later reads.
    ZipEntryMap entries;
    for (int step = unzGoToFirstFile(archive_.get()); step == UNZ_OK; step = unzGoToNextFile(archive_.get())) {
        std::wstring name = getCurrentEntryName();
        if (name.empty()) {
            continue;
        }
        unz_file_pos position = noZipPosition();
        if (unzGetFilePos(archive_.get(), &position) != UNZ_OK) {
            position = noZipPosition();
        }
        entries.emplace(std::move(name), position);  // of names equal but for case, the first stays
    }
    entries_.swap(entries);
}

std::vector<std::wstring> ZipArchive::listEntries()
{
    buildEntryMapOnce();
    std::vector<std::wstring> names;
    names.reserve(entries_.size());
    for (const auto& entry : entries_) {
        names.push_back(entry.first);
    }
    return names;
}

ZipEntryMap ZipArchive::getEntryMap()
{
    buildEntryMapOnce();
    return entries_;
}

bool ZipArchive::locate(const std::wstring& name)
{
    std::string archiveName;
    if (!archive_ || !toArchiveName(normalizeEntryName(name), archiveName)) {
        return false;
    }
    // unzLocateFile refuses to search while there is no current entry, as
    // after the map was built or a bad position was sought; it starts from
    // the first entry anyway.
    return unzGoToFirstFile(archive_.get()) == UNZ_OK &&
           unzLocateFile(archive_.get(), archiveName.c_str(), kCaseInsensitive) == UNZ_OK;
}

bool ZipArchive::locateInfo(const std::wstring& name, unz_file_info64& info)
{
    return locate(name) && unzGetCurrentFileInfo64(archive_.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK;
}

FileDateTime ZipArchive::getEntryTime(const std::wstring& name)
{
    try {
        unz_file_info64 info{};
        if (!locateInfo(name, info)) {
            return {};
        }
        const tm_unz& date = info.tmu_date;  // months counted from 0, the year in full
        return {static_cast<std::uint16_t>(date.tm_year), static_cast<std::uint16_t>(date.tm_mon + 1),
                static_cast<std::uint16_t>(date.tm_mday), static_cast<std::uint16_t>(date.tm_hour),
                static_cast<std::uint16_t>(date.tm_min),  static_cast<std::uint16_t>(date.tm_sec)};
    } catch (const std::bad_alloc&) {
        return {};
    }
}

std::uint32_t ZipArchive::getEntryCrc(const std::wstring& name)
{
    try {
        unz_file_info64 info{};
        return locateInfo(name, info) ? static_cast<std::uint32_t>(info.crc) : 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

// Reads the current entry whole. minizip reports a data error on the read that
// meets it, but a wrong CRC only when the entry is closed, so both results
// count; whatever was appended before a failure is taken back out.
bool ZipArchive::readCurrentEntry(std::vector<std::uint8_t>& out)
{
    if (unzOpenCurrentFile(archive_.get()) != UNZ_OK) {
        return false;
    }
    const std::size_t start = out.size();
    bool good = false;
    try {
        std::uint8_t chunk[kReadChunkBytes];
        int got = 0;
        while ((got = unzReadCurrentFile(archive_.get(), chunk, sizeof chunk)) > 0) {
            out.insert(out.end(), chunk, chunk + got);
        }
        good = got == 0;
    } catch (const std::bad_alloc&) {
        good = false;
    }
    if (unzCloseCurrentFile(archive_.get()) != UNZ_OK) {
        good = false;
    }
    if (!good) {
        out.resize(start);
    }
    return good;
}

bool ZipArchive::readEntryAt(const unz_file_pos& position, std::vector<std::uint8_t>& out)
{
    if (!archive_) {
        return false;
    }
    unz_file_pos target = position;
    return unzGoToFilePos(archive_.get(), &target) == UNZ_OK && readCurrentEntry(out);
}

bool ZipArchive::readEntry(const std::wstring& name, std::vector<std::uint8_t>& out)
{
    out.clear();
    try {
        if (!entries_.empty()) {
            const auto found = entries_.find(normalizeEntryName(name));
            return found != entries_.end() && readEntryAt(found->second, out);
        }
        return locate(name) && readCurrentEntry(out);
    } catch (const std::bad_alloc&) {
        out.clear();
        return false;
    }
}

std::unique_ptr<ZipArchive> openZipArchive(const std::wstring& path) noexcept
{
    try {
        auto archive = std::make_unique<ZipArchive>();
        if (!archive->open(path)) {
            return nullptr;
        }
        return archive;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace storage
