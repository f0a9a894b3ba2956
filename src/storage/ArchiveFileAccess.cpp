#include "storage/ArchiveFileAccess.h"

#include "storage/LockedFile.h"
#include "storage/TextUtils.h"

#include <stdexcept>

namespace storage {

namespace {

// The folder as entry names spell it.
std::wstring entryFolderPrefix(const std::wstring& folder)
{
    std::wstring prefix = replaceChar(toLowerText(folder), L'\\', L'/');
    if (prefix.compare(0, 2, L"./") == 0) {
        prefix.erase(0, 2);
    } else if (prefix.compare(0, 1, L"/") == 0) {
        prefix.erase(0, 1);
    }
    return prefix;
}

}  // namespace

std::vector<std::wstring> ArchiveFileAccess::list(const std::wstring& folder)
{
    try {
        auto archive = openZipArchive(archivePath_);
        if (!archive) {
            return {};
        }
        std::vector<std::wstring> names = archive->listEntries();
        if (folder.empty()) {
            return names;
        }
        const std::wstring prefix = entryFolderPrefix(folder);
        std::vector<std::wstring> matching;
        for (auto& name : names) {
            if (name.compare(0, prefix.size(), prefix) == 0) {
                matching.push_back(std::move(name));
            }
        }
        return matching;
    } catch (const std::exception&) {
        return {};  // a directory that cannot be read lists nothing
    }
}

bool ArchiveFileAccess::read(const std::wstring& path, std::vector<std::uint8_t>& out)
{
    out.clear();
    auto archive = openZipArchive(archivePath_);
    return archive && archive->readEntry(path, out);
}

bool ArchiveFileAccess::write(const std::wstring&, const std::vector<std::uint8_t>&)
{
    return false;
}

FileDateTime ArchiveFileAccess::modifiedTime(const std::wstring& path)
{
    // The archive's own time is the file's: opening the archive for it would
    // read its directory once more on every start of a store whose index of
    // entries is kept, just before the entry itself is read.
    if (path.empty()) {
        FileDateTime time;
        return lockedGetFileTime(archivePath_, time) ? time : FileDateTime{};
    }
    auto archive = openZipArchive(archivePath_);
    return archive ? archive->getEntryTime(path) : FileDateTime{};
}

ZipEntryMap ArchiveFileAccess::getEntryMap()
{
    try {
        auto archive = openZipArchive(archivePath_);
        return archive ? archive->getEntryMap() : ZipEntryMap{};
    } catch (const std::exception&) {
        return {};
    }
}

bool ArchiveFileAccess::readAt(const unz_file_pos& position, std::vector<std::uint8_t>& out,
                               const std::wstring& expectedName)
{
    out.clear();
    try {
        auto archive = openZipArchive(archivePath_);
        if (!archive || !archive->readEntryAt(position, out)) {
            out.clear();
            return false;
        }
        // Reading leaves the entry current, so its name can be checked after.
        if (!expectedName.empty() && archive->getCurrentEntryName() != normalizeEntryName(expectedName)) {
            out.clear();
            return false;
        }
        return true;
    } catch (const std::exception&) {
        out.clear();
        return false;
    }
}

}  // namespace storage
