#include "plugin/PluginSettingRepository.h"

#include "plugin/HostValues.h"
#include "plugin/JsonStoreAccess.h"
#include "plugin/RowTable.h"
#include "storage/JsonHelper.h"
#include "storage/LockedFile.h"
#include "storage/PathHelpers.h"
#include "storage/PlainFileNames.h"
#include "storage/TextUtils.h"

#include <json/writer.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace plugin {

namespace {

const std::wstring kListDocument = L"settings";
const std::wstring kListMember = L"factory_list";
const std::wstring kEntryMember = L"settings";
const std::wstring kFileSuffix = L"json";
const std::wstring kUsersList = L"users";
// No plain relative folder: given as the file fallback's folder, it makes the
// registry store read its own value only.
const std::wstring kRegistryOnly = L"|";

// The names of a list past what a row table can hold are not read: no table
// could show their entries, and a list of many names that name nothing
// would hold up the start of the plug-in with a registry miss and a locked
// file open for each. What they name is left alone when the user's list is
// replaced, as it was never read.
std::vector<std::wstring> readableNames(std::vector<std::wstring> names)
{
    if (names.size() > RowTable::kMaxRows) {
        names.resize(RowTable::kMaxRows);
    }
    return names;
}

// The names that are not among others, as the file system and the registry
// tell names apart.
std::vector<std::wstring> namesNotAmong(const std::vector<std::wstring>& names, const std::vector<std::wstring>& others)
{
    std::vector<std::wstring> kept;
    std::copy_if(names.begin(), names.end(), std::back_inserter(kept),
                 [&others](const std::wstring& name) { return !containsName(others, name); });
    return kept;
}

std::vector<std::uint8_t> compactBytes(const Json::Value& document)
{
    const std::string text = Json::FastWriter().write(document);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

Json::Value listDocument(const std::vector<std::wstring>& names)
{
    Json::Value document;
    setJsonStringArrayAtPath(document, L".%", names, makeKeyPath(kListMember));
    return document;
}

Json::Value entryDocument(const StoredEntry& entry)
{
    Json::Value document(Json::objectValue);
    document[storage::wideToUtf8(kEntryMember)] = Json::Value(Json::objectValue);
    for (const auto& [key, value] : entry) {
        setJsonAtPath(document, L".%.%", value, makeKeyPath(kEntryMember, key));
    }
    return document;
}

// What a reading of the entry gives back: only texts that are not empty.
StoredEntry readablePart(const StoredEntry& entry)
{
    StoredEntry kept;
    for (const auto& [key, value] : entry) {
        if (!value.empty()) {
            kept.emplace(key, value);
        }
    }
    return kept;
}

// The host's list name behind one of its two list-name entries; empty when
// the host has no such function or answers null.
std::wstring hostListName(HostObject* hostObject, bool primary)
{
    if (!hostObject || !hostObject->functions) {
        return std::wstring();
    }
    const auto function =
        primary ? hostObject->functions->getPrimaryListName : hostObject->functions->getFallbackListName;
    const wchar_t* name = function ? function(hostObject) : nullptr;
    return name ? std::wstring(name) : std::wstring();
}

// A document of the user's list must be an object, and the members the
// repository reads must have the types it reads them as: anything else
// holds something this plug-in does not understand and must not replace.
bool hasExpectedShape(const Json::Value& document, const std::wstring& member, Json::ValueType type)
{
    if (document.isNull()) {
        return true;
    }
    if (!document.isObject()) {
        return false;
    }
    const Json::Value* value = storage::findJsonMember(document, member);
    return !value || value->isNull() || value->type() == type;
}

}  // namespace

PluginSettingRepository::PluginSettingRepository(std::shared_ptr<storage::LocalStorage> localStore,
                                                 std::shared_ptr<storage::UserRegistoryStorage> userRegistry,
                                                 HostObject* hostObject, std::shared_ptr<const HostCallbacks> callbacks,
                                                 std::wstring pluginName)
    : localStore_(std::move(localStore)), userRegistry_(std::move(userRegistry)), hostObject_(hostObject),
      callbacks_(std::move(callbacks)), pluginName_(std::move(pluginName))
{
}

std::wstring PluginSettingRepository::factoryListFolder(const std::wstring& listName) const
{
    return L"plugin/" + pluginName_ + L"/list/" + listName;
}

std::wstring PluginSettingRepository::getUserListFolder() const
{
    return factoryListFolder(kUsersList);
}

std::wstring PluginSettingRepository::usersFileFolder() const
{
    return L"plugin\\" + pluginName_ + L"\\list\\" + kUsersList;
}

//--- reading

std::vector<StoredEntry> PluginSettingRepository::readEntries()
{
    std::vector<StoredEntry> entries;
    readListEntries(entries, hostListName(hostObject_, true));
    if (entries.empty()) {
        readListEntries(entries, hostListName(hostObject_, false));
    }
    userListUnreadable_ = readUserEntries(entries) == ReadResult::unreadable;
    return entries;
}

void PluginSettingRepository::readListEntries(std::vector<StoredEntry>& out, const std::wstring& listName)
{
    // Without a name the folder would be the parent of every list.
    if (listName.empty()) {
        return;
    }
    const std::vector<std::wstring> names = readableNames(readStoreStringArray(
        *localStore_, factoryListFolder(listName), kListDocument + L".json", L".%", makeKeyPath(kListMember)));
    for (const std::wstring& name : names) {
        StoredEntry entry = readListEntry(listName, name);
        if (!entry.empty()) {
            out.push_back(std::move(entry));
        }
    }
}

StoredEntry PluginSettingRepository::readListEntry(const std::wstring& listName, const std::wstring& name)
{
    const std::wstring folder = factoryListFolder(listName);
    const std::wstring key = name + L".json";
    StoredEntry entry;
    for (const std::wstring& member : localStore_->getMemberNames(folder, key, L".%", makeKeyPath(kEntryMember))) {
        std::wstring value = readStoreString(*localStore_, folder, key, L".%.%", makeKeyPath(kEntryMember, member));
        if (!value.empty()) {
            entry.emplace(member, std::move(value));
        }
    }
    return entry;
}

PluginSettingRepository::ReadResult PluginSettingRepository::readUserDocument(const std::wstring& name,
                                                                              Json::Value& document)
{
    std::vector<std::uint8_t> bytes;
    if (!userRegistry_->read(pluginName_, name, bytes, usersFileFolder(), kFileSuffix)) {
        return ReadResult::absent;
    }
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t(0));
    const std::string text(bytes.begin(), end);
    // Parse errors go to the debugger output only: this runs at start-up in
    // the printing path too, where no one could close a box.
    return storage::loadJsonFile(document, text, usersFileFolder() + L"\\" + name + L"." + kFileSuffix)
               ? ReadResult::read
               : ReadResult::unreadable;
}

PluginSettingRepository::ReadResult PluginSettingRepository::readUserListNames(std::vector<std::wstring>& names)
{
    Json::Value document;
    const ReadResult result = readUserDocument(kListDocument, document);
    if (result != ReadResult::read) {
        return result;
    }
    if (!hasExpectedShape(document, kListMember, Json::arrayValue)) {
        return ReadResult::unreadable;
    }
    names = readableNames(getJsonStringArrayAtPath(document, L".%", makeKeyPath(kListMember)));
    return ReadResult::read;
}

PluginSettingRepository::ReadResult PluginSettingRepository::readUserEntry(const std::wstring& name, StoredEntry& entry)
{
    // The empty name would read the key's default value.
    if (name.empty()) {
        return ReadResult::absent;
    }
    Json::Value document;
    const ReadResult result = readUserDocument(name, document);
    if (result != ReadResult::read) {
        return result;
    }
    if (!hasExpectedShape(document, kEntryMember, Json::objectValue)) {
        return ReadResult::unreadable;
    }
    for (const std::wstring& member : storage::getJsonMemberNamesAtPath(document, L".%", makeKeyPath(kEntryMember))) {
        std::wstring value = storage::getJsonStringAtPath(document, L".%.%", makeKeyPath(kEntryMember, member));
        if (!value.empty()) {
            entry.emplace(member, std::move(value));
        }
    }
    return ReadResult::read;
}

PluginSettingRepository::ReadResult PluginSettingRepository::readUserEntries(std::vector<StoredEntry>& out)
{
    std::vector<std::wstring> names;
    ReadResult result = readUserListNames(names);
    for (const std::wstring& name : names) {
        StoredEntry entry;
        if (readUserEntry(name, entry) == ReadResult::unreadable) {
            result = ReadResult::unreadable;
        }
        if (!entry.empty()) {
            out.push_back(std::move(entry));
        }
    }
    return result;
}

//--- writing

bool PluginSettingRepository::writeEntries(const std::vector<StoredEntry>& entries)
{
    // What could not be read may still hold entries of the user's; it stays
    // on disk, to be mended by hand, rather than being replaced by a list
    // that lacks them.
    if (userListUnreadable_) {
        return false;
    }
    std::vector<std::wstring> oldNames;
    if (readUserListNames(oldNames) == ReadResult::unreadable) {
        return false;
    }
    // New names, so that no document the stored list still names is changed
    // before the new list takes its place.
    const std::vector<std::wstring> names = assignEntryNames(entries, oldNames);
    std::wstring kind;
    if (!queryHostValue(callbacks_.get(), L"usersetting_repository", kind)) {
        kind.clear();
    }
    return kind == L"currentuser" ? writeToRegistry(names, entries, oldNames)
                                  : writeToLocalStore(names, entries, oldNames);
}

bool PluginSettingRepository::writeToRegistry(const std::vector<std::wstring>& names,
                                              const std::vector<StoredEntry>& entries,
                                              const std::vector<std::wstring>& oldNames)
{
    // The new list value replaces this one; it goes back when the new list
    // does not read back.
    const RegistryValues oldList = readRegistryValues({kListDocument});
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!userRegistry_->write(pluginName_, names[i], compactBytes(entryDocument(entries[i])))) {
            deleteRegistryEntries(names);
            return false;
        }
    }
    if (!userRegistry_->write(pluginName_, kListDocument, compactBytes(listDocument(names)))) {
        deleteRegistryEntries(names);
        return false;
    }
    // The old list is replaced now. What it named, and the folder's copy,
    // which the registry shadows, go only once the new list reads back.
    if (!readsBackAs(entries)) {
        if (oldList.empty()) {
            (void)userRegistry_->deleteValue(pluginName_, kListDocument);
        } else {
            writeRegistryValues(oldList);
        }
        deleteRegistryEntries(names);
        return false;
    }
    (void)storage::localStoreRemoveFolder(*localStore_, getUserListFolder());
    deleteRegistryEntries(namesNotAmong(oldNames, names));
    return true;
}

bool PluginSettingRepository::writeToLocalStore(const std::vector<std::wstring>& names,
                                                const std::vector<StoredEntry>& entries,
                                                const std::vector<std::wstring>& oldNames)
{
    const std::wstring folder = getUserListFolder();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Json::Value* document = storage::localStoreLoad(*localStore_, folder, names[i] + L".json");
        if (!document) {
            deleteLocalEntries(names);
            return false;
        }
        // Whole, not merged into whatever the defaults hold under the name.
        *document = entryDocument(entries[i]);
        if (!localStore_->save(folder, names[i] + L".json", false)) {
            deleteLocalEntries(names);
            return false;
        }
    }
    Json::Value* list = storage::localStoreLoad(*localStore_, folder, kListDocument + L".json");
    if (!list) {
        deleteLocalEntries(names);
        return false;
    }
    // Other members of the list document are kept as they are.
    const Json::Value oldList = *list;
    const bool hadListFile = storage::localStoreExists(*localStore_, folder, kListDocument + L".json", 1);
    if (!setJsonStringArrayAtPath(*list, L".%", names, makeKeyPath(kListMember)) ||
        !localStore_->save(folder, kListDocument + L".json", false)) {
        // The store's cache would otherwise go on showing the list that
        // did not reach the disk.
        *list = oldList;
        deleteLocalEntries(names);
        return false;
    }
    // The registry is read before the files: its list has to go for this one
    // to be read, and may go now that this one is on disk. Whether it went
    // shows in the read-back; if the old list was there, it is put back
    // from these copies when the new one does not read back.
    std::vector<std::wstring> shadowing = oldNames;
    shadowing.push_back(kListDocument);
    const RegistryValues registryCopies = readRegistryValues(shadowing);
    (void)userRegistry_->deleteKey(pluginName_);
    if (!readsBackAs(entries)) {
        *list = oldList;
        if (hadListFile) {
            (void)localStore_->save(folder, kListDocument + L".json", false);
        } else {
            deleteLocalEntries({kListDocument});
        }
        deleteLocalEntries(names);
        writeRegistryValues(registryCopies);
        return false;
    }
    deleteLocalEntries(namesNotAmong(oldNames, names));
    return true;
}

bool PluginSettingRepository::readsBackAs(const std::vector<StoredEntry>& entries)
{
    std::vector<StoredEntry> expected;
    for (const StoredEntry& entry : entries) {
        StoredEntry kept = readablePart(entry);
        if (!kept.empty()) {
            expected.push_back(std::move(kept));
        }
    }
    std::vector<StoredEntry> back;
    return readUserEntries(back) == ReadResult::read && back == expected;
}

PluginSettingRepository::RegistryValues
PluginSettingRepository::readRegistryValues(const std::vector<std::wstring>& names)
{
    RegistryValues values;
    for (const std::wstring& name : names) {
        std::vector<std::uint8_t> bytes;
        if (!name.empty() && userRegistry_->read(pluginName_, name, bytes, kRegistryOnly, std::wstring())) {
            values.emplace_back(name, std::move(bytes));
        }
    }
    return values;
}

void PluginSettingRepository::writeRegistryValues(const RegistryValues& values)
{
    for (const auto& [name, bytes] : values) {
        (void)userRegistry_->write(pluginName_, name, bytes);
    }
}

void PluginSettingRepository::deleteRegistryEntries(const std::vector<std::wstring>& names)
{
    for (const std::wstring& name : names) {
        (void)userRegistry_->deleteValue(pluginName_, name);
    }
}

void PluginSettingRepository::deleteLocalEntries(const std::vector<std::wstring>& names)
{
    const std::wstring storeFolder = localStore_->getFolderPath();
    if (storeFolder.empty()) {
        return;
    }
    for (const std::wstring& name : names) {
        // Names come from a stored list; one that is no plain file name
        // could reach a file outside the folder and was never read either.
        const std::wstring fileName = name + L".json";
        if (!name.empty() && storage::isPlainFileLevel(fileName)) {
            (void)storage::lockedDeleteFile(storeFolder + storage::toFolderPath(usersFileFolder()) + fileName);
        }
    }
}

//--- names

bool containsName(const std::vector<std::wstring>& names, const std::wstring& text)
{
    return std::any_of(names.begin(), names.end(),
                       [&text](const std::wstring& name) { return storage::sameNameIgnoringCase(name, text); });
}

std::wstring makeUniqueName(const std::vector<std::wstring>& names, const std::wstring& base)
{
    // The count is empty only for no names, when the base is free.
    const std::wstring count = storage::toBase36(static_cast<std::uint32_t>(names.size()));
    std::wstring candidate = base + count;
    while (containsName(names, candidate)) {
        candidate += count;
    }
    return candidate;
}

std::vector<std::wstring> assignEntryNames(const std::vector<StoredEntry>& entries,
                                           const std::vector<std::wstring>& taken)
{
    const auto isPlain = [](const std::wstring& name) { return storage::isPlainFileLevel(name + L".json"); };
    std::vector<std::wstring> used = taken;
    std::vector<std::wstring> names;
    for (const StoredEntry& entry : entries) {
        const std::wstring id = findValue(entry, L"name_id");
        std::wstring name = id;
        // The list document's own name is no entry's.
        if (id.empty() || !isPlain(id) || storage::sameNameIgnoringCase(id, kListDocument)) {
            name = makeUniqueName(used, kUsersList);
        } else if (containsName(used, id)) {
            name = makeUniqueName(used, id);
            // A count appended to an id can make a device name ("COM" + "1").
            if (!isPlain(name)) {
                name = makeUniqueName(used, kUsersList);
            }
        }
        used.push_back(name);
        names.push_back(std::move(name));
    }
    return names;
}

std::shared_ptr<PluginSettingRepository>
createPluginSettingRepository(std::shared_ptr<storage::LocalStorage> localStore,
                              std::shared_ptr<storage::UserRegistoryStorage> userRegistry, HostObject* hostObject,
                              const std::wstring& pluginName, std::shared_ptr<const HostCallbacks> callbacks)
{
    if (!localStore || !userRegistry || !hostObject || !callbacks) {
        return nullptr;
    }
    return std::make_shared<PluginSettingRepository>(std::move(localStore), std::move(userRegistry), hostObject,
                                                     std::move(callbacks), pluginName);
}

}  // namespace plugin
