/*
 * Builds layout objects late: a deferred node keeps a name, parameters and a creator, and runs the
 * creator when its value is first asked for. The result is kept until it is released, and a failed
 * attempt leaves the node ready for another. A function value works the other way round, asking
 * its creator for a new command each time. The test nodes write to a shared feature log, which
 * shows how often something was built or linked.
 */
#include "gui/layout/DiDeferred.h"

#include "LayoutTestSupport.h"
#include "gui/layout/DiFunction.h"
#include "gui/layout/Feature.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace gui::layout;
using layouttest::featureLog;
using layouttest::LabelCommand;
using layouttest::labelOf;
using layouttest::NodeResult;
using layouttest::TestNode;

namespace {

// A creator is a plain function and cannot carry state of its own, so the counter lives here and
// is reset before each test of the fixture.
int failuresLeft = 0;

// Fails while failuresLeft is above zero, then builds a TestNode.
std::shared_ptr<Feature> flakyCreator(const std::wstring& name, const ParameterHash& params)
{
    if (failuresLeft > 0) {
        --failuresLeft;
        throw std::runtime_error("creator failed");
    }
    return createFeature<TestNode>(name, params);
}

// Running out of memory is tested apart from other failures, because the node must let it through
// instead of swallowing it.
std::shared_ptr<Feature> outOfMemoryCreator(const std::wstring&, const ParameterHash&)
{
    throw std::bad_alloc();
}

// The cast is unchecked: pass only results built by TestNode. A missing result becomes a readable
// text for the comparison.
std::wstring resultName(const std::shared_ptr<void>& result)
{
    return result ? std::static_pointer_cast<NodeResult>(result)->name : L"<none>";
}

// Counts how often it is asked and puts the target's text into the command's label. The target
// must be a std::wstring, since the cast is unchecked.
class CountingCreator : public CoordinatorCreatorBase {
public:
    std::shared_ptr<gui::framework::CommandBindingBase> invoke(const std::shared_ptr<void>& target) override
    {
        ++calls;
        return std::make_shared<LabelCommand>(L"command for " + *std::static_pointer_cast<std::wstring>(target));
    }
    int calls = 0;
};

class DiDeferredTest : public testing::Test {
protected:
    void SetUp() override
    {
        featureLog().clear();
        failuresLeft = 0;
    }
};

}  // namespace

TEST_F(DiDeferredTest, AttachesTheFirstCreatorOnly)
{
    DI::Deferred node(L"line");
    // Until a creator is attached the node has a placeholder type name, and asking it to build
    // does nothing rather than fail.
    EXPECT_EQ(node.typeName(), L"#Undefined#");
    EXPECT_EQ(node.getValue(), nullptr);
    node.instantiate();
    EXPECT_EQ(node.instance(), nullptr);

    node.attachCreator(L"Gui::Line", &createFeature<TestNode>);
    // The second creator is ignored as a whole: neither the type name nor the function may change.
    node.attachCreator(L"Gui::Other", &flakyCreator);
    EXPECT_EQ(node.typeName(), L"Gui::Line");
    EXPECT_EQ(node.creator(), &createFeature<TestNode>);
    EXPECT_EQ(node.getName(), L"line");
}

TEST_F(DiDeferredTest, BuildsOnceUntilTheInstanceIsReleased)
{
    DI::Deferred node(L"n");
    node.setDiMember(L"width", std::make_shared<DI::Integer>(3));
    node.attachCreator(L"Test::Node", &createFeature<TestNode>);

    const std::shared_ptr<void> first = node.getValue();
    EXPECT_EQ(node.getValue(), first);
    node.instantiate();
    // Two getValue calls and one instantiate led to a single build.
    EXPECT_EQ(featureLog(), std::vector<std::wstring>{L"build n"});
    // The feature receives the node's own parameter object, not a copy, so both see the same
    // members.
    EXPECT_EQ(std::static_pointer_cast<NodeResult>(first)->params, node.params());

    node.link();
    // Only the instance is dropped; creator and parameters stay, so the next getValue can build
    // again.
    node.releaseInstance();
    EXPECT_EQ(node.instance(), nullptr);
    const std::shared_ptr<void> second = node.getValue();
    // The first result is still held here, so its address cannot be reused and unequal pointers
    // really mean a new object.
    EXPECT_NE(second, first);
    // The rebuilt instance is not linked on its own: "link n" appears once, from the explicit
    // call.
    EXPECT_EQ(featureLog(), (std::vector<std::wstring>{L"build n", L"link n", L"build n"}));
}

TEST_F(DiDeferredTest, ACreatorThatFailsLeavesNoInstanceAndIsAskedAgain)
{
    DI::Deferred node(L"n");
    node.attachCreator(L"Test::Node", &flakyCreator);
    // One failure is planned: the first getValue uses it up and answers null, the second finds the
    // counter at 0 and builds.
    failuresLeft = 1;
    EXPECT_EQ(node.getValue(), nullptr);
    EXPECT_EQ(node.instance(), nullptr);
    EXPECT_EQ(resultName(node.getValue()), L"n");

    DI::Deferred hungry(L"h");
    hungry.attachCreator(L"Test::Node", &outOfMemoryCreator);
    // Both ways of building let std::bad_alloc out, whereas the runtime_error above ended as a
    // null value.
    EXPECT_THROW((void)hungry.getValue(), std::bad_alloc);
    EXPECT_THROW(hungry.instantiate(), std::bad_alloc);
}

TEST_F(DiDeferredTest, ACopySharesNameTypeParametersAndCreatorButNotTheInstance)
{
    DI::Deferred node(L"n");
    node.setDiMember(L"a", std::make_shared<DI::Integer>(1));
    node.attachCreator(L"Test::Node", &createFeature<TestNode>);
    node.instantiate();

    DI::Deferred copy(node);
    EXPECT_EQ(copy.getName(), L"n");
    EXPECT_EQ(copy.typeName(), L"Test::Node");
    // Both nodes point to one parameter object, so a member set through either would be seen by
    // both.
    EXPECT_EQ(copy.params(), node.params());
    // The original has been built, but the copy starts without an instance and would build its
    // own.
    EXPECT_EQ(copy.instance(), nullptr);
    EXPECT_EQ(copy.getDiMember(L"a"), node.getDiMember(L"a"));
    // A node that was never given a member answers null instead of failing.
    EXPECT_EQ(DI::Deferred(L"empty").getDiMember(L"a"), nullptr);
}

TEST(DiFunction, AnswersTheCreatorsCommandOnceTargetAndCreatorAreSet)
{
    DI::Function function(L"list", L"refer");
    EXPECT_EQ(function.typeName(), L"DI::Function");
    EXPECT_EQ(function.getName(), L"list");
    EXPECT_EQ(function.functionName(), L"refer");
    EXPECT_EQ(function.getValue(), nullptr);  // the object was not found

    auto creator = std::make_shared<CountingCreator>();
    function.setCoordinatorCreator(creator);
    // The creator alone is not enough; without a target it must not be asked at all, which the
    // call count below confirms.
    EXPECT_EQ(function.getValue(), nullptr);
    function.setTarget(std::make_shared<std::wstring>(L"list"));
    const auto command = function.getValue();
    EXPECT_EQ(labelOf(command), L"command for list");
    // The first command is still held, so the different pointer proves a second object.
    EXPECT_NE(function.getValue(), command);  // made anew on every call
    // Four getValue calls were made, but only the two with both target and creator in place
    // reached the creator.
    EXPECT_EQ(creator->calls, 2);

    const DI::Function copy(function);
    EXPECT_EQ(copy.target(), function.target());
    EXPECT_EQ(copy.coordinatorCreator(), creator);
}
