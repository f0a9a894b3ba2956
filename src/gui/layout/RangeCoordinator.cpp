/*
 * Carries one "range" setting between the dialog's context and a spin box, as text on one side and
 * a whole number on the other. show and applyTyped work towards the control, check works back from
 * it, and restoreControl puts the text held in valueText_ into it again. The control is reached
 * through the adapter, which is attached after construction; until then check answers 0 and the
 * other three do nothing.
 */
#include "gui/layout/RangeCoordinator.h"

#include "gui/controls/SharedCreation.h"
#include "gui/controls/UpDownBoxComponent.h"
#include "gui/framework/ContextValueStore.h"
#include "gui/framework/HostText.h"
#include "gui/framework/ScreenContext.h"
#include "storage/TextUtils.h"

#include <cstdlib>

namespace gui::layout {

using gui::framework::HostItem;
using gui::framework::HostRangeKind;

namespace {

// The range part of a "range" record; null for any other.
const HostRangeKind* rangeOf(const HostItem* item)
{
    // The type test has to come before the cast below: kindRecord is cast unchecked, and only a
    // "range" record is known to point to a HostRangeKind.
    if (!item || !gui::framework::hasType(*item, L"range")) {
        return nullptr;
    }
    return static_cast<const HostRangeKind*>(item->kindRecord);
}

std::int32_t positionOf(const std::wstring& text)
{
    // _wtoi stops at the first character that does not fit, so "12 px" gives 12 and an empty text
    // gives 0.
    return static_cast<std::int32_t>(_wtoi(text.c_str()));
}

}  // namespace

void RangeAdapter::setRange(std::int32_t a, std::int32_t b, std::int32_t c)
{
    if (control_) {
        control_->setRange(a, b, c);
    }
}

std::int32_t RangeAdapter::getPosition()
{
    return control_ ? control_->getNumber() : 0;
}

void RangeAdapter::setPosition(std::int32_t value)
{
    if (control_) {
        control_->setNumber(value);
    }
}

RangeCoordinator::RangeCoordinator(std::wstring key, std::shared_ptr<gui::framework::ScreenContext> context,
                                   HWND ownerWindow)
    : FeatureCoordinator(std::move(key), std::move(context), ownerWindow)
{
}

void RangeCoordinator::show()
{
    if (!context_ || !adapter_) {
        return;
    }
    if (const HostRangeKind* range = rangeOf(context_->getItem(key_))) {
        // The numbers are copied before the control is called, so that call no longer depends on
        // the record staying in place.
        const HostRangeKind copy = *range;
        adapter_->setRange(copy.minimum, copy.maximum, copy.third);
    }
}

std::int32_t RangeCoordinator::check()
{
    if (!adapter_) {
        return 0;
    }
    const std::int32_t position = adapter_->getPosition();
    if (context_) {
        if (const HostRangeKind* range = rangeOf(context_->getItem(key_))) {
            // With a range of 1 to 10, position 12 is refused here, before its text is compared or
            // offered; 10 passes.
            if (position > range->maximum || position < range->minimum) {
                return 1;
            }
        }
    }
    const std::wstring text = storage::formatScaledNumber(position, 0);
    // Text is compared, not numbers: a held "05" differs from "5" and is offered to the context
    // again.
    if (text == valueText_) {
        return 2;
    }
    if (!context_) {
        return 0;
    }
    // A refusal by the context gives the same 1 as a position out of bounds, so the caller cannot
    // tell them apart.
    return context_->setValueChecked(key_, text, true) ? 0 : 1;
}

void RangeCoordinator::applyTyped(const HostItem* item)
{
    if (!adapter_ || !item || !gui::framework::hasType(*item, L"range")) {
        return;
    }
    adapter_->setPosition(positionOf(gui::framework::copyHostText(item->value)));
}

void RangeCoordinator::restoreControl()
{
    if (adapter_) {
        adapter_->setPosition(positionOf(valueText_));
    }
}

void RangeCoordinator::attachAdapter(const std::shared_ptr<RangeValueAdapter>& adapter)
{
    if (!adapter_) {
        adapter_ = adapter;
    }
}

std::shared_ptr<RangeCoordinator> createRangeCoordinator(const std::wstring& key,
                                                         const std::shared_ptr<gui::framework::ScreenContext>& context,
                                                         HWND ownerWindow)
{
    auto coordinator = gui::controls::makeSharedOrThrow(new RangeCoordinator(key, context, ownerWindow));
    coordinator->setLocked(false);
    return coordinator;
}

}  // namespace gui::layout
