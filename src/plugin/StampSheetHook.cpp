/*
 * Starts up and holds what one host hook needs: initialize opens the stores, asks the host whether
 * stamp sheets are on, builds the plug-in object from the stores and the shared folder setting,
 * and publishes the setting items. The order matters, since the plug-in object and the dialogs use
 * the stores that openStores makes. The entry points initialize, createDialog and
 * createStampSheetHook catch exceptions, and give an empty result or leave the hook uninitialised.
 * The new settings are put in place under the plug-in lock.
 */
#include "plugin/StampSheetHook.h"

#include "gui/framework/LayoutUnitScale.h"
#include "platform/HostText.h"
#include "jobcode/JobCodeTranslator.h"
#include "plugin/HostValues.h"
#include "plugin/OptionDefinition.h"
#include "plugin/PrintJobOverlayHandler.h"
#include "plugin/SettingItemSet.h"
#include "plugin/StampSheetPlugin.h"
#include "stampsheet/gui/DialogLauncher.h"
#include "storage/ByteBuffer.h"
#include "storage/CompressedJson.h"
#include "storage/DriverInfo.h"
#include "storage/LocalStorage.h"
#include "storage/PrinterDataStorage.h"
#include "storage/StoreLocations.h"
#include "storage/UserRegistoryStorage.h"

#include <cstring>
#include <stdexcept>

namespace plugin {

namespace {

// Made from the module handle and the host's printer word; nothing fills its
// name list, so the read-only store of this plug-in has no extension names.
struct ModuleContext {
    HMODULE module;
    std::wstring name;
    storage::PrinterHandle* hostWord;
    std::vector<std::wstring> names;
    [[nodiscard]] std::vector<std::wstring> getNames() const { return names; }
};

}  // namespace

std::wstring hostValueText(const HostCallbacksPtr& callbacks, const wchar_t* key)
{
    std::wstring value;
    // The value is used only after a successful query. Callers get the same empty text for a
    // missing answer and for an empty one.
    if (callbacks && callbacks->context && queryHostValue(callbacks.get(), key, value)) {
        return value;
    }
    return {};
}

StampSheetHook::StampSheetHook(LockRecord* hostContext, HMODULE module, storage::PrinterHandle* hostPrinter,
                               std::uint32_t mode)
    : hostContext_(hostContext), module_(module), hostPrinter_(hostPrinter), mode_(mode)
{
}

StampSheetHook::~StampSheetHook()
{
    // The stores go before what was built on them.
    name_.clear();
    // Each reset drops only this hook's reference; an object another holder still shares, such as
    // a set got from getSettings, lives on.
    userRegistry_.reset();
    localStorage_.reset();
    driverInfo_.reset();
    plugin_.reset();
    settings_.reset();
    jobHandler_.reset();
}

void StampSheetHook::setName(const wchar_t* name)
{
    // A null name keeps the one set before.
    if (name) {
        name_ = platform::copyHostText(name);
    }
}

std::wstring StampSheetHook::getName() const
{
    return name_;
}

void StampSheetHook::setJobHandler(std::shared_ptr<PrintJobOverlayHandler> handler)
{
    jobHandler_ = std::move(handler);
}

std::shared_ptr<stampsheet::gui::DialogLauncher>
StampSheetHook::createDialog(HWND owner, gui::framework::UiHost* uiHost, const wchar_t* dialogName, bool rightToLeft)
{
    try {
        // The driver info and the local store exist only once openStores has made them, so no
        // dialog is created before that. plugin_ is not tested and is passed on even when empty,
        // as it is when the host has stamp sheets switched off.
        if (!hostContext_ || !driverInfo_ || !localStorage_ || !owner || !uiHost || !dialogName) {
            return {};
        }
        gui::framework::dialogUnitsToPixels(owner);
        std::wstring name = platform::copyHostText(dialogName);
        if (!stampsheet::gui::isPluginDialogName(name)) {
            return {};
        }
        return stampsheet::gui::createDialogLauncher(hostContext_, hostPrinter_, driverInfo_, localStorage_, owner,
                                                     uiHost, plugin_, name, rightToLeft);
    } catch (...) {
        return {};
    }
}

void StampSheetHook::initialize(HostObject* initWord1, void* initWord2, const HostCallbacksPtr& callbacks)
{
    if (initialised_) {
        return;
    }
    try {
        // When the stores cannot be opened the settings are skipped, yet the hook still counts as
        // initialised; an exception is what leaves it open to another try.
        if (openStores()) {
            std::shared_ptr<SettingItemSet> built = createSettingItem(initWord1, initWord2, callbacks);
            // The setting events of other threads read the set under the
            // plug-in lock; the stores were read without holding it.
            LockHold hold(pluginLock());
            settings_ = std::move(built);
        }
        initialised_ = true;
    } catch (...) {
        // Left uninitialised: a later event 100 runs the start-up again.
    }
}

bool StampSheetHook::openStores()
{
    try {
        // Comes first because the driver and printer names used below are read from *driverInfo_.
        driverInfo_ = storage::createDriverInfo(hostContext_, module_, hostPrinter_);
        ModuleContext context{module_, {}, hostPrinter_, {}};
        std::vector<std::wstring> names = context.getNames();
        std::wstring archive = storage::getStoreFileNames(module_, 0);
        std::wstring printerFolder = storage::getPrinterDirectoryName(hostPrinter_, hostContext_);
        std::wstring driverName = storage::getDriverName(*driverInfo_);
        localStorage_ = storage::createLocalStorage(driverName, printerFolder, archive, names, L"cfz");

        printerFolder = storage::getPrinterDirectoryName(hostPrinter_, hostContext_);
        std::wstring printerName = storage::getPrinterName(*driverInfo_);
        driverName = storage::getDriverName(*driverInfo_);
        // Registry values that are missing fall back to files of the user's
        // own local store folder.
        userRegistry_ = storage::createUserRegistoryStorage(
            driverName, printerName, printerFolder, [](const std::wstring& driver, const std::wstring& folder) {
                return storage::getLocalStoreFolder(driver, folder, false);
            });
        return true;
    } catch (...) {
        return false;
    }
}

std::shared_ptr<SettingItemSet> StampSheetHook::createSettingItem(HostObject* initWord1, void* initWord2,
                                                                  const HostCallbacksPtr& callbacks)
{
    if (settingsBuilt_ || !callbacks) {
        return {};
    }
    // Only the exact text "on" enables the feature; no answer counts as off, because hostValueText
    // then gives an empty text.
    if (hostValueText(callbacks, L"stampsheetsupport") != L"on") {
        return {};  // asked again at a later event 100
    }
    // Set before the build, so a build that throws is not attempted again by this hook.
    settingsBuilt_ = true;
    std::vector<std::shared_ptr<SettingItem>> items;
    if (!getSupportLevel(initWord1, initWord2, callbacks, items)) {
        throw std::runtime_error("actCreateStampSheetItem");
    }
    return createSettingItemSet(items, mode_);
}

bool StampSheetHook::getSupportLevel(HostObject* initWord1, void* initWord2, const HostCallbacksPtr& callbacks,
                                     std::vector<std::shared_ptr<SettingItem>>& items)
{
    std::wstring level = hostValueText(callbacks, L"stampsheet_supportlevel");
    std::wstring sharedFolder = readSharedOverlaySettings();
    // plugin_ is assigned before the rules are built, because buildSettingRules works on it; it
    // stays set even when that call fails.
    plugin_ = createStampSheetPlugin(localStorage_, userRegistry_, initWord1, callbacks, level, sharedFolder);
    if (!plugin_) {
        return false;
    }
    return buildSettingRules(plugin_, initWord2, callbacks, items);
}

// Reads the printer's stored "Device_Settings" value, passes the bytes through the job-code
// translator and looks up the folder in the resulting stream. A failure at any step gives an empty
// text, so it does not stop getSupportLevel from making the plug-in object.
std::wstring StampSheetHook::readSharedOverlaySettings()
{
    try {
        std::unique_ptr<jobcode::JobCodeTranslator> translator = jobcode::createJobCodeTranslator(module_);
        if (!translator || !hostPrinter_) {
            return {};
        }
        storage::PrinterDataStorage store(hostPrinter_, hostContext_, L"PrinterDriverData");
        std::vector<std::uint8_t> stored;
        if (!store.readBytes(L"Device_Settings", stored, L"ui_scope") || stored.empty()) {
            return {};
        }
        storage::ByteBuffer8 input;
        input.assign(stored.data(), static_cast<std::uint32_t>(stored.size()));
        storage::ByteBuffer8 output;
        (void)translator->translateWithBuiltInInfo103(output, input);
        // The translation's return value is dropped, so an empty output is what marks failure.
        if (output.size() == 0) {
            return {};
        }
        std::unique_ptr<storage::StreamAccess> blob = storage::openStreamAccess(output.data(), output.size());
        if (!blob || storage::readStreamString(*blob, L"enable_sharedoverlaydata") != L"on") {
            return {};
        }
        return storage::readStreamString(*blob, L"sharedoverlay_folderpath");
    } catch (...) {
        return {};
    }
}

std::uint32_t hookModeOf(const void* modeBlock)
{
    auto bytes = static_cast<const std::uint8_t*>(modeBlock);
    // Bit 0 wins over bit 3: a byte of 0x09 gives 2, 0x08 gives 1 and 0x04 gives 0. The memcpy
    // below reads the word without needing the block to be aligned.
    if (bytes[8] & 0x01) {
        return 2;
    }
    std::uint32_t word = 0;
    std::memcpy(&word, bytes + 8, sizeof word);
    return (word >> 3) & 1;
}

StampSheetHook* createStampSheetHook(LockRecord* hostContext, HMODULE module, storage::PrinterHandle* hostPrinter,
                                     const wchar_t* hookName, std::uint32_t mode) noexcept
{
    if (!hostContext || !module || !hostPrinter) {
        return nullptr;
    }
    try {
        auto hook = std::make_unique<StampSheetHook>(hostContext, module, hostPrinter, mode);
        // Until release the unique_ptr owns the hook, so it is freed if copying the name throws.
        // Afterwards the caller owns the raw pointer.
        hook->setName(hookName);
        return hook.release();
    } catch (...) {
        return nullptr;
    }
}

}  // namespace plugin
