#pragma once
// Turning an action list (the "actions" array of a push button) into a
// chain of commands: each "call::" value of the list is one command, run in
// list order; the integers, booleans and texts after a command (nested
// arrays flattened) are the arguments of that command's callback.

#include "gui/framework/Callback.h"
#include "gui/layout/DiValue.h"

#include <memory>

namespace gui::framework {
class CommandBindingBase;
}

namespace gui::layout {

// One argument of a command's callback.
using ActionArgument = gui::framework::CallbackArgument;

// The head of the chain, or empty when the list yields no command. Values
// before the first command, and after a "call::" value that made none, are
// ignored. What the commands throw passes on.
[[nodiscard]] std::shared_ptr<gui::framework::CommandBindingBase>
buildActionChain(const std::shared_ptr<DI::Set::Array>& actions);

// Hands the value to the callback of the command as arguments, by its exact
// type name: "DI::Integer", "DI::Boolean", "DI::String" one argument each,
// "DI::Set::Array" each of its values in order; anything else nothing. Only
// a CommandBinding holds a callback: for any other command, and for a
// binding without callback, the arguments are dropped.
void addActionArgument(const std::shared_ptr<gui::framework::CommandBindingBase>& command, DI::Value& value);

}  // namespace gui::layout
