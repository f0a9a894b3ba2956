/*
 * Loads layout modules by name from the fixture archive, or drives one module's builder calls by
 * hand, and checks the result at each stage of a module's life. The usual order is load, bind
 * outside objects, resolveReferences, then releaseResolved, after which the same module can be
 * resolved again. Loading only yields named entries in a fixed order; resolving builds them and
 * then links them. The test features write to one process-wide featureLog, so build and link order
 * is compared as a list of texts, and the log has to be emptied before a test relies on it.
 */
#include "gui/layout/LayoutModule.h"

#include "LayoutTestSupport.h"
#include "gui/layout/DiDeferred.h"
#include "gui/layout/DiFunction.h"
#include "gui/layout/FeatureRegistry.h"
#include "gui/layout/LayoutModuleSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace gui::layout;
using namespace layouttest;
using storetest::StoreRoot;
using Names = std::vector<std::wstring>;

namespace {

// Answers "LABEL -> NAME" for a target that is a NodeResult.
class LabelCreator : public CoordinatorCreatorBase {
public:
    explicit LabelCreator(std::wstring label) : label_(std::move(label)) {}
    // Reads the name straight from the cast target, so it needs a non-null NodeResult; an object
    // bound under a "Bound::" type must be one. The answer shows both which creator ran and which
    // target it got, as in "bound -> bound object".
    std::shared_ptr<gui::framework::CommandBindingBase> invoke(const std::shared_ptr<void>& target) override
    {
        return std::make_shared<LabelCommand>(label_ + L" -> " + std::static_pointer_cast<NodeResult>(target)->name);
    }

private:
    std::wstring label_;
};

// Keeps order and duplicates, so comparing the result with a list checks the sequence of entries
// and not just their presence.
Names namesOf(const std::vector<std::shared_ptr<DI::Deferred>>& entries)
{
    Names names;
    for (const auto& entry : entries) {
        names.push_back(entry->getName());
    }
    return names;
}

// A null entry, a missing "@children" and a value that is no array all give an empty list. The
// elements are cast unchecked, which relies on "@children" holding nothing but Deferred entries.
Names childrenOf(const std::shared_ptr<DI::Deferred>& entry)
{
    Names names;
    const auto children = entry ? std::dynamic_pointer_cast<DI::Set::Array>(entry->getDiMember(L"@children")) : nullptr;
    if (children && children->values()) {
        for (const auto& child : *children->values()) {
            names.push_back(std::static_pointer_cast<DI::Deferred>(child)->getName());
        }
    }
    return names;
}

std::wstring resultName(const std::shared_ptr<void>& result)
{
    return result ? std::static_pointer_cast<NodeResult>(result)->name : L"<none>";
}

// The members depend on each other in declaration order: the store is made from root and the
// source from the store, so they must not be reordered.
class LayoutModuleTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The log is a static shared by the tests of the process; lines left by an earlier test
        // would spoil the order checks.
        featureLog().clear();
        source.registerFeature(L"Test::Node", &createFeature<TestNode>);
        source.registerFeature(L"Test::Peer", &createFeature<TestPeer>);
        // The same feature class under a second type name, so that the root of "screen" can be
        // built and logged like a Test::Node.
        source.registerFeature(L"Screen::Dialog", &createFeature<TestNode>);
        source.registerCoordinatorCreator(L"Test::Node", L"refer", std::make_shared<LabelCreator>(L"node"));
        // Registered for a pattern: an object bound as "Bound::Thing" finds this creator although
        // that exact name is registered nowhere.
        source.registerCoordinatorCreator(L"Bound::.*", L"refer", std::make_shared<LabelCreator>(L"bound"));
    }

    // A failed load is reported here but does not stop the test, so callers assert on the null
    // they get back before using the module.
    std::shared_ptr<LayoutModule> load(const std::wstring& name)
    {
        const auto handle = source.loadModule(name);
        EXPECT_NE(handle, nullptr) << testing::PrintToString(name);
        return handle ? handle->module() : nullptr;
    }

    StoreRoot root{L"module"};
    std::shared_ptr<storage::LocalStorage> store = makeLayoutStore(root);
    LayoutModuleSource source{store, kLayoutFolder};
};

}  // namespace

TEST_F(LayoutModuleTest, EntriesComeInDocumentOrderWithATypedRootLast)
{
    struct Case {
        std::wstring module;
        Names entries;
    };
    // A root without type, or whose type has no create function, drops its
    // own parameters and is no entry; its children are entries all the same.
    for (const Case& c : {Case{L"tree", {L"c1", L"c2", L"c3", L"tree"}}, Case{L"untyped", {L"c1", L"c2", L"c3"}},
                          Case{L"nocreator", {L"c1", L"c2", L"c3"}}}) {
        const auto module = load(c.module);
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(module->state(), LayoutModule::State::Loaded);
        // c2 lies inside c1 and still follows it, so a child becomes an entry where it begins,
        // while the typed root is added after its children.
        EXPECT_EQ(namesOf(module->entries()), c.entries) << testing::PrintToString(c.module);
        EXPECT_EQ(childrenOf(module->findEntry(L"c1")), Names{L"c2"});
        // The dropped parameter of an untyped root must not slip into the first child instead.
        EXPECT_EQ(module->findEntry(L"c1")->getDiMember(L"own"), nullptr);
    }
    // Only direct children are listed: c2 belongs to c1 and is missing here.
    EXPECT_EQ(childrenOf(load(L"tree")->findEntry(L"tree")), (Names{L"c1", L"c3"}));
    EXPECT_EQ(load(L"tree")->findEntry(L"tree")->getDiMember(L"own")->typeName(), L"DI::Integer");
}

TEST_F(LayoutModuleTest, AReferenceMakesTheEntryThatALaterDefinitionCompletes)
{
    const auto module = load(L"forward");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(namesOf(module->entries()), (Names{L"later", L"nowhere", L"forward"}));
    const auto later = module->findEntry(L"later");
    // Compared by pointer: the reference holds the very entry that the definition fills in later,
    // so type and parameters show up through it without any patching.
    EXPECT_EQ(module->findEntry(L"forward")->getDiMember(L"first"), later);
    EXPECT_EQ(later->typeName(), L"Test::Node");
    EXPECT_NE(later->getDiMember(L"width"), nullptr);

    EXPECT_EQ(module->findEntry(L"nowhere")->typeName(), L"#Undefined#");
    EXPECT_EQ(module->findValue(L"nowhere"), nullptr);
    // resolveReferences has not been called, so it is findValue itself that builds the entry here.
    EXPECT_EQ(resultName(module->findValue(L"later")), L"later");
}

TEST_F(LayoutModuleTest, ASecondDefinitionOfANameJoinsTheFirst)
{
    const auto module = load(L"reused");
    ASSERT_NE(module, nullptr);
    // "a" is defined twice but is one entry, with one place in the list.
    EXPECT_EQ(namesOf(module->entries()), (Names{L"a", L"x", L"b", L"y", L"reused"}));
    const auto a = module->findEntry(L"a");
    EXPECT_EQ(a->typeName(), L"Test::Node");  // attached by the second definition
    // The default 0 differs from both expected numbers, so 1 and 3 prove that width and height are
    // present together after the join.
    EXPECT_EQ(getDiInteger(a->params(), L"width", L"DI::Integer", 0), 1);
    EXPECT_EQ(getDiInteger(a->params(), L"height", L"DI::Integer", 0), 3);
    const auto size = std::static_pointer_cast<DI::Set::Hash>(a->getDiMember(L"size"));
    EXPECT_EQ(size->keys(), (Names{L"h", L"w"}));
    // The array is extended too, but the second "0" is a key it has seen.
    EXPECT_EQ(std::static_pointer_cast<DI::Set::Array>(a->getDiMember(L"list"))->values()->size(), 1u);
    EXPECT_EQ(childrenOf(a), Names{L"x"});
    EXPECT_EQ(childrenOf(module->findEntry(L"reused")), (Names{L"a", L"b"}));
}

TEST_F(LayoutModuleTest, ANullChildIsAnUntypedNodeNamedAfterTheModule)
{
    const auto module = load(L"nullchild");
    ASSERT_NE(module, nullptr);
    // The child took the module's name, which is why the root of this module is called "root" and
    // not "nullchild".
    EXPECT_EQ(namesOf(module->entries()), (Names{L"nullchild", L"root"}));
    EXPECT_EQ(module->findEntry(L"nullchild")->typeName(), L"#Undefined#");
    EXPECT_EQ(childrenOf(module->findEntry(L"root")), Names{L"nullchild"});
}

TEST_F(LayoutModuleTest, ResolvingSpreadsTheBindingsBuildsEveryEntryThenLinksThem)
{
    const auto module = load(L"screen");
    ASSERT_NE(module, nullptr);
    const auto screen = std::make_shared<NodeResult>(NodeResult{L"the screen", nullptr});
    const auto context = std::make_shared<NodeResult>(NodeResult{L"the context", nullptr});
    const auto application = std::make_shared<NodeResult>(NodeResult{L"the application", nullptr});
    // Bound before resolving, so that the features already find the objects in their parameters
    // when they build. The name "screen" is deliberately also the name of an entry.
    bindObjectToModule(*module, makeObjectBinding(L"screen", L"Screen::Dialog", screen));
    bindObjectToModule(*module, makeObjectBinding(L"context", L"ScreenContext", context));
    bindObjectToModule(*module, makeObjectBinding(L"application", L"Application", application));
    module->resolveReferences();
    // No link comes before the last build, so a link can count on the results of the other
    // entries.
    EXPECT_EQ(featureLog(), (Names{L"build dialog", L"build screen", L"link dialog", L"link screen"}));

    const auto dialog = module->findEntry(L"dialog")->params();
    EXPECT_EQ(getDiObject<NodeResult>(dialog, L"screen", L"Screen::Dialog"), screen);
    EXPECT_EQ(getDiObject<NodeResult>(dialog, L"context", L"ScreenContext"), context);
    // The root's own parameters under the bound names stay its own: its
    // "screen" refers to a layout item and reads as no screen at all.
    const auto rootParams = module->findEntry(L"screen")->params();
    EXPECT_EQ(getDiObject<NodeResult>(rootParams, L"screen", L"Screen::Dialog"), nullptr);
    EXPECT_EQ(getDiObject<NodeResult>(rootParams, L"context", L"ScreenContext"), nullptr);
    EXPECT_EQ(getDiString(rootParams, L"context", L"DI::String", L""), L"own text");
    // The root has no parameter of its own called "application", so here the binding does reach
    // it.
    EXPECT_EQ(getDiObject<NodeResult>(rootParams, L"application", L"Application"), application);

    // The bound object is called "the screen" and the built node "screen", so the text tells which
    // of the two was found.
    EXPECT_EQ(resultName(module->findValue(L"screen")), L"screen");  // an entry before a binding
    EXPECT_EQ(module->findValue(L"application"), application);
    // Results are compared by pointer, so the second load has to answer the module already
    // resolved above; a fresh one would hold a different dialog.
    EXPECT_EQ(lookupModuleValue(source.loadModule(L"screen"), L"dialog"), module->findValue(L"dialog"));
    EXPECT_EQ(lookupModuleValue(nullptr, L"dialog"), nullptr);

    // A second binding of a name hands every holder the new object under
    // the first type name.
    const auto other = std::make_shared<NodeResult>(NodeResult{L"another context", nullptr});
    bindObjectToModule(*module, makeObjectBinding(L"context", L"Other", other));
    EXPECT_EQ(getDiObject<NodeResult>(dialog, L"context", L"ScreenContext"), other);

    module->releaseResolved();
    EXPECT_EQ(module->findEntry(L"dialog")->instance(), nullptr);
    EXPECT_EQ(module->findEntry(L"screen")->instance(), nullptr);
    // Emptied so that the second round is compared alone; the same four lines show that releasing
    // made the entries buildable again.
    featureLog().clear();
    module->resolveReferences();  // the next screen
    EXPECT_EQ(featureLog(), (Names{L"build dialog", L"build screen", L"link dialog", L"link screen"}));
}

TEST_F(LayoutModuleTest, FunctionValuesGetTheTargetAndTheCreatorOfTheirObject)
{
    const auto module = load(L"functions");
    ASSERT_NE(module, nullptr);
    const auto bound = std::make_shared<NodeResult>(NodeResult{L"bound object", nullptr});
    bindObjectToModule(*module, makeObjectBinding(L"both", L"Bound::Thing", bound));
    module->resolveReferences();

    const auto params = module->findEntry(L"functions")->params();
    const auto commandOf = [&](const std::wstring& key) { return labelOf(getDiContent(params, key, L"DI::Function")); };
    EXPECT_EQ(commandOf(L"bound"), L"bound -> bound object");  // the binding before the entry "both"
    EXPECT_EQ(commandOf(L"byentry"), L"node -> item");
    EXPECT_EQ(commandOf(L"unknown"), L"<none>");
    EXPECT_EQ(commandOf(L"norole"), L"<none>");
    const auto byEntry = std::static_pointer_cast<DI::Function>(params->get(L"byentry"));
    EXPECT_EQ(resultName(byEntry->target()), L"item");

    module->releaseResolved();
    // Releasing drops the target but keeps the creator. Without a target the value makes no
    // command, as the last check shows.
    EXPECT_EQ(byEntry->target(), nullptr);
    EXPECT_NE(byEntry->coordinatorCreator(), nullptr);
    EXPECT_EQ(commandOf(L"byentry"), L"<none>");
}

TEST_F(LayoutModuleTest, ItemsThatReachThemselvesWhileBuildingGetNothingInsteadOfRecursing)
{
    const auto module = load(L"cycle");
    ASSERT_NE(module, nullptr);
    module->resolveReferences();
    // "one" starts building and reads its peer, which builds "two" on the spot; "two" asks for
    // "one", still under way, and gets nothing. So "two: no peer" comes before "one: peer two",
    // and "two" is not built again when its own turn comes. Links then follow entry order.
    // TestNode::build sets the result before the peer is read, yet even "self" does not see its
    // own.
    EXPECT_EQ(featureLog(), (Names{L"build self", L"self: no peer", L"build one", L"build two", L"two: no peer",
                                  L"one: peer two", L"build cycle", L"link self", L"link one", L"link two",
                                  L"link cycle"}));
    EXPECT_EQ(resultName(module->findValue(L"one")), L"one");
    EXPECT_EQ(resultName(module->findValue(L"self")), L"self");
}

TEST(LayoutModuleStates, CallsOutOfStateAreIgnored)
{
    // This test runs without the fixture, so it empties the log itself.
    featureLog().clear();
    auto registry = std::make_shared<FeatureRegistry>();
    registry->addCreator(L"Test::Node", &createFeature<TestNode>);
    LayoutModule module(registry);
    const auto object = std::make_shared<NodeResult>(NodeResult{L"object", nullptr});

    // Nothing is open before beginRootNode; these calls must leave no trace, neither an entry nor
    // a change of state.
    module.endRootNode();
    module.beginChildNode(L"early", L"Test::Node");
    module.addIntegerValue(DI::Integer(1), L"early");
    module.resolveReferences();
    EXPECT_EQ(module.state(), LayoutModule::State::Fresh);
    EXPECT_TRUE(module.entries().empty());
    EXPECT_EQ(module.findValue(L"early"), nullptr);

    module.beginRootNode(L"root", L"Test::Node");
    bindObjectToModule(module, makeObjectBinding(L"during", L"Object", object));  // while building: ignored
    module.beginSetValue(L"DI::Set::Other", L"odd");  // no such set: nothing opened
    // Lands in the root's own parameters, because the unknown set type before it opened nothing.
    module.addIntegerValue(DI::Integer(2), L"width");
    module.beginSetValue(L"DI::Set::Hash", L"size");
    module.beginChildNode(L"inside", L"Test::Node");  // not while a set is open
    // Goes into the open "size" set. Had "inside" been opened, it would have become that node's
    // parameter.
    module.addIntegerValue(DI::Integer(3), L"w");
    module.endSetValue();
    module.endSetValue();  // not in a set any more
    module.endRootNode();
    EXPECT_EQ(module.state(), LayoutModule::State::Loaded);
    EXPECT_EQ(namesOf(module.entries()), Names{L"root"});
    const auto params = module.findEntry(L"root")->params();
    // The keys come sorted, not in the order of adding. "@children" is there although the root has
    // no child, and "w" is absent because it went into "size".
    EXPECT_EQ(params->keys(), (Names{L"@children", L"size", L"width"}));
    EXPECT_TRUE(featureLog().empty());  // nothing built while loading

    EXPECT_EQ(module.findValue(L"during"), nullptr);
    bindObjectToModule(module, makeObjectBinding(L"after", L"Object", object));  // Loaded: every entry at once
    // params was fetched before the binding and still shows it: the object goes into the entry's
    // shared hash without another resolveReferences.
    EXPECT_EQ(getDiObject<NodeResult>(params, L"after", L"Object"), object);
    EXPECT_EQ(module.findValue(L"after"), object);
}
