#pragma once
// Turning an action list (the "actions" array of an image push button) into
// a chain of commands: each "call::" value of the list is one command, run in
// list order; the integers, booleans and texts after a command (nested arrays
// flattened) are the arguments of that command's callback.
//
// The commands are the dialog toolkit's; the chain reaches them through the
// two operations of ActionChainLinks, so that the order of the list, not the
// command classes, is decided here.

#include "gui/layout/DiValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>

namespace gui::layout {

// One argument of a command's callback.
using ActionArgument = std::variant<std::int32_t, bool, std::wstring>;

struct ActionChainLinks {
    // Attaches command after the last command of the chain that head begins.
    std::function<void(const std::shared_ptr<void>& head, const std::shared_ptr<void>& command)> appendCommand;
    // Appends the argument to the callback that the command holds; an
    // argument for a command without a callback is dropped.
    std::function<void(const std::shared_ptr<void>& command, const ActionArgument& argument)> addArgument;
};

// The head of the chain, or empty when the list holds no command. Values
// before the first command are ignored. Failures of the commands pass on.
[[nodiscard]] std::shared_ptr<void> buildActionChain(const std::shared_ptr<DI::Set::Array>& actions,
                                                     const ActionChainLinks& links);

// Hands the value to the command as arguments, by its exact type name:
// "DI::Integer", "DI::Boolean", "DI::String" one argument each,
// "DI::Set::Array" each of its values in order; anything else nothing.
void addActionArgument(const std::shared_ptr<void>& command, DI::Value& value, const ActionChainLinks& links);

}  // namespace gui::layout
