#pragma once
// A command, and a chain of them: buttons, listeners and the dialog's close
// handler run a chain from its first command, in order, until one fails.

#include <memory>

namespace gui::framework {

class CommandBindingBase {
public:
    virtual ~CommandBindingBase() = default;
    // Puts command at the end of the chain that starts here.
    virtual void append(std::shared_ptr<CommandBindingBase> command);
    // Runs this command, then, only when it succeeded, the rest of the chain;
    // answers false as soon as one command fails.
    virtual bool execute();
    // The command's own action; answers whether it succeeded.
    virtual bool run() = 0;

    [[nodiscard]] const std::shared_ptr<CommandBindingBase>& next() const noexcept { return next_; }

protected:
    std::shared_ptr<CommandBindingBase> next_;
    // The object that a derived command acts on, when it owns one.
    std::shared_ptr<void> target_;
};

}  // namespace gui::framework
