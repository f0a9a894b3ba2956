/*
 * Keeps JSON documents as files in a store folder, with a read-only store behind them for what the
 * files do not give. A directory and a key become a relative path that must stay inside the store;
 * entryOf caches the document parsed from that file, or a copy of the read-only store's one, and
 * save writes the cached value back. Bytes whose write failed stay in memory and are read ahead of
 * the file. Snapshots cover the cached documents and the pending value, but not the files.
 * createLocalStorage attaches the read-only store; without it there are no defaults.
 */
#include "storage/LocalStorage.h"

#include "storage/CurrentUser.h"
#include "storage/JsonSyntaxErrorBox.h"
#include "storage/LocalStorageReadOnly.h"
#include "storage/LockedFile.h"
#include "storage/PathHelpers.h"
#include "storage/StoreNames.h"
#include "storage/TextUtils.h"

#include <json/writer.h>

#include <new>
#include <stdexcept>

namespace storage {

namespace {

// Appends the folder level made of the name. False when escaping gave nothing
// (no memory): an empty level would fold this one into the level above.
bool appendLevel(std::wstring& folder, const std::wstring& name)
{
    const std::wstring level = escapeStoreFolderName(name);
    if (level.empty()) {
        return false;
    }
    folder += level + L"\\";
    return true;
}

// The levels of a relative path in one case, without empty and "." levels,
// joined by '\': the spellings of one place on disk made comparable (the file
// system compares names without regard to case, every letter folded).
std::wstring canonicalLevels(const std::wstring& path)
{
    std::wstring result;
    for (const auto& level : splitText(normalizeSeparators(path, L'\\'), L"\\", false)) {
        // Dropping empty levels makes doubled and trailing separators irrelevant: "a//b/" and
        // "a\b" give the same text. A ".." level is kept as it is, not resolved.
        if (level.empty() || level == L".") {
            continue;
        }
        if (!result.empty()) {
            result += L'\\';
        }
        result += foldNameCase(level);
    }
    return result;
}

// Whether the relative path lies in the folder given by its canonical levels
// (an empty folder holds everything).
bool liesIn(const std::wstring& relativePath, const std::wstring& canonicalFolder)
{
    if (canonicalFolder.empty()) {
        return true;
    }
    const std::wstring levels = canonicalLevels(relativePath);
    // The separator after the prefix is required, so the folder "forms" holds "forms\a.json" but
    // not "forms2\a.json". The size test comes first because it makes the index in the last test
    // valid.
    return levels.size() > canonicalFolder.size() && levels.compare(0, canonicalFolder.size(), canonicalFolder) == 0 &&
           levels[canonicalFolder.size()] == L'\\';
}

}  // namespace

// Builds the path from the outside in: application data, driver, printer, user. An empty driver or
// printer name ends it at the level reached, while a level that cannot be made gives empty text,
// so that a parent folder is not mistaken for the store. The result ends in a backslash, and
// callers append relative paths directly.
std::wstring getLocalStoreFolder(const std::wstring& driverName, const std::wstring& printerFolderName, bool common)
{
    const std::wstring appData = getCommonAppDataFolder();
    if (appData.empty()) {
        return {};
    }
    std::wstring folder = appData + L"\\TAVIK_DRV\\";
    if (driverName.empty()) {
        return folder;
    }
    if (!appendLevel(folder, driverName)) {
        return {};
    }
    if (printerFolderName.empty()) {
        return folder;
    }
    if (!appendLevel(folder, printerFolderName)) {
        return {};
    }
    if (common) {
        return folder;
    }
    // Without a user name the path would be the common folder, and one user's files would land
    // among the shared ones, so this fails instead.
    const std::wstring user = getUserNameAsClient(false);
    if (user.empty() || !appendLevel(folder, user)) {
        return {};
    }
    return folder;
}

LocalStorage::LocalStorage(std::wstring driverName, std::wstring printerFolderName)
    : driverName_(std::move(driverName)), printerFolderName_(std::move(printerFolderName))
{
}

LocalStorage::~LocalStorage() = default;

const std::wstring& LocalStorage::getFolderPath()
{
    // An empty answer is asked again next time: it stands for a failure.
    if (folderPath_.empty()) {
        folderPath_ = getLocalStoreFolder(driverName_, printerFolderName_, common_);
    }
    return folderPath_;
}

// Empty text stands for an empty key or a path that isContainedStorePath refuses. Callers take it
// as "no such document" and must test for it before they build a full path.
std::wstring LocalStorage::relativePathOf(const std::wstring& dir, const std::wstring& key)
{
    if (key.empty()) {
        return {};
    }
    std::wstring relative = toFolderPath(dir) + jsonFileName(key);
    return isContainedStorePath(relative) ? relative : std::wstring();
}

std::wstring LocalStorage::fullPathOf(const std::wstring& relativePath)
{
    const std::wstring& folder = getFolderPath();
    if (folder.empty() || relativePath.empty()) {
        return {};
    }
    return folder + relativePath;
}

bool LocalStorage::userStoreHolds(const std::wstring& relativePath)
{
    // A document whose write failed counts as held even when it has no file, so its bytes are not
    // passed over in favour of the defaults.
    if (unsavedFiles_.count(canonicalLevels(relativePath)) != 0) {
        return true;
    }
    const std::wstring path = fullPathOf(relativePath);
    return !path.empty() && lockedFileExists(path);
}

bool LocalStorage::readUserBytes(const std::wstring& relativePath, std::vector<std::uint8_t>& out)
{
    // A copy kept in memory is newer than the file: a successful write drops
    // it, so it only exists while the store's last write of the file failed.
    if (const auto unsaved = unsavedFiles_.find(canonicalLevels(relativePath)); unsaved != unsavedFiles_.end()) {
        out = unsaved->second;
        return true;
    }
    const std::wstring path = fullPathOf(relativePath);
    if (path.empty() || !lockedFileExists(path) || !lockedReadFile(path, out)) {
        out.clear();
        return false;
    }
    return true;
}

LocalStorage::UserDocument LocalStorage::readUserDocument(Json::Value& out, const std::wstring& relativePath,
                                                          bool report)
{
    // Tested before reading because readUserBytes gives the same false for a missing file and an
    // unreadable one. The difference matters to save: an absent file may be created, an unusable
    // one must not be replaced.
    if (relativePath.empty() || !userStoreHolds(relativePath)) {
        return UserDocument::absent;
    }
    std::vector<std::uint8_t> bytes;
    if (!readUserBytes(relativePath, bytes)) {
        return UserDocument::unusable;
    }
    std::wstring errors;
    const bool parsed =
        report ? parseSettingsDocument(bytes, out, relativePath) : parseSettingsText(bytes, out, errors);
    return parsed ? UserDocument::parsed : UserDocument::unusable;
}

bool localStoreExists(LocalStorage& store, const std::wstring& dir, const std::wstring& key, int mode)
{
    const std::wstring relative = LocalStorage::relativePathOf(dir, key);
    if (relative.empty()) {
        return false;
    }
    if (store.userStoreHolds(relative)) {
        return true;
    }
    return mode != 1 && store.readOnly_ && store.readOnly_->findEntry(dir, key, L"").has_value();
}

bool localStoreRead(LocalStorage& store, std::vector<std::uint8_t>& out, const std::wstring& dir,
                    const std::wstring& key, int mode)
{
    out.clear();
    const std::wstring relative = LocalStorage::relativePathOf(dir, key);
    if (relative.empty()) {
        return false;
    }
    // Mode 0 skips the user's file and mode 1 skips the read-only store; any other value tries the
    // user's file first and falls back to the read-only store.
    if (mode != 0 && store.readUserBytes(relative, out)) {
        return true;
    }
    return mode != 1 && store.readOnly_ && store.readOnly_->read(out, dir, key, L"");
}

bool localStoreWrite(LocalStorage& store, const std::vector<std::uint8_t>& bytes, const std::wstring& dir,
                     const std::wstring& key)
{
    const std::wstring relative = LocalStorage::relativePathOf(dir, key);
    if (relative.empty()) {
        return false;
    }
    // An empty path, as when the store folder cannot be determined, is handled like a failed
    // write.
    const std::wstring path = store.fullPathOf(relative);
    if (!path.empty() && lockedWriteFile(path, bytes)) {
        // The disk holds the newest bytes now; an older copy kept in memory
        // would come back once the file is gone.
        store.unsavedFiles_.erase(canonicalLevels(relative));
        return true;
    }
    // The result is false although later reads find these bytes: they live only as long as this
    // object, unless a later write of the document succeeds.
    store.unsavedFiles_[canonicalLevels(relative)] = bytes;
    return false;
}

// Goes past the cache and the read-only store straight to the user's bytes. A missing document
// gives false without a report; one that does not parse is reported on every call.
bool LocalStorage::readDocument(Json::Value& out, const std::wstring& dir, const std::wstring& key)
{
    return readUserDocument(out, relativePathOf(dir, key), true) == UserDocument::parsed;
}

// Finds or creates the cache entry of a document. standsIn marks an entry whose user file is there
// but could not be read or parsed, so that its value is a default or null. The pointer leads into
// documents_ and must not be used after a rollback or after forgetFolder has dropped the entry.
LocalStorage::CachedDocument* LocalStorage::entryOf(const std::wstring& dir, const std::wstring& key, bool retry)
{
    const std::wstring relative = relativePathOf(dir, key);
    if (relative.empty()) {
        return nullptr;
    }
    const std::wstring cacheKey = dir + L"/" + jsonFileName(key);
    if (const auto cached = documents_.find(cacheKey); cached != documents_.end()) {
        CachedDocument& entry = cached->second;
        if (entry.standsIn && retry) {
            // Quietly: the user was told of a file that does not parse when
            // it was first read.
            Json::Value own;
            switch (readUserDocument(own, relative, false)) {
            case UserDocument::parsed:
                entry.value = std::move(own);
                entry.standsIn = false;
                break;
            case UserDocument::absent:  // nothing left for the document to replace
                entry.standsIn = false;
                break;
            case UserDocument::unusable:
                break;
            }
        }
        return &entry;
    }
    CachedDocument entry;
    const UserDocument own = readUserDocument(entry.value, relative, true);
    if (own != UserDocument::parsed) {
        // Clears what a failed parse may have left, so that without defaults the document is
        // plainly null.
        entry.value = Json::Value();
        // An absent file does not count: its defaults may be changed and saved as a new file.
        entry.standsIn = own == UserDocument::unusable;
        if (readOnly_) {
            if (const Json::Value* defaults = readOnly_->load(dir, key)) {
                // Copied, so that changes to the cached document do not reach the read-only
                // store's own.
                entry.value = *defaults;
            }
        }
    }
    return &documents_.emplace(cacheKey, std::move(entry)).first->second;
}

Json::Value* localStoreLoad(LocalStorage& store, const std::wstring& dir, const std::wstring& key)
{
    LocalStorage::CachedDocument* entry = store.entryOf(dir, key, true);
    return entry != nullptr ? &entry->value : nullptr;
}

bool LocalStorage::save(const std::wstring& dir, const std::wstring& key, bool styled)
{
    // Not tried again here: changes made to a stand-in must not be dropped
    // for the file's document and then reported as saved.
    CachedDocument* entry = entryOf(dir, key, false);
    if (entry == nullptr) {
        return false;
    }
    if (entry->standsIn) {
        if (userStoreHolds(relativePathOf(dir, key))) {
            return false;
        }
        entry->standsIn = false;  // the user's file is gone: nothing to replace
    }
    const std::string text = styled ? Json::StyledWriter().write(entry->value) : Json::FastWriter().write(entry->value);
    return localStoreWrite(*this, std::vector<std::uint8_t>(text.begin(), text.end()), dir, key);
}

std::vector<std::wstring> LocalStorage::getMemberNames(const std::wstring& dir, const std::wstring& key,
                                                       const std::wstring& pathText, const JsonPath& arguments)
{
    const Json::Value* document = localStoreLoad(*this, dir, key);
    return document != nullptr ? getJsonMemberNamesAtPath(*document, pathText, arguments) : std::vector<std::wstring>{};
}

void LocalStorage::pushSnapshot()
{
    // Copies the whole cache, so that changes made later through loaded pointers do not reach the
    // snapshot.
    cacheSnapshots_.push_back(documents_);
    valueSnapshots_.push_back(pendingValue_);
}

void LocalStorage::commit()
{
    if (cacheSnapshots_.empty() || valueSnapshots_.empty()) {
        return;
    }
    // Drops just the newest snapshot and writes nothing to disk. With two pushes, one commit keeps
    // the inner changes, but a rollback afterwards still undoes them along with the outer ones.
    cacheSnapshots_.pop_back();
    valueSnapshots_.pop_back();
}

void LocalStorage::rollback()
{
    if (cacheSnapshots_.empty() || valueSnapshots_.empty()) {
        return;
    }
    // Documents first loaded after the snapshot leave the cache and are read again when needed.
    // Files written since then, and bytes kept after a failed write, stay as they are.
    documents_ = std::move(cacheSnapshots_.back());
    pendingValue_ = std::move(valueSnapshots_.back());
    cacheSnapshots_.pop_back();
    valueSnapshots_.pop_back();
}

void LocalStorage::forgetFolder(const std::wstring& relativeFolder)
{
    const std::wstring folder = canonicalLevels(relativeFolder);
    const auto inFolder = [&folder](const std::wstring& relativePath) { return liesIn(relativePath, folder); };
    // Cache keys are dir + "/" + file name: as paths they name the file.
    const auto eraseDocuments = [&inFolder](DocumentCache& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            it = inFolder(it->first) ? cache.erase(it) : std::next(it);
        }
    };
    eraseDocuments(documents_);
    // Snapshots are cleaned too; otherwise a later rollback would bring back documents of the
    // forgotten folder.
    for (auto& snapshot : cacheSnapshots_) {
        eraseDocuments(snapshot);
    }
    for (auto it = unsavedFiles_.begin(); it != unsavedFiles_.end();) {
        it = inFolder(it->first) ? unsavedFiles_.erase(it) : std::next(it);
    }
}

bool localStoreRemoveFolder(LocalStorage& store, const std::wstring& dir)
{
    const std::wstring relativeFolder = toFolderPath(dir);
    // Checked before anything is deleted, because the folder is appended to the store's path and
    // its whole tree is removed.
    if (!isContainedStorePath(relativeFolder)) {
        return false;
    }
    const std::wstring& folder = store.getFolderPath();
    const bool removed = !folder.empty() && lockedRemoveDirectoryTree(folder + relativeFolder);
    // Also after a partial removal: what is left is read again from disk.
    store.forgetFolder(relativeFolder);
    return removed;
}

std::shared_ptr<LocalStorage> createLocalStorage(const std::wstring& driverName, const std::wstring& printerFolderName,
                                                 const std::wstring& archivePath,
                                                 const std::vector<std::wstring>& extensionNames,
                                                 const std::wstring& cacheTag)
{
    std::shared_ptr<LocalStorage> store;
    try {
        store = std::make_shared<LocalStorage>(driverName, printerFolderName);
    } catch (const std::bad_alloc&) {
        throw std::runtime_error("Bad Allocation : LocalStorage");
    }
    // The read-only store is given this store's own folder and the driver's "_common" folder,
    // which has no user level because common is true.
    auto readOnly = createReadOnlyStore(archivePath, extensionNames, store->getFolderPath(),
                                        getLocalStoreFolder(driverName, L"_common", true), cacheTag);
    if (!readOnly) {
        throw std::runtime_error("Bad Allocation : LocalStorage::ReadOnly");
    }
    store->readOnly_ = std::move(readOnly);
    return store;
}

}  // namespace storage
