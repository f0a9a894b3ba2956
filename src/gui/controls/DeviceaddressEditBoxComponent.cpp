/*
 * Validates the text of an edit box as a number within a range that is fixed at construction. Each
 * validation reads the window afresh, passes the text to a free function that needs no window, and
 * then looks it up among the forbidden texts kept by the base class. The creation function takes a
 * control id from the pool for the new box.
 */
#include "gui/controls/DeviceaddressEditBoxComponent.h"

#include "gui/controls/ControlIdPool.h"
#include "gui/controls/SharedCreation.h"

#include <boost/lexical_cast.hpp>

namespace gui::controls {

using gui::framework::ControlRect;

bool deviceAddressOutOfRange(const std::wstring& text, std::uint32_t minimum, std::uint32_t maximum)
{
    std::int32_t number = 0;
    // Empty text skips the conversion, which would fail on it, and is judged as 0: inside when
    // minimum is 0, outside when it is 1.
    if (!text.empty() && !boost::conversion::try_lexical_convert(text, number)) {
        return true;
    }
    // "-1" becomes 4294967295 here, so with a range of 1 to 254 the comparison with maximum
    // rejects it.
    const auto value = static_cast<std::uint32_t>(number);
    return value < minimum || value > maximum;
}

// The three false arguments make a writable box without password or read-only mode.
DeviceaddressEditBoxComponent::DeviceaddressEditBoxComponent(
    std::wstring name, const ControlRect& rect, HWND parentWindow,
    const std::shared_ptr<gui::framework::Coordinator>& coordinator, std::shared_ptr<ControlIdPool> idPool,
    gui::framework::UiHost* metadata, std::uint16_t controlId, std::uint32_t minimum, std::uint32_t maximum)
    : EditBoxComponent(std::move(name), rect, parentWindow, coordinator, std::move(idPool), metadata, controlId, false,
                       false, false),
      minimum_(minimum), maximum_(maximum)
{
}

// Replaces the base check, so the length limits and the empty-text option have no effect on the
// result.
std::uint32_t DeviceaddressEditBoxComponent::validate()
{
    if (isShownDisabled()) {
        return 0;
    }
    const std::wstring text = readWindowText();
    // Forbidden values are compared as text, not as numbers: with "7" forbidden, "07" is still a
    // different text.
    return deviceAddressOutOfRange(text, minimum_, maximum_) || isForbidden(text) ? 1 : 0;
}

std::shared_ptr<DeviceaddressEditBoxComponent> createDeviceaddressEditBoxComponent(
    const std::wstring& name, const ControlRect& rect, HWND parentWindow,
    const std::shared_ptr<gui::framework::Coordinator>& coordinator, const std::shared_ptr<ControlIdPool>& idPool,
    gui::framework::UiHost* metadata, std::uint32_t minimum, std::uint32_t maximum)
{
    return createShared<DeviceaddressEditBoxComponent>(name, rect, parentWindow, coordinator, idPool, metadata,
                                                       allocateControlId(idPool.get()), minimum, maximum);
}

}  // namespace gui::controls
