#pragma once
// The number box: an edit box for a decimal number with a fixed count of
// decimals, kept as an integer scaled by 10^decimals. It corrects the text
// as it is typed (NumberText.h), clamps a finished number into its range,
// and hands the number to its coordinator as soon as it is complete, when
// the user leaves the box and when the screen commits. Unlike the plain edit
// box it also notifies for numbers the program sets, unless told not to.

#include "gui/controls/EditBoxComponent.h"
#include "gui/controls/NumberText.h"

namespace gui::controls {

class ValueEditBoxComponent : public EditBoxComponent {
public:
    // Range 0 to 100 without decimals; the user's decimal separator of now.
    ValueEditBoxComponent(std::wstring name, const gui::framework::ControlRect& rect, HWND parentWindow,
                          const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                          std::shared_ptr<ControlIdPool> idPool, gui::framework::UiHost* metadata,
                          std::uint16_t controlId);

    void onCommand(std::uint16_t notification) override;
    // The number shown, clamped, handed to the coordinator.
    void commit() override;
    // 0 while the last text handled was an accepted number.
    [[nodiscard]] std::uint32_t validate() override;
    // The number automaton.
    bool filterText(std::wstring& text) override;
    [[nodiscard]] std::wstring className() override { return L"ValueEditBoxComponent"; }

    // The text read as a scaled number, clamped.
    [[nodiscard]] virtual std::int32_t getNumber();
    // Shows the value clamped, with its decimals.
    virtual void setNumber(std::int32_t value);
    // Also sets the text limits the range needs.
    virtual void setRange(std::int32_t minimum, std::int32_t maximum, std::int32_t decimals);
    virtual void setNotifySuppressed(bool suppressed);
    // Below the minimum: the minimum; otherwise at most the maximum.
    [[nodiscard]] virtual std::int32_t clamp(std::int32_t value);

    [[nodiscard]] const NumberFormat& format() const noexcept { return format_; }
    [[nodiscard]] bool isValid() const noexcept { return valid_; }

private:
    void onUpdate();
    // Shows the value, clamped, and hands it to the coordinator: the text
    // holds an accepted number again.
    void accept(std::int32_t value);
    void notify();
    [[nodiscard]] std::uint32_t decimals() const noexcept;

    NumberFormat format_;
    bool valid_ = false;
    bool notifySuppressed_ = false;
};

[[nodiscard]] std::shared_ptr<ValueEditBoxComponent>
createValueEditBoxComponent(const std::wstring& name, const gui::framework::ControlRect& rect, HWND parentWindow,
                            const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                            const std::shared_ptr<ControlIdPool>& idPool, gui::framework::UiHost* metadata);

}  // namespace gui::controls
