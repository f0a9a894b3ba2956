#pragma once
// The object behind one dialog window of the toolkit. Its window holds it
// (see ScreenWindow.h); it outlives the window and is owned, in a shared
// pointer, by whoever opened the dialog.
//
// When its window is set up the screen makes, once, its ScreenContext, its
// registration check, its help provider and the ScreenLinks record, binds
// "screen", "context" and "application" into the layout module named like
// the screen, and takes the module's value of that name as its root
// component. It routes every window message to the root, answers paint,
// help, high-contrast and destroy messages, repaints what its components
// queued, forwards its operations to a child screen, and drops everything
// it made when the window is destroyed.
//
// What a layout module finds bound:
//   "screen"       the screen (the pointer held is a Screen*; see
//                  screenOfBinding), under the screen's type name;
//   "context"      the ScreenLinks record, type name "ScreenContext";
//   "application"  the Application record, type name "Application".
// The module's value under the screen's name must be a GuiContainer (the
// pointer held is a GuiContainer*): the root of the screen's controls.
//
// Every operation that calls into a component, coordinator, child screen or
// the host catches what they throw and ends quietly. Dialog thread only.

#include "gui/framework/HostUi.h"

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace storage {
class DriverInfo;
class LocalStorage;
class PrinterHandle;
struct LockRecord;
}  // namespace storage

namespace gui::controls {
class ControlIdPool;
class GuiContainer;
}  // namespace gui::controls

namespace gui::layout {
class LayoutModuleHandle;
class LayoutModuleSource;
struct ObjectBinding;
}  // namespace gui::layout

namespace gui::shortcut {
class ShortcutRegistrationHandler;
class ShortcutService;
}  // namespace gui::shortcut

namespace gui::framework {

class ContextValueStore;
class HelpProvider;
class ListenerRegistry;
class ScreenContext;
struct ScreenEnvironment;
struct ScreenLinks;

class Screen : public std::enable_shared_from_this<Screen> {
public:
    class Dialog;  // gui/framework/DialogScreen.h

    // Copies the environment's words and locks its links; keeps the layout
    // source as a weak link.
    Screen(std::wstring name, const ScreenEnvironment& environment, std::wstring typeName);
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    virtual ~Screen();

    // The screen's answer to one message of its window; false when it leaves
    // the message to the dialog manager.
    virtual bool onMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result);
    // Sends the held values to the host first, then opens the named screen
    // (a plug-in screen, or a dialog of the toolkit) over this one.
    virtual void openSubScreen(const std::wstring& name);
    // Each of the three is set once; later calls do nothing.
    virtual void setChildScreen(const std::shared_ptr<Screen>& child);
    virtual void setOwnRegistry(const std::shared_ptr<ListenerRegistry>& registry);
    virtual void setListenerRegistry(const std::shared_ptr<ListenerRegistry>& registry);
    virtual void commit();
    virtual void disable();
    virtual void enableTheme();
    [[nodiscard]] virtual bool isThemed();
    // The name of the component that owns the control window; empty when
    // none does.
    [[nodiscard]] virtual std::wstring nameOfWindow(HWND control);
    [[nodiscard]] virtual std::wstring name();
    [[nodiscard]] virtual HWND window();
    // Makes the context, the check, the help provider and the bindings, and
    // finds the root; does nothing when they exist, when the layout source is
    // gone or when there is no id pool yet. Throws what making them throws.
    virtual void createScreen(HWND window);
    // Drops what createScreen made, and the child screen.
    virtual void releaseScreen();
    virtual void setBusy(bool busy);
    // Two calls lock and unlock drawing of the window.
    virtual void toggleWindowUpdateLock();
    virtual void applyAll();
    // "PropertyPage", "SubScreen" or "SubDialog".
    [[nodiscard]] virtual std::wstring kindName() const = 0;
    virtual void changedValues(std::map<std::wstring, std::wstring>& out);
    virtual void bindObjects(const std::vector<gui::layout::ObjectBinding>& bindings);
    virtual bool handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result,
                               bool flag) = 0;
    virtual void makeLinks(std::shared_ptr<ScreenLinks>& out);
    // Repaints the areas the components queued since the last time.
    virtual void flushRepaint();
    virtual bool onOk() = 0;
    virtual void onCancel() = 0;
    virtual void cancel() = 0;
    virtual void onHelp();
    virtual void restoreDefaults();
    virtual void applySheet();
    virtual void broadcastContext();
    virtual void commitHeld(bool flag);
    // The child screen first, then the registration check, decide; true
    // without either.
    [[nodiscard]] virtual bool canClose(bool flag);
    // Applies the values of the preset service's "default" preset.
    virtual void applyDefaultPreset();

    // For a sub-screen: the window of the property page that hosts it.
    [[nodiscard]] virtual HWND hostPageWindow() const { return nullptr; }

    // Queues an area of the window (client coordinates) for the next
    // repaint: erased first, or not.
    void registerRect(const RECT& area, bool erase);
    [[nodiscard]] const std::vector<RECT>& eraseRects() const noexcept { return eraseRects_; }
    [[nodiscard]] const std::vector<RECT>& plainRects() const noexcept { return plainRects_; }

    [[nodiscard]] const std::wstring& typeName() const noexcept { return typeName_; }
    [[nodiscard]] UiHost* uiHost() const noexcept { return uiHost_; }
    [[nodiscard]] const std::shared_ptr<ScreenContext>& context() const noexcept { return context_; }
    [[nodiscard]] const std::shared_ptr<gui::controls::GuiContainer>& rootObject() const noexcept
    {
        return rootObject_;
    }
    [[nodiscard]] const std::shared_ptr<gui::shortcut::ShortcutRegistrationHandler>& registrationHandler()
        const noexcept
    {
        return registrationHandler_;
    }
    [[nodiscard]] const std::shared_ptr<HelpProvider>& helpProvider() const noexcept { return helpProvider_; }
    [[nodiscard]] const std::shared_ptr<storage::LocalStorage>& localStorage() const noexcept
    {
        return localStorage_;
    }
    [[nodiscard]] const std::shared_ptr<ListenerRegistry>& dialogRegistry() const noexcept
    {
        return dialogRegistry_;
    }
    [[nodiscard]] const std::shared_ptr<ListenerRegistry>& ownRegistry() const noexcept { return ownRegistry_; }
    [[nodiscard]] const std::shared_ptr<Screen>& childScreen() const noexcept { return childScreen_; }
    [[nodiscard]] const std::shared_ptr<gui::controls::ControlIdPool>& idPool() const noexcept { return idPool_; }
    [[nodiscard]] bool isBusy() const noexcept { return busy_; }
    [[nodiscard]] std::uint16_t windowUpdateLocks() const noexcept { return windowUpdateLocks_; }
    // The layout module createScreen loaded, while it is alive.
    [[nodiscard]] std::shared_ptr<gui::layout::LayoutModuleHandle> layoutModule() const
    {
        return layoutModule_.lock();
    }

protected:
    // Marks the root's components while the system's high-contrast setting
    // is on, clears the mark otherwise.
    void applyHighContrast();

    storage::PrinterHandle* hostPrinter_;
    UiHost* uiHost_;
    storage::LockRecord* hostContext_;
    std::shared_ptr<storage::DriverInfo> driverInfo_;
    HWND window_ = nullptr;
    std::wstring name_;
    std::shared_ptr<gui::shortcut::ShortcutRegistrationHandler> registrationHandler_;
    std::shared_ptr<ScreenContext> context_;
    std::shared_ptr<ContextValueStore> valueStore_;
    std::shared_ptr<ListenerRegistry> dialogRegistry_;
    std::shared_ptr<ListenerRegistry> ownRegistry_;
    std::shared_ptr<storage::LocalStorage> localStorage_;
    std::shared_ptr<gui::shortcut::ShortcutService> presetService_;
    std::shared_ptr<gui::controls::GuiContainer> rootObject_;
    std::shared_ptr<gui::controls::ControlIdPool> idPool_;
    std::shared_ptr<Screen> childScreen_;
    std::weak_ptr<gui::layout::LayoutModuleSource> layoutSource_;
    std::weak_ptr<gui::layout::LayoutModuleHandle> layoutModule_;
    std::shared_ptr<HelpProvider> helpProvider_;
    std::wstring typeName_;
    bool busy_ = false;
    bool themed_ = false;
    std::uint16_t windowUpdateLocks_ = 0;
    bool rightToLeft_ = false;
    std::vector<RECT> eraseRects_;
    std::vector<RECT> plainRects_;
};

// The screen a "screen" binding holds; empty for an empty object.
[[nodiscard]] inline std::shared_ptr<Screen> screenOfBinding(const std::shared_ptr<void>& object)
{
    return std::static_pointer_cast<Screen>(object);
}

// The screen of the window (none: nothing happens): unless start, its root
// queues a repaint of every container first; then its window update lock
// toggles. Successive calls lock and unlock drawing in turn.
void toggleScreenDrawing(HWND window, bool start);

}  // namespace gui::framework
