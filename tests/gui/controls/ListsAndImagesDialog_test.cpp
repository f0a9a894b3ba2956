// One dialog with every kind of list and image control, filled as their
// coordinators would fill them, shown enabled and disabled for a look at
// the screenshots; and the same dialog opened and closed many times in one
// process, which must leave no windows, components or memory behind.

#include "gui/controls/BalloonIconComponent.h"
#include "gui/controls/ComboBoxAdapter.h"
#include "gui/controls/ComboBoxComponent.h"
#include "gui/controls/ComponentHost.h"
#include "gui/controls/ImageBoxComponent.h"
#include "gui/controls/ImageStoreTesting.h"
#include "gui/controls/RadioButtonContainer.h"
#include "gui/controls/RadioButtonsAdapter.h"
#include "gui/controls/TextEntryTesting.h"
#include "gui/controls/ToggleIconComponent.h"
#include "gui/controls/TwoStateAdapter.h"
#include "gui/controls/TwoStateButtonComponent.h"
#include "host/ProcessHeap.h"
#include "host/ui/DialogContextStandin.h"
#include "support/Screenshot.h"
#include "support/WindowDriving.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace gui::controls;
using namespace testing_support;

// Two tests drive one dialog that holds every list and image control on a real window.
// ListsAndImagesDialog builds the components under a root container, and its show methods record
// the state, switch the root and then refill the lists through adapters. A click on the toggle
// icon reaches the check box through a TwoStateAdapter, and the icon's drawing coordinator reads
// that check box back when it picks a picture. The first test checks both states and saves
// screenshots. The second opens and closes the dialog repeatedly, and compares weak pointers,
// window counts and heap use.
constexpr COLORREF kKey = RGB(255, 0, 255);

// Small pictures: a frame of one colour around a lighter middle.
std::vector<std::uint8_t> icon(COLORREF frame, COLORREF middle, int size = 16)
{
    return picture24(size, size,
                     [&](int x, int y) {
                         // Pixel (0, 0) also lies on the edge, so it has to be tested first to get
                         // kKey rather than the frame colour.
                         if (x == 0 && y == 0) {
                             return kKey;
                         }
                         // The frame is two pixels wide: at size 16 the columns and rows 0, 1, 14
                         // and 15 are frame, which leaves a middle of 12 by 12.
                         const bool edge = x < 2 || y < 2 || x >= size - 2 || y >= size - 2;
                         return edge ? frame : middle;
                     })
        .bytes();
}

// The store is built on the first call and then kept for the whole process. Its memory is
// therefore in use before the heap baseline is taken and does not count as growth per opening.
const ImageStore& dialogImages()
{
    // The first map goes to the user folder and the second into the archive, so the dialog's
    // pictures come from both places. In the logo, 6 * 39 = 234 is the highest red or green value,
    // which still fits a colour byte.
    static const ImageStore store(
        L"dialog",
        {{L"stm_pos_front.bmp", icon(RGB(200, 0, 0), RGB(255, 160, 160))},
         {L"stm_pos_front_disabled.bmp", icon(RGB(120, 120, 120), RGB(200, 200, 200))},
         {L"stm_pos_back.bmp", icon(RGB(0, 140, 0), RGB(160, 230, 160))},
         {L"switch_on.bmp", icon(RGB(0, 120, 0), RGB(0, 220, 0), 20)},
         {L"switch_off.bmp", icon(RGB(120, 0, 0), RGB(220, 0, 0), 20)}},
        {{L"stm_pos_side.bmp", icon(RGB(0, 0, 200), RGB(160, 160, 255))},
         {L"shared_stm_namelist.bmp", icon(RGB(0, 120, 160), RGB(120, 220, 255))},
         {L"stm_namelist_Draft.bmp", icon(RGB(200, 120, 0), RGB(255, 210, 120))},
         {L"stm_namelist_Confidential.bmp", icon(RGB(140, 0, 140), RGB(230, 160, 230))},
         {L"logo.bmp", picture24(40, 40, [](int x, int y) { return RGB(6 * x, 6 * y, 160); }).bytes()},
         {L"state_on.bmp", icon(RGB(0, 0, 0), RGB(255, 255, 0), 20)},
         {L"balloon.bmp", icon(RGB(0, 90, 200), RGB(255, 255, 255), 14)}});
    return store;
}

// The dialog's components, their coordinators of the tests' own and
// adapters, as the layout builders and coordinators would make them.
struct ListsAndImagesDialog {
    // The counter and both drawers come from member initializers, so they exist before this body
    // hands them to the components. The components become children of the root, the root goes to
    // the host, and only then is everything realized.
    ListsAndImagesDialog(ComponentHost& host, gui::framework::UiHost* uiHost)
    {
        const auto& store = dialogImages().store();
        HWND window = host.window();
        root = createGuiContainer(L"root", window);
        const auto& pool = host.pool();
        auto label = [&](const wchar_t* text, int y) {
            root->addChild(createProbeStatic(text, {10, y + 3, 95, 16}, host));
        };
        label(L"Position", 10);
        position = createComboBoxComponent(L"stm_pos", {110, 10, 160, 14}, window, counter, pool, uiHost, store, false);
        balloon = createBalloonIconComponent(L"stm_pos_balloon", {276, 10, 16, 16}, window, counter, pool, uiHost,
                                             store, false);
        label(L"Overlay", 40);
        overlays = createComboBoxOverlayComponent(L"stm_namelist", {110, 40, 160, 14}, window, counter, pool, uiHost,
                                                  store, false);
        label(L"Placement", 70);
        placement = createRadioButtonContainer(L"stm_pos", {110, 70, 160, 54}, window, counter, pool, uiHost);
        // The buttons start at y 70, 88 and 106 and are 16 high. The last one ends at 122, inside
        // the container's rectangle, which ends at 70 + 54 = 124.
        for (int i = 0; i < 3; ++i) {
            placement->addButton(values[i], 110, 70 + 18 * i, 160, 16);
        }
        label(L"Images", 140);
        logo = createFixedImageBoxComponent(L"logo", {110, 132, 40, 40}, window, pool, uiHost, store, L"logo", false,
                                            false);
        state = createImageBoxComponent(L"state", {160, 142, 20, 20}, window, stateDrawer, pool, uiHost, store, true);
        // The box needs its coordinator at creation, so the way back can only be set afterwards.
        // It is a weak pointer: until it is set, or once the box is gone, onAction draws nothing.
        stateDrawer->box = state;
        label(L"Switch", 186);
        flag = createTwoStateButtonComponent(L"stm_flag", {136, 184, 140, 16}, window, counter, pool, uiHost);
        // The adapter wraps the check box, so flag must be created before the toggle icon.
        toggle = createToggleIconComponent(L"switch", {110, 182, 20, 20}, window, switchDrawer, pool, uiHost, store,
                                           std::make_shared<TwoStateAdapter>(flag, L"", L""), true);
        switchDrawer->box = toggle;
        // The pointers have different types, so the list names the base type to convert them all.
        // The labels are not listed because the label lambda has already added them to the root.
        for (const std::shared_ptr<Component>& component : std::initializer_list<std::shared_ptr<Component>>{
                 position, balloon, overlays, placement, logo, state, flag, toggle}) {
            root->addChild(component);
        }
        host.setRoot(root);
        root->realize();
        balloon->attachTarget(position);
        balloon->alignToTarget();
    }

    // As the list coordinators do on every update: the choices, then the
    // current value.
    void fill()
    {
        // The adapters live only for this call; the choices and the selection they set stay with
        // the components.
        ComboBoxAdapter positions(position);
        RadioButtonsAdapter placements(placement);
        for (ValueAdapter* adapter :
             {static_cast<ValueAdapter*>(&positions), static_cast<ValueAdapter*>(&placements)}) {
            adapter->clearChoices();
            for (const wchar_t* value : values) {
                // Comparing pointers is enough here because value is read from the same array.
                // Only "side" is ever locked, and only while the dialog is shown disabled.
                adapter->addChoiceByKey(value, value == values[2] && !enabled);
            }
            // The choices have just been cleared and added again, so the selection is set anew
            // after them.
            adapter->selectValue(L"front");
        }
        ComboBoxAdapter names(overlays);
        names.clearChoices();
        // The store has a picture named after Draft and one named after Confidential. For the two
        // shared_ names it has no picture of their own, only shared_stm_namelist.bmp.
        for (const wchar_t* name : {L"shared_Quarterly", L"Draft", L"Confidential", L"shared_Minutes"}) {
            names.addChoice(name, name, false);
        }
        names.selectValue(L"shared_Quarterly");
    }

    void showEnabled()
    {
        // fill() reads this flag to decide whether "side" is locked, so it must be set before the
        // lists are filled.
        enabled = true;
        root->show();
        fill();
    }

    void showDisabled()
    {
        enabled = false;
        root->showDisabled(false);
        fill();
    }

    // Every component and coordinator the dialog made.
    [[nodiscard]] std::vector<std::weak_ptr<void>> everything() const
    {
        // Weak pointers to void can watch objects of unrelated types without keeping any of them
        // alive.
        std::vector<std::weak_ptr<void>> all{root,  position, balloon, overlays, placement,   logo,
                                             state, flag,     toggle,  counter,  stateDrawer, switchDrawer};
        // This repeats the components listed above, which does no harm, and adds the labels, which
        // the dialog has no members for.
        for (const auto& child : root->children()) {
            all.emplace_back(child);
        }
        for (const auto& member : placement->members()) {
            all.emplace_back(member);
        }
        all.emplace_back(placement->group());
        return all;
    }

    const wchar_t* values[3] = {L"front", L"back", L"side"};
    bool enabled = true;
    std::shared_ptr<GuiContainer> root;
    std::shared_ptr<NotificationCounter> counter = makeNotificationCounter();
    std::shared_ptr<DrawingCoordinator> stateDrawer = makeDrawingCoordinator({{L"state", L"on", 0, 0}});
    // The picture is chosen at each paint, so the icon follows the check box without being told.
    // The test for null covers the time before the constructor has created flag. Because the
    // lambda holds this, the dialog must stay where it is.
    std::shared_ptr<DrawingCoordinator> switchDrawer = makeSharedOrThrow(new DrawingCoordinator([this] {
        return std::vector<DrawingCoordinator::Draw>{{L"switch", flag && flag->isChecked() ? L"on" : L"off", 0, 0}};
    }));
    std::shared_ptr<ComboBoxComponent> position;
    std::shared_ptr<BalloonIconComponent> balloon;
    std::shared_ptr<ComboBoxOverlayComponent> overlays;
    std::shared_ptr<RadioButtonContainer> placement;
    std::shared_ptr<ImageBoxComponent> logo;
    std::shared_ptr<ImageBoxComponent> state;
    std::shared_ptr<TwoStateButtonComponent> flag;
    std::shared_ptr<ToggleIconComponent> toggle;

    // A copy would share the switch drawer, whose lambda would go on reading the first dialog's
    // flag.
    ListsAndImagesDialog(const ListsAndImagesDialog&) = delete;
    ListsAndImagesDialog& operator=(const ListsAndImagesDialog&) = delete;
};

class ListsAndImagesDialogTest : public ::testing::Test {
protected:
    ListsAndImagesDialogTest()
    {
        // The choice texts are filed under stm_pos, the name that both the position combo box and
        // the radio button container are created with.
        uiHost.wordingTable().addChoiceText(L"stm_pos", L"front", L"In front of the page");
        uiHost.wordingTable().addChoiceText(L"stm_pos", L"back", L"Behind the page");
        uiHost.wordingTable().addChoiceText(L"stm_pos", L"side", L"Beside the page");
        uiHost.wordingTable().addText(L"stm_flag", L"Print the overlay");
    }

    standin::DialogContextStandin uiHost;
};

TEST_F(ListsAndImagesDialogTest, EveryKindShownEnabledAndDisabled)
{
    ComponentHost host(L"Lists and images");
    host.repaintAfterEachMessage();
    ListsAndImagesDialog dialog(host, &uiHost);
    dialog.showEnabled();
    // The point lies at the middle of the toggle icon, which covers x 110 to 129 and y 182 to 201.
    // The check box itself starts at x 136, so its change must have come through the adapter.
    clickAt(host.window(), 120, 192);  // the toggle icon flips the check box
    EXPECT_TRUE(dialog.flag->isChecked());
    EXPECT_TRUE(dialog.balloon->isHidden()) << "nothing is locked";
    // The combo box window shows the wording, while getValue below returns the key "front".
    EXPECT_EQ(windowText(dialog.position->getHwnd()), L"In front of the page");
    EXPECT_EQ(dialog.placement->getValue(), L"front");
    EXPECT_FALSE(saveScreenshot(host.window(), L"lists_and_images_enabled").empty());

    dialog.showDisabled();
    EXPECT_TRUE(dialog.balloon->isShownEnabled()) << "the locked item explains itself";
    EXPECT_TRUE(dialog.position->isShownDisabled());
    EXPECT_EQ(dialog.placement->getValue(), L"front");
    for (const auto& member : dialog.placement->members()) {
        EXPECT_TRUE(member->isShownDisabled());
    }
    // The check box is still checked from the first click, so a click that got through would
    // uncheck it and fail the next line.
    clickAt(host.window(), 120, 192);
    EXPECT_TRUE(dialog.flag->isChecked()) << "a disabled toggle icon takes no clicks";
    EXPECT_FALSE(saveScreenshot(host.window(), L"lists_and_images_disabled").empty());
}

// The thread's top-level windows and all their descendants.
int threadWindows()
{
    int count = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM counted) {
            // A callback without captures cannot reach count directly, so its address travels in
            // the LPARAM.
            ++*reinterpret_cast<int*>(counted);
            // EnumChildWindows also visits nested children, so one call per top-level window is
            // enough. The comma expression counts and then yields TRUE; returning FALSE would end
            // the enumeration early.
            EnumChildWindows(
                window, [](HWND, LPARAM inner) { return ++*reinterpret_cast<int*>(inner), TRUE; }, counted);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

TEST_F(ListsAndImagesDialogTest, OpeningAndClosingTheDialogLeavesNothingBehind)
{
    std::vector<std::weak_ptr<void>> made;
    auto openAndClose = [&] {
        ComponentHost host(L"Lists and images");
        host.repaintAfterEachMessage();
        {
            // The inner scope ends the dialog's own shared pointers first. The root given to the
            // host is released after it by setRoot(nullptr).
            ListsAndImagesDialog dialog(host, &uiHost);
            dialog.showEnabled();
            pumpMessages(5);
            // Sent, not posted: the same handling without waiting for it.
            SendMessageW(host.window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(120, 192));
            SendMessageW(host.window(), WM_LBUTTONUP, 0, MAKELPARAM(120, 192));
            // Each opening builds a new check box, so a single click must leave it checked every
            // time.
            EXPECT_TRUE(dialog.flag->isChecked());
            dialog.placement->selectNext();
            dialog.position->selectNext();
            SendMessageW(dialog.position->getHwnd(), CB_SHOWDROPDOWN, TRUE, 0);
            SendMessageW(dialog.position->getHwnd(), CB_SHOWDROPDOWN, FALSE, 0);
            dialog.showDisabled();
            const int notified = dialog.counter->notifications;
            SendMessageW(dialog.balloon->getHwnd(), BM_CLICK, 0, 0);
            EXPECT_EQ(dialog.counter->notifications, notified + 1) << "the balloon's click";
            // RDW_UPDATENOW paints before the call returns, so the drawing in the disabled state
            // is part of every opening too.
            RedrawWindow(host.window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            pumpMessages(5);
            // The pointers are taken while the components still live, and they replace those of
            // the previous opening.
            made = dialog.everything();
        }
        host.setRoot(nullptr);
        // The host outlives every opening, so a log left to grow would show up as heap growth.
        uiHost.log().clear();  // the stand-in host records every call
    };
    // The first openings fill the system's and the stores' caches.
    for (int i = 0; i < 5; ++i) {
        openAndClose();
    }
    // Both baselines are taken after the warm-up openings, so only what later openings add is
    // measured.
    const int windowsBefore = threadWindows();
    const std::uint64_t heapBefore = standin::heapBytesInUse();
    for (int i = 0; i < 200; ++i) {
        openAndClose();
        for (const auto& object : made) {
            // The fatal assertion ends the test at the first opening that leaves something behind,
            // and the message gives its index, counted from 0.
            ASSERT_TRUE(object.expired()) << "opening " << i << " left a component or coordinator behind";
        }
    }
    // Messages still waiting are handled before the windows and the heap are measured.
    pumpMessages(20);
    EXPECT_EQ(threadWindows(), windowsBefore);
    const std::uint64_t heapAfter = standin::heapBytesInUse();
    // The heap may also have shrunk, and an unsigned difference would then wrap to a huge number.
    const auto grown = static_cast<std::int64_t>(heapAfter) - static_cast<std::int64_t>(heapBefore);
    std::printf("heap in use: %llu bytes before, %llu after 200 openings (%lld per opening)\n",
                static_cast<unsigned long long>(heapBefore), static_cast<unsigned long long>(heapAfter),
                static_cast<long long>(grown / 200));
    // Under Wine the common controls 6 "Static" keeps 24 bytes of every
    // static window whose font is set, bare windows as much as components
    // (the dialog has eight: 192 bytes per opening). A bitmap, an image list
    // or a device context kept per opening holds more than a kilobyte each
    // time, the commands of a balloon's listeners some hundred bytes.
    EXPECT_LT(grown, 200 * 256);
}

}  // namespace
