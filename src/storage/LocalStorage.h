#pragma once
// The writable settings store: one JSON file per key in a folder tree under
// the machine-wide application-data folder, by driver, printer folder and
// user. A key the user has no file for falls back, whole, to the default
// document of the read-only companion (LocalStorage::ReadOnly). Parsed
// documents are cached per key; a dialog pushes a snapshot of the cache
// when it is shown and commits it (OK) or rolls it back (Cancel).
//
// dir is a folder inside the store ('/' or '\' separated, may be empty) and
// key the document's key (file name: jsonFileName). A dir or key that would
// lead out of the store folder or name a device (isContainedStorePath) is
// refused: nothing is read or written for it, as for an empty key.
//
// Not thread-safe: callers serialise their use (the dialogs run on one
// thread). Every file access takes the file's lock, so processes and users
// may share the folders file by file.

#include "storage/JsonPath.h"

#include <json/value.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace storage {

class LocalStorage {
public:
    class ReadOnly;  // storage/LocalStorageReadOnly.h

    LocalStorage(std::wstring driverName, std::wstring printerFolderName);
    LocalStorage(const LocalStorage&) = delete;
    LocalStorage& operator=(const LocalStorage&) = delete;
    virtual ~LocalStorage();

    // The store folder, ending with '\'; computed on first use. Empty when it
    // cannot be known (no application-data folder, no user name): the store
    // then keeps every write in memory and reports it as failed.
    [[nodiscard]] const std::wstring& getFolderPath();

    // Never null once createLocalStorage has returned.
    [[nodiscard]] const std::shared_ptr<ReadOnly>& readOnly() const noexcept { return readOnly_; }

    // The in-memory document the "temp:" references address; kept for the
    // store's life and saved and restored with the snapshots only.
    [[nodiscard]] Json::Value& pendingValue() noexcept { return pendingValue_; }

    // Writes the key's cached document (loading it first) to its file, styled
    // (indentation 3) or compact. False when nothing reached the disk: the
    // key is refused or empty, the write failed (the text is then kept in
    // memory), or the document stands in for a user's file that is there but
    // could not be used (see localStoreLoad): that file is never replaced by
    // a document that did not come from it.
    [[nodiscard]] bool save(const std::wstring& dir, const std::wstring& key, bool styled);

    // Member names of the object at the path in the key's document; empty
    // when there is none.
    [[nodiscard]] std::vector<std::wstring> getMemberNames(const std::wstring& dir, const std::wstring& key,
                                                           const std::wstring& pathText, const JsonPath& arguments);

    // The user's own document of the key (its unsaved copy first, then the
    // file). A text that does not parse is reported through
    // showJsonSyntaxError and gives false; the file is left as it is.
    [[nodiscard]] bool readDocument(Json::Value& out, const std::wstring& dir, const std::wstring& key);

    // Snapshots of the document cache and the pending value, newest last. A
    // commit or rollback without a snapshot does nothing.
    void pushSnapshot();
    void commit();
    void rollback();

    friend bool localStoreExists(LocalStorage& store, const std::wstring& dir, const std::wstring& key, int mode);
    friend bool localStoreRead(LocalStorage& store, std::vector<std::uint8_t>& out, const std::wstring& dir,
                               const std::wstring& key, int mode);
    friend bool localStoreWrite(LocalStorage& store, const std::vector<std::uint8_t>& bytes, const std::wstring& dir,
                                const std::wstring& key);
    friend Json::Value* localStoreLoad(LocalStorage& store, const std::wstring& dir, const std::wstring& key);
    friend bool localStoreRemoveFolder(LocalStorage& store, const std::wstring& dir);
    friend std::shared_ptr<LocalStorage> createLocalStorage(const std::wstring& driverName,
                                                            const std::wstring& printerFolderName,
                                                            const std::wstring& archivePath,
                                                            const std::vector<std::wstring>& extensionNames,
                                                            const std::wstring& cacheTag);

private:
    // A cached document. It stands in for the user's document when the user's
    // file (or copy in memory) was there but could not be used: held open by
    // another program, or not parsing. The document then came from the
    // defaults, and writing it would replace whatever the user has.
    struct CachedDocument {
        Json::Value value;
        bool standsIn = false;
    };
    using DocumentCache = std::map<std::wstring, CachedDocument>;

    enum class UserDocument { absent, parsed, unusable };

    // toFolderPath(dir) + file name, or empty when the store refuses it.
    [[nodiscard]] static std::wstring relativePathOf(const std::wstring& dir, const std::wstring& key);
    // Store folder + relative path; empty without a store folder.
    [[nodiscard]] std::wstring fullPathOf(const std::wstring& relativePath);
    // Whether the user's store holds something for the path: a copy in
    // memory or a file, usable or not.
    [[nodiscard]] bool userStoreHolds(const std::wstring& relativePath);
    [[nodiscard]] bool readUserBytes(const std::wstring& relativePath, std::vector<std::uint8_t>& out);
    // The user's document of the path; a text that does not parse is
    // reported when report is set.
    [[nodiscard]] UserDocument readUserDocument(Json::Value& out, const std::wstring& relativePath, bool report);
    // The key's cache entry, loaded on first use; null for a refused key. A
    // stand-in found in the cache is tried again when retry is set, and
    // replaced by the user's document once that can be used.
    [[nodiscard]] CachedDocument* entryOf(const std::wstring& dir, const std::wstring& key, bool retry);
    void forgetFolder(const std::wstring& relativeFolder);

    DocumentCache documents_;
    Json::Value pendingValue_;
    std::deque<DocumentCache> cacheSnapshots_;
    std::deque<Json::Value> valueSnapshots_;
    std::shared_ptr<ReadOnly> readOnly_;
    std::wstring driverName_;
    std::wstring printerFolderName_;
    std::wstring folderPath_;
    bool common_ = false;
    // By the relative path's levels in one case (the file system's), so that
    // every spelling of one file finds its copy.
    std::map<std::wstring, std::vector<std::uint8_t>> unsavedFiles_;
};

// The store folder: the application-data folder + "\TAVIK_DRV\", then, each
// level only when the one before is there, the driver name, the printer folder
// name and (unless common) the user's name, each through
// escapeStoreFolderName and ending with '\'. Empty when the application-data
// folder, or the user's name when that level is wanted, cannot be had: a
// folder without its root would lie in the current drive's root, one without
// its user level would mix the users' files.
[[nodiscard]] std::wstring getLocalStoreFolder(const std::wstring& driverName, const std::wstring& printerFolderName,
                                               bool common);

// The store of the driver and printer folder with its read-only companion on
// the archive. Throws std::runtime_error "Bad Allocation : LocalStorage" or
// "Bad Allocation : LocalStorage::ReadOnly".
[[nodiscard]] std::shared_ptr<LocalStorage> createLocalStorage(const std::wstring& driverName,
                                                               const std::wstring& printerFolderName,
                                                               const std::wstring& archivePath,
                                                               const std::vector<std::wstring>& extensionNames,
                                                               const std::wstring& cacheTag);

// mode 1: the user's store only; any other mode: the user's store, then the
// default documents (base or extension).
[[nodiscard]] bool localStoreExists(LocalStorage& store, const std::wstring& dir, const std::wstring& key, int mode);

// mode 0: the default document only; 1: the user's store only (its unsaved
// copy first, then the file); 2: the user's store, then the default document.
// False, out empty, when nothing is found.
[[nodiscard]] bool localStoreRead(LocalStorage& store, std::vector<std::uint8_t>& out, const std::wstring& dir,
                                  const std::wstring& key, int mode);

// Replaces the key's file in one step. On failure the old file stays whole,
// the bytes are kept in memory (and read back from there) for the store's
// life, and the result is false. A later successful write drops that copy.
[[nodiscard]] bool localStoreWrite(LocalStorage& store, const std::vector<std::uint8_t>& bytes, const std::wstring& dir,
                                   const std::wstring& key);

// The cached document of the key, read on first use from the user's file,
// else from the default document, else a null value; null only for an empty
// or refused key. Callers change the document in place and then save it.
// The pointer stays valid until a rollback replaces the cache, the key's
// folder is removed, or the store is destroyed. When the user's file is there
// but cannot be used (held open by another program, or not parsing), the
// default document stands in for it; each later call reads the file again and
// takes it up, in place, once it can be used.
[[nodiscard]] Json::Value* localStoreLoad(LocalStorage& store, const std::wstring& dir, const std::wstring& key);

// Deletes the folder with everything in it and makes the store forget what it
// held from there: cached documents (also in the snapshots) and unsaved
// copies, which would otherwise be written back or read as if the folder were
// still there. False when anything remains on disk.
[[nodiscard]] bool localStoreRemoveFolder(LocalStorage& store, const std::wstring& dir);

}  // namespace storage
