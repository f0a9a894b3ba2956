/*
 * Asks the creator for a command on the target; getValue passes on the same answer with its type
 * erased, empty while either is unset.
 */
#include "gui/layout/DiFunction.h"

#include "gui/framework/CommandBindingBase.h"
#include "gui/layout/LayoutFailure.h"

namespace gui::layout::DI {

std::shared_ptr<void> Function::getValue()
{
    return makeCommand();
}

std::shared_ptr<gui::framework::CommandBindingBase> Function::makeCommand()
{
    std::shared_ptr<gui::framework::CommandBindingBase> command;
    runLayoutOperation([&] {
        if (creator_ && target_) {
            command = creator_->invoke(target_);
        }
    });
    return command;
}

}  // namespace gui::layout::DI
