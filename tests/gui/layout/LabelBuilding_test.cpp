// The steps every builder shares: the caption's rectangle, the container of
// the feature's components with its children, and the callbacks that let a
// member's answer count.

#include "gui/layout/LabelBuilding.h"

#include "BuilderTestSupport.h"
#include "gui/layout/MemberCallback.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace gui::layout;
using namespace buildertest;
using gui::controls::ContainerKind;
using gui::framework::ControlRect;

namespace {

// The parts of a ControlRect that the cases compare, as plain values that can be written in a
// table. An empty colour means that no background was set, which differs from black, a COLORREF of
// 0.
struct Rect {
    int x, y, width, height;
    std::optional<COLORREF> colour;
};

Rect caption(const ControlRect& rect)
{
    return {rect.x, rect.y, rect.width, rect.height, rect.background};
}

// A child feature whose result is a plain container of its name.
class ChildFeature final : public BasicFeature {
public:
    void build(const std::wstring& name, const ParameterHash&) override
    {
        // The cast to Component comes first because a result is later cast back to Component
        // without a check, so the stored pointer must already be of that type.
        setResult(std::static_pointer_cast<gui::controls::Component>(keep(gui::controls::createGuiContainer(name, nullptr))));
    }
    void link(const ParameterHash&) override {}
};

// Makes a node that builds a ChildFeature whatever its type name says. The type name is thus the
// one thing by which the builder can tell a control from another kind of child.
std::shared_ptr<DI::Deferred> childNode(const std::wstring& name, const std::wstring& type)
{
    auto node = std::make_shared<DI::Deferred>(name);
    node->attachCreator(type, &createFeature<ChildFeature>);
    return node;
}

// Keeps the container's own order, so comparing the result also checks that children are added in
// the order of the layout.
std::vector<std::wstring> childNames(const gui::controls::GuiContainer& container)
{
    std::vector<std::wstring> names;
    for (const auto& child : container.children()) {
        names.push_back(child->getName());
    }
    return names;
}

// Records each call that gets through and answers in a known way. The comma operator logs first
// and then yields the answer; tell always says false, so a true from a text callback can't have
// come from the member.
class Target {
public:
    bool answer = true;
    std::vector<std::wstring> calls;
    bool ask() { return calls.push_back(L"ask"), answer; }
    bool tell(const std::wstring& text) { return calls.push_back(L"tell " + text), false; }
};

}  // namespace

// The expected heights follow 13 for each line plus 1: 14, 27 and 40 for one, two and three lines.
// Unless the label sets its own y, the caption ends where the control starts, so with the control
// at y 40 the tops are 26, 13 and 0.
TEST(LabelBuilding, PlacesTheCaptionAboveTheControlAndRightOfATouchingIcon)
{
    ScreenWorld world(L"label_rect");
    world.host.wordingTable().addText(L"one", L"One line");
    world.host.wordingTable().addText(L"two", L"First\nSecond");
    world.host.wordingTable().addText(L"trailing", L"Line\n");
    world.host.wordingTable().addText(L"three", L"A\nB\nC");
    const ControlRect control(10, 40, 120, 22);
    const auto icon = [](int x, int y, int width, int height) {
        return hashOf({{L"x", integer(x)}, {L"y", integer(y)}, {L"width", integer(width)}, {L"height", integer(height)}});
    };
    // Colour and icon cases work out by hand. A red of 300 is 0x12C, of which the low byte 0x2C
    // stays. The icon at x 10 with width 16 ends at 26, so the caption starts one further, at 27,
    // and keeps its width of 120. The icon at (130, 40) meets the caption only at its corner,
    // where 10 + 120 = 130 and 26 + 14 = 40; that already counts, and the caption moves to 141.
    const struct {
        const char* what;
        std::wstring name;
        ParameterHash params;
        Rect expected;
    } cases[] = {
        {"one line of wording", L"one", world.params({}), {10, 26, 120, 14, std::nullopt}},
        {"two lines", L"two", world.params({}), {10, 13, 120, 27, std::nullopt}},
        {"an empty last line does not count", L"trailing", world.params({}), {10, 26, 120, 14, std::nullopt}},
        {"the display name's wording", L"one", world.params({{L"display_name", text(L"three")}}),
         {10, 0, 120, 40, std::nullopt}},
        {"a literal text and its own y", L"two", world.params({{L"label", hashOf({{L"text", text(L"A")}, {L"y", integer(5)}})}}),
         {10, 5, 120, 14, std::nullopt}},
        {"its own x and width", L"one", world.params({{L"label", hashOf({{L"x", integer(3)}, {L"width", integer(50)}})}}),
         {3, 26, 50, 14, std::nullopt}},
        {"no wording and no context: one line", L"one", hashOf({}), {10, 26, 120, 14, std::nullopt}},
        {"the low byte of each colour", L"one",
         world.params({{L"label", hashOf({{L"bgcolor", hashOf({{L"r", integer(300)}, {L"g", integer(0)}, {L"b", integer(0)}})}})}}),
         {10, 26, 120, 14, COLORREF{0x2C}}},
        {"red, green and blue in COLORREF order", L"one",
         world.params({{L"label", hashOf({{L"bgcolor", hashOf({{L"r", integer(1)}, {L"g", integer(2)}, {L"b", integer(3)}})}})}}),
         {10, 26, 120, 14, COLORREF{0x030201}}},
        {"an icon above does not touch", L"one", world.params({{L"icon", icon(0, 0, 16, 16)}}),
         {10, 26, 120, 14, std::nullopt}},
        {"an overlapping icon moves the caption", L"one", world.params({{L"icon", icon(10, 20, 16, 16)}}),
         {27, 26, 120, 14, std::nullopt}},
        {"touching edges count", L"one", world.params({{L"icon", icon(130, 40, 10, 10)}}),
         {141, 26, 120, 14, std::nullopt}},
        {"an icon without width is none", L"one", world.params({{L"icon", icon(10, 20, 0, 16)}}),
         {10, 26, 120, 14, std::nullopt}},
    };
    for (const auto& entry : cases) {
        const Rect got = caption(computeLabelRect(entry.params, entry.name, control));
        const Rect& want = entry.expected;
        EXPECT_TRUE(got.x == want.x && got.y == want.y && got.width == want.width && got.height == want.height &&
                    got.colour == want.colour)
            << entry.what << ": (" << got.x << ", " << got.y << ", " << got.width << ", " << got.height << ")";
    }
}

// The kind asked for is only used when there is something to show: an empty rectangle, a height of
// 0 or a label of false turns it into a plain container. The children are added in each of these
// cases, so hiding a caption never loses the controls below it.
TEST(LabelBuilding, MakesAPlainCaptionOrFrameContainerOfTheGuiChildren)
{
    ScreenWorld world(L"label_container");
    const ControlRect rect(10, 26, 120, 14);
    // Only nodes whose type starts with "Gui::" may become children. The list mixes in a node of
    // another family, a bare text and the type "Gui" without the colons, and all three must be
    // left out.
    const auto children = arrayOf({childNode(L"first", L"Gui::Probe"), childNode(L"switch", L"Control::DisplaySwitch"),
                                   text(L"loose"), childNode(L"second", L"Gui::GroupBox"),
                                   childNode(L"almost", L"Gui")});
    const struct {
        const char* what;
        ParameterHash params;
        ControlRect rect;
        ContainerKind kind;
        ContainerKind expected;
    } cases[] = {
        {"a caption", world.params({{L"@children", children}}), rect, ContainerKind::caption, ContainerKind::caption},
        {"a frame", world.params({{L"@children", children}}), rect, ContainerKind::groupBox, ContainerKind::groupBox},
        {"an empty rectangle", world.params({{L"@children", children}}), ControlRect(), ContainerKind::caption,
         ContainerKind::plain},
        {"no height", world.params({{L"@children", children}}), ControlRect(10, 26, 120, 0), ContainerKind::groupBox,
         ContainerKind::plain},
        {"label false", world.params({{L"@children", children}, {L"label", flag(false)}}), rect,
         ContainerKind::caption, ContainerKind::plain},
    };
    for (const auto& entry : cases) {
        // A fresh feature for each case, so nothing kept by an earlier build can affect the next
        // one.
        layouttest::TestNode feature;
        const auto container = buildLabelAndChildren(feature, entry.params, L"feature", entry.rect, entry.kind);
        ASSERT_NE(container, nullptr) << entry.what;
        EXPECT_EQ(container->kind(), entry.expected) << entry.what;
        // 0xFFFF is the id of a container without a control of its own; a caption or frame must
        // have been given a different one.
        EXPECT_EQ(container->getControlId() != 0xFFFF, entry.expected != ContainerKind::plain) << entry.what;
        EXPECT_EQ(childNames(*container), (std::vector<std::wstring>{L"first", L"second"})) << entry.what;
    }
}

// Unlike computeLabelRect, which answers for an empty hash with one line of text, building the
// container needs the context and throws. The exact message is compared, so rewording it breaks
// this test.
TEST(LabelBuilding, StopsWithoutAContext)
{
    layouttest::TestNode feature;
    try {
        static_cast<void>(buildLabelAndChildren(feature, hashOf({}), L"feature", ControlRect(), ContainerKind::caption));
        FAIL() << "built without a context";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(), "Not Found : ScreenContext.");
    }
}

// Invokes each kind of callback with and without a target, then checks the target's log to see
// which calls really reached the member. A text callback needs a wide string as its first
// argument; lacking that, it answers false without calling.
TEST(MemberCallbacks, AnswerWhatTheMemberSaysOrTrueForATextAndFalseWithoutATarget)
{
    const auto target = std::make_shared<Target>();
    const auto ask = makeMemberCallback(&Target::ask);
    EXPECT_TRUE(ask->invoke(target));
    target->answer = false;
    EXPECT_FALSE(ask->invoke(target));
    EXPECT_FALSE(ask->invoke(nullptr));

    const auto tell = makeMemberTextCallback(&Target::tell);
    EXPECT_FALSE(tell->invoke(target)) << "no argument";
    tell->addArgument(std::int32_t{3});
    EXPECT_FALSE(tell->invoke(target)) << "the first argument is no text";
    // setArguments replaces the number added before, which would otherwise still be first and make
    // the call fail. The second text shows that extra arguments do no harm and aren't passed on.
    tell->setArguments({std::wstring(L"dialog_balloon"), std::wstring(L"ignored")});
    EXPECT_TRUE(tell->invoke(target)) << "true whatever the member answered";
    EXPECT_FALSE(tell->invoke(nullptr));
    // Five of the eight invocations above never get to the member: two lack a target for ask or
    // tell, two lack a text, and only three entries remain.
    EXPECT_EQ(target->calls, (std::vector<std::wstring>{L"ask", L"ask", L"tell dialog_balloon"}));

    // The commands hold their owner weakly: once it is gone they fail.
    std::shared_ptr<Target> owner = std::make_shared<Target>();
    const auto command = makeTextCommand(owner, &Target::tell, L"x");
    const auto member = makeMemberCommand(owner, &Target::ask);
    EXPECT_TRUE(command->execute());
    EXPECT_TRUE(member->execute());
    // This was the last strong reference, so the Target dies here. Both commands still exist and
    // must answer false instead of calling into the destroyed object.
    owner.reset();
    EXPECT_FALSE(command->execute());
    EXPECT_FALSE(member->execute());
}
