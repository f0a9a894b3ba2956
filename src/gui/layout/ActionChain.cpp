#include "gui/layout/ActionChain.h"

#include "gui/framework/CommandBindingBase.h"
#include "gui/layout/CommandBinding.h"
#include "gui/layout/DiFunction.h"

namespace gui::layout {

namespace {

void addArguments(gui::framework::Callback& callback, DI::Value& value)
{
    // The kind is asked as well as the name, so that a bound object that
    // carries one of these names is never read as a number or a text.
    const std::wstring type = value.typeName();
    if (const auto* number = dynamic_cast<const DI::Integer*>(&value); number && type == L"DI::Integer") {
        callback.addArgument(number->value());
    } else if (const auto* flag = dynamic_cast<const DI::Boolean*>(&value); flag && type == L"DI::Boolean") {
        callback.addArgument(flag->value());
    } else if (const auto* text = dynamic_cast<const DI::String*>(&value); text && type == L"DI::String") {
        callback.addArgument(text->value());
    } else if (const auto* array = dynamic_cast<const DI::Set::Array*>(&value); array && array->values()) {
        for (const std::shared_ptr<DI::Value>& element : *array->values()) {
            addArguments(callback, *element);
        }
    }
}

}  // namespace

std::shared_ptr<gui::framework::CommandBindingBase> buildActionChain(const std::shared_ptr<DI::Set::Array>& actions)
{
    std::shared_ptr<gui::framework::CommandBindingBase> head;
    std::shared_ptr<gui::framework::CommandBindingBase> latest;
    if (!actions || !actions->values()) {
        return head;
    }
    for (const std::shared_ptr<DI::Value>& value : *actions->values()) {
        // A bound object may carry the name "DI::Function": only a function
        // value makes a command.
        auto* function = dynamic_cast<DI::Function*>(value.get());
        if (function && value->typeName() == L"DI::Function") {
            std::shared_ptr<gui::framework::CommandBindingBase> command = function->makeCommand();
            if (!head) {
                head = command;
            } else if (command) {
                head->append(command);
            }
            latest = std::move(command);
        } else if (latest) {
            addActionArgument(latest, *value);
        }
    }
    return head;
}

void addActionArgument(const std::shared_ptr<gui::framework::CommandBindingBase>& command, DI::Value& value)
{
    const auto* binding = dynamic_cast<const CommandBinding*>(command.get());
    if (binding && binding->callback()) {
        addArguments(*binding->callback(), value);
    }
}

}  // namespace gui::layout
