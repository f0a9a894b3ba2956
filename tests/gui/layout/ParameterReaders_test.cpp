/*
 * Fills one parameter hash with scalars, sets, bound objects and layout items, then reads it by
 * key and type pattern to see what each reader accepts and when it falls back to its default. A
 * value has to match the pattern and also be of the reader's own kind. Reading the content of a
 * layout item builds its feature, which the shared featureLog makes visible. The last test covers
 * createFeature with builders that throw.
 */
#include "gui/layout/ParameterReaders.h"

#include "LayoutTestSupport.h"
#include "gui/layout/DiDeferred.h"
#include "gui/layout/Feature.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace gui::layout;
using layouttest::featureLog;
using layouttest::NodeResult;
using layouttest::TestNode;

namespace {

// Compared by pointer only; the tests do not read the id.
struct Screen {
    int id = 7;
};

// A hash holding one value of each kind, a layout item of a feature type
// and a bound object.
class ParameterReadersTest : public testing::Test {
protected:
    void SetUp() override
    {
        featureLog().clear();
        params = std::make_shared<DI::Set::Hash>();
        params->set(std::make_shared<DI::Integer>(12), L"width");
        // The same digits as width but as text, so a reader that converted it would answer 12
        // instead of its default.
        params->set(std::make_shared<DI::String>(L"12"), L"height");
        params->set(std::make_shared<DI::Boolean>(true), L"visible");
        params->set(std::make_shared<DI::Set::Array>(), L"list");
        params->set(std::make_shared<DI::Set::Hash>(), L"hash");
        params->set(std::make_shared<DI::Object>(screen, L"Screen::Dialog"), L"screen");
        // Its type name claims an integer while the value is a bound object, which shows that the
        // name alone does not satisfy the integer reader.
        params->set(std::make_shared<DI::Object>(std::make_shared<int>(1), L"DI::Integer"), L"impostor");
        // Gives the item its type and the means to build it, but builds nothing yet; a later test
        // relies on the log still being empty.
        item->attachCreator(L"Gui::GroupBox", &createFeature<TestNode>);
        // The key "group" differs from the item's name "frame", so a test can tell which of them
        // reaches the build.
        params->set(item, L"group");
        // No creator is attached, so its type name stays "#Undefined#".
        params->set(std::make_shared<DI::Deferred>(L"undefined"), L"undefined");
    }

    ParameterHash params;
    // Created with the fixture object, so both this and the item below exist before SetUp puts
    // them into the hash.
    std::shared_ptr<Screen> screen = std::make_shared<Screen>();
    std::shared_ptr<DI::Deferred> item = std::make_shared<DI::Deferred>(L"frame");
};

}  // namespace

TEST_F(ParameterReadersTest, ScalarReadersTakeOnlyMatchingValuesOfTheirKind)
{
    // The hash holds no -1, so that default always means the value was refused or not found.
    EXPECT_EQ(getDiInteger(params, L"width", L"DI::Integer", -1), 12);
    EXPECT_EQ(getDiInteger(params, L"height", L"DI::Integer", -1), -1);  // a text, even one of digits
    // Keys are case-sensitive.
    EXPECT_EQ(getDiInteger(params, L"Width", L"DI::Integer", -1), -1);
    EXPECT_EQ(getDiInteger(params, L"width", L"DI::Int", -1), -1);       // only part of the name
    EXPECT_EQ(getDiInteger(params, L"impostor", L"DI::Integer", -1), -1);  // a bound object, not a number
    EXPECT_EQ(getDiInteger(params, L"width", L".*", -1), 12);
    // The pattern accepts any type name here, yet the text is still refused: the kind is checked
    // apart from the pattern.
    EXPECT_EQ(getDiInteger(params, L"height", L".*", -1), -1);
    EXPECT_EQ(getDiInteger(nullptr, L"width", L"DI::Integer", -1), -1);
    EXPECT_EQ(getDiInteger(std::make_shared<DI::Set::Hash>(), L"width", L"DI::Integer", -1), -1);

    EXPECT_EQ(getDiString(params, L"height", L"DI::String", L"default"), L"12");
    EXPECT_EQ(getDiString(params, L"width", L"DI::String", L"default"), L"default");
    EXPECT_TRUE(getDiBoolean(params, L"visible", L"DI::Boolean", false));
    EXPECT_FALSE(getDiBoolean(params, L"width", L"DI::Boolean", false));
}

TEST_F(ParameterReadersTest, ValueAndContentReadersFollowThePattern)
{
    EXPECT_EQ(getDiValue(params, L"list", L"DI::Set.*"), params->get(L"list"));
    EXPECT_EQ(getDiValue(params, L"hash", L"DI::Set.*"), params->get(L"hash"));
    // The pattern has to cover the whole type name, and "DI::Set" is only the start of
    // "DI::Set::Hash".
    EXPECT_EQ(getDiValue(params, L"hash", L"DI::Set"), nullptr);
    EXPECT_EQ(getDiValue(params, L"width", L""), params->get(L"width"));
    EXPECT_EQ(getDiValue(params, L"missing", L""), nullptr);
    EXPECT_EQ(getDiValue(params, L"width", L"DI::String"), nullptr);

    // A layout item's content is its Feature's result, built on the spot.
    EXPECT_TRUE(featureLog().empty());
    const auto group = std::static_pointer_cast<NodeResult>(getDiGroupBoxContent(params, L"group"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->name, L"frame");
    // The second read answers the same object, and the log below holds a single build: the result
    // is kept, not made anew.
    EXPECT_EQ(getDiContent(params, L"group", L"Gui::.*"), group);
    EXPECT_EQ(featureLog(), std::vector<std::wstring>{L"build frame"});

    // An item whose type has no create function matches no feature pattern.
    EXPECT_EQ(getDiContent(params, L"undefined", L"Gui::.*"), nullptr);
    // The value itself is there, so the null above comes from the type and not from a missing key.
    EXPECT_NE(getDiValue(params, L"undefined", L"#Undefined#"), nullptr);
}

TEST_F(ParameterReadersTest, ObjectReaderAnswersBoundObjectsOnly)
{
    // A separate object, so that an answer can be told apart from the stored screen.
    const auto fallback = std::make_shared<Screen>();
    EXPECT_EQ(getDiObject<Screen>(params, L"screen", L"Screen::Dialog", fallback), screen);
    EXPECT_EQ(getDiObject<Screen>(params, L"screen", L"Screen::.*"), screen);
    EXPECT_EQ(getDiObject<Screen>(params, L"screen", L"ScreenContext", fallback), fallback);
    // A layout item of the matching type is no bound object: its built
    // container must not be handed out as one.
    EXPECT_EQ(getDiObject(params, L"group", L"Gui::GroupBox", fallback), fallback);
    // The pattern fits but the value is an integer; with no fallback passed the answer is null.
    EXPECT_EQ(getDiObject<Screen>(params, L"width", L".*"), nullptr);
}

namespace {

// Makes a part, then fails; or runs out of memory.
class FailingFeature : public TestNode {
public:
    void build(const std::wstring& name, const ParameterHash& params) override
    {
        // Sets the result before the throw below, so there is something to find once the build has
        // failed.
        TestNode::build(name, params);
        keep(std::make_shared<int>(1));
        throw std::runtime_error("build failed half-way");
    }
};

class HungryFeature : public TestNode {
public:
    void build(const std::wstring&, const ParameterHash&) override { throw std::bad_alloc(); }
};

}  // namespace

TEST(CreateFeature, AnswersAFeatureBuiltAsFarAsItsBuildGot)
{
    featureLog().clear();
    const FeatureCreateFunction create = &createFeature<FailingFeature>;
    // The runtime_error stays inside createFeature, and the caller gets the feature with the
    // result it had set by then.
    const std::shared_ptr<Feature> feature = create(L"half", nullptr);
    ASSERT_NE(feature, nullptr);
    const auto result = std::static_pointer_cast<NodeResult>(feature->getResult());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->name, L"half");

    // Running out of memory is not treated like a failed build: bad_alloc passes through to the
    // caller.
    EXPECT_THROW((void)createFeature<HungryFeature>(L"hungry", nullptr), std::bad_alloc);
}
