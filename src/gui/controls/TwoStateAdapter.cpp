/*
 * Translates between the two words of a setting and the checked state of a box. No state is kept
 * here: getValue asks the box each time, so a user's click counts at once.
 */
#include "gui/controls/TwoStateAdapter.h"

namespace gui::controls {

TwoStateAdapter::TwoStateAdapter(std::shared_ptr<TwoStateBox> box, std::wstring offWord, std::wstring onWord)
    : box_(std::move(box)), offWord_(offWord.empty() ? L"off" : std::move(offWord)),
      onWord_(onWord.empty() ? L"on" : std::move(onWord))
{
}

void TwoStateAdapter::selectValue(const std::wstring& value)
{
    if (!box_) {
        return;
    }
    // Comparing with the current state first avoids setting a box that already matches.
    if (value == onWord_ && !box_->isChecked()) {
        box_->check();
    } else if (value == offWord_ && box_->isChecked()) {
        box_->uncheck();
    }
}

std::wstring TwoStateAdapter::getValue()
{
    return box_ && box_->isChecked() ? onWord_ : offWord_;
}

void TwoStateAdapter::selectNext()
{
    if (box_) {
        box_->toggle();
    }
}

}  // namespace gui::controls
