#pragma once
// The check that every OK of a screen runs before the dialog commits and
// ends. Each screen makes one when its window is set up and keeps it while
// the window lives. Nothing registers inputs with it yet, so its check lets
// OK proceed.
//
// Screens make it through one replaceable function, so that a test can put
// a check in its place that refuses OK.

#include "gui/framework/HostUi.h"

#include <windows.h>

#include <memory>

namespace gui::framework {
class ScreenContext;
}

namespace gui::shortcut {

class ShortcutService;

class ShortcutRegistrationHandler {
public:
    // None of the links is required; the preset service is empty in the
    // plug-in's own dialogs.
    ShortcutRegistrationHandler(HWND window, framework::UiHost* uiHost,
                                std::shared_ptr<framework::ScreenContext> context,
                                std::shared_ptr<ShortcutService> presetService);
    ShortcutRegistrationHandler(const ShortcutRegistrationHandler&) = delete;
    ShortcutRegistrationHandler& operator=(const ShortcutRegistrationHandler&) = delete;
    virtual ~ShortcutRegistrationHandler() = default;

    // True lets OK commit and end the dialog; false keeps it open with
    // nothing changed. show: a failed check may tell the user why.
    [[nodiscard]] virtual bool validateShortcutEntry(bool show);

    [[nodiscard]] HWND window() const noexcept { return window_; }
    [[nodiscard]] framework::UiHost* uiHost() const noexcept { return uiHost_; }
    [[nodiscard]] const std::shared_ptr<framework::ScreenContext>& context() const noexcept { return context_; }
    [[nodiscard]] const std::shared_ptr<ShortcutService>& presetService() const noexcept { return presetService_; }

private:
    HWND window_;
    framework::UiHost* uiHost_;
    std::shared_ptr<framework::ScreenContext> context_;
    std::shared_ptr<ShortcutService> presetService_;
};

using ShortcutRegistrationHandlerFactory = std::shared_ptr<ShortcutRegistrationHandler> (*)(
    HWND window, framework::UiHost* uiHost, const std::shared_ptr<framework::ScreenContext>& context,
    const std::shared_ptr<ShortcutService>& presetService);

// The screen's check, made by the installed factory (a plain
// ShortcutRegistrationHandler unless replaced). Throws std::runtime_error
// "Bad Allocation" when the factory makes none.
[[nodiscard]] std::shared_ptr<ShortcutRegistrationHandler>
makeShortcutRegistrationHandler(HWND window, framework::UiHost* uiHost,
                                const std::shared_ptr<framework::ScreenContext>& context,
                                const std::shared_ptr<ShortcutService>& presetService);

// Installs the factory for the whole process and gives the one it replaces;
// null restores the plain one. Dialog thread only.
ShortcutRegistrationHandlerFactory setShortcutRegistrationHandlerFactory(
    ShortcutRegistrationHandlerFactory factory) noexcept;

}  // namespace gui::shortcut
