#include "gui/layout/PushButtonFeature.h"

#include "BuilderTestSupport.h"
#include "LayoutTestSupport.h"
#include "gui/framework/CommandInvoker.h"
#include "gui/layout/CommandBinding.h"
#include "gui/layout/FeatureRegistry.h"
#include "gui/layout/LayoutModuleSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace gui::layout;
using namespace layouttest;
using gui::framework::CommandBindingBase;
using Log = std::vector<std::wstring>;
using BalloonMode = PushButtonFeature::BalloonMode;

namespace {

// The button's own command: logs "own NAME" and answers as the node says.
class OwnCommand final : public CommandBindingBase {
public:
    OwnCommand(std::wstring name, bool answer) : name_(std::move(name)), answer_(answer) {}
    bool run() override
    {
        featureLog().push_back(L"own " + name_);
        return answer_;
    }

private:
    std::wstring name_;
    bool answer_;
};

// A variant as the plug-in's buttons are made: its invoker runs its own
// command ("own", default true). With "command" false it makes none and
// answers false; with "invoker" false it answers true all the same.
class TestButton : public PushButtonFeature {
public:
    bool buildCommand(const std::wstring& name, const ParameterHash& params) override
    {
        if (!getDiBoolean(params, L"command", L"DI::Boolean", true)) {
            return false;
        }
        readBalloonMode(params);
        if (getDiBoolean(params, L"invoker", L"DI::Boolean", true)) {
            const auto own = std::make_shared<OwnCommand>(name, getDiBoolean(params, L"own", L"DI::Boolean", true));
            commandInvoker_ = keep(gui::framework::createCommandInvoker(name, nullptr, own));
        }
        return true;
    }
};

// The object the buttons' actions call.
class Target {
public:
    void first() { featureLog().push_back(L"first"); }
};

// Makes the commands of "call::target.first" and "call::target.second".
class TargetCreator final : public CoordinatorCreatorBase {
public:
    explicit TargetCreator(bool second) : second_(second) {}
    std::shared_ptr<CommandBindingBase> invoke(const std::shared_ptr<void>& target) override
    {
        ++calls;
        const auto object = std::static_pointer_cast<Target>(target);
        if (second_) {
            return makeCommandBinding(object, std::make_shared<RecordingCallback>(L"second", featureLog()));
        }
        return bindCommandCallback(object, &Target::first);
    }
    int calls = 0;

private:
    bool second_;
};

// The button's node with the screen's context record.
std::shared_ptr<DI::Set::Hash> paramsWith(const buildertest::ScreenWorld& world, const std::shared_ptr<DI::Value>& value,
                                          const std::wstring& key)
{
    return world.params({{key, value}});
}

BalloonMode modeOf(const std::shared_ptr<DI::Set::Hash>& params)
{
    const auto feature = std::static_pointer_cast<TestButton>(createFeature<TestButton>(L"b", params));
    return feature->balloonMode();
}

}  // namespace

TEST(PushButtonFeature, StartsWithoutCommandWithTheNextFreeIdAndAutomaticBalloon)
{
    const TestButton button;
    EXPECT_EQ(button.controlId(), 0xFFFF);
    EXPECT_EQ(button.extraStyle(), 0u);
    EXPECT_EQ(button.commandInvoker(), nullptr);
    EXPECT_EQ(button.balloonMode(), BalloonMode::automatic);
    EXPECT_EQ(button.getResult(), nullptr);
}

TEST(PushButtonFeature, ReadsTheBalloonModeAsAnExactText)
{
    const struct {
        std::shared_ptr<DI::Value> value;
        BalloonMode mode;
    } cases[] = {
        {std::make_shared<DI::String>(L"manual"), BalloonMode::manual},
        {std::make_shared<DI::String>(L"none"), BalloonMode::none},
        {std::make_shared<DI::String>(L"auto"), BalloonMode::automatic},
        {std::make_shared<DI::String>(L"Manual"), BalloonMode::automatic},
        {std::make_shared<DI::String>(L"manual "), BalloonMode::automatic},
        {std::make_shared<DI::Integer>(1), BalloonMode::automatic},
        {std::make_shared<DI::String>(L"manual", L"Custom::Text"), BalloonMode::automatic},
    };
    const buildertest::ScreenWorld world(L"balloon_mode");
    for (const auto& entry : cases) {
        EXPECT_EQ(modeOf(paramsWith(world, entry.value, L"balloon_mode")), entry.mode) << entry.value->typeName();
    }
    EXPECT_EQ(modeOf(nullptr), BalloonMode::automatic);
}

// Buttons of a real module: "call::" values resolved against a bound object,
// the actions chained behind each button's own command.
TEST(PushButtonFeature, RunsTheActionsAfterItsOwnCommandOnlyWhenThatSucceeded)
{
    featureLog().clear();
    const buildertest::ScreenWorld world(L"buttons");
    LayoutModuleSource source{world.store, kLayoutFolder};
    source.registerFeature(L"Test::Button", &createFeature<TestButton>);
    const auto first = std::make_shared<TargetCreator>(false);
    source.registerCoordinatorCreator(L"Test::Target", L"first", first);
    source.registerCoordinatorCreator(L"Test::Target", L"second", std::make_shared<TargetCreator>(true));
    const auto handle = source.loadModule(L"buttons");
    ASSERT_NE(handle, nullptr);
    const auto& module = handle->module();
    const auto target = std::make_shared<Target>();
    bindObjectToModule(*module, makeObjectBinding(L"target", L"Test::Target", target));
    bindObjectToModule(*module, makeObjectBinding(L"context", L"ScreenContext", world.links));
    module->resolveReferences();

    const auto click = [&](const std::wstring& name) {
        featureLog().clear();
        const auto button = std::dynamic_pointer_cast<TestButton>(module->findEntry(name)->instance());
        if (button && button->commandInvoker()) {
            button->commandInvoker()->execute();
        }
        return featureLog();
    };
    // 7 goes to first's callback, which calls a member and takes none.
    EXPECT_EQ(click(L"plain"), (Log{L"own plain", L"first", L"second('x' true )"}));
    EXPECT_EQ(click(L"refusing"), (Log{L"own refusing"}));
    EXPECT_EQ(click(L"noactions"), (Log{L"own noactions"}));  // "actions" is no list
    // Without an invoker the actions are never read.
    EXPECT_EQ(click(L"commandless"), Log{});
    EXPECT_EQ(click(L"liar"), Log{});
    EXPECT_EQ(first->calls, 2);
}
