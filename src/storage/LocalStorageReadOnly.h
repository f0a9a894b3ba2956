#pragma once
// The default documents behind a LocalStorage: entries of the zip archive
// shipped with the driver, each completed by the extension documents of the
// same name under "extension/" + name + "/", merged in the order of the
// store's extension names. The archive's entry names and positions are kept
// between runs in an index file in the driver's common store folder, trusted
// only while it bears the archive's time and its checksum holds.
//
// Each entry read is kept with the archive's time of the read and handed out
// again while the archive bears that time: a dialog's images and layout
// modules are read from the archive once per store, not once per control
// and per dialog opened.
//
// Nothing but the index file is ever written. No lock of its own: callers
// serialise their use.

#include "storage/ArchiveFileAccess.h"
#include "storage/LocalStorage.h"

#include <json/value.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace storage {

class LocalStorage::ReadOnly {
public:
    // As an extension name: the base document only. No file name can hold
    // these characters.
    static constexpr const wchar_t* kBaseDocumentOnly = L"\\/:*\"<>|";

    ReadOnly(std::shared_ptr<ArchiveFileAccess> access, std::vector<std::wstring> extensionNames,
             std::wstring commonFolder, std::wstring cacheTag);

    // The entry of the document: with kBaseDocumentOnly the base one, with
    // another name that extension's, with an empty name the base one or else
    // the first extension's that exists.
    [[nodiscard]] std::optional<unz_file_pos> findEntry(const std::wstring& dir, const std::wstring& key,
                                                        const std::wstring& extensionName);

    // The document's bytes (out emptied first): an empty name reads the base
    // document, else the first extension document that can be read.
    [[nodiscard]] bool read(std::vector<std::uint8_t>& out, const std::wstring& dir, const std::wstring& key,
                            const std::wstring& extensionName);

    // The base document with every extension document merged in. False when
    // none exists or one does not parse (reported through
    // showJsonSyntaxError).
    [[nodiscard]] bool loadDocument(Json::Value& out, const std::wstring& dir, const std::wstring& key);

    // The cached document, loaded on first use; null for an empty key and
    // when loadDocument fails (nothing is cached then, the next call tries
    // again). Owned by the store for its life.
    [[nodiscard]] const Json::Value* load(const std::wstring& dir, const std::wstring& key);

    // The archive file's last-write time (UTC); the default FileDateTime when
    // there is no archive.
    [[nodiscard]] FileDateTime archiveTime();

    // Fills the entry index once per store: from the index file when it bears
    // the archive's time and is whole, else from the archive, writing the
    // index file anew. Throws std::bad_alloc when the index buffer cannot be
    // had.
    void loadExtensionIndex();

    // Common folder + cache tag + "_index.dat"; empty when there is no common
    // folder or the tag is no plain file name.
    [[nodiscard]] std::wstring indexFilePath() const;

    // The archive entry name of the document: prefix ("extension/" + name +
    // "/" for an extension document), dir with '/' separators and one
    // trailing '/', file name, all lower-case.
    [[nodiscard]] static std::wstring entryName(const std::wstring& dir, const std::wstring& key,
                                                const std::wstring& extensionName);

private:
    [[nodiscard]] const unz_file_pos* lookUp(const std::wstring& name);
    // A positioned read of the named entry. An index taken from the file that
    // sends a read elsewhere no longer fits the archive; it is rebuilt once
    // from the archive and the read tried again.
    [[nodiscard]] bool readEntry(const std::wstring& name, std::vector<std::uint8_t>& out);
    void rebuildExtensionIndex();

    std::shared_ptr<ArchiveFileAccess> access_;
    std::vector<std::wstring> extensionNames_;
    std::map<std::wstring, Json::Value> documents_;
    std::wstring commonFolder_;
    std::wstring cacheTag_;
    ZipEntryMap entries_;
    bool entriesFromIndexFile_ = false;
    struct EntryRead {
        FileDateTime archiveTime;
        std::vector<std::uint8_t> bytes;
    };
    std::map<std::wstring, EntryRead> entriesRead_;
};

// The read-only companion on the archive (an empty path gives a store
// without documents). The user folder is not used. Any failure gives an
// empty pointer.
[[nodiscard]] std::shared_ptr<LocalStorage::ReadOnly>
createReadOnlyStore(const std::wstring& archivePath, const std::vector<std::wstring>& extensionNames,
                    const std::wstring& userFolder, const std::wstring& commonFolder,
                    const std::wstring& cacheTag) noexcept;

}  // namespace storage
