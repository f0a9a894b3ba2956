/*
 * Builds and runs the chain by recursion along next_, one call deeper for each link.
 */
#include "gui/framework/CommandBindingBase.h"

namespace gui::framework {

void CommandBindingBase::append(std::shared_ptr<CommandBindingBase> command)
{
    // Appending null leaves the chain unchanged.
    if (!next_) {
        next_ = std::move(command);
    } else {
        next_->append(std::move(command));
    }
}

bool CommandBindingBase::execute()
{
    if (!next_) {
        return run();
    }
    return run() && next_->execute();
}

}  // namespace gui::framework
