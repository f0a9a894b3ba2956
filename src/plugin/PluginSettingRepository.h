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

#include "plugin/HostInterface.h"
#include "plugin/OverlayEntryFormat.h"
#include "storage/LocalStorage.h"
#include "storage/UserRegistoryStorage.h"

#include <json/value.h>

#include <cstdint>
#include <memory>
#include <string>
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
    // refused (the old list then stays readable as it was), when the stored
    // list cannot be read (it is left untouched), or when the read-back
    // differs.
    [[nodiscard]] bool writeEntries(const std::vector<StoredEntry>& entries);

    // "plugin/<plug-in name>/list/users" in the local store.
    [[nodiscard]] std::wstring getUserListFolder() const;

private:
    enum class ReadResult { absent, read, unreadable };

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

// The first of base, base + "1", base + "2", ... (the number in base 36)
// that is none of the names.
[[nodiscard]] std::wstring makeUniqueName(const std::vector<std::wstring>& names, const std::wstring& base);

// One document name per entry, none of them among taken nor given twice: the
// entry's "name_id" where that makes a plain file name, else "users", each
// made unique by makeUniqueName.
[[nodiscard]] std::vector<std::wstring> assignEntryNames(const std::vector<StoredEntry>& entries,
                                                         const std::vector<std::wstring>& taken);

}  // namespace plugin
