#pragma once
// What whoever opens a dialog hands to each of its screens and layout
// builders: the host's words and weak links to the dialog's shared services.
// It owns nothing; the launcher and the screens own what it points to.

#include "gui/framework/HostUi.h"

#include <memory>

namespace storage {
class DriverInfo;
class LocalStorage;
class PrinterHandle;
struct LockRecord;
}  // namespace storage

namespace gui::layout {
class LayoutModuleSource;
}

namespace gui::shortcut {
class ShortcutService;
}

namespace gui::framework {

class ContextValueStore;
class ListenerRegistry;

struct ScreenEnvironment {
    ScreenEnvironment() = default;
    ScreenEnvironment(storage::PrinterHandle* printer, UiHost* host, storage::LockRecord* context,
                      const std::shared_ptr<storage::DriverInfo>& driverInfoLink,
                      const std::shared_ptr<gui::layout::LayoutModuleSource>& layoutSourceLink,
                      const std::shared_ptr<ContextValueStore>& valueStoreLink,
                      const std::shared_ptr<ListenerRegistry>& registryLink,
                      const std::shared_ptr<storage::LocalStorage>& localStorageLink,
                      const std::shared_ptr<gui::shortcut::ShortcutService>& presetServiceLink, bool rtl)
        : hostPrinter(printer), uiHost(host), hostContext(context), driverInfo(driverInfoLink),
          layoutSource(layoutSourceLink), valueStore(valueStoreLink), registry(registryLink),
          localStorage(localStorageLink), presetService(presetServiceLink), rightToLeft(rtl)
    {
    }

    // Each gives the object while it is alive, else empty.
    [[nodiscard]] std::shared_ptr<storage::DriverInfo> lockDriverInfo() const { return driverInfo.lock(); }
    [[nodiscard]] std::shared_ptr<gui::layout::LayoutModuleSource> lockLayoutSource() const
    {
        return layoutSource.lock();
    }
    [[nodiscard]] std::shared_ptr<ContextValueStore> lockValueStore() const { return valueStore.lock(); }
    [[nodiscard]] std::shared_ptr<ListenerRegistry> lockListenerRegistry() const { return registry.lock(); }
    [[nodiscard]] std::shared_ptr<storage::LocalStorage> lockLocalStorage() const { return localStorage.lock(); }
    // The preset service; always empty in the plug-in's own dialogs.
    [[nodiscard]] std::shared_ptr<gui::shortcut::ShortcutService> lockShortcutContext() const
    {
        return presetService.lock();
    }

    storage::PrinterHandle* hostPrinter = nullptr;  // the hook's printer word
    UiHost* uiHost = nullptr;                       // the dialog request's user-interface object
    storage::LockRecord* hostContext = nullptr;     // the hook's context word
    std::weak_ptr<storage::DriverInfo> driverInfo;
    std::weak_ptr<gui::layout::LayoutModuleSource> layoutSource;
    std::weak_ptr<ContextValueStore> valueStore;
    std::weak_ptr<ListenerRegistry> registry;
    std::weak_ptr<storage::LocalStorage> localStorage;
    std::weak_ptr<gui::shortcut::ShortcutService> presetService;
    bool rightToLeft = false;  // screens lay their windows out right to left
};

}  // namespace gui::framework
