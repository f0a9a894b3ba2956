/*
 * Turns the edit box's notifications into numbers for the coordinator. Typing is filtered and
 * parsed in onUpdate, while losing the focus and commit() take whatever number the text yields.
 * These paths share accept(), which shows the clamped number, notifies and sets valid_, the
 * verdict that validate() reports. Filtering, parsing and clamping all read format_, so the range
 * has to be set before a number that relies on it.
 */
#include "gui/controls/ValueEditBoxComponent.h"

#include "gui/controls/ControlIdPool.h"
#include "gui/controls/SharedCreation.h"
#include "gui/framework/Coordinator.h"
#include "storage/TextUtils.h"

namespace gui::controls {

using gui::framework::ControlRect;

ValueEditBoxComponent::ValueEditBoxComponent(std::wstring name, const ControlRect& rect, HWND parentWindow,
                                             const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                                             std::shared_ptr<ControlIdPool> idPool, gui::framework::UiHost* metadata,
                                             std::uint16_t controlId)
    : EditBoxComponent(std::move(name), rect, parentWindow, coordinator, std::move(idPool), metadata, controlId, false,
                       false, false)
{
    format_.separator = storage::localeDecimalSeparator();
}

void ValueEditBoxComponent::onCommand(std::uint16_t notification)
{
    // Only the notifications that handle the text decide whether it holds
    // an accepted number; EN_CHANGE, which follows every EN_UPDATE, and the
    // focus and scroll notifications leave the verdict as it is.
    if (notification == EN_UPDATE) {
        // Cleared first, so that a path through onUpdate that accepts nothing, such as a
        // half-typed number or a missing coordinator, leaves validate() answering 1.
        valid_ = false;
        onUpdate();
    } else if (notification == EN_KILLFOCUS) {
        valid_ = false;
        if (hasCoordinator()) {
            // getNumber clamps, so a 5 left behind in a box for 10 to 100 becomes 10.
            accept(getNumber());
        }
    }
}

void ValueEditBoxComponent::onUpdate()
{
    const std::wstring text = getText();
    std::wstring cleaned = text;
    const bool complete = filterText(cleaned);
    if (cleaned != text) {
        setLabel(cleaned);
    }
    if (!hasCoordinator()) {
        return;
    }
    if (complete) {
        const std::int32_t value = storage::parseScaledNumber(getText(), decimals());
        if (format_.minimum <= value && value <= format_.maximum) {
            notify();
            valid_ = true;
        } else if (value > format_.maximum && format_.maximum >= 0) {
            // Appending digits cannot bring the number back: 250 in a range of 0 to 100 becomes
            // 100 at once. Below a negative maximum the box waits instead, since -5 in -50 to -10
            // may still grow into -50.
            accept(format_.maximum);
        } else if (value < format_.minimum && format_.minimum < 0) {
            // The mirror case: -60 in -50 to 100 becomes -50, but 5 in 10 to 100 waits, since it
            // may become 50.
            accept(format_.minimum);
        } else if (format_.decimals <= 0 && getText().size() == maxLength_) {
            // Out of range with no room for another digit.
            accept(getNumber());
        }
        // Otherwise the user may still be typing digits.
    } else if (getText().empty() && format_.decimals <= 0) {
        // An emptied box for whole numbers gets a number back at once, selected so that the next
        // digit typed replaces it.
        accept(getNumber());
        selectAll();
    }
}

void ValueEditBoxComponent::commit()
{
    // Without a coordinator valid_ keeps its last value here, whereas losing the focus clears it.
    if (hasCoordinator()) {
        accept(getNumber());
    }
}

std::uint32_t ValueEditBoxComponent::validate()
{
    return valid_ ? 0 : 1;
}

bool ValueEditBoxComponent::filterText(std::wstring& text)
{
    return filterNumberText(text, format_, [this] { beep(); });
}

std::int32_t ValueEditBoxComponent::getNumber()
{
    return clamp(storage::parseScaledNumber(getText(), decimals()));
}

void ValueEditBoxComponent::setNumber(std::int32_t value)
{
    setLabel(storage::formatScaledNumber(clamp(value), decimals()));
}

// Takes the ends in the order given and does not renew the number shown. Call it before setNumber:
// 500 set while the range is still 0 to 100 shows 100.
void ValueEditBoxComponent::setRange(std::int32_t minimum, std::int32_t maximum, std::int32_t decimals)
{
    format_.minimum = minimum;
    format_.maximum = maximum;
    format_.decimals = decimals;
    const TextLengthLimits limits = numberTextLimits(minimum, maximum, decimals);
    setTextLimit(limits.shortest, limits.longest);
}

void ValueEditBoxComponent::setNotifySuppressed(bool suppressed)
{
    notifySuppressed_ = suppressed;
}

std::int32_t ValueEditBoxComponent::clamp(std::int32_t value)
{
    if (value < format_.minimum) {
        return format_.minimum;
    }
    return value < format_.maximum ? value : format_.maximum;
}

void ValueEditBoxComponent::accept(std::int32_t value)
{
    setNumber(value);
    notify();
    // Set last, so that it stands whatever the two calls above did to valid_.
    valid_ = true;
}

void ValueEditBoxComponent::notify()
{
    if (!notifySuppressed_) {
        notifyCoordinator();
    }
}

std::uint32_t ValueEditBoxComponent::decimals() const noexcept
{
    // A negative count means no decimals; cast directly, -1 would become 4294967295.
    return format_.decimals > 0 ? static_cast<std::uint32_t>(format_.decimals) : 0;
}

std::shared_ptr<ValueEditBoxComponent>
createValueEditBoxComponent(const std::wstring& name, const ControlRect& rect, HWND parentWindow,
                            const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                            const std::shared_ptr<ControlIdPool>& idPool, gui::framework::UiHost* metadata)
{
    return createShared<ValueEditBoxComponent>(name, rect, parentWindow, coordinator, idPool, metadata,
                                               allocateControlId(idPool.get()));
}

}  // namespace gui::controls
