/*
 * Builds the three kinds of preset store and hands each out as a plain Shortcut::Storage, so
 * callers need not know the class behind it. Factory presets combine the printer's data with a
 * settings store over the local store, shared presets use the printer's data alone, and personal
 * presets go to the registry store or the file store, depending on the location text.
 */
#include "gui/shortcut/ShortcutStorageCreators.h"

#include "gui/shortcut/FactoryShortcutStorage.h"
#include "gui/shortcut/JsonFileShortcutStorage.h"
#include "gui/shortcut/UserRegistryShortcutStorage.h"
#include "plugin/CheckedShared.h"

namespace gui::shortcut {

namespace {

// The result of the read is dropped, so a failed read does not stop the store from being made.
// Without a printer-data store the name is empty.
std::wstring printerDirectoryName(const std::shared_ptr<storage::PrinterDataStorage>& printerDataStore)
{
    std::wstring name;
    if (printerDataStore) {
        (void)printerDataStore->readString(L"PrinterDirectoryName", name, storage::kCommonScope);
    }
    return name;
}

// The local store's own folder, so that the registry's file fallback and the
// file store look at the same files.
std::wstring userStoreFolder(const std::shared_ptr<storage::LocalStorage>& localStorage)
{
    return localStorage ? localStorage->getFolderPath() : std::wstring();
}

}  // namespace

std::shared_ptr<Shortcut::Storage>
createFactoryShortcutStorage(const std::shared_ptr<Shortcut::Auth>& auth,
                             const std::shared_ptr<storage::LocalStorage>& localStorage,
                             const std::shared_ptr<storage::PrinterDataStorage>& printerDataStore,
                             const std::wstring& printerName)
{
    // The printer-data class also serves the shared presets; the kind and the value name passed
    // here are what set the two apart. The kind also selects which permissions auth grants.
    auto printerData = plugin::makeCheckedShared<PrinterDataShortcutStorage>(eFACTORY, auth, printerDataStore,
                                                                             printerName, kFactoryShortcutValue);
    auto delivered = plugin::makeCheckedShared<SettingsShortcutStorage>(auth, localStorage);
    return plugin::makeCheckedShared<FactoryShortcutStorage>(auth, std::move(printerData), std::move(delivered));
}

std::shared_ptr<Shortcut::Storage>
createSharedShortcutStorage(const std::shared_ptr<Shortcut::Auth>& auth,
                            const std::shared_ptr<storage::PrinterDataStorage>& printerDataStore,
                            const std::wstring& printerName)
{
    return plugin::makeCheckedShared<PrinterDataShortcutStorage>(eSHARED, auth, printerDataStore, printerName,
                                                                 kSharedShortcutValue);
}

std::shared_ptr<Shortcut::Storage>
createPersonalShortcutStorage(const std::shared_ptr<Shortcut::Auth>& auth,
                              const std::shared_ptr<storage::LocalStorage>& localStorage,
                              const std::wstring& location, const std::wstring& driverName,
                              const std::wstring& printerName,
                              const std::shared_ptr<storage::PrinterDataStorage>& printerDataStore)
{
    const std::wstring folder = userStoreFolder(localStorage);
    // The callback captures the folder by value because the registry store may call it after this
    // function has returned. It ignores both arguments and gives the same folder each time.
    std::shared_ptr<storage::UserRegistoryStorage> registry = storage::createUserRegistoryStorage(
        driverName, printerName, printerDirectoryName(printerDataStore),
        [folder](const std::wstring&, const std::wstring&) { return folder; });
    // Only an exact match selects the registry store. Any other location, including the empty text
    // applyShortcutSettings passes when the setting is missing, leads to the file store.
    if (location == kCurrentUserLocation) {
        return plugin::makeCheckedShared<UserRegistryShortcutStorage>(auth, std::move(registry));
    }
    // Without a store folder the files would land in the current folder.
    const std::wstring files = folder.empty() ? std::wstring() : folder + kShortcutFolder + L"\\";
    // The file store receives the registry store as well, so the registry object is needed on both
    // branches and is made before the choice.
    return plugin::makeCheckedShared<JsonFileShortcutStorage>(auth, files, std::move(registry));
}

}  // namespace gui::shortcut
