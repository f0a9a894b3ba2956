#pragma once
// The coordinator of a "range" setting shown in a spin box, and the adapter
// between the two. The value travels as decimal text; a position outside the
// record's range is refused, and the spin box then shows the stored value
// again.

#include "gui/framework/Coordinator.h"

#include <cstdint>
#include <memory>
#include <string>

namespace gui::controls {
class UpDownBoxComponent;
}

namespace gui::layout {

// What the range coordinator needs of its control.
class RangeValueAdapter {
public:
    virtual ~RangeValueAdapter() = default;
    // The ends in either order; the third number goes to the control as it is.
    virtual void setRange(std::int32_t a, std::int32_t b, std::int32_t c) = 0;
    [[nodiscard]] virtual std::int32_t getPosition() = 0;
    virtual void setPosition(std::int32_t value) = 0;
};

// Forwards to the spin box; without one the position is 0 and the rest does
// nothing.
class RangeAdapter final : public RangeValueAdapter {
public:
    explicit RangeAdapter(std::shared_ptr<gui::controls::UpDownBoxComponent> control) : control_(std::move(control))
    {
    }
    void setRange(std::int32_t a, std::int32_t b, std::int32_t c) override;
    [[nodiscard]] std::int32_t getPosition() override;
    void setPosition(std::int32_t value) override;

private:
    std::shared_ptr<gui::controls::UpDownBoxComponent> control_;
};

class RangeCoordinator : public gui::framework::FeatureCoordinator {
public:
    RangeCoordinator(std::wstring key, std::shared_ptr<gui::framework::ScreenContext> context, HWND ownerWindow);

    [[nodiscard]] std::wstring className() const override { return L"RangeCoordinator"; }
    // The record's range to the control (only for a "range" record).
    void show() override;
    // The position as decimal text, offered with the dialog's other contexts
    // told: 2 when it is the value shown, 0 when written, 1 when refused or
    // outside a "range" record's bounds (both ends belong to the range).
    std::int32_t check() override;
    // The record's value as the position (_wtoi: 0 for text that is no
    // number); the range is left as it is.
    void applyTyped(const gui::framework::HostItem* item) override;
    void restoreControl() override;
    // Keeps the first adapter given.
    virtual void attachAdapter(const std::shared_ptr<RangeValueAdapter>& adapter);

private:
    std::shared_ptr<RangeValueAdapter> adapter_;
};

// Attached to its context, its key not held by the dialog's value store.
[[nodiscard]] std::shared_ptr<RangeCoordinator>
createRangeCoordinator(const std::wstring& key, const std::shared_ptr<gui::framework::ScreenContext>& context,
                       HWND ownerWindow);

}  // namespace gui::layout
