#pragma once
// Where the plug-in object gets its overlay entries from and puts the user's
// entries back.
//
// - Factory lists: preset entries shipped with the driver, read from the
//   local store (a document the user's folder lacks comes from the read-only
//   defaults) under the list names the host object gives. Never written.
// - The user's list: the entries the user registered and the settings of
//   shared forms, kept either as values in the user registry store or as
//   documents in the users folder of the local store. Reading looks at the
//   registry first, value by value, and falls back to those documents; the
//   host value "usersetting_repository" ("currentuser": the registry) says
//   where writing goes.
//
// A list document is { "factory_list": [ document names ] }, an entry
// document { "settings": { stored key: text } }. Entries cross this
// interface in their stored form; the repository does not interpret them.
// Only the first RowTable::kMaxRows names of a list are read.
//
// Document names are file names in the local store and value names in the
// registry, and are told apart as both tell them apart: without regard to
// case ("Users" and "users" name one document).

#include "plugin/HostInterface.h"
#include "plugin/OverlayEntryFormat.h"
#include "storage/LocalStorage.h"
#include "storage/UserRegistoryStorage.h"

#include <json/value.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plugin {

class PluginSettingRepository {
public:
    // hostObject is the host's and must outlive the repository.
    PluginSettingRepository(std::shared_ptr<storage::LocalStorage> localStore,
                            std::shared_ptr<storage::UserRegistoryStorage> userRegistry, HostObject* hostObject,
                            std::shared_ptr<const HostCallbacks> callbacks, std::wstring pluginName);
    PluginSettingRepository(const PluginSettingRepository&) = delete;
    PluginSettingRepository& operator=(const PluginSettingRepository&) = delete;

    // The presets of the first factory list that has any (the host's
    // primary list, else its fallback list), then the user's entries.
    // Missing documents and members count as empty; entries without any
    // non-empty text are left out.
    [[nodiscard]] std::vector<StoredEntry> readEntries();

    // Whether the last readEntries met a user list, or an entry document it
    // names, that exists but cannot be read: the entries in it are missing
    // from what was read, and writeEntries will not replace it.
    [[nodiscard]] bool userListUnreadable() const noexcept { return userListUnreadable_; }

    // Makes the entries the user's whole stored list, in the place the host
    // value names. The new documents are written first, under names the
    // stored list does not use, and the list last; only then is the other
    // place's copy removed and what the old list named deleted. True when a
    // new reading gives back exactly these entries. False when any write was
    // refused, when the read-back differs (what was written is then undone),
    // or when the stored list cannot be read (it is left untouched); in each
    // case the old list stays readable as it was.
    [[nodiscard]] bool writeEntries(const std::vector<StoredEntry>& entries);

    // "plugin/<plug-in name>/list/users" in the local store.
    [[nodiscard]] std::wstring getUserListFolder() const;

private:
    enum class ReadResult { absent, read, unreadable };
    // Registry values by name, as read.
    using RegistryValues = std::vector<std::pair<std::wstring, std::vector<std::uint8_t>>>;

    [[nodiscard]] std::wstring factoryListFolder(const std::wstring& listName) const;
    [[nodiscard]] std::wstring usersFileFolder() const;

    void readListEntries(std::vector<StoredEntry>& out, const std::wstring& listName);
    [[nodiscard]] StoredEntry readListEntry(const std::wstring& listName, const std::wstring& name);

    [[nodiscard]] ReadResult readUserDocument(const std::wstring& name, Json::Value& document);
    [[nodiscard]] ReadResult readUserListNames(std::vector<std::wstring>& names);
    [[nodiscard]] ReadResult readUserEntry(const std::wstring& name, StoredEntry& entry);
    [[nodiscard]] ReadResult readUserEntries(std::vector<StoredEntry>& out);

    [[nodiscard]] bool writeToRegistry(const std::vector<std::wstring>& names, const std::vector<StoredEntry>& entries,
                                       const std::vector<std::wstring>& oldNames);
    [[nodiscard]] bool writeToLocalStore(const std::vector<std::wstring>& names,
                                         const std::vector<StoredEntry>& entries,
                                         const std::vector<std::wstring>& oldNames);
    [[nodiscard]] bool readsBackAs(const std::vector<StoredEntry>& entries);
    // The values of these names that the registry itself holds (no file
    // fallback); written back as they were by writeRegistryValues.
    [[nodiscard]] RegistryValues readRegistryValues(const std::vector<std::wstring>& names);
    void writeRegistryValues(const RegistryValues& values);
    void deleteRegistryEntries(const std::vector<std::wstring>& names);
    void deleteLocalEntries(const std::vector<std::wstring>& names);

    std::shared_ptr<storage::LocalStorage> localStore_;
    std::shared_ptr<storage::UserRegistoryStorage> userRegistry_;
    HostObject* hostObject_;  // the host's
    std::shared_ptr<const HostCallbacks> callbacks_;
    std::wstring pluginName_;
    bool userListUnreadable_ = false;
};

// Empty when a store, the host object or the callbacks are missing.
[[nodiscard]] std::shared_ptr<PluginSettingRepository>
createPluginSettingRepository(std::shared_ptr<storage::LocalStorage> localStore,
                              std::shared_ptr<storage::UserRegistoryStorage> userRegistry, HostObject* hostObject,
                              const std::wstring& pluginName, std::shared_ptr<const HostCallbacks> callbacks);

// Whether one of the names is the text, without regard to case.
[[nodiscard]] bool containsName(const std::vector<std::wstring>& names, const std::wstring& text);

// base followed by the count of names in base 36 (base itself for no names),
// with the count appended again as long as the names hold the candidate:
// with users and users1 it gives users2, with users1 alone users11.
[[nodiscard]] std::wstring makeUniqueName(const std::vector<std::wstring>& names, const std::wstring& base);

// One document name per entry, none of them among taken nor given twice
// (containsName): the entry's "name_id" where that makes a plain file name
// and is free, a clashing one made unique by makeUniqueName, and for any
// other entry makeUniqueName of "users".
[[nodiscard]] std::vector<std::wstring> assignEntryNames(const std::vector<StoredEntry>& entries,
                                                         const std::vector<std::wstring>& taken);

}  // namespace plugin
