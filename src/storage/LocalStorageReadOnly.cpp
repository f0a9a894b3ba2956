/*
 * Serves default documents from a zip archive: a request becomes a lower-case entry name, the name
 * is looked up in an index of positions, and the bytes are read at the position found. The first
 * lookup fills the index, from the index file when its time equals the archive's, else from the
 * archive itself. Bytes read and merged documents are cached apart: the bytes are dropped once the
 * archive's time changes, while merged documents stay for the object's life.
 */
#include "storage/LocalStorageReadOnly.h"

#include "storage/ExtensionIndex.h"
#include "storage/JsonMerge.h"
#include "storage/JsonSyntaxErrorBox.h"
#include "storage/LockedFile.h"
#include "storage/PathHelpers.h"
#include "storage/StoreNames.h"
#include "storage/TextUtils.h"

namespace storage {

namespace {

const wchar_t kExtensionFolder[] = L"extension/";

// An empty extension name asks for the base document first.
std::wstring baseWhenEmpty(const std::wstring& extensionName)
{
    return extensionName.empty() ? std::wstring(LocalStorage::ReadOnly::kBaseDocumentOnly) : extensionName;
}

}  // namespace

LocalStorage::ReadOnly::ReadOnly(std::shared_ptr<ArchiveFileAccess> access, std::vector<std::wstring> extensionNames,
                                 std::wstring commonFolder, std::wstring cacheTag)
    : access_(std::move(access)), extensionNames_(std::move(extensionNames)), commonFolder_(std::move(commonFolder)),
      cacheTag_(std::move(cacheTag))
{
}

// An empty name and kBaseDocumentOnly give the same entry name. With dir "Ui\Main" and extension
// "Duplex" the result is "extension/duplex/ui/main/" followed by the lower-case file name.
std::wstring LocalStorage::ReadOnly::entryName(const std::wstring& dir, const std::wstring& key,
                                               const std::wstring& extensionName)
{
    std::wstring prefix;
    if (!extensionName.empty() && extensionName != kBaseDocumentOnly) {
        prefix = kExtensionFolder + extensionName + L"/";
    }
    return toLowerText(prefix + addTrailingChar(normalizeSeparators(dir, L'/'), L'/') + jsonFileName(key));
}

std::wstring LocalStorage::ReadOnly::indexFilePath() const
{
    const std::wstring name = cacheTag_ + L"_index.dat";
    // A separator in the tag would move the file out of the common folder. The empty path returned
    // here makes callers skip both reading and writing the index file.
    if (commonFolder_.empty() || name.find_first_of(L"\\/") != std::wstring::npos || !isContainedStorePath(name)) {
        return {};
    }
    return commonFolder_ + name;
}

FileDateTime LocalStorage::ReadOnly::archiveTime()
{
    return access_ ? access_->modifiedTime(L"") : FileDateTime{};
}

void LocalStorage::ReadOnly::loadExtensionIndex()
{
    // An empty index counts as not loaded, so an archive that gave no entries is tried again at
    // the next lookup.
    if (!entries_.empty()) {
        return;
    }
    const std::wstring path = indexFilePath();
    if (!path.empty() && archiveTime() == lockedFileTime(path)) {
        std::vector<std::uint8_t> image;
        ZipEntryMap stored;
        // Decoded into a local map, so a damaged index file leaves entries_ untouched and the
        // rebuild below takes over.
        if (lockedReadFile(path, image) && decodeExtensionIndex(image, stored)) {
            entries_.swap(stored);
            entriesFromIndexFile_ = true;
            return;
        }
    }
    rebuildExtensionIndex();
}

void LocalStorage::ReadOnly::rebuildExtensionIndex()
{
    // Cleared before anything else, so that a read failing after the rebuild does not start
    // another one.
    entriesFromIndexFile_ = false;
    if (!access_) {
        entries_.clear();
        return;
    }
    // The time first: should the archive be replaced while it is read, the
    // index bears the older time and the next start builds it again.
    const FileDateTime time = archiveTime();
    entries_ = access_->getEntryMap();
    const std::wstring path = indexFilePath();
    // An archive that cannot be read gives nothing worth keeping; an index
    // written for it would only replace one that may fit the archive again
    // once it is back.
    if (entries_.empty() || path.empty()) {
        return;
    }
    // Failures are left for the next start to mend by building it again.
    if (lockedWriteFile(path, encodeExtensionIndex(entries_))) {
        (void)lockedSetFileTime(path, time);
    }
}

// The pointer leads into entries_ and is dead after a rebuild; look the name up again then.
const unz_file_pos* LocalStorage::ReadOnly::lookUp(const std::wstring& name)
{
    loadExtensionIndex();
    const auto found = entries_.find(name);
    return found != entries_.end() ? &found->second : nullptr;
}

// Asks the index only and returns a copy of the position, which outlives a rebuild. Unlike read,
// it does not move on to the next extension when an entry is listed but cannot be read.
std::optional<unz_file_pos> LocalStorage::ReadOnly::findEntry(const std::wstring& dir, const std::wstring& key,
                                                              const std::wstring& extensionName)
{
    if (const unz_file_pos* base = lookUp(entryName(dir, key, baseWhenEmpty(extensionName)))) {
        return *base;
    }
    if (extensionName.empty()) {
        for (const auto& name : extensionNames_) {
            if (name.empty()) {
                continue;  // would stand for "base or any", already looked at
            }
            if (const unz_file_pos* extension = lookUp(entryName(dir, key, name))) {
                return *extension;
            }
        }
    }
    return std::nullopt;
}

bool LocalStorage::ReadOnly::readEntry(const std::wstring& name, std::vector<std::uint8_t>& out)
{
    // A name the archive does not hold costs no look at the archive's file.
    const unz_file_pos* position = lookUp(name);
    if (position == nullptr || !access_) {
        return false;
    }
    const FileDateTime time = archiveTime();
    if (const auto kept = entriesRead_.find(name); kept != entriesRead_.end()) {
        if (kept->second.archiveTime == time) {
            out = kept->second.bytes;
            return true;
        }
        // Another archive now: nothing read from the old one is handed out.
        entriesRead_.clear();
    }
    bool read = access_->readAt(*position, out, name);
    // Only an index from the file can be out of step with the archive in this way. The old
    // position pointed into the replaced map, hence the second lookup.
    if (!read && entriesFromIndexFile_) {
        rebuildExtensionIndex();
        position = lookUp(name);
        read = position != nullptr && access_->readAt(*position, out, name);
    }
    if (read) {
        // The time was taken before the read: if the archive is replaced in between, the bytes
        // bear the older time and the next call drops them.
        entriesRead_[name] = EntryRead{time, out};
    }
    return read;
}

bool LocalStorage::ReadOnly::read(std::vector<std::uint8_t>& out, const std::wstring& dir, const std::wstring& key,
                                  const std::wstring& extensionName)
{
    out.clear();
    if (readEntry(entryName(dir, key, baseWhenEmpty(extensionName)), out)) {
        return true;
    }
    if (extensionName.empty()) {
        for (const auto& name : extensionNames_) {
            // The name is not empty here, so the recursion goes one level deep.
            if (!name.empty() && read(out, dir, key, name)) {
                return true;
            }
        }
    }
    out.clear();
    return false;
}

bool LocalStorage::ReadOnly::loadDocument(Json::Value& out, const std::wstring& dir, const std::wstring& key)
{
    out = Json::Value();
    const std::wstring fileName = jsonFileName(key);
    bool found = false;
    std::vector<std::uint8_t> bytes;
    if (read(bytes, dir, key, kBaseDocumentOnly)) {
        // A base document that does not parse ends the load at once, before any extension is
        // merged.
        if (!parseSettingsDocument(bytes, out, toFolderPath(dir) + fileName)) {
            return false;
        }
        found = true;
    }
    bool parsed = true;
    for (const auto& name : extensionNames_) {
        if (name.empty() || !read(bytes, dir, key, name)) {
            continue;
        }
        Json::Value extension;
        if (!parseSettingsDocument(bytes, extension,
                                   toFolderPath(kExtensionFolder + name) + toFolderPath(dir) + fileName)) {
            // The loop goes on, so later extensions are still parsed and merged, but the result is
            // false. With a good base, a good first extension and a bad second, out holds the
            // first two merged, which load then discards.
            parsed = false;
            continue;
        }
        mergeJson(out, extension);
        found = true;
    }
    return found && parsed;
}

const Json::Value* LocalStorage::ReadOnly::load(const std::wstring& dir, const std::wstring& key)
{
    if (key.empty()) {
        return nullptr;
    }
    // dir goes in as spelled, so "ui" and "UI" get separate copies of one document.
    const std::wstring cacheKey = dir + L"/" + jsonFileName(key);
    if (const auto cached = documents_.find(cacheKey); cached != documents_.end()) {
        return &cached->second;
    }
    Json::Value document;
    if (!loadDocument(document, dir, key)) {
        return nullptr;
    }
    // Map elements do not move, so pointers handed out earlier stay valid as documents are added.
    return &documents_.emplace(cacheKey, std::move(document)).first->second;
}

std::shared_ptr<LocalStorage::ReadOnly> createReadOnlyStore(const std::wstring& archivePath,
                                                            const std::vector<std::wstring>& extensionNames,
                                                            const std::wstring& /*userFolder*/,
                                                            const std::wstring& commonFolder,
                                                            const std::wstring& cacheTag) noexcept
{
    // An exception leaving a noexcept function would end the process, so each becomes a null
    // pointer that the caller has to test for.
    try {
        return std::make_shared<LocalStorage::ReadOnly>(std::make_shared<ArchiveFileAccess>(archivePath),
                                                        extensionNames, commonFolder, cacheTag);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace storage
