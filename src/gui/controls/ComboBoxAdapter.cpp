/*
 * Passes each call of the setting on to the combo box; without a box the calls do nothing and the
 * value reads as empty.
 */
#include "gui/controls/ComboBoxAdapter.h"

#include "gui/controls/ComboBoxComponent.h"

namespace gui::controls {

void ComboBoxAdapter::clearChoices()
{
    if (box_) {
        box_->clearItems();
    }
}

// An unavailable choice never becomes an entry, so selecting its value later falls back to the
// first entry of the box.
void ComboBoxAdapter::addChoice(const std::wstring& value, const std::wstring& displayText, bool unavailable)
{
    if (box_ && !unavailable) {
        box_->addItem(value, displayText);
    }
}

void ComboBoxAdapter::addChoiceByKey(const std::wstring& value, bool unavailable)
{
    if (box_ && !unavailable) {
        box_->addItemByKey(value);
    }
}

void ComboBoxAdapter::selectValue(const std::wstring& value)
{
    if (box_) {
        box_->selectValue(value);
    }
}

std::wstring ComboBoxAdapter::getValue()
{
    return box_ ? box_->getSelectedValue() : std::wstring();
}

void ComboBoxAdapter::selectNext()
{
    if (box_) {
        box_->selectNext();
    }
}

}  // namespace gui::controls
