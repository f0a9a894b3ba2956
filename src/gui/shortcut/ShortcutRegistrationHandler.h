#pragma once
// The check that every OK of a screen runs before the dialog commits and
// ends. Each screen makes one when its window is set up and keeps it while
// the window lives; the screen's builders register the inputs to check:
//   - components by name (addComponent): the edit-box family's input check;
//   - bare keys (addKey): the length limits of the key's "string" setting;
//   - value components (addValueComponent): their own value check.
// A failed check lists the wording of each failure in one warning box and
// keeps the dialog open. When the new preset name is what failed, the
// screen allows overwriting and the name is taken by no built-in preset, the
// box asks instead whether to overwrite the personal preset of that name,
// and a Yes lets OK go on.
//
// A second OK within half a second of a box shows no further box (it is
// simply refused); before the first box nothing holds a box back. Time is
// the system's monotonic 64-bit millisecond count.
//
// Screens make it through one replaceable function, so that a test can put
// a check in its place. Dialog thread only.

#include "gui/framework/HostUi.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gui::controls {
class Component;
}

namespace gui::framework {
class ScreenContext;
}

namespace gui::shortcut {

class ShortcutService;

// The name under which a screen that offers preset registration registers
// its name control.
inline constexpr const wchar_t* kShortcutNameInput = L"shortcutname";

class ShortcutRegistrationHandler {
public:
    // Milliseconds of a clock that never runs backwards.
    using Clock = std::function<std::uint64_t()>;

    // None of the links is required; the preset service is empty in the
    // plug-in's own dialogs (the new preset name is then empty and no name
    // is reserved). window owns the boxes.
    ShortcutRegistrationHandler(HWND window, framework::UiHost* uiHost,
                                std::shared_ptr<framework::ScreenContext> context,
                                std::shared_ptr<ShortcutService> presetService);
    ShortcutRegistrationHandler(const ShortcutRegistrationHandler&) = delete;
    ShortcutRegistrationHandler& operator=(const ShortcutRegistrationHandler&) = delete;
    virtual ~ShortcutRegistrationHandler() = default;

    // Checked under the component's name; nothing for null, or when that
    // name is registered already. Never throws.
    virtual void addComponent(const std::shared_ptr<controls::Component>& component);
    // Checked by its value check, as often as it is added; nothing for null.
    // Never throws.
    virtual void addValueComponent(const std::shared_ptr<controls::Component>& component);
    // A setting checked against its length limits; nothing when the name is
    // registered already. Never throws.
    virtual void addKey(const std::wstring& key);
    // True lets OK commit and end the dialog; false keeps it open with
    // nothing changed. The first failing component in registration order
    // that can take the focus takes it. show: a failure is shown in a box
    // (or the overwrite question asked); without it nothing is shown.
    // Never throws.
    [[nodiscard]] virtual bool validateShortcutEntry(bool show);

    // The clock of the half-second guard; GetTickCount64 unless replaced.
    void setClock(Clock clock);

    [[nodiscard]] HWND window() const noexcept { return window_; }
    [[nodiscard]] framework::UiHost* uiHost() const noexcept { return uiHost_; }
    [[nodiscard]] const std::shared_ptr<framework::ScreenContext>& context() const noexcept { return context_; }
    [[nodiscard]] const std::shared_ptr<ShortcutService>& presetService() const noexcept { return presetService_; }

private:
    struct CheckedItem {
        std::wstring name;
        std::shared_ptr<controls::Component> component;  // empty for a bare key
    };

    [[nodiscard]] bool isRegistered(const std::wstring& name) const;
    // 0 accepted, 1 invalid, 2 different.
    [[nodiscard]] std::uint32_t keyStatus(const std::wstring& key) const;
    [[nodiscard]] bool overwriteAllowed() const;
    [[nodiscard]] std::wstring wordingOrKey(const std::wstring& key) const;
    [[nodiscard]] std::wstring wording(const std::wstring& key) const;
    // The answer of a box, or nullopt while the guard holds boxes back.
    std::optional<int> showGuarded(const std::wstring& text, const std::wstring& caption, UINT flags);

    HWND window_;
    framework::UiHost* uiHost_;
    std::shared_ptr<framework::ScreenContext> context_;
    std::shared_ptr<ShortcutService> presetService_;
    std::vector<CheckedItem> checkedItems_;
    std::vector<std::shared_ptr<controls::Component>> valueComponents_;
    Clock clock_;
    // When the last box closed; none before the first.
    std::optional<std::uint64_t> lastBoxClosed_;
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
