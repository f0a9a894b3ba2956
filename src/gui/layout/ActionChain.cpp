#include "gui/layout/ActionChain.h"

namespace gui::layout {

std::shared_ptr<void> buildActionChain(const std::shared_ptr<DI::Set::Array>& actions, const ActionChainLinks& links)
{
    std::shared_ptr<void> head;
    std::shared_ptr<void> latest;
    if (!actions || !actions->values()) {
        return head;
    }
    for (const std::shared_ptr<DI::Value>& value : *actions->values()) {
        if (value->typeName() == L"DI::Function") {
            std::shared_ptr<void> command = value->getValue();
            if (!head) {
                head = command;
            } else if (command) {
                links.appendCommand(head, command);
            }
            latest = std::move(command);
        } else if (latest) {
            addActionArgument(latest, *value, links);
        }
    }
    return head;
}

void addActionArgument(const std::shared_ptr<void>& command, DI::Value& value, const ActionChainLinks& links)
{
    // The kind is asked as well as the name, so that a bound object that
    // carries one of these names is never read as a number or a text.
    const std::wstring type = value.typeName();
    if (const auto* number = dynamic_cast<const DI::Integer*>(&value); number && type == L"DI::Integer") {
        links.addArgument(command, number->value());
    } else if (const auto* flag = dynamic_cast<const DI::Boolean*>(&value); flag && type == L"DI::Boolean") {
        links.addArgument(command, flag->value());
    } else if (const auto* text = dynamic_cast<const DI::String*>(&value); text && type == L"DI::String") {
        links.addArgument(command, text->value());
    } else if (const auto* array = dynamic_cast<const DI::Set::Array*>(&value); array && array->values()) {
        for (const std::shared_ptr<DI::Value>& element : *array->values()) {
            addActionArgument(command, *element, links);
        }
    }
}

}  // namespace gui::layout
