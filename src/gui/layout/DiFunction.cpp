#include "gui/layout/DiFunction.h"

#include "gui/layout/LayoutFailure.h"

namespace gui::layout::DI {

std::shared_ptr<void> Function::getValue()
{
    std::shared_ptr<void> command;
    runLayoutOperation([&] {
        if (creator_ && target_) {
            command = creator_->invoke(target_);
        }
    });
    return command;
}

}  // namespace gui::layout::DI
