// The builders of group boxes, images, the dialog root and push buttons on a
// screen without a window: what each makes, where, and with which ids,
// styles, balloons and coordinators.

#include "BuilderTestSupport.h"
#include "gui/controls/BalloonIconComponent.h"
#include "gui/controls/GuiContainer.h"
#include "gui/framework/CommandInvoker.h"
#include "gui/framework/DialogScreen.h"
#include "gui/framework/LayoutUnitScale.h"
#include "gui/framework/ScreenEnvironment.h"
#include "gui/layout/LabelBuilding.h"
#include "gui/shortcut/ShortcutRegistrationHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace gui::layout;
using namespace buildertest;
using gui::controls::ContainerKind;
using gui::controls::GuiContainer;
using gui::framework::Screen;
using Names = std::vector<std::wstring>;

namespace {

// The world these tests build in: its value table knows one setting, stm_item, which starts out
// locked. A button named stm_item therefore finds a setting of its name and one named plain does
// not, and the balloon and visibility tests depend on that difference.
class BuilderWorld : public DialogWorld {
public:
    BuilderWorld() : DialogWorld(L"builders")
    {
        host.valueTable().addItem(L"stm_item", standin::stringItem(L"x").readOnlyBy(1));
        host.valueTable().setNameLists({L"stm_item"}, {});
    }
};

// A missing container answers null just like a missing child, so a caller tests one pointer for
// both.
std::shared_ptr<gui::controls::Component> childOfClass(const std::shared_ptr<GuiContainer>& container,
                                                       const std::wstring& className)
{
    return container ? container->findComponent(className, L"") : nullptr;
}

}  // namespace

TEST(Builders, EveryTypeStopsWithoutAContext)
{
    // The helper checks just the rows it is given, so a new builder is covered only once it has a
    // row here. The text is the type name and must fit the create function beside it.
    expectEveryTypeStopsWithoutAContext({
        {"Gui::Image", &Gui::Image::create},
        {"Gui::GroupBox", &Gui::GroupBox::create},
        {"Screen::Dialog", &DialogScreenFeature::create},
        {"Gui::PushButton::Pure", &Gui::PushButton::Pure::create},
        {"Gui::PushButton::Ok", &Gui::PushButton::Ok::create},
        {"Gui::PushButton::Cancel", &Gui::PushButton::Cancel::create},
        {"Gui::PushButton::Help", &Gui::PushButton::Help::create},
    });
}

TEST(Builders, AGroupBoxFramesItsChildrenOnlyWithASizeAndACaption)
{
    BuilderWorld world;
    // The child is a deferred node, not a finished control: it is built through its attached
    // creator when its value is asked for.
    const auto child = std::make_shared<DI::Deferred>(L"inner");
    child->attachCreator(L"Gui::GroupBox", &Gui::GroupBox::create);
    // The child is given the context by hand. A builder without one stops, and the group would
    // then have nothing inside to check.
    child->setDiMember(L"context", world.contextValue());
    // Varies just the two things that decide about the frame, width and caption. Position, height
    // and child stay the same, so a different kind can come only from those two.
    const auto frame = [&](std::int32_t width, bool label) {
        return world.params({{L"x", integer(5)}, {L"y", integer(5)}, {L"width", integer(width)}, {L"height", integer(50)},
                             {L"label", flag(label)}, {L"@children", arrayOf({child})}});
    };
    // Each row after the first takes away one condition: width 0 with a caption, then width 100
    // without one. Either alone is enough to fall back to a plain container.
    const struct {
        const char* what;
        ParameterHash params;
        ContainerKind kind;
    } cases[] = {
        {"a size", frame(100, true), ContainerKind::groupBox},
        {"no width", frame(0, true), ContainerKind::plain},
        {"label false", frame(100, false), ContainerKind::plain},
    };
    for (const auto& entry : cases) {
        const auto group = resultOf(Gui::GroupBox::create(L"group", entry.params));
        ASSERT_NE(group, nullptr) << entry.what;
        EXPECT_EQ(group->kind(), entry.kind) << entry.what;
        // The one GuiContainer is the child's own result. It is there in all three rows, so losing
        // the frame must not lose the children.
        EXPECT_EQ(classesOf(group), Names{L"GuiContainer"}) << entry.what;
    }
}

TEST(Builders, TheDialogRootIsAPlainContainerAndSizesTheDialogInTheSecondPass)
{
    BuilderWorld world;
    // The label and the width would give a group box its frame, but the root has to stay plain. No
    // height is given, which leaves it to the default checked below.
    const auto node = world.withScreen({{L"label", hashOf({{L"text", text(L"ignored")}})}, {L"width", integer(250)}});
    const auto feature = DialogScreenFeature::create(L"builders", node);
    const auto root = resultOf(feature);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->kind(), ContainerKind::plain);
    EXPECT_EQ(root->getControlId(), 0xFFFF);

    // Expected sizes go through the same factors as the code under test, so the test holds no
    // pixel numbers that would depend on the scale in use.
    const gui::framework::LayoutFactors f = gui::framework::layoutFactors();
    // Creating the feature makes the root container; the dialog gets its size in this separate
    // link call. Width 250 comes from the node and height 100 from the default.
    feature->link(node);
    EXPECT_EQ(world.dialog->width(), f.horizontalToPixels(250));
    EXPECT_EQ(world.dialog->height(), f.verticalToPixels(100)) << "100 units by default";

    // A "screen" of another type is not the dialog's: its size stays.
    const auto other = world.withScreen({{L"width", integer(40)}, {L"height", integer(40)}}, L"Screen::Page");
    // Had this node been taken for the dialog, its 40 units would have replaced the 250 set above.
    const auto otherRoot = DialogScreenFeature::create(L"builders", other);
    otherRoot->link(other);
    EXPECT_EQ(world.dialog->width(), f.horizontalToPixels(250));

    // Only the texts of "transition_checked_items" go to the check.
    const auto check = std::make_shared<RecordingCheck>();
    // The check has to be in place before the two features are created. Neither of them is linked
    // afterwards, so the keys can only arrive during creation.
    world.links->registrationHandlerLink = check;
    const auto listed = DialogScreenFeature::create(
        L"builders", world.params({{L"transition_checked_items", arrayOf({text(L"a"), integer(5), text(L"b")})}}));
    // A bare text where a list is expected is not treated as a list of one: "c" must not turn up
    // among the keys.
    const auto mistyped =
        DialogScreenFeature::create(L"builders", world.params({{L"transition_checked_items", text(L"c")}}));
    EXPECT_EQ(check->keys, (Names{L"a", L"b"}));

    // With a type name given, items of other types are skipped and the order is kept. The nested
    // array is not searched, so its "c" is missing from the result.
    EXPECT_EQ(collectStringItems(arrayOf({text(L"a"), integer(5), text(L"b"), flag(true), arrayOf({text(L"c")})}),
                                 L"DI::String"),
              (Names{L"a", L"b"}));
    // With this second argument a text that carries its own type name, Custom::Text, is taken
    // along with the ordinary one.
    EXPECT_EQ(collectStringItems(arrayOf({text(L"a"), std::make_shared<DI::String>(L"z", L"Custom::Text")}), L""),
              (Names{L"a", L"z"}));
    // No list at all gives an empty result, so callers need no null check.
    EXPECT_EQ(collectStringItems(nullptr, L""), Names{});
}

TEST(Builders, APushButtonIsLaidOutWithItsBalloonAsItsModeSays)
{
    BuilderWorld world;
    // Puts the button at 100, 50 with width 60; rows differ in name, height and extra parameters.
    // The name travels with the node because it decides whether a setting is found.
    const auto geometry = [&](const wchar_t* name, std::int32_t height,
                              std::initializer_list<std::pair<std::wstring, ValuePtr>> more) {
        auto node = world.withScreen(more);
        node->set(integer(100), L"x");
        node->set(integer(50), L"y");
        node->set(integer(60), L"width");
        node->set(integer(height), L"height");
        return std::make_pair(std::wstring(name), node);
    };
    // The balloon is 17 by 17 units. By default its x is 100 - 17 - 1 = 82, left of the button,
    // and its y is 50 + (height - 17) / 2 in whole numbers: 52 for height 22 and 56 for height 30.
    // An x in the balloon hash is used as it is, but a y only replaces the 50: for height 10 and y
    // 40, -7 / 2 is cut to -3, which gives 37.
    const struct {
        const char* what;
        std::pair<std::wstring, ParameterHash> node;
        Names classes;
        std::vector<int> balloon;  // layout units; empty: none
    } cases[] = {
        {"automatic, no setting of that name", geometry(L"plain", 22, {}), {L"PushButtonComponent"}, {}},
        {"automatic, a setting", geometry(L"stm_item", 22, {}), {L"PushButtonComponent", L"BalloonIconComponent"},
         {82, 52, 17, 17}},
        {"automatic, placed by the balloon hash", geometry(L"stm_item", 22, {{L"balloon", hashOf({{L"x", integer(5)}})}}),
         {L"PushButtonComponent", L"BalloonIconComponent"}, {5, 52, 17, 17}},
        {"automatic, balloon false", geometry(L"stm_item", 22, {{L"balloon", flag(false)}}), {L"PushButtonComponent"}, {}},
        {"manual, 22 high", geometry(L"plain", 22, {{L"balloon_mode", text(L"manual")}}),
         {L"PushButtonComponent", L"BalloonIconComponent"}, {82, 52, 17, 17}},
        {"manual, 30 high", geometry(L"plain", 30, {{L"balloon_mode", text(L"manual")}}),
         {L"PushButtonComponent", L"BalloonIconComponent"}, {82, 56, 17, 17}},
        {"manual, 10 high", geometry(L"plain", 10, {{L"balloon_mode", text(L"manual")}, {L"balloon", hashOf({{L"y", integer(40)}})}}),
         {L"PushButtonComponent", L"BalloonIconComponent"}, {82, 37, 17, 17}},
        {"none, a setting", geometry(L"stm_item", 22, {{L"balloon_mode", text(L"none")}}), {L"PushButtonComponent"}, {}},
        {"an empty image name", geometry(L"plain", 22, {{L"image_name", text(L"")}}), {L"PushButtonComponent"}, {}},
        {"an image and an icon", geometry(L"plain", 22, {{L"image_name", text(L"gallery_face")},
                                                         {L"icon", hashOf({{L"width", integer(16)}, {L"height", integer(16)}})}}),
         {L"ImagePushButtonComponent", L"ImageBoxComponent"}, {}},
    };
    for (const auto& entry : cases) {
        const auto container = resultOf(Gui::PushButton::Pure::create(entry.node.first, entry.node.second));
        ASSERT_NE(container, nullptr) << entry.what;
        EXPECT_EQ(classesOf(container), entry.classes) << entry.what;
        // The button has to be the container's first child, ahead of its balloon or icon; the
        // checks below and in the later tests rely on that order.
        const auto button = container->children().front();
        // The height differs from row to row, so it is read back from the node. The cast is
        // unchecked and holds because geometry stores an integer there.
        const auto height = std::static_pointer_cast<std::int32_t>(entry.node.second->get(L"height")->getValue());
        EXPECT_EQ(rectOf(*button), pixels(100, 50, 60, *height)) << entry.what;
        // Plain buttons get ids from 1000 up, which keeps them clear of the small fixed ids such
        // as IDOK and IDCANCEL.
        EXPECT_GE(button->getControlId(), 1000) << entry.what;
        const auto balloon = childOfClass(container, L"BalloonIconComponent");
        const auto& b = entry.balloon;
        // A missing balloon counts as an empty rectangle, so one comparison covers both whether
        // there is a balloon and where it stands.
        EXPECT_EQ(balloon ? rectOf(*balloon) : std::vector<int>{}, b.empty() ? b : pixels(b[0], b[1], b[2], b[3]))
            << entry.what;
    }

    // Without any geometry: a zero origin and width, 22 units high.
    const auto bare = resultOf(Gui::PushButton::Pure::create(L"bare", world.params({})));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(rectOf(*bare->children().front()), pixels(0, 0, 0, 22));
}

TEST(Builders, AButtonNamedAfterALockedSettingShowsItsContainerDisabledEvenWithoutBalloon)
{
    BuilderWorld world;
    // The feature keeps its coordinator.
    const auto feature = Gui::PushButton::Pure::create(L"stm_item", world.withScreen({{L"balloon", flag(false)}}));
    const auto container = resultOf(feature);
    ASSERT_NE(container, nullptr);
    // The coordinator acts on a refresh, not on creation alone, so the first state is read after
    // this call.
    world.context->refreshAttached();
    EXPECT_EQ(container->visibility(), gui::controls::Visibility::shownDisabled);
    world.host.valueTable().item(L"stm_item").readOnlyBy(0);
    // After a change to the setting the context is marked stale first and refreshed second. The
    // three states follow the setting: locked gives disabled, unlocked gives enabled, hidden gives
    // hidden.
    world.context->markStale();
    world.context->refreshAttached();
    EXPECT_EQ(container->visibility(), gui::controls::Visibility::shownEnabled);
    world.host.valueTable().item(L"stm_item").hiddenBy(1);
    world.context->markStale();
    world.context->refreshAttached();
    EXPECT_EQ(container->visibility(), gui::controls::Visibility::hidden);
}

TEST(Builders, OkCancelAndHelpTakeTheirIdsAndTheScreensOperations)
{
    BuilderWorld world;
    // Only OK carries the default button style, the one that lets Enter press it in a Windows
    // dialog. The ids are the standard ones of the platform, not numbers handed out by the screen.
    const struct {
        const char* what;
        FeatureCreateFunction create;
        std::uint16_t id;
        std::uint32_t style;
    } cases[] = {
        {"OK", &Gui::PushButton::Ok::create, IDOK, BS_DEFPUSHBUTTON},
        {"Cancel", &Gui::PushButton::Cancel::create, IDCANCEL, 0},
        {"Help", &Gui::PushButton::Help::create, IDHELP, 0},
    };
    for (const auto& entry : cases) {
        // "balloon_mode" is the plain button's only.
        const auto params = world.withScreen({{L"balloon_mode", text(L"manual")}});
        // The cast is unchecked, so a create function listed above has to return a
        // PushButtonFeature.
        const auto feature = std::static_pointer_cast<PushButtonFeature>(entry.create(L"stm_item", params));
        const auto container = resultOf(feature);
        ASSERT_NE(container, nullptr) << entry.what;
        const auto button = container->children().front();
        EXPECT_EQ(button->getControlId(), entry.id) << entry.what;
        EXPECT_EQ(button->rect().style, entry.style) << entry.what;
        // The node asks for "manual", yet the mode stays automatic. The balloon expected next
        // appears because stm_item names a setting, not because of the parameter.
        EXPECT_EQ(feature->balloonMode(), PushButtonFeature::BalloonMode::automatic) << entry.what;
        EXPECT_EQ(classesOf(container), (Names{L"PushButtonComponent", L"BalloonIconComponent"})) << entry.what;
        // No "screen": no button.
        EXPECT_EQ(entry.create(L"stm_item", world.params({}))->getResult(), nullptr) << entry.what;
    }
    // The Cancel button's command is the dialog's close handler.
    const auto cancel = std::static_pointer_cast<PushButtonFeature>(
        Gui::PushButton::Cancel::create(L"cancel", world.withScreen({})));
    EXPECT_NE(world.dialog->closeHandler(), nullptr);
    // Comparing the pointers shows that closing the dialog and pressing Cancel run the very same
    // command object, not two that merely act alike.
    EXPECT_EQ(world.dialog->closeHandler(), cancel->commandInvoker()->command());
}
