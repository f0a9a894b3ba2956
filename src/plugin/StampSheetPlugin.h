#pragma once
// The plug-in object: the overlays the user can print, one entry per overlay
// with a display name and the path of its ".ppo" form file. Entries are of
// three types: "preset" from the driver's factory lists, "users" registered
// by the user, and "shared", one per form file found in the shared overlay
// folder. They are kept in a RowTable keyed by the entry name (type prefix +
// display name, OverlayEntryFormat), presets first, then shared forms, then
// the user's entries.
//
// The overlay dialogs add, update and remove entries and change the
// selection in memory; storeEntries (their OK) writes the user's and the
// shared entries' settings through the setting repository, restoreEntries
// (their Cancel) goes back to what was loaded or last stored.
//
// Made once per hook and shared with the dialogs. Not thread-safe: the host
// thread and the dialog thread use it one at a time.

#include "plugin/EntryValidation.h"
#include "plugin/HostInterface.h"
#include "plugin/OverlayEntryFormat.h"
#include "plugin/PluginSettingRepository.h"
#include "plugin/RowTable.h"

#include <memory>
#include <string>
#include <vector>

namespace plugin {

class StampSheetPlugin {
public:
    // The host object must outlive the plug-in object. sharedFolder is
    // empty when shared overlays are off.
    StampSheetPlugin(std::shared_ptr<PluginSettingRepository> repository, HostObject* hostObject,
                     std::wstring supportLevel, std::wstring sharedFolder);
    StampSheetPlugin(const StampSheetPlugin&) = delete;
    StampSheetPlugin& operator=(const StampSheetPlugin&) = delete;

    // Builds the entries anew from the stores and the shared folder and
    // selects the first one. Called once, by the factory. A failure inside
    // leaves the object without entries; running out of memory is passed on.
    void loadEntries();

    //--- reading

    // A name that is no entry's leaves the selection as it was.
    void selectName(const std::wstring& entryName);
    // Empty when no entry is selected.
    [[nodiscard]] std::wstring getSelectedName() const { return selectedName_; }
    [[nodiscard]] static std::wstring displayNameOf(const std::wstring& entryName)
    {
        return OverlayEntryFormat::displayNameOf(entryName);
    }
    // In table order.
    [[nodiscard]] std::vector<std::wstring> getEntryKeys() const { return table_->getRowKeys(); }
    // Setting key to text; empty when no entry is selected.
    [[nodiscard]] EntryValues getSelectedEntry() const;
    // Empty when no entry is selected or the key is none of getKeyNames.
    [[nodiscard]] std::wstring getSelectedCell(const std::wstring& key) const;
    [[nodiscard]] std::wstring getCell(const std::wstring& entryName, const std::wstring& key) const;
    // The setting keys of one entry, "stm_namelist" first.
    [[nodiscard]] std::vector<std::wstring> getKeyNames() const { return format_.columns(); }
    [[nodiscard]] std::wstring getSupportLevel() const { return format_.supportLevel(); }
    [[nodiscard]] bool isSelectedUserEntry() const;
    [[nodiscard]] bool hasSharedFolder() const { return !sharedFolder_.empty(); }
    // Whether the user's stored list, or an entry of it, was found but could
    // not be read when loading: its entries are missing here, and
    // storeEntries will not write over it.
    [[nodiscard]] bool hasUnreadableUserList() const { return userListUnreadable_; }

    //--- changing, in memory until storeEntries

    // values hold every key of getKeyNames; missing keys count as empty.
    // Both checks clear the flags first and answer true when none is set.
    [[nodiscard]] bool validateForAdd(const EntryValues& values, EntryValidation& flags) const;
    [[nodiscard]] bool validateForUpdate(const EntryValues& values, EntryValidation& flags) const;

    // A new "users" entry named after "stm_namestring", appended and
    // selected. False when validateForAdd finds fault or the table refuses
    // the row.
    [[nodiscard]] bool addUserEntry(const EntryValues& values, EntryValidation& flags);
    // Rewrites the selected entry in place: a shared entry stays shared,
    // anything else becomes a "users" entry; the entry is selected under its
    // new name. False when validateForUpdate finds fault (also when no entry
    // is selected) or the table refuses the row.
    [[nodiscard]] bool updateSelectedEntry(const EntryValues& values, EntryValidation& flags);
    // Removes the selected entry when it is a "users" one and selects the
    // next entry (the one before when it was the last, none when it was the
    // only one).
    [[nodiscard]] bool removeSelectedEntry();

    // Writes every entry that is not a preset as the user's stored list,
    // with the stored settings of shared forms that were not in the shared
    // folder at load written back as they were, and makes the current
    // entries and selection the ones restoreEntries goes back to. False
    // when the list could not be written: the stores keep what they had, and
    // the entries stay as they are in memory, still unsaved.
    [[nodiscard]] bool storeEntries();
    // Back to the entries and selection of the last load or storeEntries.
    void restoreEntries();

    // Replaces the destination's rows by copies of the source's; the
    // destination is emptied first only when it keeps no rows.
    static void copyTable(RowTable& destination, const RowTable& source);

private:
    [[nodiscard]] bool differsFromSelectedEntry(const EntryValues& values) const;
    // Sets nameUsed or nameUsedByPreset when another entry has the display name.
    void checkNameInUse(const std::wstring& name, EntryValidation& flags) const;
    static void checkFormFile(const std::wstring& path, EntryValidation& flags);
    [[nodiscard]] RowCells toCells(const EntryValues& values) const;
    [[nodiscard]] EntryValues toValues(const RowCells& cells) const;
    [[nodiscard]] std::shared_ptr<RowTable> buildRowTable(const std::vector<EntryValues>& entries) const;
    [[nodiscard]] std::vector<EntryValues> findSharedEntries(const std::vector<EntryValues>& storedShared) const;
    [[nodiscard]] std::wstring resolveText(const std::wstring& id) const;

    std::shared_ptr<PluginSettingRepository> repository_;
    HostObject* hostObject_;  // the host's
    OverlayEntryFormat format_;
    std::wstring sharedFolder_;
    std::wstring selectedName_;
    std::shared_ptr<RowTable> table_;
    std::wstring savedSelectedName_;
    std::shared_ptr<RowTable> savedTable_;
    // Display names of the presets met while loading.
    std::vector<std::wstring> presetNames_;
    // Stored settings of shared forms that no entry took at load, as stored.
    std::vector<StoredEntry> unloadedShared_;
    bool userListUnreadable_ = false;
};

// A plug-in object with its entries loaded; empty when a store, the host
// object or the callbacks are missing. Running out of memory is passed on;
// any other failure while loading leaves the object without entries.
[[nodiscard]] std::shared_ptr<StampSheetPlugin>
createStampSheetPlugin(std::shared_ptr<storage::LocalStorage> localStore,
                       std::shared_ptr<storage::UserRegistoryStorage> userRegistry, HostObject* hostObject,
                       std::shared_ptr<const HostCallbacks> callbacks, const std::wstring& supportLevel,
                       const std::wstring& sharedFolder);

}  // namespace plugin
