#pragma once
// The object ActivateHook hands to the host and every event receives back.
// It keeps the host's words, the hook's name and mode, and owns what the
// plug-in builds for the hook: the stores, the plug-in object with the
// overlay lists, the settings and the print-time handler.

#include "gui/framework/HostUi.h"
#include "plugin/HostInterface.h"
#include "plugin/PluginLock.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace storage {
class DriverInfo;
class LocalStorage;
class PrinterHandle;
class UserRegistoryStorage;
}  // namespace storage

namespace stampsheet::gui {
class DialogLauncher;
}

namespace plugin {

class PrintJobOverlayHandler;
class SettingItem;
class SettingItemSet;
class StampSheetPlugin;

using HostCallbacksPtr = std::shared_ptr<HostCallbacks>;

class StampSheetHook {
public:
    StampSheetHook(LockRecord* hostContext, HMODULE module, storage::PrinterHandle* hostPrinter, std::uint32_t mode);
    virtual ~StampSheetHook();
    StampSheetHook(const StampSheetHook&) = delete;
    StampSheetHook& operator=(const StampSheetHook&) = delete;

    virtual void setName(const wchar_t* name);
    [[nodiscard]] virtual std::wstring getName() const;
    [[nodiscard]] virtual LockRecord* getContext() const { return hostContext_; }
    [[nodiscard]] virtual storage::PrinterHandle* getPrinter() const { return hostPrinter_; }
    [[nodiscard]] virtual HMODULE getModule() const { return module_; }
    [[nodiscard]] virtual std::shared_ptr<SettingItemSet> getSettings() const { return settings_; }
    [[nodiscard]] virtual std::shared_ptr<stampsheet::gui::DialogLauncher>
    createDialog(HWND owner, gui::framework::UiHost* uiHost, const wchar_t* dialogName, bool rightToLeft);
    virtual void initialize(HostObject* initWord1, void* initWord2, const HostCallbacksPtr& callbacks);
    virtual void uninitialize() { initialised_ = false; }
    virtual void setActive() { active_ = true; }
    virtual void clearActive() { active_ = false; }
    [[nodiscard]] virtual bool isActive() const { return active_; }
    [[nodiscard]] virtual bool isInitialized() const { return initialised_; }
    virtual void setJobHandler(std::shared_ptr<PrintJobOverlayHandler> handler);
    [[nodiscard]] virtual std::shared_ptr<PrintJobOverlayHandler> getJobHandler() const { return jobHandler_; }
    [[nodiscard]] virtual bool openStores();
    [[nodiscard]] virtual bool getSupportLevel(HostObject* initWord1, void* initWord2,
                                               const HostCallbacksPtr& callbacks,
                                               std::vector<std::shared_ptr<SettingItem>>& items);
    [[nodiscard]] virtual std::shared_ptr<SettingItemSet> createSettingItem(HostObject* initWord1, void* initWord2,
                                                                            const HostCallbacksPtr& callbacks);
    [[nodiscard]] virtual std::wstring readSharedOverlaySettings();

    // The objects the hook built, for the events and for tests.
    [[nodiscard]] std::shared_ptr<StampSheetPlugin> plugin() const { return plugin_; }
    [[nodiscard]] std::shared_ptr<storage::DriverInfo> driverInfo() const { return driverInfo_; }
    [[nodiscard]] std::shared_ptr<storage::LocalStorage> localStorage() const { return localStorage_; }
    [[nodiscard]] std::uint32_t mode() const { return mode_; }

private:
    // The host's words: never read through here, handed to the stores, the
    // dialog launcher and the job-code bridge.
    LockRecord* hostContext_;
    HMODULE module_;
    storage::PrinterHandle* hostPrinter_;
    std::shared_ptr<PrintJobOverlayHandler> jobHandler_;
    // Read and replaced under the plug-in lock: the host raises the setting
    // events on threads of its own.
    std::shared_ptr<SettingItemSet> settings_;
    std::shared_ptr<StampSheetPlugin> plugin_;
    std::shared_ptr<storage::DriverInfo> driverInfo_;
    std::shared_ptr<storage::LocalStorage> localStorage_;
    std::shared_ptr<storage::UserRegistoryStorage> userRegistry_;
    bool active_ = false;
    bool initialised_ = false;
    std::wstring name_;
    std::uint32_t mode_;
    bool settingsBuilt_ = false;
};

// The hook mode from the host's mode block: 2 when bit 0 of the byte at
// offset 8 is set, otherwise bit 3 of the 32-bit word there. A block that
// cannot be read faults here; the translated exception goes to the caller.
[[nodiscard]] std::uint32_t hookModeOf(const void* modeBlock);

// A new hook, or null when a host word is missing or anything fails.
[[nodiscard]] StampSheetHook* createStampSheetHook(LockRecord* hostContext, HMODULE module,
                                                   storage::PrinterHandle* hostPrinter, const wchar_t* hookName,
                                                   std::uint32_t mode) noexcept;

// A host value through the hook's copy of the callback block; empty when the
// block, its context or the answer is missing.
[[nodiscard]] std::wstring hostValueText(const HostCallbacksPtr& callbacks, const wchar_t* key);

}  // namespace plugin
