/*
 * Checks how layout modules get from the store to a caller and how type names lead to the code
 * that builds them. The source reads a module file by name, makes entries from it with the help of
 * its registry, and hands out the same handle on later requests; a failed load is not remembered.
 * Features are found by exact name, while coordinator creators may also be registered under a
 * pattern. Types should be registered before a module is loaded, since the entries depend on them.
 */
#include "gui/layout/LayoutModuleSource.h"

#include "LayoutTestSupport.h"
#include "gui/layout/FeatureRegistry.h"
#include "gui/layout/LayoutModule.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace gui::layout;
using namespace layouttest;
using storetest::JsonBoxRecorder;
using storetest::StoreRoot;

namespace {

// Only its identity matters: lookups are compared by pointer, so the null answer of invoke plays
// no part.
class NamedCreator : public CoordinatorCreatorBase {
public:
    std::shared_ptr<gui::framework::CommandBindingBase> invoke(const std::shared_ptr<void>&) override
    {
        return nullptr;
    }
};

// Makes the same node as createFeature<TestNode> but has its own address, which lets a test see
// which of two registrations was kept.
std::shared_ptr<Feature> otherLineCreator(const std::wstring& name, const ParameterHash& params)
{
    return createFeature<TestNode>(name, params);
}

// The members are initialised in the order written: the store needs the folder and the source
// needs the store, so they can't be rearranged. Each test gets a new fixture and thus a source
// without modules or registrations.
class LayoutModuleSourceTest : public testing::Test {
protected:
    StoreRoot root{L"source"};
    std::shared_ptr<storage::LocalStorage> store = makeLayoutStore(root);
    LayoutModuleSource source{store, kLayoutFolder};
};

}  // namespace

TEST_F(LayoutModuleSourceTest, LoadsAModuleOnceAndKeepsIt)
{
    source.registerFeature(L"Test::Node", &createFeature<TestNode>);
    const auto first = source.loadModule(L"tree");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->module(), nullptr);
    EXPECT_EQ(first->module()->entries().size(), 4u);
    // Equal pointers mean that the file was not read into a second module.
    EXPECT_EQ(source.loadModule(L"tree"), first);
    EXPECT_NE(source.loadModule(L"forward"), first);
}

TEST_F(LayoutModuleSourceTest, AnswersEmptyWithoutALoadableFileAndTriesAgainNextTime)
{
    // Only in the user's writable folder: the store has the file, but the
    // loader reads the read-only part only.
    ASSERT_TRUE(storage::localStoreWrite(*store, {'{', '}'}, kLayoutFolder, L"useronly.dij"));
    // The second round shows that a failed load leaves nothing behind that would change the next
    // answer.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(source.loadModule(L"useronly"), nullptr);
        EXPECT_EQ(source.loadModule(L"missing"), nullptr);
    }

    // Must exist before the broken file is loaded, so that the reports are collected here and can
    // be counted.
    const JsonBoxRecorder reports;
    EXPECT_EQ(source.loadModule(L"broken"), nullptr);
    EXPECT_EQ(source.loadModule(L"broken"), nullptr);
    EXPECT_EQ(JsonBoxRecorder::reports().size(), 2u);  // not cached: read and reported again

    LayoutModuleSource withoutStore(nullptr, kLayoutFolder);
    EXPECT_EQ(withoutStore.loadModule(L"tree"), nullptr);
}

TEST_F(LayoutModuleSourceTest, BeforeAnyRegistrationModulesGetAnEmptyRegistry)
{
    ASSERT_NE(source.registry(), nullptr);
    EXPECT_EQ(source.registry()->findCreator(L"Test::Node"), nullptr);
    const auto handle = source.loadModule(L"tree");
    ASSERT_NE(handle, nullptr);
    // No type has a create function: the root is no entry, nothing builds.
    const auto& entries = handle->module()->entries();
    // One fewer than the four entries the same file gives once "Test::Node" is registered.
    ASSERT_EQ(entries.size(), 3u);
    for (const auto& entry : entries) {
        EXPECT_EQ(entry->typeName(), L"#Undefined#");
    }
}

TEST_F(LayoutModuleSourceTest, TheFirstRegistrationOfATypeNameStays)
{
    source.registerFeature(L"Gui::Line", &createFeature<TestNode>);
    source.registerFeature(L"Gui::Line", &otherLineCreator);
    EXPECT_EQ(source.registry()->findCreator(L"Gui::Line"), &createFeature<TestNode>);
    // Names are compared with their case, and a name that looks like a pattern is not matched
    // against the registered ones.
    EXPECT_EQ(source.registry()->findCreator(L"gui::line"), nullptr);
    EXPECT_EQ(source.registry()->findCreator(L"Gui::.*"), nullptr);
}

TEST(FeatureRegistry, FindsCoordinatorCreatorsByExactTypeThenByTheFirstMatchingPattern)
{
    const auto nameList = std::make_shared<NamedCreator>();
    const auto folderRefer = std::make_shared<NamedCreator>();
    const auto editBoxes = std::make_shared<NamedCreator>();
    const auto anyGui = std::make_shared<NamedCreator>();
    const auto later = std::make_shared<NamedCreator>();
    FeatureRegistry registry;
    registry.addCoordinatorCreator(L"Gui::StpShtNameList::Feature", L"refer", nameList);
    registry.addCoordinatorCreator(L"Gui::EditBox::FoderRefer::Feature", L"refer", folderRefer);
    registry.addCoordinatorCreator(L"Gui::E.*", L"refer", editBoxes);
    registry.addCoordinatorCreator(L"Gui::.*", L"refer", anyGui);
    registry.addCoordinatorCreator(L"Gui::.*", L"refer", later);

    struct Case {
        std::wstring type;
        std::wstring function;
        std::shared_ptr<NamedCreator> expected;
    };
    const Case cases[] = {
        {L"Gui::StpShtNameList::Feature", L"refer", nameList},
        {L"Gui::EditBox::FoderRefer::Feature", L"refer", folderRefer},
        // "Gui::.*" comes before "Gui::E.*" in key order and wins, although
        // it was registered after it; its second registration is ignored.
        {L"Gui::EditBox::Feature", L"refer", anyGui},
        {L"Gui::Line", L"refer", anyGui},
        {L"Other::Type", L"refer", nullptr},
        {L"Gui::StpShtNameList::Feature", L"open", nullptr},
        {L"gui::StpShtNameList::Feature", L"refer", nullptr},
    };
    // For "Gui::EditBox::Feature" there is no exact key, so the patterns are tried in key order;
    // '.' sorts before 'E', which puts "Gui::.*" first. The function name must fit as well: "open"
    // finds nothing even for a type registered with "refer".
    for (const Case& c : cases) {
        EXPECT_EQ(registry.findCoordinatorCreator(c.type, c.function), c.expected)
            << testing::PrintToString(c.type) << " " << testing::PrintToString(c.function);
    }
}
