/*
 * Passes a list setting's operations on to the radio group it shares; with no group, changes are
 * ignored and the value is empty.
 */
#include "gui/controls/RadioButtonsAdapter.h"

#include "gui/controls/RadioButtonContainer.h"

namespace gui::controls {

void RadioButtonsAdapter::addChoice(const std::wstring& value, const std::wstring&, bool unavailable)
{
    addChoiceByKey(value, unavailable);
}

void RadioButtonsAdapter::addChoiceByKey(const std::wstring& value, bool unavailable)
{
    if (!group_) {
        return;
    }
    // Both branches address an existing member by its name, so a value without a member changes
    // nothing here.
    if (unavailable) {
        group_->disableValue(value);
    } else {
        group_->enableValue(value);
    }
}

void RadioButtonsAdapter::selectValue(const std::wstring& value)
{
    if (group_) {
        group_->selectValue(value);
    }
}

std::wstring RadioButtonsAdapter::getValue()
{
    return group_ ? group_->getValue() : std::wstring();
}

void RadioButtonsAdapter::selectNext()
{
    if (group_) {
        group_->selectNext();
    }
}

}  // namespace gui::controls
