/*
 * Keeps the list of overlay entries that the user edits: presets, forms of the shared folder and
 * the user's own entries, as rows of one table keyed by entry name. loadEntries fills the table
 * from the repository and the folder; adding, updating and removing change that table and the
 * selection in memory. A second table with its own selection holds the state of the last load or
 * successful store: storeEntries moves it forward and restoreEntries goes back to it.
 * createStampSheetPlugin loads before it hands the object out, and a load that failed blocks
 * storing.
 */
#include "plugin/StampSheetPlugin.h"

#include "plugin/SharedOverlayFolder.h"
#include "storage/TextUtils.h"

#include <algorithm>
#include <new>
#include <utility>

namespace plugin {

namespace {

bool contains(const std::vector<std::wstring>& names, const std::wstring& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Ids stand for factory texts the host resolves; an entry the user has
// written is named by what was typed, so an id carried over from another
// entry would put the old text back on the next load.
void dropIds(EntryValues& entry)
{
    entry[entry_key::nameId].clear();
    entry[entry_key::textId].clear();
}

// The stored shared entries (stored, and the same as values) whose form none
// of the shared entries found is. Such settings are the user's all the same
// (the share may be down for a moment, shared overlays off for this run) and
// are written back as they were stored; those of a form that is there have
// its entry instead.
std::vector<StoredEntry> settingsWithoutForm(const std::vector<StoredEntry>& stored,
                                             const std::vector<EntryValues>& storedValues,
                                             const std::vector<EntryValues>& found)
{
    std::vector<StoredEntry> unloaded;
    // The two lists run in step, entry i of one being the parsed form of entry i of the other.
    // With settings stored for a.ppo and b.ppo and only A.PPO found in the same folder, the stored
    // entry of b.ppo is returned.
    for (std::size_t i = 0; i < stored.size() && i < storedValues.size(); ++i) {
        const std::wstring path = findValue(storedValues[i], entry_key::filePath);
        const bool loaded = std::any_of(found.begin(), found.end(), [&path](const EntryValues& entry) {
            return storage::sameNameIgnoringCase(findValue(entry, entry_key::filePath), path);
        });
        if (!loaded) {
            unloaded.push_back(stored[i]);
        }
    }
    return unloaded;
}

}  // namespace

StampSheetPlugin::StampSheetPlugin(std::shared_ptr<PluginSettingRepository> repository, HostObject* hostObject,
                                   std::wstring supportLevel, std::wstring sharedFolder)
    : repository_(std::move(repository)), hostObject_(hostObject), format_(std::move(supportLevel)),
      sharedFolder_(std::move(sharedFolder)), table_(std::make_shared<RowTable>(format_.columns())),
      savedTable_(std::make_shared<RowTable>(format_.columns()))
{
}

//--- loading

void StampSheetPlugin::loadEntries()
{
    try {
        std::vector<EntryValues> presets;
        // Stored shared entries only carry the page options of a form that
        // is in the folder; they are not shown themselves.
        std::vector<StoredEntry> storedShared;
        std::vector<EntryValues> storedSharedValues;
        std::vector<EntryValues> users;
        const std::vector<StoredEntry> stored = repository_ ? repository_->readEntries() : std::vector<StoredEntry>();
        // No repository counts as readable here; storeEntries tests for that case itself.
        userListUnreadable_ = repository_ && repository_->userListUnreadable();
        const TextResolver resolver = [this](const std::wstring& id) { return resolveText(id); };
        for (const StoredEntry& entry : stored) {
            if (OverlayEntryFormat::isStoredShared(entry)) {
                // Both lists get an element for each shared entry, even one that parses to
                // nothing, which keeps their indexes matched. The last argument is true whether or
                // not a shared folder is set, since settingsWithoutForm needs the paths in either
                // case.
                storedShared.push_back(entry);
                storedSharedValues.push_back(format_.fromStored(entry, resolver, true));
                continue;
            }
            EntryValues values = format_.fromStored(entry, resolver, hasSharedFolder());
            if (values.empty()) {
                continue;
            }
            if (findValue(values, entry_key::type) == entry_type::preset) {
                presetNames_.push_back(findValue(values, entry_key::nameString));
                presets.push_back(std::move(values));
            } else {
                users.push_back(std::move(values));
            }
        }
        const std::vector<EntryValues> shared =
            hasSharedFolder() ? findSharedEntries(storedSharedValues) : std::vector<EntryValues>();
        // The order matters twice: buildRowTable keeps the first of two rows with the same name,
        // and the first row becomes the selection. Presets therefore come before shared entries,
        // and those before the user's.
        std::vector<EntryValues> combined = std::move(presets);
        combined.insert(combined.end(), shared.begin(), shared.end());
        combined.insert(combined.end(), users.begin(), users.end());
        std::vector<StoredEntry> unloadedShared = settingsWithoutForm(storedShared, storedSharedValues, shared);

        std::shared_ptr<RowTable> table = buildRowTable(combined);
        const std::vector<std::wstring> keys = table->getRowKeys();
        table_ = table;
        selectedName_ = keys.empty() ? std::wstring() : keys.front();
        savedTable_ = std::make_shared<RowTable>(format_.columns());
        copyTable(*savedTable_, *table_);
        savedSelectedName_ = selectedName_;
        unloadedShared_ = std::move(unloadedShared);
    } catch (const std::bad_alloc&) {
        // Leaves createStampSheetPlugin too, so an object that ran out of memory while loading is
        // not handed out.
        throw;
    } catch (...) {
        // Without the stored entries in memory a store would write their
        // loss; the object stays empty and refuses to store.
        table_ = std::make_shared<RowTable>(format_.columns());
        savedTable_ = std::make_shared<RowTable>(format_.columns());
        selectedName_.clear();
        savedSelectedName_.clear();
        unloadedShared_.clear();
        userListUnreadable_ = true;
    }
}

// Makes one entry for each form file found, so the files decide which shared entries exist. Folder
// and name join directly because the folder text already ends in '\': "S:\forms" and "a.ppo" give
// "S:\forms\a.ppo".
std::vector<EntryValues> StampSheetPlugin::findSharedEntries(const std::vector<EntryValues>& storedShared) const
{
    const std::wstring folder = sharedOverlayFolderPath(sharedFolder_);
    std::vector<EntryValues> entries;
    for (const std::wstring& name : findSharedOverlayFiles(sharedFolder_)) {
        EntryValues entry;
        entry[entry_key::type] = entry_type::shared;
        entry[entry_key::nameId] = L"";
        entry[entry_key::textId] = L"";
        entry[entry_key::nameList] = OverlayEntryFormat::makeEntryName(entry_type::shared, name);
        entry[entry_key::nameString] = name;
        entry[entry_key::filePath] = folder + name;
        if (format_.hasPageOptions()) {
            entry[entry_key::firstPageOnly] = L"off";
            entry[entry_key::bringToFront] = L"off";
            // Paths compare as the file system compares them: a folder text
            // or a listed name spelt in other case names the same form.
            const auto settings = std::find_if(storedShared.begin(), storedShared.end(), [&](const EntryValues& s) {
                return storage::sameNameIgnoringCase(findValue(s, entry_key::filePath), folder + name);
            });
            if (settings != storedShared.end()) {
                entry[entry_key::firstPageOnly] = findValue(*settings, entry_key::firstPageOnly);
                entry[entry_key::bringToFront] = findValue(*settings, entry_key::bringToFront);
            }
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::wstring StampSheetPlugin::resolveText(const std::wstring& id) const
{
    // Any missing link in the host's object gives an empty text, so entries can be loaded without
    // the host's function table.
    if (!hostObject_ || !hostObject_->functions || !hostObject_->functions->resolveText) {
        return std::wstring();
    }
    const wchar_t* text = hostObject_->functions->resolveText(hostObject_, id.c_str(), 0);
    return text ? std::wstring(text) : std::wstring();
}

std::shared_ptr<RowTable> StampSheetPlugin::buildRowTable(const std::vector<EntryValues>& entries) const
{
    auto table = std::make_shared<RowTable>(format_.columns());
    for (const EntryValues& entry : entries) {
        // A row the table refuses (no name, a name met before) is left out.
        (void)table->addRow(toCells(entry));
    }
    return table;
}

// Cells follow the column order of the format; a value whose key is not a column is dropped.
RowCells StampSheetPlugin::toCells(const EntryValues& values) const
{
    RowCells cells;
    for (const std::wstring& column : format_.columns()) {
        cells.push_back(findValue(values, column));
    }
    return cells;
}

EntryValues StampSheetPlugin::toValues(const RowCells& cells) const
{
    const std::vector<std::wstring>& columns = format_.columns();
    EntryValues values;
    // A row of another length, such as an empty one, cannot be matched to the columns and gives an
    // empty entry. validateForUpdate takes that as no selection.
    if (cells.size() != columns.size()) {
        return values;
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        values.emplace(columns[i], cells[i]);
    }
    return values;
}

//--- reading

void StampSheetPlugin::selectName(const std::wstring& entryName)
{
    // An unknown name is ignored and the former selection stays.
    if (contains(getEntryKeys(), entryName)) {
        selectedName_ = entryName;
    }
}

EntryValues StampSheetPlugin::getSelectedEntry() const
{
    return toValues(table_->getRow(selectedName_));
}

std::wstring StampSheetPlugin::getSelectedCell(const std::wstring& key) const
{
    return table_->getCell(key, selectedName_);
}

std::wstring StampSheetPlugin::getCell(const std::wstring& entryName, const std::wstring& key) const
{
    return table_->getCell(key, entryName);
}

bool StampSheetPlugin::isSelectedUserEntry() const
{
    return getSelectedCell(entry_key::type) == entry_type::users;
}

//--- checks

bool StampSheetPlugin::differsFromSelectedEntry(const EntryValues& values) const
{
    const EntryValues selected = getSelectedEntry();
    // Only the keys present in values are compared, so a partial entry with equal values does not
    // count as different, nor does an empty one.
    return std::any_of(values.begin(), values.end(),
                       [&selected](const auto& pair) { return findValue(selected, pair.first) != pair.second; });
}

void StampSheetPlugin::checkNameInUse(const std::wstring& name, EntryValidation& flags) const
{
    const std::vector<std::wstring> keys = getEntryKeys();
    // Compares display names, not row keys, so a clash is found whatever type of entry holds the
    // name.
    const bool used =
        std::any_of(keys.begin(), keys.end(), [&name](const std::wstring& key) { return displayNameOf(key) == name; });
    if (!used) {
        return;
    }
    if (contains(presetNames_, name)) {
        flags.nameUsedByPreset = true;
    } else {
        flags.nameUsed = true;
    }
}

void StampSheetPlugin::checkFormFile(const std::wstring& path, EntryValidation& flags)
{
    if (path.empty()) {
        flags.fileBlank = true;
    } else if (!isFormFilePath(path)) {
        flags.fileMissing = true;
    }
}

bool StampSheetPlugin::validateForAdd(const EntryValues& values, EntryValidation& flags) const
{
    // Clears what an earlier check left, then tests both name and file, so the caller learns of
    // both faults in one pass.
    flags.clear();
    const std::wstring name = findValue(values, entry_key::nameString);
    if (name.empty()) {
        flags.nameBlank = true;
    } else {
        checkNameInUse(name, flags);
    }
    checkFormFile(findValue(values, entry_key::filePath), flags);
    return !flags.any();
}

bool StampSheetPlugin::validateForUpdate(const EntryValues& values, EntryValidation& flags) const
{
    flags.clear();
    if (getSelectedEntry().empty()) {
        flags.noEntrySelected = true;
        return false;
    }
    // Values equal to the selected entry leave nothing to update and are reported through
    // nameUsed.
    if (!differsFromSelectedEntry(values)) {
        flags.nameUsed = true;
        return false;
    }
    if (getSelectedCell(entry_key::type) == entry_type::preset) {
        flags.presetEntry = true;
    }
    const std::wstring name = findValue(values, entry_key::nameString);
    // An entry that keeps its own name skips the name check, as it would be found as a clash with
    // itself. Changing just the path of "Draft" raises no name flag, while renaming it to a name
    // another entry shows does.
    if (name.empty()) {
        flags.nameBlank = true;
    } else if (name != displayNameOf(selectedName_)) {
        checkNameInUse(name, flags);
    }
    checkFormFile(findValue(values, entry_key::filePath), flags);
    return !flags.any();
}

//--- changing

bool StampSheetPlugin::addUserEntry(const EntryValues& values, EntryValidation& flags)
{
    if (!validateForAdd(values, flags)) {
        return false;
    }
    EntryValues entry = values;
    entry[entry_key::nameList] =
        OverlayEntryFormat::makeEntryName(entry_type::users, findValue(values, entry_key::nameString));
    entry[entry_key::type] = entry_type::users;
    dropIds(entry);
    // A negative result means the table refused the row. The caller then gets false with no flag
    // set, because validation has already passed.
    if (table_->addRow(toCells(entry)) < 0) {
        return false;
    }
    selectedName_ = entry[entry_key::nameList];
    return true;
}

bool StampSheetPlugin::updateSelectedEntry(const EntryValues& values, EntryValidation& flags)
{
    if (!validateForUpdate(values, flags)) {
        return false;
    }
    // A shared entry stays shared; any other type becomes a user entry.
    const std::wstring type =
        getSelectedCell(entry_key::type) == entry_type::shared ? entry_type::shared : entry_type::users;
    EntryValues entry = values;
    entry[entry_key::nameList] = OverlayEntryFormat::makeEntryName(type, findValue(values, entry_key::nameString));
    entry[entry_key::type] = type;
    dropIds(entry);
    // The row is still found under its old key here. The selection takes the new key only after
    // the update has succeeded; set earlier, it would name a row that a refused update never made.
    if (table_->updateRow(selectedName_, toCells(entry)) < 0) {
        return false;
    }
    selectedName_ = entry[entry_key::nameList];
    return true;
}

bool StampSheetPlugin::removeSelectedEntry()
{
    if (!isSelectedUserEntry()) {
        return false;
    }
    // Taken before the removal, while the selected row still has a place in the list. With user
    // entries A, B and C, removing B selects C and removing C selects B; removing the only entry
    // clears the selection.
    const std::vector<std::wstring> names = getEntryKeys();
    if (!table_->removeRow(selectedName_)) {
        return false;
    }
    const auto at = std::find(names.begin(), names.end(), selectedName_);
    if (names.size() <= 1 || at == names.end()) {
        selectedName_.clear();
    } else if (at + 1 == names.end()) {
        selectedName_ = *(at - 1);
    } else {
        selectedName_ = *(at + 1);
    }
    return true;
}

bool StampSheetPlugin::storeEntries()
{
    if (!repository_ || userListUnreadable_) {
        return false;
    }
    std::vector<StoredEntry> stored;
    for (const RowCells& row : table_->getRows()) {
        const EntryValues values = toValues(row);
        if (findValue(values, entry_key::type) == entry_type::preset) {
            continue;
        }
        StoredEntry entry = format_.toStored(values);
        if (!entry.empty()) {
            stored.push_back(std::move(entry));
        }
    }
    // As many as a list is read for: a longer list would not read back.
    for (const StoredEntry& entry : unloadedShared_) {
        // Rows of the table take their places first. With one place left only the first unloaded
        // entry is written, and with none left they are all left out.
        if (stored.size() >= RowTable::kMaxRows) {
            break;
        }
        stored.push_back(entry);
    }
    // The saved state moves forward only after a successful write, so restoreEntries after a
    // failed one still goes back to the earlier state.
    if (!repository_->writeEntries(stored)) {
        return false;
    }
    copyTable(*savedTable_, *table_);
    savedSelectedName_ = selectedName_;
    return true;
}

void StampSheetPlugin::restoreEntries()
{
    copyTable(*table_, *savedTable_);
    // The selection goes back together with the rows, as the current one may name an entry added
    // since.
    selectedName_ = savedSelectedName_;
}

// Changes the rows inside the destination instead of replacing the table, so whoever shares that
// table sees the new content.
void StampSheetPlugin::copyTable(RowTable& destination, const RowTable& source)
{
    if (destination.keptRows() == 0) {
        for (const std::wstring& key : destination.getRowKeys()) {
            (void)destination.removeRow(key);
        }
    }
    for (const RowCells& row : source.getRows()) {
        (void)destination.addRow(row);
    }
}

std::shared_ptr<StampSheetPlugin> createStampSheetPlugin(std::shared_ptr<storage::LocalStorage> localStore,
                                                         std::shared_ptr<storage::UserRegistoryStorage> userRegistry,
                                                         HostObject* hostObject,
                                                         std::shared_ptr<const HostCallbacks> callbacks,
                                                         const std::wstring& supportLevel,
                                                         const std::wstring& sharedFolder)
{
    std::shared_ptr<PluginSettingRepository> repository = createPluginSettingRepository(
        std::move(localStore), std::move(userRegistry), hostObject, L"stampsheet", std::move(callbacks));
    // getSupportLevel takes the null result as a failure of the start-up.
    if (!repository) {
        return nullptr;
    }
    auto plugin = std::make_shared<StampSheetPlugin>(std::move(repository), hostObject, supportLevel, sharedFolder);
    // Errors other than lack of memory do not come out of this call: the object is then returned
    // empty, and storeEntries refuses to write.
    plugin->loadEntries();
    return plugin;
}

}  // namespace plugin
