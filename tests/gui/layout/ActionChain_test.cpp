#include "gui/layout/ActionChain.h"

#include "gui/layout/DiFunction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace gui::layout;

namespace {

// Stands in for the toolkit's commands: a name, the arguments its callback
// got, the next command of its chain.
struct TestCommand {
    std::wstring name;
    std::vector<ActionArgument> arguments;
    std::shared_ptr<TestCommand> next;
};

class NamedCommandCreator : public CoordinatorCreatorBase {
public:
    std::shared_ptr<void> invoke(const std::shared_ptr<void>& target) override
    {
        return std::make_shared<TestCommand>(TestCommand{*std::static_pointer_cast<std::wstring>(target), {}, {}});
    }
};

const ActionChainLinks kLinks{
    [](const std::shared_ptr<void>& head, const std::shared_ptr<void>& command) {
        auto* last = static_cast<TestCommand*>(head.get());
        while (last->next) {
            last = last->next.get();
        }
        last->next = std::static_pointer_cast<TestCommand>(command);
    },
    [](const std::shared_ptr<void>& command, const ActionArgument& argument) {
        static_cast<TestCommand*>(command.get())->arguments.push_back(argument);
    },
};

std::shared_ptr<DI::Value> function(const std::wstring& name, bool resolved = true)
{
    auto value = std::make_shared<DI::Function>(name, L"run");
    if (resolved) {
        value->setTarget(std::make_shared<std::wstring>(name));
        value->setCoordinatorCreator(std::make_shared<NamedCommandCreator>());
    }
    return value;
}

std::shared_ptr<DI::Set::Array> list(const std::vector<std::shared_ptr<DI::Value>>& values)
{
    auto array = std::make_shared<DI::Set::Array>();
    for (const auto& value : values) {
        array->set(value, L"");
    }
    return array;
}

std::shared_ptr<DI::Value> integer(std::int32_t value)
{
    return std::make_shared<DI::Integer>(value);
}

// The chain from head on as "name(arguments)" texts.
std::vector<std::wstring> describe(const std::shared_ptr<void>& head)
{
    std::vector<std::wstring> chain;
    for (auto* command = static_cast<TestCommand*>(head.get()); command; command = command->next.get()) {
        std::wstring text = command->name + L"(";
        for (const ActionArgument& argument : command->arguments) {
            if (const auto* number = std::get_if<std::int32_t>(&argument)) {
                text += std::to_wstring(*number) + L" ";
            } else if (const auto* flag = std::get_if<bool>(&argument)) {
                text += *flag ? L"true " : L"false ";
            } else {
                text += L"'" + std::get<std::wstring>(argument) + L"' ";
            }
        }
        chain.push_back(text + L")");
    }
    return chain;
}

}  // namespace

TEST(BuildActionChain, ChainsTheFunctionsAndHandsEachTheValuesAfterIt)
{
    const auto actions = list({integer(1), function(L"A"), std::make_shared<DI::String>(L"t"),
                               list({integer(2), list({std::make_shared<DI::Boolean>(true)})}), function(L"B"),
                               integer(3)});
    EXPECT_EQ(describe(buildActionChain(actions, kLinks)),
              (std::vector<std::wstring>{L"A('t' 2 true )", L"B(3 )"}));
}

TEST(BuildActionChain, SkipsWhatIsNoArgumentAndWhatFollowsAFunctionWithoutCommand)
{
    auto hash = std::make_shared<DI::Set::Hash>();
    hash->set(integer(9), L"k");
    const auto object = std::make_shared<DI::Object>(std::make_shared<int>(4), L"DI::Integer");
    const auto actions = list({function(L"unresolved", false), integer(1), function(L"A"), hash, object,
                               std::make_shared<DI::String>(L"s", L"Custom::Text"), integer(2), function(L"B")});
    EXPECT_EQ(describe(buildActionChain(actions, kLinks)), (std::vector<std::wstring>{L"A(2 )", L"B()"}));

    EXPECT_EQ(buildActionChain(list({integer(1)}), kLinks), nullptr);
    EXPECT_EQ(buildActionChain(std::make_shared<DI::Set::Array>(), kLinks), nullptr);
    EXPECT_EQ(buildActionChain(nullptr, kLinks), nullptr);
}
