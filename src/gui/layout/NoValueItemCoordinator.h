#pragma once
// The coordinator of a setting that has no value to edit: a button named
// after a setting key. It only shows its whole GUI (the button's container)
// as the setting's state says: enabled, disabled while the setting is
// constrained or locked, hidden while the setting is hidden or unknown.
// Since it never reports a change, a click neither marks the property sheet
// changed nor writes a value.

#include "gui/framework/Coordinator.h"

#include <memory>
#include <string>

namespace gui::layout {

class NoValueItemCoordinator : public gui::framework::FeatureCoordinator {
public:
    NoValueItemCoordinator(std::wstring key, std::shared_ptr<gui::framework::ScreenContext> context, HWND window)
        : FeatureCoordinator(std::move(key), std::move(context), window)
    {
    }

    [[nodiscard]] std::wstring className() const override { return L"NoValueItemCoordinator"; }
    void show() override {}
    // Always unchanged.
    std::int32_t check() override { return 2; }
    void applyTyped(const gui::framework::HostItem*) override {}
    void restoreControl() override {}
};

// Attached to the context (without holding the key in the dialog's value
// store). Throws std::runtime_error "Bad Allocation" when it cannot be made.
[[nodiscard]] std::shared_ptr<NoValueItemCoordinator>
createNoValueItemCoordinator(const std::wstring& name, const std::shared_ptr<gui::framework::ScreenContext>& context,
                             HWND window);

}  // namespace gui::layout
