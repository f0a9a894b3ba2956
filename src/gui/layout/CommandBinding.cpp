/*
 * Locks the weakly held owner for the whole call and runs the callback on it.
 */
#include "gui/layout/CommandBinding.h"

namespace gui::layout {

bool CommandBinding::run()
{
    const std::shared_ptr<void> owner = owner_.lock();
    if (!owner || !callback_) {
        return false;
    }
    return callback_->invoke(owner);
}

}  // namespace gui::layout
