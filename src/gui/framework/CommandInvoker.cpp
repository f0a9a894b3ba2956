/*
 * Ties a named button to a chain of commands: setCommand starts or lengthens the chain, and
 * execute runs it and lets no exception out to the caller.
 */
#include "gui/framework/CommandInvoker.h"

#include "gui/controls/SharedCreation.h"
#include "gui/framework/CommandBindingBase.h"

#include <stdexcept>

namespace gui::framework {

CommandInvoker::CommandInvoker(std::wstring name, std::shared_ptr<ScreenContext> context,
                               std::shared_ptr<CommandBindingBase> command)
    : Coordinator(std::move(name), std::move(context), nullptr, nullptr), command_(std::move(command))
{
}

void CommandInvoker::setCommand(const std::shared_ptr<CommandBindingBase>& command)
{
    if (!command) {
        throw std::invalid_argument("command is NULL");
    }
    // The constructor accepts a null command, so the first one given here may have to start the
    // chain.
    if (!command_) {
        command_ = command;
    } else {
        command_->append(command);
    }
}

void CommandInvoker::execute() noexcept
{
    try {
        // The local copy keeps the chain alive even if a command releases this invoker while it
        // runs.
        if (std::shared_ptr<CommandBindingBase> command = command_) {
            (void)command->execute();
        }
    } catch (...) {
    }
}

std::shared_ptr<CommandInvoker> createCommandInvoker(const std::wstring& name,
                                                     const std::shared_ptr<ScreenContext>& context,
                                                     const std::shared_ptr<CommandBindingBase>& command)
{
    auto invoker = gui::controls::makeSharedOrThrow(new CommandInvoker(name, context, command));
    // Attaching needs a shared owner to exist, so the constructor could not do it.
    invoker->attachToContext();
    return invoker;
}

}  // namespace gui::framework
