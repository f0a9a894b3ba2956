#include "gui/layout/ActionChain.h"

#include "LayoutTestSupport.h"
#include "gui/framework/CommandBindingBase.h"
#include "gui/layout/CommandBinding.h"
#include "gui/layout/DiFunction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace gui::layout;
using gui::framework::CommandBindingBase;
using layouttest::describeArguments;
using layouttest::RecordingCallback;

namespace {

using Log = std::vector<std::wstring>;

// What the plug-in's creators do: a binding of a callback to the target.
class BindingCreator final : public CoordinatorCreatorBase {
public:
    BindingCreator(std::wstring name, Log& log, bool answer) : name_(std::move(name)), log_(log), answer_(answer) {}
    std::shared_ptr<CommandBindingBase> invoke(const std::shared_ptr<void>& target) override
    {
        return makeCommandBinding(std::static_pointer_cast<std::wstring>(target),
                                  std::make_shared<RecordingCallback>(name_, log_, answer_));
    }

private:
    std::wstring name_;
    Log& log_;
    bool answer_;
};

class ActionChainTest : public testing::Test {
protected:
    // A resolved "call::" value whose target is a text of its own name; it
    // keeps that target, as a resolved module does.
    std::shared_ptr<DI::Function> function(const std::wstring& name, bool answer = true, bool resolved = true)
    {
        auto value = std::make_shared<DI::Function>(name, L"run");
        if (resolved) {
            value->setTarget(std::make_shared<std::wstring>(L"target " + name));
            value->setCoordinatorCreator(std::make_shared<BindingCreator>(name, log, answer));
        }
        return value;
    }

    Log log;
};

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

// The chain from head on, each command as the arguments of its callback.
Log argumentsAlong(const std::shared_ptr<CommandBindingBase>& head)
{
    Log chain;
    for (auto command = head; command; command = command->next()) {
        const auto binding = std::dynamic_pointer_cast<CommandBinding>(command);
        chain.push_back(binding ? describeArguments(binding->callback()->arguments()) : L"no binding");
    }
    return chain;
}

}  // namespace

TEST_F(ActionChainTest, ChainsTheFunctionsInOrderAndHandsEachTheValuesAfterIt)
{
    const auto actions =
        list({integer(1), function(L"A"), std::make_shared<DI::String>(L"t"),
              list({integer(2), list({std::make_shared<DI::Boolean>(true)})}), function(L"B"), integer(3)});
    const auto head = buildActionChain(actions);
    EXPECT_EQ(argumentsAlong(head), (Log{L"('t' 2 true )", L"(3 )"}));

    EXPECT_TRUE(head->execute());
    EXPECT_EQ(log, (Log{L"A('t' 2 true )", L"B(3 )"}));
}

TEST_F(ActionChainTest, SkipsWhatIsNoArgumentAndWhatFollowsAFunctionWithoutCommand)
{
    auto hash = std::make_shared<DI::Set::Hash>();
    hash->set(integer(9), L"k");
    // Bound objects that carry the names of a number and of a function.
    const auto number = std::make_shared<DI::Object>(std::make_shared<int>(4), L"DI::Integer");
    const auto notAFunction = std::make_shared<DI::Object>(std::make_shared<int>(5), L"DI::Function");
    const auto actions =
        list({function(L"unresolved", true, false), integer(1), function(L"A"), hash, number, notAFunction,
              std::make_shared<DI::String>(L"s", L"Custom::Text"), integer(2), function(L"B")});
    EXPECT_EQ(argumentsAlong(buildActionChain(actions)), (Log{L"(2 )", L"()"}));

    EXPECT_EQ(buildActionChain(list({integer(1)})), nullptr);
    EXPECT_EQ(buildActionChain(std::make_shared<DI::Set::Array>()), nullptr);
    EXPECT_EQ(buildActionChain(nullptr), nullptr);

    // A command without callback takes no argument.
    const auto bare = std::make_shared<CommandBinding>(nullptr, std::weak_ptr<void>());
    DI::Integer seven(7);
    addActionArgument(bare, seven);
    EXPECT_EQ(bare->callback(), nullptr);
}

TEST_F(ActionChainTest, AFailingOrOrphanedActionEndsTheChain)
{
    const auto refusingActions = list({function(L"A", false), function(L"B")});
    EXPECT_FALSE(buildActionChain(refusingActions)->execute());
    EXPECT_EQ(log, (Log{L"A()"}));

    // The commands hold their targets weakly: once the module lets the
    // first target go, that action does nothing and the rest does not run.
    log.clear();
    const auto first = function(L"A");
    const auto actions = list({first, function(L"B")});
    const auto chain = buildActionChain(actions);
    first->setTarget(nullptr);
    EXPECT_FALSE(chain->execute());
    EXPECT_TRUE(log.empty());
}
