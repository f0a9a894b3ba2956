/*
 * Passes a string coordinator's calls on to one shared edit box, testing the pointer each time so
 * that an adapter built without a box can still be called.
 */
#include "gui/controls/EditBoxStringAdapter.h"

#include "gui/controls/EditBoxComponent.h"

namespace gui::controls {

std::wstring EditBoxStringAdapter::getValue()
{
    return box_ ? box_->getText() : std::wstring();
}

void EditBoxStringAdapter::setText(const std::wstring& text)
{
    if (box_) {
        // The box filters this text like typed input, but its updating mark keeps the change from
        // being notified back to the coordinator.
        box_->setLabel(text);
    }
}

void EditBoxStringAdapter::setTextLimit(std::uint32_t minimum, std::uint32_t maximum)
{
    if (box_) {
        box_->setTextLimit(minimum, maximum);
    }
}

void EditBoxStringAdapter::setInputFilter(const std::wstring& filterText)
{
    if (box_) {
        box_->setInputFilter(filterText);
    }
}

void EditBoxStringAdapter::setOption(bool option)
{
    if (box_) {
        box_->setOption(option);
    }
}

void EditBoxStringAdapter::setForbiddenValues(const std::vector<std::wstring>& values)
{
    if (box_) {
        box_->setForbiddenValues(values);
    }
}

bool EditBoxStringAdapter::getOption()
{
    // A missing box answers false, whereas a newly built one answers true.
    return box_ && box_->getOption();
}

std::uint32_t EditBoxStringAdapter::getMaxLength()
{
    // 0 can also come from a box whose limit has not been set yet.
    return box_ ? box_->getMaxLength() : 0;
}

std::uint32_t EditBoxStringAdapter::getMinLength()
{
    return box_ ? box_->getMinLength() : 0;
}

}  // namespace gui::controls
