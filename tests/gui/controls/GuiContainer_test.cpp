// Containers of real child windows: forwarding, search, focus, extent, and
// captions and frames that follow their children's visibility.

#include "gui/controls/ComponentHost.h"
#include "host/ui/DialogContextStandin.h"
#include "support/Screenshot.h"
#include "support/WindowDriving.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using gui::controls::ContainerKind;
using gui::controls::createGuiContainer;
using gui::controls::createGuiContainerFromMetadata;
using gui::controls::GuiContainer;
using gui::framework::ControlRect;
using namespace testing_support;

// Supplies a host window for the probe buttons and a dialog context for containers made from
// metadata. The plain containers need just the window.
class GuiContainerTest : public testing::Test {
protected:
    // The test body's local containers are destroyed before this runs, so anything they took from
    // the value table should have been returned by now.
    void TearDown() override { EXPECT_TRUE(uiHost.valueTable().allGivenBack()); }

    // Passes an empty label and an empty key. A caption made this way finds its text under its own
    // name.
    std::shared_ptr<GuiContainer> frame(const std::wstring& name, ContainerKind kind, const ControlRect& rect)
    {
        return createGuiContainerFromMetadata(name, rect, host.window(), host.pool(), &uiHost, kind, L"", L"");
    }

    // Declared before the host so that it is destroyed after it. Containers are handed its address
    // and may not outlive it.
    standin::DialogContextStandin uiHost;
    ComponentHost host;
};

// The extent is the union of the shown children's rectangles. Button a covers 10..50 by 10..24 and
// b covers 100..140 by 40..54, so the group spans 10..140 by 10..54. Hiding b brings the right
// edge back to 50.
TEST_F(GuiContainerTest, PlainContainerHasNoWindowAndSpansItsVisibleChildren)
{
    auto group = createGuiContainer(L"group", host.window());
    auto a = createProbeButton(L"a", {10, 10, 40, 14}, host);
    auto b = createProbeButton(L"b", {100, 40, 40, 14}, host);
    group->addChild(a);
    // A null child is ignored: it adds no entry, and the count below stays at 2.
    group->addChild(nullptr);
    group->addChild(b);
    EXPECT_EQ(group->children().size(), 2u);
    EXPECT_EQ(a->getParent(), group);
    // A plain container has no window, and 0xFFFF is the id it reports in place of a real one.
    EXPECT_EQ(group->getControlId(), 0xFFFF);

    // Children count towards the extent once they are shown, so before realize it is empty even
    // though their rectangles are known.
    EXPECT_EQ(group->getExtent().right, 0) << "nothing shown yet";
    group->realize();
    EXPECT_EQ(group->getHwnd(), nullptr);
    const RECT both = group->getExtent();
    EXPECT_EQ(both.left, 10);
    EXPECT_EQ(both.top, 10);
    EXPECT_EQ(both.right, 140);
    EXPECT_EQ(both.bottom, 54);

    b->hide();
    EXPECT_EQ(group->getExtent().right, 50);
    a->hide();
    const RECT none = group->getExtent();
    // The four sides joined by OR give 0 only if each of them is 0, so this one check covers the
    // whole rectangle.
    EXPECT_EQ(none.left | none.top | none.right | none.bottom, 0);
}

// The group has no window of its own, so each operation is checked on the buttons: enabling,
// visibility, position, mark and incoming commands.
TEST_F(GuiContainerTest, OperationsReachEveryChildAndMovesMoveThemTogether)
{
    auto group = createGuiContainer(L"group", host.window());
    auto a = createProbeButton(L"a", {10, 10, 40, 14}, host);
    auto b = createProbeButton(L"b", {60, 10, 40, 14}, host);
    group->addChild(a);
    group->addChild(b);
    group->realize();
    EXPECT_EQ(windowText(a->getHwnd()), L"a");

    group->showDisabled(false);
    EXPECT_FALSE(IsWindowEnabled(a->getHwnd()));
    EXPECT_FALSE(IsWindowEnabled(b->getHwnd()));
    // show does more than make the children visible. It also enables them again after
    // showDisabled.
    group->show();
    EXPECT_TRUE(IsWindowEnabled(b->getHwnd()));
    // Both buttons shift by the same offset: a goes from left 10 to 13, and b goes from top 10 to
    // 14.
    group->moveBy(3, 4);
    EXPECT_EQ(childWithId(host.window(), a->getControlId()).rect.left, 13);
    EXPECT_EQ(childWithId(host.window(), b->getControlId()).rect.top, 14);
    group->setMark();
    EXPECT_TRUE(a->isMarked());
    EXPECT_TRUE(group->isMarked());
    group->hide();
    EXPECT_FALSE(IsWindowVisible(a->getHwnd()));
    EXPECT_FALSE(IsWindowVisible(b->getHwnd()));

    LRESULT result = 0;
    group->show();
    // The message is handed to the group directly. It finds the child by the control id in the low
    // word and reports the message as handled.
    EXPECT_TRUE(
        group->onParentMessage(host.window(), WM_COMMAND, MAKEWPARAM(b->getControlId(), BN_CLICKED), 0, result));
    EXPECT_EQ(b->commands.size(), 1u);
    EXPECT_EQ(group->nameOfWindow(b->getHwnd()), L"b");
    // A window that belongs to none of the children gives an empty name, even if it is their
    // parent.
    EXPECT_EQ(group->nameOfWindow(host.window()), L"");
}

// An empty class or name matches anything. The search enters each child fully before it tests the
// container itself, so the order of the tree decides which of several matches is returned.
TEST_F(GuiContainerTest, SearchGoesDepthFirstThroughChildrenBeforeTheContainer)
{
    auto outer = createGuiContainer(L"same", host.window());
    auto inner = createGuiContainer(L"inner", host.window());
    auto leaf = createProbeButton(L"same", {10, 10, 40, 14}, host);
    inner->addChild(leaf);
    outer->addChild(inner);
    EXPECT_EQ(outer->findComponent(L"", L"same"), leaf) << "the child before the container itself";
    // The leaf has the right name but the wrong class, and inner has the right class but the wrong
    // name, so the search ends at outer.
    EXPECT_EQ(outer->findComponent(L"GuiContainer", L"same"), outer);
    // Any container would do here. The inner one wins because its parent is tested last.
    EXPECT_EQ(outer->findComponent(L"GuiContainer", L""), inner);
    EXPECT_EQ(outer->findComponent(L"", L"absent"), nullptr);
}

// focusNext starts after the component it is called on and passes over children that cannot take
// the focus. From self it reaches b. With b disabled too, it runs off the end and starts again at
// a.
TEST_F(GuiContainerTest, FocusMovesToTheNextChildThatTakesItAndWrapsAtTheTop)
{
    auto group = createGuiContainer(L"group", host.window());
    auto a = createProbeButton(L"a", {10, 10, 40, 14}, host);
    auto self = createProbeButton(L"self", {60, 10, 40, 14}, host);
    auto b = createProbeButton(L"b", {110, 10, 40, 14}, host);
    for (const auto& child : {a, self, b}) {
        group->addChild(child);
    }
    group->realize();
    // The focus is read back with GetFocus, so the host is made the active window first.
    SetActiveWindow(host.window());

    self->showDisabled(false);
    self->focusNext(nullptr);
    EXPECT_EQ(GetFocus(), b->getHwnd());

    b->showDisabled(false);
    self->focusNext(nullptr);
    EXPECT_EQ(GetFocus(), a->getHwnd()) << "no enclosing container: round to the first";
}

// The first group has no other child to offer, so the search goes up to outer and on into the next
// group, where c takes the focus.
TEST_F(GuiContainerTest, FocusSearchContinuesInTheEnclosingContainer)
{
    auto outer = createGuiContainer(L"outer", host.window());
    auto first = createGuiContainer(L"first", host.window());
    auto second = createGuiContainer(L"second", host.window());
    auto a = createProbeButton(L"a", {10, 10, 40, 14}, host);
    auto c = createProbeButton(L"c", {10, 40, 40, 14}, host);
    first->addChild(a);
    second->addChild(c);
    outer->addChild(first);
    outer->addChild(second);
    outer->realize();
    SetActiveWindow(host.window());

    a->showDisabled(false);
    a->focusNext(nullptr);
    EXPECT_EQ(GetFocus(), c->getHwnd());
}

// A label can come from three places: the container's own name looked up as a key, a key given
// separately, or a text given outright. The realized windows show which one was used.
TEST_F(GuiContainerTest, CaptionAndFrameWindowsWithTheirLabels)
{
    uiHost.wordingTable().addText(L"stm_caption", L"Caption");
    uiHost.wordingTable().addText(L"frame_key", L"Frame");
    auto caption = frame(L"stm_caption", ContainerKind::caption, {10, 10, 100, 12});
    auto box = createGuiContainerFromMetadata(L"box", {10, 30, 200, 60}, host.window(), host.pool(), &uiHost,
                                              ContainerKind::groupBox, L"", L"frame_key");
    auto labelled = createGuiContainerFromMetadata(L"given", {10, 100, 100, 12}, host.window(), host.pool(), &uiHost,
                                                   ContainerKind::caption, L"Given label", L"");
    for (const auto& container : {caption, box, labelled}) {
        container->realize();
        ASSERT_NE(container->getHwnd(), nullptr);
    }
    const ChildWindow captionWindow = childWithId(host.window(), caption->getControlId());
    EXPECT_EQ(captionWindow.className, L"Static");
    EXPECT_EQ(captionWindow.text, L"Caption");
    EXPECT_TRUE(captionWindow.extendedStyle & WS_EX_NOPARENTNOTIFY);
    const ChildWindow frameWindow = childWithId(host.window(), box->getControlId());
    EXPECT_EQ(frameWindow.className, L"Button");
    // The button type is a number held in the low style bits, not a flag, so it is masked out
    // before the comparison.
    EXPECT_EQ(frameWindow.style & BS_TYPEMASK, static_cast<DWORD>(BS_GROUPBOX));
    EXPECT_EQ(frameWindow.text, L"Frame");
    EXPECT_EQ(windowText(labelled->getHwnd()), L"Given label");

    // The labelled caption is made and realized last, yet the last lookup is for the key of the
    // frame. A label given outright is therefore not looked up.
    const auto lookups = uiHost.log().callsOf(L"lookup");
    EXPECT_EQ(lookups.front(), (standin::Call{L"lookup", {L"stm_caption", L"2"}})) << "captions in mode 2";
    EXPECT_EQ(lookups.back(), (standin::Call{L"lookup", {L"frame_key", L"0"}}));
    saveScreenshot(host.window(), L"container_caption_frame");
}

// Null metadata must end in std::invalid_argument with this exact text. An exception of another
// type is not caught here and fails the test.
TEST_F(GuiContainerTest, WithoutMetadataNoContainerIsMade)
{
    try {
        (void)createGuiContainerFromMetadata(L"box", {0, 0, 10, 10}, host.window(), host.pool(), nullptr,
                                             ContainerKind::groupBox, L"", L"");
        FAIL() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "metadata is NULL.");
    }
}

// The frame's window follows its child groups: it stays while one group is shown, goes with the
// last one and comes back with the first to return. Showing it again must not show the groups that
// are still hidden.
TEST_F(GuiContainerTest, AFrameIsShownOnlyWhileOneOfItsChildGroupsIsVisible)
{
    auto box = frame(L"box", ContainerKind::groupBox, {10, 10, 200, 80});
    auto first = createGuiContainer(L"first", host.window());
    auto second = createGuiContainer(L"second", host.window());
    first->addChild(createProbeButton(L"a", {20, 30, 60, 14}, host));
    second->addChild(createProbeButton(L"b", {20, 55, 60, 14}, host));
    box->addChild(first);
    box->addChild(second);
    // A container that holds another container is not a leaf, while one that holds just buttons
    // is. Leaf containers are the ones that report their visibility.
    EXPECT_FALSE(box->isLeaf());
    EXPECT_TRUE(first->isLeaf());
    box->realize();
    HWND frameWindow = box->getHwnd();
    ASSERT_NE(frameWindow, nullptr);
    EXPECT_TRUE(IsWindowVisible(frameWindow));

    first->hide();
    EXPECT_TRUE(IsWindowVisible(frameWindow)) << "one group still shown";
    second->hide();
    EXPECT_FALSE(IsWindowVisible(frameWindow));
    saveScreenshot(host.window(), L"container_frame_hidden");
    second->show();
    EXPECT_TRUE(IsWindowVisible(frameWindow));
    // The button returns because its own group was shown, not because the frame was.
    EXPECT_TRUE(IsWindowVisible(second->children().front()->getHwnd()));
    EXPECT_FALSE(IsWindowVisible(first->children().front()->getHwnd())) << "the frame shows only itself";
    saveScreenshot(host.window(), L"container_frame_shown");
}

// Records the reports that reach it.
class ReportingContainer final : public GuiContainer {
public:
    // Built as a plain container without a window, a pool or metadata, so the tests need nothing
    // but a parent handle.
    explicit ReportingContainer(HWND parent)
        : GuiContainer(L"reporting", ControlRect(), parent, nullptr, nullptr, 0xFFFF, ContainerKind::plain, L"", L"")
    {
    }
    // The base version is not called, so a report ends here and has no effect beyond the record. A
    // null child is noted as "(none)".
    void childVisibilityChanged(const std::shared_ptr<Component>& child, bool visible) override
    {
        reports.emplace_back(child ? child->getName() : L"(none)", visible);
    }
    std::vector<std::pair<std::wstring, bool>> reports;
};

// Hiding a leaf gives one report with its name. Hiding a container that holds a leaf also gives
// one, but with the name of the leaf inside, so each change is counted once however deep the
// nesting.
TEST_F(GuiContainerTest, OnlyLeafContainersReportTheirVisibility)
{
    auto top = gui::controls::makeSharedOrThrow(new ReportingContainer(host.window()));
    auto leaf = createGuiContainer(L"leaf", host.window());
    auto nesting = createGuiContainer(L"nesting", host.window());
    auto nestedLeaf = createGuiContainer(L"nestedLeaf", host.window());
    leaf->addChild(createProbeButton(L"x", {10, 10, 40, 14}, host));
    nestedLeaf->addChild(createProbeButton(L"y", {10, 30, 40, 14}, host));
    nesting->addChild(nestedLeaf);
    top->addChild(leaf);
    top->addChild(nesting);
    leaf->realize();
    nesting->realize();
    // Realizing shows the children and may already have been reported. Clearing leaves just the
    // reports caused by the hides below.
    top->reports.clear();

    leaf->hide();
    EXPECT_EQ(top->reports, (std::vector<std::pair<std::wstring, bool>>{{L"leaf", false}}));
    top->reports.clear();
    nesting->hide();
    // The nested leaf reports through the plain container that holds it,
    // which passes its report on unchanged; the holder itself says nothing.
    EXPECT_EQ(top->reports, (std::vector<std::pair<std::wstring, bool>>{{L"nestedLeaf", false}}));
}

}  // namespace
