#pragma once
// A coordinator ties one setting key of a screen's context to the
// components that show it. It has no window. The components and the layout
// builders own it; the context holds it weakly.

#include "gui/framework/HostUi.h"

#include <windows.h>

#include <memory>
#include <string>

namespace gui::controls {
class Component;
}  // namespace gui::controls

namespace gui::framework {

class ScreenContext;

class Coordinator : public std::enable_shared_from_this<Coordinator> {
public:
    // wordingSource is the host object that derived coordinators look texts
    // up in; null for the toolkit's own coordinators.
    Coordinator(std::wstring key, std::shared_ptr<ScreenContext> context, HWND ownerWindow, UiHost* wordingSource);
    Coordinator(const Coordinator&) = delete;
    Coordinator& operator=(const Coordinator&) = delete;
    virtual ~Coordinator() = default;

    virtual void onValueChanged() = 0;
    // What a component calls when the user changes it; a command's run.
    virtual void onAction() = 0;
    virtual void update() = 0;
    [[nodiscard]] virtual std::wstring className() const = 0;
    // After the context put its recorded keys back.
    virtual void onReset() {}
    virtual void apply() {}
    // The context refreshes this coordinator from now on (only once it is
    // under shared ownership).
    virtual void attachToContext();

    [[nodiscard]] const std::wstring& key() const noexcept { return key_; }
    [[nodiscard]] const std::shared_ptr<ScreenContext>& context() const noexcept { return context_; }
    [[nodiscard]] HWND ownerWindow() const noexcept { return ownerWindow_; }
    [[nodiscard]] UiHost* wordingSource() const noexcept { return wordingSource_; }

protected:
    std::wstring key_;  // the setting key; for a command, the button's name
    std::shared_ptr<ScreenContext> context_;
    HWND ownerWindow_;  // the dialog window; null for commands
    UiHost* wordingSource_;
};

// The base of every coordinator of a setting.
class FeatureCoordinator : public Coordinator {
public:
    FeatureCoordinator(std::wstring key, std::shared_ptr<ScreenContext> context, HWND ownerWindow);

    void onValueChanged() override;
    // Only once bound: writes the control's value (check) and tells the
    // property sheet, or puts the shown value back when the write was refused.
    void onAction() override;
    // Shows, disables or hides the component as the item's flags say, then
    // applyTyped; deactivates the component while the host does not know the
    // key.
    void update() override;
    // Learns whether the host knows the key and shows the component
    // accordingly (only grayed counts here, not read-only).
    void apply() override;

    // Throws std::invalid_argument "whole_gui is NULL." for null; keeps the
    // first component given.
    virtual void setWholeGui(const std::shared_ptr<gui::controls::Component>& component);
    // Attaches to the context and records the key; with hold, the dialog's
    // value store holds the key too.
    virtual void setLocked(bool hold);
    // Pushes the value to the control.
    virtual void show() = 0;
    // 0 a new value was written, 1 the write was refused, 2 nothing changed.
    virtual std::int32_t check() = 0;
    virtual void applyTyped(const HostItem* item) = 0;
    virtual void restoreControl() = 0;

    [[nodiscard]] bool isBound() const noexcept { return bound_; }
    [[nodiscard]] const std::wstring& shownValue() const noexcept { return valueText_; }
    [[nodiscard]] const std::shared_ptr<gui::controls::Component>& wholeGui() const noexcept { return wholeGui_; }

protected:
    std::wstring valueText_;  // the value as last shown
    bool bound_ = false;      // the host knows the key (set by apply)
    std::shared_ptr<gui::controls::Component> wholeGui_;
};

}  // namespace gui::framework
