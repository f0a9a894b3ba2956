#pragma once
// What a screen hands to its layout module besides itself: the ScreenLinks
// record (bound as "context", type name "ScreenContext"), through which the
// layout builders reach the screen's window, host words, context, local
// store, registration check and control-id pool, and the Application record
// (bound as "application"). The links are weak: the screen owns what they
// point to and drops it when its window goes.

#include "gui/framework/HostUi.h"
#include "gui/layout/LayoutModule.h"

#include <windows.h>

#include <memory>
#include <vector>

namespace storage {
class DriverInfo;
class LocalStorage;
class PrinterHandle;
struct LockRecord;
}  // namespace storage

namespace gui::controls {
class ControlIdPool;
}

namespace gui::layout {
class LayoutModuleSource;
}

namespace gui::shortcut {
class ShortcutRegistrationHandler;
class ShortcutService;
}  // namespace gui::shortcut

namespace gui::framework {

class ContextValueStore;
class ListenerRegistry;
class ScreenContext;

struct ScreenLinks {
    virtual ~ScreenLinks() = default;

    // Each gives the object while it is alive, else empty.
    [[nodiscard]] std::shared_ptr<gui::layout::LayoutModuleSource> layoutSource() const
    {
        return layoutSourceLink.lock();
    }
    [[nodiscard]] std::shared_ptr<ScreenContext> screenContext() const { return screenContextLink.lock(); }
    [[nodiscard]] std::shared_ptr<gui::shortcut::ShortcutRegistrationHandler> registrationHandler() const
    {
        return registrationHandlerLink.lock();
    }
    [[nodiscard]] std::shared_ptr<storage::LocalStorage> localStorage() const { return localStorageLink.lock(); }
    [[nodiscard]] std::shared_ptr<gui::controls::ControlIdPool> idPool() const { return idPoolLink.lock(); }

    HWND window = nullptr;
    storage::PrinterHandle* hostPrinter = nullptr;
    UiHost* uiHost = nullptr;
    storage::LockRecord* hostContext = nullptr;
    std::weak_ptr<gui::layout::LayoutModuleSource> layoutSourceLink;
    std::weak_ptr<ScreenContext> screenContextLink;
    std::weak_ptr<gui::shortcut::ShortcutRegistrationHandler> registrationHandlerLink;
    std::weak_ptr<storage::LocalStorage> localStorageLink;
    std::weak_ptr<gui::controls::ControlIdPool> idPoolLink;
    std::weak_ptr<storage::DriverInfo> driverInfoLink;
    std::weak_ptr<ListenerRegistry> dialogRegistryLink;
    std::weak_ptr<ContextValueStore> valueStoreLink;
    std::weak_ptr<gui::shortcut::ShortcutService> presetServiceLink;
    bool rightToLeft = false;
};

// Bound as "application": the screen's links and the bindings made before
// it ("screen" and "context").
struct Application {
    std::shared_ptr<ScreenLinks> links;
    std::vector<gui::layout::ObjectBinding> bindings;
};

}  // namespace gui::framework
