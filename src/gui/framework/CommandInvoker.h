#pragma once
// The coordinator of a button: it runs a command chain when pressed.

#include "gui/framework/Coordinator.h"

namespace gui::framework {

class CommandBindingBase;

// Runs a command chain when a button is pressed.
class CommandInvoker : public Coordinator {
public:
    CommandInvoker(std::wstring name, std::shared_ptr<ScreenContext> context,
                   std::shared_ptr<CommandBindingBase> command);

    void onValueChanged() override {}
    // The invoker's action is execute.
    void onAction() final { execute(); }
    void update() override {}
    [[nodiscard]] std::wstring className() const override { return L"CommandInvoker"; }
    // Throws std::invalid_argument "command is NULL" for null; a second
    // command goes to the end of the chain.
    virtual void setCommand(const std::shared_ptr<CommandBindingBase>& command);

    // Runs the chain; what a command throws ends the chain here.
    void execute() noexcept;
    [[nodiscard]] const std::shared_ptr<CommandBindingBase>& command() const noexcept { return command_; }

private:
    std::shared_ptr<CommandBindingBase> command_;
};

// Attached to its context; command may be empty.
[[nodiscard]] std::shared_ptr<CommandInvoker> createCommandInvoker(const std::wstring& name,
                                                                   const std::shared_ptr<ScreenContext>& context,
                                                                   const std::shared_ptr<CommandBindingBase>& command);

}  // namespace gui::framework
