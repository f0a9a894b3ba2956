#pragma once
// An edit box for a device address: a decimal number within a range.

#include "gui/controls/EditBoxComponent.h"

namespace gui::controls {

// Whether the text (0 when empty) lies outside minimum..maximum. The text is
// read as a signed 32-bit decimal number and compared as an unsigned one, so
// a negative text lies above any maximum; a text that is no such number
// (letters, a sign alone, too many digits) counts as outside.
[[nodiscard]] bool deviceAddressOutOfRange(const std::wstring& text, std::uint32_t minimum, std::uint32_t maximum);

class DeviceaddressEditBoxComponent : public EditBoxComponent {
public:
    DeviceaddressEditBoxComponent(std::wstring name, const gui::framework::ControlRect& rect, HWND parentWindow,
                                  const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                                  std::shared_ptr<ControlIdPool> idPool, gui::framework::UiHost* metadata,
                                  std::uint16_t controlId, std::uint32_t minimum, std::uint32_t maximum);

    // 0 for a box shown disabled; otherwise 1 outside the range or for a
    // forbidden text. A hidden box is checked.
    [[nodiscard]] std::uint32_t validate() override;
    [[nodiscard]] std::wstring className() override { return L"DeviceaddressEditBoxComponent"; }

private:
    std::uint32_t minimum_;
    std::uint32_t maximum_;
};

[[nodiscard]] std::shared_ptr<DeviceaddressEditBoxComponent> createDeviceaddressEditBoxComponent(
    const std::wstring& name, const gui::framework::ControlRect& rect, HWND parentWindow,
    const std::shared_ptr<gui::framework::Coordinator>& coordinator, const std::shared_ptr<ControlIdPool>& idPool,
    gui::framework::UiHost* metadata, std::uint32_t minimum, std::uint32_t maximum);

}  // namespace gui::controls
