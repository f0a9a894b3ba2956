#pragma once
// The spin box: a number box paired with a Win32 up-down control that sits
// at its right edge. An arrow click or key steps the number by the
// control's delta, clamped to the range, and hands it to the coordinator.
// The box owns its number box; the two share position and size, and every
// showing, hiding, moving and committing reaches both.

#include "gui/controls/ValueEditBoxComponent.h"

namespace gui::controls {

class UpDownBoxComponent : public Component {
public:
    // Throws std::invalid_argument "edit is NULL." without a number box.
    UpDownBoxComponent(std::wstring name, const gui::framework::ControlRect& rect, HWND parentWindow,
                       const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                       std::shared_ptr<ControlIdPool> idPool, gui::framework::UiHost* metadata,
                       std::uint16_t controlId, std::shared_ptr<ValueEditBoxComponent> edit);

    // UDN_DELTAPOS of its own control steps the number; everything else
    // goes on to the number box. Lets no exception out.
    bool onParentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // Both windows; the up-down control shows no text and takes the place
    // it aligned itself to.
    void realize() override;
    void moveBy(std::int32_t dx, std::int32_t dy) override;
    // The number box's window first: the up-down control attaches to it.
    void createWindowOnDemand() override;
    void deactivate() override;
    void hide() override;
    void show() override;
    void showDisabled(bool flag) override;
    void commit() override;
    HWND createControlWindow() override;
    // Its own extent and the number box's together.
    [[nodiscard]] RECT getExtent() override;
    [[nodiscard]] std::wstring className() override { return L"UpDownBoxComponent"; }
    [[nodiscard]] std::wstring nameOfWindow(HWND window) override;
    void addMessageListener(MessagePredicate predicate,
                            const std::shared_ptr<gui::framework::CommandInvoker>& command) override;

    // The number plus delta, clamped (reckoned wider than 32 bits, so that a
    // step beyond the limits of the type stays at the range's end).
    virtual void step(std::int32_t position, std::int32_t delta);
    // The ends in either order.
    virtual void setRange(std::int32_t a, std::int32_t b, std::int32_t decimals);
    [[nodiscard]] virtual std::int32_t getNumber();
    virtual void setNumber(std::int32_t value);

    [[nodiscard]] const std::shared_ptr<ValueEditBoxComponent>& edit() const noexcept { return edit_; }

private:
    std::shared_ptr<ValueEditBoxComponent> edit_;
};

// Null when either part cannot be made.
[[nodiscard]] std::shared_ptr<UpDownBoxComponent>
createUpDownBoxComponent(const std::wstring& name, const gui::framework::ControlRect& rect, HWND parentWindow,
                         const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                         const std::shared_ptr<ControlIdPool>& idPool, gui::framework::UiHost* metadata);

}  // namespace gui::controls
