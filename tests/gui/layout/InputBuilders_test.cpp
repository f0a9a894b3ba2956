// The builders of edit boxes, spin boxes, lines, pick-one controls, text
// lists and the display switch: what each makes and where, the edit boxes'
// modes on real windows, the radio members' places, the check box's height
// and words, the text list's control and texts, and the switch's groups.

#include "BuilderTestSupport.h"
#include "gui/controls/ComponentHost.h"
#include "gui/controls/GuiContainer.h"
#include "gui/controls/RadioButtonContainer.h"
#include "gui/controls/TwoStateAdapter.h"
#include "gui/controls/TwoStateButtonComponent.h"
#include "gui/framework/ListenerRegistry.h"
#include "gui/framework/ToolkitFakes.h"
#include "gui/layout/DisplaySwitcher.h"
#include "gui/layout/LabelBuilding.h"
#include "gui/layout/PickOneConfigCoordinator.h"
#include "gui/layout/PickOneCoordinator.h"
#include "support/FolderDialogScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace gui::layout;
using namespace buildertest;
using gui::controls::GuiContainer;
using Names = std::vector<std::wstring>;

namespace {

// Gives null for a null container, for a class name that is not found and for a coordinator of
// another type, so callers need a single null check.
template <class Coordinator>
std::shared_ptr<Coordinator> coordinatorOf(const std::shared_ptr<GuiContainer>& container, const wchar_t* className)
{
    return container ? std::dynamic_pointer_cast<Coordinator>(container->findCoordinator(className, L"")) : nullptr;
}

// The dialog world with the values these builders need: a pick-one feature of four choices and a
// range feature, both in the name lists, and a context that belongs to a registry.
class InputWorld : public DialogWorld {
public:
    InputWorld() : DialogWorld(L"inputs")
    {
        auto& values = host.valueTable();
        values.addItem(L"gallery_radio", standin::pickOneItem(L"b", {L"a", L"b", L"c", L"d"}));
        values.addItem(L"gallery_copies", standin::rangeItem(L"3", {1, 10, 0}));
        values.setNameLists({L"gallery_radio", L"gallery_copies"}, {});
        // The line break matters: it makes the button of choice b two lines high, 27 instead of
        // 14, in the radio test.
        host.wordingTable().addChoiceText(L"gallery_radio", L"b", L"Second\nchoice");
        // A context in a registry, as a screen's is: writes mark it stale.
        context = gui::framework::actCreateScreenContext(&host, nullptr, nullptr, registry);
        // The builders reach the context through the links, so the link has to be moved to the new
        // one; otherwise they would go on using the one set up before.
        links->screenContextLink = context;
    }
    // Its initializer runs before the constructor's body, so the registry exists when the context
    // is created in it.
    std::shared_ptr<gui::framework::ListenerRegistry> registry = std::make_shared<gui::framework::ListenerRegistry>();
};

}  // namespace

// Pairs the type names with their create functions and leaves the checking to the shared helper,
// so a new builder of this group needs just a line here.
TEST(InputBuilders, EveryTypeStopsWithoutAContext)
{
    expectEveryTypeStopsWithoutAContext({
        {"Gui::EditBox::Feature", &Gui::EditBox::Feature::create},
        {"Gui::EditBox::FoderRefer::Feature", &Gui::EditBox::FoderRefer::Feature::create},
        {"Gui::SpinBox::Feature", &Gui::SpinBox::Feature::create},
        {"Gui::Line", &Gui::Line::create},
        {"Gui::RadioButtons::Feature", &Gui::RadioButtons::Feature::create},
        {"Gui::ComboBox::Feature", &Gui::ComboBox::Feature::create},
        {"Gui::CheckBox::Feature", &Gui::CheckBox::Feature::create},
        {"Gui::Text::Util::Enumerate", &Gui::Text::Util::Enumerate::create},
        {"Control::DisplaySwitch", &Control::DisplaySwitch::create},
    });
}

// Each case sets a few keys over a common place and checks the result twice: the rectangle and
// style the builder chose, then the styles of the real edit window.
TEST(InputBuilders, EditBoxesTakeTheirLinesReadOnlyModeBorderAndMaskFromTheirKeys)
{
    // A real parent window is needed, since the read-only mode, the edge and the mask are read
    // back from the edit control itself.
    testing_support::ComponentHost window(L"edit boxes");
    InputWorld world;
    world.links->window = window.window();
    enum Kind { textBox, folderBox };
    const struct {
        const char* what;
        Kind kind;
        const wchar_t* name;
        // Keys set on top of x, y and width. A key left out is different from one set to false: a
        // present readonly_withborder overrides readonly even when it is false.
        std::vector<std::pair<std::wstring, ValuePtr>> keys;
        int height;
        // What the window must show. Read-only and edge are separate, because readonly takes the
        // edge away while readonly_withborder keeps it.
        bool multiLine, readOnly, edge, masked;
    } cases[] = {
        {"no height: one line", textBox, L"box", {}, 22, false, false, true, false},
        {"a height: several lines", textBox, L"box", {{L"height", integer(60)}}, 60, true, false, true, false},
        {"-1 is no height", textBox, L"box", {{L"height", integer(-1)}}, 22, false, false, true, false},
        {"read-only without its edge", textBox, L"box", {{L"readonly", flag(true)}}, 22, false, true, false, false},
        {"a present readonly_withborder wins", textBox, L"box",
         {{L"readonly", flag(true)}, {L"readonly_withborder", flag(false)}}, 22, false, false, true, false},
        {"readonly_withborder: read-only with its edge", textBox, L"box", {{L"readonly_withborder", flag(true)}}, 22,
         false, true, true, false},
        {"readonly_withborder as a text reads as false", textBox, L"box",
         {{L"readonly", flag(true)}, {L"readonly_withborder", text(L"yes")}}, 22, false, false, true,
         false},
        {"mask", textBox, L"box", {{L"mask", flag(true)}}, 22, false, false, true, true},
        {"a private feature is masked whatever mask says", textBox, L"gallery_secret", {{L"mask", flag(false)}}, 22,
         false, false, true, true},
        {"by its exact name", textBox, L"Gallery_Secret", {}, 22, false, false, true, false},
        {"the folder's box ignores readonly_withborder", folderBox, L"box", {{L"readonly_withborder", flag(true)}}, 22,
         false, false, true, false},
        {"the folder's box read-only", folderBox, L"box", {{L"readonly", flag(true)}}, 22, false, true, false, false},
        {"the folder's box of a private feature", folderBox, L"gallery_secret", {}, 22, false, false, true, true},
    };
    for (const auto& entry : cases) {
        // The parameters are made anew for each case, so keys of one case cannot reach the next.
        auto params = world.withScreen({{L"x", integer(20)}, {L"y", integer(30)}, {L"width", integer(120)}});
        for (const auto& [key, value] : entry.keys) {
            params->set(value, key);
        }
        // Kept in a local until the end of the round, because the controls hold their coordinators
        // weakly and the feature is what keeps them alive.
        const auto feature = entry.kind == textBox ? Gui::EditBox::Feature::create(entry.name, params)
                                                : Gui::EditBox::FoderRefer::Feature::create(entry.name, params);
        const auto container = resultOf(feature);
        ASSERT_NE(container, nullptr) << entry.what;
        ASSERT_EQ(classesOf(container), (Names{L"EditBoxComponent", L"BalloonIconComponent"})) << entry.what;
        const auto box = container->children().front();
        // The x, y and width are the same in every case; the height is 22 unless a usable one is
        // given, so -1 gives 22 and 60 stays 60.
        EXPECT_EQ(rectOf(*box), pixels(20, 30, 120, entry.height)) << entry.what;
        // The layout style is 0 for one line. 0x10C4 contains ES_MULTILINE (0x4) and ES_WANTRETURN
        // (0x1000), the two bits read back from the window below.
        EXPECT_EQ(box->rect().style, entry.multiLine ? 0x10C4u : 0u) << entry.what;
        // The two builders differ in the coordinator they attach, and the folder's box is told
        // apart by it.
        EXPECT_NE(container->findCoordinator(entry.kind == textBox ? L"StringCoordinator" : L"StringCoordinatorFolderRefer",
                                             L""),
                  nullptr)
            << entry.what;
        // The window is made here, so the handle is fetched afterwards.
        container->realize();
        const HWND edit = box->getHwnd();
        ASSERT_NE(edit, nullptr) << entry.what;
        const auto style = GetWindowLongPtrW(edit, GWL_STYLE);
        EXPECT_EQ((style & ES_MULTILINE) != 0, entry.multiLine) << entry.what;
        EXPECT_EQ((style & ES_WANTRETURN) != 0, entry.multiLine) << entry.what;
        EXPECT_EQ((style & ES_READONLY) != 0, entry.readOnly) << entry.what;
        // The sunken edge is an extended style, so it is read from GWL_EXSTYLE and not from the
        // style word above.
        EXPECT_EQ((GetWindowLongPtrW(edit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0, entry.edge) << entry.what;
        // The control answers 0 when it has no password character, which is how an unmasked box is
        // recognised.
        EXPECT_EQ(SendMessageW(edit, EM_GETPASSWORDCHAR, 0, 0), entry.masked ? L'*' : 0) << entry.what;
    }
}

// Asks the lookup directly, without building a box: a listed name is private, while an entry that
// is no text, a null store and a store without documents all give false.
TEST(InputBuilders, OnlyTheReadOnlyStoresListOfPrivateFeaturesMasks)
{
    InputWorld world;
    EXPECT_TRUE(Gui::EditBox::isPrivateFeature(world.store, L"gallery_secret"));
    EXPECT_FALSE(Gui::EditBox::isPrivateFeature(world.store, L"3")) << "no texts but texts count";
    EXPECT_FALSE(Gui::EditBox::isPrivateFeature(nullptr, L"gallery_secret"));
    // A storage made over a root without documents has no list to read, and the lookup must answer
    // false instead of failing.
    const storetest::StoreRoot bare{L"no_documents"};
    const auto empty = storage::createLocalStorage(bare.driver(), L"P1", L"", {}, L"nod");
    EXPECT_FALSE(Gui::EditBox::isPrivateFeature(empty, L"gallery_secret"));
}

// Builds a text box, a folder box and a spin box in one world, checks which of them registered,
// then runs the folder box's command up to its dialog.
TEST(InputBuilders, EditBoxesJoinTheOkCheckAndTheFolderBoxOpensItsDialogThroughTheReferRole)
{
    InputWorld world;
    world.host.valueTable().addItem(L"gallery_folder", standin::stringItem(L"C:\\x"));
    world.host.wordingTable().addText(L"gallery_folder_title", L"Pick a folder");
    const auto check = std::make_shared<RecordingCheck>();
    // The handler has to be linked before the boxes are built, since they join it while being
    // built.
    world.links->registrationHandlerLink = check;
    // The features keep the coordinators, which the controls hold weakly.
    const auto boxFeature = Gui::EditBox::Feature::create(L"gallery_name", world.withScreen({}));
    const auto folderFeature = Gui::EditBox::FoderRefer::Feature::create(
        L"gallery_folder", world.withScreen({{L"title_text", text(L"gallery_folder_title")}}));
    const auto spinFeature = Gui::SpinBox::Feature::create(L"gallery_copies", world.withScreen({}));
    const auto box = resultOf(boxFeature);
    const auto folder = resultOf(folderFeature);
    ASSERT_NE(resultOf(spinFeature), nullptr);
    // The names stand in the order in which the boxes were built, and the spin box, built last,
    // adds none.
    EXPECT_EQ(check->components, (Names{L"gallery_name", L"gallery_folder"})) << "the spin box does not join";

    // Turns a built container into the command that opens its dialog. A container without the
    // folder coordinator gives null, as does a null container, so callers must test the result.
    Gui::EditBox::FoderRefer::ReferCreator refer;
    EXPECT_EQ(refer.invoke(box), nullptr) << "a text box has no folder dialog";
    EXPECT_EQ(refer.invoke(nullptr), nullptr);
    const auto command = refer.invoke(folder);
    ASSERT_NE(command, nullptr);
    // Has to exist before the command runs, because it answers the dialog opened inside run and
    // records it.
    testing_support::FolderDialogScript script;
    EXPECT_TRUE(command->run());
    ASSERT_EQ(script.dialogs().size(), 1u);
    // The title_text key holds the name of a wording, not the title: "gallery_folder_title" is
    // looked up and gives "Pick a folder".
    EXPECT_EQ(script.dialogs()[0].title, L"Pick a folder");
}

// The spin box is placed by x, y and width with a fixed height of 22, so the 50 given here has no
// effect. The line takes its length along its direction and is 2 thick across it.
TEST(InputBuilders, ASpinBoxIs22HighAndALineTwoUnitsThick)
{
    InputWorld world;
    const auto spinFeature = Gui::SpinBox::Feature::create(
        L"gallery_copies",
        world.withScreen({{L"x", integer(30)}, {L"y", integer(40)}, {L"width", integer(80)}, {L"height", integer(50)}}));
    const auto spin = resultOf(spinFeature);
    ASSERT_NE(spin, nullptr);
    ASSERT_EQ(classesOf(spin), (Names{L"UpDownBoxComponent", L"BalloonIconComponent"}));
    EXPECT_EQ(rectOf(*spin->children().front()), pixels(30, 40, 80, 22)) << "a height is ignored";
    EXPECT_NE(spin->findCoordinator(L"RangeCoordinator", L""), nullptr);
    EXPECT_EQ(spin->kind(), gui::controls::ContainerKind::caption);

    // Builds a line with the same place each time. The label and the icon are given to show that
    // they add nothing to the result, and the further keys are set last so that they can replace
    // the defaults.
    const auto line = [&](std::initializer_list<std::pair<std::wstring, ValuePtr>> more) {
        auto params = world.params({{L"x", integer(10)}, {L"y", integer(20)}, {L"length", integer(100)},
                                    {L"label", hashOf({{L"text", text(L"ignored")}})},
                                    {L"icon", hashOf({{L"width", integer(16)}, {L"height", integer(16)}})}});
        for (const auto& [key, value] : more) {
            params->set(value, key);
        }
        // The result is read as a plain component, because the line comes without a container
        // around it.
        return std::static_pointer_cast<gui::controls::Component>(Gui::Line::create(L"gallery_line", params)->getResult());
    };
    const auto across = line({});
    ASSERT_NE(across, nullptr);
    EXPECT_EQ(across->className(), L"StaticComponent") << "the line itself, no container";
    // The length of 100 becomes the width here and the height when vertical is set; the corner at
    // 10, 20 stays the same in both.
    EXPECT_EQ(rectOf(*across), pixels(10, 20, 100, 2));
    const auto down = line({{L"vertical", flag(true)}});
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(rectOf(*down), pixels(10, 20, 2, 100));
}

// A member takes what it does not give from the member before it, and the first takes it from the
// group. A member that ends up in the same place as the one before counts as not placed and gets
// no button.
TEST(InputBuilders, RadioMembersFollowEachOtherAndOnlyPlacedChoicesGetAButton)
{
    InputWorld world;
    // Only names the hash, so that the cases read as members with a place.
    const auto member = [](std::initializer_list<std::pair<std::wstring, ValuePtr>> place) { return hashOf(place); };
    const struct {
        const char* what;
        std::shared_ptr<DI::Set::Hash> members;
        // In the first case x 10 and width 150 come from the group. In the second, a stays at the
        // group's corner and is dropped, b moves to 30, 50 with width 60, c repeats b's place and
        // is dropped, and d takes x 30 and width 60 from b with its own y of 80.
        std::vector<std::pair<std::wstring, std::vector<int>>> buttons;  // name, layout rectangle
    } cases[] = {
        {"members given by their y alone",
         hashOf({{L"a", member({{L"y", integer(20)}})},
                 {L"b", member({{L"y", integer(40)}})},
                 {L"c", member({{L"y", integer(70)}})},
                 {L"e", member({{L"y", integer(90)}})}}),  // no choice of that name
         {{L"a", {10, 20, 150, 14}}, {L"b", {10, 40, 150, 27}}, {L"c", {10, 70, 150, 14}}}},
        {"a member where the one before is gets none, the first one at the group's corner",
         hashOf({{L"a", member({})},
                 {L"b", member({{L"x", integer(30)}, {L"y", integer(50)}, {L"width", integer(60)}})},
                 {L"c", member({})},
                 {L"d", member({{L"y", integer(80)}})}}),
         {{L"b", {30, 50, 60, 27}}, {L"d", {30, 80, 60, 14}}}},
    };
    for (const auto& entry : cases) {
        const auto group = resultOf(Gui::RadioButtons::Feature::create(
            L"gallery_radio", world.withScreen({{L"x", integer(10)}, {L"y", integer(5)}, {L"width", integer(150)},
                                                {L"height", integer(110)}, {L"members", entry.members}})));
        ASSERT_NE(group, nullptr) << entry.what;
        EXPECT_EQ(group->kind(), gui::controls::ContainerKind::groupBox) << entry.what;
        const auto radio = std::dynamic_pointer_cast<gui::controls::RadioButtonContainer>(
            group->findComponent(L"RadioButtonContainer", L""));
        ASSERT_NE(radio, nullptr) << entry.what;
        const auto members = radio->members();
        // Has to stop the test on a mismatch, because the loop below uses the same index for both
        // lists.
        ASSERT_EQ(members.size(), entry.buttons.size()) << entry.what;
        for (std::size_t i = 0; i < members.size(); ++i) {
            const auto& [name, at] = entry.buttons[i];
            EXPECT_EQ(members[i]->getName(), name) << entry.what;
            // The heights come from the texts: 27 for b with its two lines, 14 for the others. The
            // member hashes give none.
            EXPECT_EQ(rectOf(*members[i]), pixels(at[0], at[1], at[2], at[3])) << entry.what << " " << i;
        }
        // One value-aware balloon per button.
        Names expected{L"RadioButtonContainer"};
        // The container comes first and its balloons follow, so a case with three buttons expects
        // four classes.
        expected.insert(expected.end(), entry.buttons.size(), L"BalloonIconComponent");
        EXPECT_EQ(classesOf(group), expected) << entry.what;
    }
}

// The height follows the number of caption lines, and the two words start as "off" and "on" until
// a key with some text replaces them.
TEST(InputBuilders, ACheckBoxIsAsHighAsItsCaptionAndTakesItsWords)
{
    InputWorld world;
    world.host.wordingTable().addText(L"gallery_two", L"Two\nlines");
    world.host.wordingTable().addText(L"gallery_one", L"One line");
    const struct {
        const wchar_t* name;
        std::vector<std::pair<std::wstring, ValuePtr>> words;
        // One line of caption gives 14 and two lines give 27. In the last case the empty
        // pickone_name_on leaves "on" standing, while pickone_name_off replaces "off" by "no".
        int height;
        const wchar_t* off;
        const wchar_t* on;
    } cases[] = {
        {L"gallery_one", {}, 14, L"off", L"on"},
        {L"gallery_two", {{L"pickone_name_on", text(L"yes")}}, 27, L"off", L"yes"},
        {L"gallery_one", {{L"pickone_name_on", text(L"")}, {L"pickone_name_off", text(L"no")}}, 14, L"no", L"on"},
    };
    for (const auto& entry : cases) {
        auto params = world.withScreen({{L"x", integer(10)}, {L"y", integer(20)}, {L"width", integer(100)}});
        for (const auto& [key, value] : entry.words) {
            params->set(value, key);
        }
        const auto feature = Gui::CheckBox::Feature::create(entry.name, params);
        const auto container = resultOf(feature);
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(container->kind(), gui::controls::ContainerKind::plain) << "no caption of its own";
        EXPECT_EQ(rectOf(*container->children().front()), pixels(10, 20, 100, entry.height));
        // A height above 14 means more than one line, and then the button needs BS_MULTILINE,
        // without which Windows draws the caption on a single line.
        EXPECT_EQ(container->children().front()->rect().style, entry.height > 14 ? std::uint32_t{BS_MULTILINE} : 0u)
            << "a caption of several lines is drawn on them";
        const auto coordinator = coordinatorOf<PickOneCoordinator>(container, L"PickOneCoordinator");
        ASSERT_NE(coordinator, nullptr);
        // The words are held by the adapter between the coordinator and the button, so they are
        // read there and not from the control.
        const auto adapter = std::dynamic_pointer_cast<gui::controls::TwoStateAdapter>(coordinator->getAdapter());
        ASSERT_NE(adapter, nullptr);
        EXPECT_EQ(adapter->offWord(), entry.off);
        EXPECT_EQ(adapter->onWord(), entry.on);
    }
}

// Covers the defaults, the plain edit control without scrolling, and the fall back from items to
// items_uri. The expected style is put together from the same three groups of bits in every case.
TEST(InputBuilders, ATextListIsABorderedControlOfItsStyleFilledFromItsItemsOrItsReference)
{
    InputWorld world;
    // Each direction is a pair: the scroll bar and the automatic scrolling that goes with it are
    // switched together by h_scroll or v_scroll, while the border stays in every case.
    const std::uint32_t border = WS_BORDER, across = WS_HSCROLL | ES_AUTOHSCROLL, down = WS_VSCROLL | ES_AUTOVSCROLL;
    const struct {
        const char* what;
        std::vector<std::pair<std::wstring, ValuePtr>> keys;
        // A height of 0 is taken as it is; the default of 22 applies when the key is absent.
        int height;
        std::uint32_t style;
        // The style name is compared exactly: "editbox" gives the plain edit control, whereas
        // "EditBox" gives the rich one, as does leaving the key out.
        const wchar_t* className;
        // Entries of items that are no texts are skipped, so "a", 2, "b" gives a and b. An array
        // holding just a number leaves nothing, and the reference is read instead.
        Names items;
    } cases[] = {
        {"defaults", {{L"items", arrayOf({text(L"a"), integer(2), text(L"b")})}}, 22, border | across | down,
         L"RichTextComponent", {L"a", L"b"}},
        {"height 0, no scrolling, the plain edit control",
         {{L"height", integer(0)}, {L"h_scroll", flag(false)}, {L"v_scroll", flag(false)},
          {L"control_style", text(L"editbox")}, {L"items_uri", text(L"layout:main/options?path=list")}},
         0, border, L"TextComponent", {L"Staple top left", L"Punch two holes", L"Fold in half"}},
        {"items without a text give way to the reference",
         {{L"height", integer(80)}, {L"control_style", text(L"EditBox")}, {L"items", arrayOf({integer(1)})},
          {L"items_uri", text(L"layout:main?path=list")}},
         80, border | across | down, L"RichTextComponent", {L"top line one", L"top line two"}},
    };
    for (const auto& entry : cases) {
        auto params = world.withScreen({{L"x", integer(5)}, {L"y", integer(6)}, {L"width", integer(200)}});
        for (const auto& [key, value] : entry.keys) {
            params->set(value, key);
        }
        const auto feature = Gui::Text::Util::Enumerate::create(L"gallery_list", params);
        const auto container = resultOf(feature);
        ASSERT_NE(container, nullptr) << entry.what;
        EXPECT_EQ(container->kind(), gui::controls::ContainerKind::plain) << entry.what;
        // The control is the container's one child; unlike the edit boxes, a text list gets no
        // balloon.
        ASSERT_EQ(classesOf(container), Names{entry.className}) << entry.what;
        const auto control = container->children().front();
        EXPECT_EQ(rectOf(*control), pixels(5, 6, 200, entry.height)) << entry.what;
        EXPECT_EQ(control->rect().style, entry.style) << entry.what;
        const auto coordinator = coordinatorOf<PickOneConfigCoordinator>(container, L"PickOneConfigCoordinator");
        ASSERT_NE(coordinator, nullptr) << entry.what;
        // Called by hand, as no refresh runs in this test, so that the list is filled before it is
        // compared.
        coordinator->onValueChanged();
        EXPECT_EQ(coordinator->items(), entry.items) << entry.what;
    }
}

namespace {

// A group whose control is bound by a coordinator of a table.
class TableCoordinator final : public gui::framework::Coordinator {
public:
    // Bound to nothing but its name: the switch test needs its class, not a value, and the
    // overrides below do nothing.
    TableCoordinator() : Coordinator(L"table", nullptr, nullptr, nullptr) {}
    void onValueChanged() override {}
    void onAction() override {}
    void update() override {}
    std::wstring className() const override { return L"TableCoordinator"; }
};
class BoundComponent final : public gui::controls::Component {
public:
    // Hands the coordinator to the base class, which is what makes this control a bound one; the
    // rectangle and the links stay empty.
    BoundComponent(std::wstring name, const std::shared_ptr<gui::framework::Coordinator>& coordinator)
        : Component(std::move(name), gui::framework::ControlRect(), nullptr, coordinator, nullptr, nullptr, 0xFFFF)
    {
    }
    // No window is made, since the switch test looks at the groups' members and never shows this
    // control.
    HWND createControlWindow() override { return nullptr; }
    std::wstring className() override { return L"BoundComponent"; }
};
// A feature small enough to stand for a table: a container with one control bound by a
// TableCoordinator, given to the switch as a member.
class TableGroup final : public BasicFeature {
public:
    // The parts are made from the inside out: the coordinator has to exist before the control that
    // is bound to it, and the container becomes the result once it is filled.
    void build(const std::wstring& name, const ParameterHash& params) override
    {
        const auto links = getDiObject<gui::framework::ScreenLinks>(params, L"context", L"ScreenContext");
        const auto container = keep(gui::controls::createGuiContainer(name, links->window));
        // Goes through keep, because the control does not own its coordinator; without it the
        // coordinator would be gone when build returns.
        const auto coordinator = keep(gui::controls::makeSharedOrThrow(new TableCoordinator()));
        container->addChild(keep(std::make_shared<BoundComponent>(name, coordinator)));
        setResult(std::static_pointer_cast<gui::controls::Component>(container));
    }
    void link(const ParameterHash&) override {}
};

}  // namespace

// The first switch covers the two forms of a group, a node or a hash with a node under display,
// and follows the value through four steps. The second covers an explicit target and a table among
// the members.
TEST(InputBuilders, TheDisplaySwitchTakesItsGroupsFromNodesOrDisplayHashesAndFindsTables)
{
    InputWorld world;
    world.host.valueTable().addItem(L"gallery_switch", standin::stringItem(L"on"));
    world.host.valueTable().addItem(L"gallery_target", standin::stringItem(L"x"));
    // Makes a node that is built later by the given create function. The context has to be set as
    // a member beforehand, because the builder takes its links from there.
    const auto group = [&](const wchar_t* name, FeatureCreateFunction create, const wchar_t* type) {
        auto node = std::make_shared<DI::Deferred>(name);
        node->attachCreator(type, create);
        node->setDiMember(L"context", world.contextValue());
        return node;
    };
    const auto on = group(L"group_on", &Gui::GroupBox::create, L"Gui::GroupBox");
    const auto off = group(L"group_off", &Gui::GroupBox::create, L"Gui::GroupBox");
    const auto table = group(L"group_table", &createFeature<TableGroup>, L"Gui::Table");
    // Of the four members just "on" and "off" lead to a group. A text is no group, either directly
    // or under display, and must be passed over without an error.
    const auto members = hashOf({{L"on", on},
                                 {L"off", hashOf({{L"display", off}})},
                                 {L"plain", text(L"no group")},
                                 {L"@otherwise", hashOf({{L"display", text(L"no group either")}})}});
    const auto feature = std::static_pointer_cast<Control::DisplaySwitch>(
        Control::DisplaySwitch::create(L"gallery_switch", world.params({{L"members", members}})));
    EXPECT_EQ(feature->getResult(), nullptr) << "no control of its own";
    const auto switcher = feature->switcher();
    ASSERT_NE(switcher, nullptr);
    EXPECT_EQ(switcher->key(), L"gallery_switch") << "the target is the node's name unless given";
    EXPECT_FALSE(switcher->hasTableMember());

    // Reading the node's value gives the group the switch holds, not a second one, so its active
    // state shows what the switch did.
    const auto onGroup = std::static_pointer_cast<GuiContainer>(on->getValue());
    const auto offGroup = std::static_pointer_cast<GuiContainer>(off->getValue());
    const struct {
        const wchar_t* value;
        // "plain" is a member without a group, and "other" is no member and falls to @otherwise,
        // which has no group either, so both steps leave the two groups inactive.
        bool onActive, offActive;
    } steps[] = {{L"on", true, false}, {L"off", false, true}, {L"plain", false, false}, {L"other", false, false}};
    for (const auto& step : steps) {
        world.host.valueTable().item(L"gallery_switch").value = step.value;
        // The order matters: the value is written, the context is told of the change, and then the
        // switch is updated and chooses its group anew.
        world.context->notifyListeners();
        switcher->update();
        EXPECT_EQ(onGroup->isActive(), step.onActive) << testing::PrintToString(std::wstring(step.value));
        EXPECT_EQ(offGroup->isActive(), step.offActive) << testing::PrintToString(std::wstring(step.value));
    }

    const auto withTable = std::static_pointer_cast<Control::DisplaySwitch>(Control::DisplaySwitch::create(
        L"gallery_other", world.params({{L"target", text(L"gallery_target")},
                                        {L"members", hashOf({{L"x", table}, {L"y", on}})}})));
    // The node is called gallery_other, so this shows that a given target takes the place of the
    // name.
    EXPECT_EQ(withTable->switcher()->key(), L"gallery_target");
    // One table is enough: "y" is an ordinary group box and does not alter the answer.
    EXPECT_TRUE(withTable->switcher()->hasTableMember());
    // A switch without a members key can still be created and, like the one above, has no control
    // as its result.
    EXPECT_FALSE(Control::DisplaySwitch::create(L"bare", world.params({}))->getResult());
}
