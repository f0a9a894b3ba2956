/*
 * Puts sample overlays into a printer's stores and reads them back. User overlays go through a
 * plug-in object, which validates and stores them, while presets are written straight into the
 * local store as JSON documents. Both writers close their stores before listing, so the result
 * shows what was really stored, not what an object still held in memory. Failures below travel as
 * exceptions and reach the caller as text.
 */
#include "host/SampleConfiguration.h"

#include "host/FormFile.h"
#include "host/HostCallbacks.h"
#include "host/HostObject.h"
#include "plugin/PluginLock.h"
#include "plugin/StampSheetPlugin.h"
#include "storage/DriverInfo.h"
#include "storage/LocalStorage.h"
#include "storage/SpoolerPrinterHandle.h"
#include "storage/StoreLocations.h"
#include "storage/TextUtils.h"
#include "storage/UserRegistoryStorage.h"

#include <windows.h>

#include <json/value.h>
#include <json/writer.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace standin {

namespace {

// Entries made below support level "1" carry the page options too, so the
// same stored overlays serve a host of either level.
const wchar_t* const kSupportLevel = L"0";

// The host's first factory list (HostObject's primary list name below) in
// the plug-in's folder of the store.
const wchar_t* const kPresetListFolder = L"plugin/stampsheet/list/factory_overlays";

// Carries a wide text, since printer names and paths are wide and what() is narrow. The narrow
// text passed to the base is the same for every error, so handlers must catch this type before
// std::exception to get the real message.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(std::wstring text) : std::runtime_error("sample configuration"), text_(std::move(text)) {}
    [[nodiscard]] const std::wstring& text() const { return text_; }

private:
    std::wstring text_;
};

// A lock record of this program's own, handed by address to the storage functions. It cannot be
// copied, because a critical section must stay at the address where it was initialized.
struct OwnLock {
    OwnLock()
    {
        InitializeCriticalSection(&record.section);
        record.made = 1;
    }
    ~OwnLock() { DeleteCriticalSection(&record.section); }
    OwnLock(const OwnLock&) = delete;
    OwnLock& operator=(const OwnLock&) = delete;

    plugin::LockRecord record{};
};

// The printer's stores opened as the hook opens them at event 100, with this
// program's own printer object in place of the host's.
class PrinterStores {
public:
    // The order matters: the driver info and the store folder are read through the printer handle,
    // and the stores are opened by the names these give. A throw here destroys the members made so
    // far, so a half-opened object never reaches a caller.
    explicit PrinterStores(const std::wstring& printerName)
    {
        printer_ = storage::createPrinterHandle(printerName, 0);
        if (!printer_) {
            throw StoreError(L"cannot open the printer \"" + printerName + L"\" (error " +
                             std::to_wstring(GetLastError()) + L")");
        }
        info_ = storage::createDriverInfo(&lock_.record, nullptr, printer_.get());
        const std::wstring driverName = storage::getDriverName(*info_);
        const std::wstring folder = storage::getPrinterDirectoryName(printer_.get(), &lock_.record);
        if (driverName.empty()) {
            throw StoreError(L"the printer \"" + printerName + L"\" names no driver");
        }
        if (folder.empty()) {
            throw StoreError(L"the printer \"" + printerName +
                             L"\" records no store folder (printer data common_scope::PrinterDirectoryName)");
        }
        local_ = storage::createLocalStorage(driverName, folder, storage::getStoreFileNames(nullptr, 0), {}, L"cfz");
        // The folder lookup is passed in as a function. It captures nothing, so the store may keep
        // it beyond this constructor.
        registry_ =
            storage::createUserRegistoryStorage(driverName, storage::getPrinterName(*info_), folder,
                                                [](const std::wstring& driver, const std::wstring& printerFolder) {
                                                    return storage::getLocalStoreFolder(driver, printerFolder, false);
                                                });
        // The host's choice of the local store for the user's list.
        callbacks_.setValue(L"usersetting_repository", L"");
        // This must match the last part of kPresetListFolder, since writeSamplePresets puts its
        // documents in that folder and expects to find them listed afterwards.
        hostObject_.setPrimaryListName(L"factory_overlays");
        hostObject_.setFallbackListName(L"default_overlays");
    }

    // Makes a plug-in object over the shared stores, or throws, so callers need no null check.
    // Callers declare the PrinterStores first and the plug-in object second, so the plug-in
    // object's pointer is released before the host object and callbacks go.
    [[nodiscard]] std::shared_ptr<plugin::StampSheetPlugin> makePlugin()
    {
        auto made = plugin::createStampSheetPlugin(local_, registry_, hostObject_.object(), callbacks_.copy(),
                                                   kSupportLevel, L"");
        if (!made) {
            throw StoreError(L"the plug-in object could not be made over the printer's stores");
        }
        // Stopping here keeps callers from reaching storeEntries with a list that was never read,
        // which could replace the user's stored overlays.
        if (made->hasUnreadableUserList()) {
            throw StoreError(L"the user's stored overlay list cannot be read; it is left as it is");
        }
        return made;
    }

    [[nodiscard]] storage::LocalStorage& localStore() { return *local_; }

private:
    // Members are destroyed from last to first. The lock stands first so that it outlives the
    // printer handle, the driver info and the stores, which are made with it or after it.
    OwnLock lock_;
    std::unique_ptr<storage::SpoolerPrinterHandle> printer_;
    std::unique_ptr<storage::DriverInfo> info_;
    std::shared_ptr<storage::LocalStorage> local_;
    std::shared_ptr<storage::UserRegistoryStorage> registry_;
    HostObject hostObject_;
    HostCallbacks callbacks_;
};

// The document as styled JSON text in bytes, without a terminating zero. Texts put into the
// document must already be UTF-8, which callers ensure with wideToUtf8.
std::vector<std::uint8_t> jsonBytes(const Json::Value& document)
{
    const std::string text = Json::StyledWriter().write(document);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// The key is the document's file name within the preset folder, such as settings.json. A failed
// write becomes a StoreError naming folder and key, so callers can write one document after
// another without checking.
void writeStoreDocument(storage::LocalStorage& store, const std::wstring& key, const Json::Value& document)
{
    if (!storage::localStoreWrite(store, jsonBytes(document), kPresetListFolder, key)) {
        throw StoreError(L"cannot write " + std::wstring(kPresetListFolder) + L"/" + key + L" into the store");
    }
}

// The overlays of one type as a fresh plug-in object over the printer's
// stores lists them.
std::vector<SampleOverlay> listedOverlays(const std::wstring& printerName, const std::wstring& type,
                                          const std::vector<std::wstring>& added)
{
    PrinterStores stores(printerName);
    auto p = stores.makePlugin();
    std::vector<SampleOverlay> overlays;
    // Entries of the wanted type are all listed, including ones that are not samples. With added
    // holding only "Draft", an entry shown as "Draft" is marked added and one shown as
    // "Confidential" is not.
    for (const std::wstring& entryName : p->getEntryKeys()) {
        if (p->getCell(entryName, plugin::entry_key::type) != type) {
            continue;
        }
        SampleOverlay overlay;
        overlay.name = plugin::StampSheetPlugin::displayNameOf(entryName);
        overlay.formPath = p->getCell(entryName, plugin::entry_key::filePath);
        overlay.added = std::find(added.begin(), added.end(), overlay.name) != added.end();
        overlays.push_back(std::move(overlay));
    }
    return overlays;
}

// Lets a file name be appended directly: "C:\forms" becomes "C:\forms\", while "C:/forms/" stays
// as it is. An empty folder stays empty, so the file name then counts from the current directory.
std::wstring withSeparator(std::wstring folder)
{
    if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') {
        folder += L'\\';
    }
    return folder;
}

// Runs make; what it throws becomes the result's error.
template <typename Make>
SampleConfigurationResult guarded(const Make& make)
{
    SampleConfigurationResult result;
    try {
        make(result);
        // Reached only when make returned normally; after a throw, ok keeps its default of false.
        result.ok = true;
    } catch (const StoreError& error) {
        result.error = error.text();
    } catch (const std::exception& error) {
        const std::string what = error.what();
        result.error = std::wstring(what.begin(), what.end());
    }
    return result;
}

// Joins the names of the set flags for an error message: nameBlank and fileBlank together give
// "name blank, file blank". With no flag set the text is empty.
std::wstring flagsText(const plugin::EntryValidation& flags)
{
    std::wstring text;
    const auto add = [&text](bool set, const wchar_t* name) {
        if (set) {
            text += text.empty() ? name : std::wstring(L", ") + name;
        }
    };
    add(flags.presetEntry, L"preset entry");
    add(flags.nameBlank, L"name blank");
    add(flags.nameUsed, L"name used");
    add(flags.nameUsedByPreset, L"name used by a preset");
    add(flags.fileBlank, L"file blank");
    add(flags.noEntrySelected, L"no entry selected");
    add(flags.fileMissing, L"form file missing");
    return text;
}

bool hasKey(const plugin::StampSheetPlugin& p, const std::wstring& key)
{
    const auto keys = p.getKeyNames();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Starts with every key the plug-in object names, each blank, so that no cell is left out of the
// new entry, and then fills in the ones that are known.
plugin::EntryValues newEntryValues(const plugin::StampSheetPlugin& p, const std::wstring& name,
                                   const std::wstring& path)
{
    plugin::EntryValues values;
    for (const std::wstring& key : p.getKeyNames()) {
        values[key] = L"";
    }
    values[plugin::entry_key::nameString] = name;
    values[plugin::entry_key::filePath] = path;
    for (const std::wstring& key : {plugin::entry_key::firstPageOnly, plugin::entry_key::bringToFront}) {
        // Assigning through the map would insert a missing key, so the page options are set only
        // where this plug-in object has them.
        if (hasKey(p, key)) {
            values[key] = L"off";
        }
    }
    return values;
}

// Adds the overlay, or points its stored entry at the path; false when
// the entry is there as it should be.
bool registerOverlay(plugin::StampSheetPlugin& p, const std::wstring& name, const std::wstring& path)
{
    // The name is built from the entry type as well as the display name, and the search below
    // compares it whole.
    const std::wstring entryName = plugin::OverlayEntryFormat::makeEntryName(plugin::entry_type::users, name);
    const auto keys = p.getEntryKeys();
    plugin::EntryValidation flags;
    if (std::find(keys.begin(), keys.end(), entryName) == keys.end()) {
        // The new entry is only in the plug-in object until the caller runs storeEntries.
        if (!p.addUserEntry(newEntryValues(p, name, path), flags)) {
            throw StoreError(L"the overlay \"" + name + L"\" was refused: " + flagsText(flags));
        }
        return true;
    }
    // The paths are compared character by character, so the same file written in another letter
    // case counts as moved and is updated.
    if (p.getCell(entryName, plugin::entry_key::filePath) == path) {
        return false;
    }
    // Reading and updating both work on the selected entry, so it must be selected first. Starting
    // from its present values keeps its other cells, such as the page options, and changes only
    // the path.
    p.selectName(entryName);
    plugin::EntryValues values = p.getSelectedEntry();
    values[plugin::entry_key::filePath] = path;
    if (!p.updateSelectedEntry(values, flags)) {
        throw StoreError(L"the overlay \"" + name + L"\" could not be updated: " + flagsText(flags));
    }
    return true;
}

}  // namespace

// Made once at the first call and kept for the life of the program, so the reference stays valid.
// removeOtherUserOverlays also reads this list, so a name taken out of it loses its protection
// there.
const std::vector<std::wstring>& sampleOverlayNames()
{
    static const std::vector<std::wstring> names{L"Confidential", L"Draft"};
    return names;
}

// Form files are replaced on every run, but the overlay list is stored only when an entry was
// added or changed. The inner block ends the plug-in object and its stores before the result is
// read.
SampleConfigurationResult writeSampleConfiguration(const std::wstring& printerName, const std::wstring& formFolder)
{
    return guarded([&](SampleConfigurationResult& result) {
        const std::wstring folder = withSeparator(formFolder);
        std::vector<std::wstring> added;
        {
            PrinterStores stores(printerName);
            auto p = stores.makePlugin();
            for (const std::wstring& name : sampleOverlayNames()) {
                const std::wstring path = folder + name + L".ppo";
                // The form is written before its overlay is registered, because an entry can be
                // refused for a missing form file. For the folder "C:\forms" the path is
                // "C:\forms\Draft.ppo".
                if (!writeFormFile(path)) {
                    throw StoreError(L"cannot write the form file " + path);
                }
                if (registerOverlay(*p, name, path)) {
                    added.push_back(name);
                }
            }
            // One store call covers all overlays. If the second one is refused, the throw skips
            // this call and the first is not stored either, though form files already written
            // remain.
            if (!added.empty() && !p->storeEntries()) {
                throw StoreError(L"the overlays could not be stored");
            }
        }
        // Read back through new store objects, as the next hook sees them.
        result.overlays = listedOverlays(printerName, plugin::entry_type::users, added);
    });
}

const std::vector<std::wstring>& samplePresetNames()
{
    static const std::vector<std::wstring> names{L"Urgent"};
    return names;
}

// Builds the list document afresh from the sample names instead of extending the stored one. The
// plug-in object appears only at the end, to load and list what was written.
SampleConfigurationResult writeSamplePresets(const std::wstring& printerName, const std::wstring& formFolder)
{
    return guarded([&](SampleConfigurationResult& result) {
        const std::wstring folder = withSeparator(formFolder);
        {
            PrinterStores stores(printerName);
            Json::Value list(Json::objectValue);
            list["factory_list"] = Json::Value(Json::arrayValue);
            for (const std::wstring& name : samplePresetNames()) {
                const std::wstring path = folder + name + L".ppo";
                if (!writeFormFile(path)) {
                    throw StoreError(L"cannot write the form file " + path);
                }
                Json::Value document(Json::objectValue);
                Json::Value& settings = document["settings"];
                settings["type"] = storage::wideToUtf8(plugin::entry_type::preset);
                settings["name"] = storage::wideToUtf8(name);
                settings["filepath"] = storage::wideToUtf8(path);
                // The list names a document without its extension: "preset_Urgent" in the list
                // stands for the stored key "preset_Urgent.json".
                const std::string documentName = "preset_" + storage::wideToUtf8(name);
                writeStoreDocument(stores.localStore(), storage::utf8ToWide(documentName) + L".json", document);
                list["factory_list"].append(documentName);
            }
            // Written last, so a failed preset document leaves the stored list as it was, not
            // naming a document that is absent.
            writeStoreDocument(stores.localStore(), L"settings.json", list);
        }
        result.overlays = listedOverlays(printerName, plugin::entry_type::preset, samplePresetNames());
    });
}

// Catches its own exceptions instead of using guarded, because its result is a plain text where
// empty means success.
std::wstring removeOtherUserOverlays(const std::wstring& printerName)
{
    try {
        PrinterStores stores(printerName);
        auto p = stores.makePlugin();
        const std::vector<std::wstring>& samples = sampleOverlayNames();
        bool removed = false;
        for (const std::wstring& entryName : p->getEntryKeys()) {
            // Skips entries of other types, and user entries whose display name is a sample's,
            // whatever form path they hold.
            if (p->getCell(entryName, plugin::entry_key::type) != plugin::entry_type::users ||
                std::find(samples.begin(), samples.end(), plugin::StampSheetPlugin::displayNameOf(entryName)) !=
                    samples.end()) {
                continue;
            }
            p->selectName(entryName);
            // Removal works on the selection made just above. A failure returns before
            // storeEntries is called, so removals made earlier in the loop are not stored through
            // it.
            if (!p->removeSelectedEntry()) {
                return L"the overlay \"" + entryName + L"\" could not be deleted";
            }
            removed = true;
        }
        if (removed && !p->storeEntries()) {
            return L"the overlays left could not be stored";
        }
        return L"";
    } catch (const StoreError& error) {
        return error.text();
    } catch (const std::exception& error) {
        const std::string what = error.what();
        return std::wstring(what.begin(), what.end());
    }
}

}  // namespace standin
