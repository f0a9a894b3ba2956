// Image boxes, toggle icons and balloon icons on real windows: images from
// the store's user folder, its archive, "local:" references and bitmap
// files, painted for real and read back pixel by pixel; the mouse as the
// dialog receives it; the balloon's visibility, paint alternation and
// alignment.

#include "gui/controls/BalloonIconComponent.h"
#include "gui/controls/ComponentHost.h"
#include "gui/controls/ImageBoxComponent.h"
#include "gui/controls/ImageStoreTesting.h"
#include "gui/controls/TextEntryTesting.h"
#include "gui/controls/ToggleIconComponent.h"
#include "gui/controls/TwoStateAdapter.h"
#include "gui/controls/TwoStateButtonComponent.h"
#include "gui/framework/LayoutUnitScale.h"
#include "host/ui/DialogContextStandin.h"
#include "support/Screenshot.h"
#include "support/WindowDriving.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace gui::controls;
using namespace testing_support;

// The second colour given to solidBmp for every solid test picture. It differs from the colours
// that the tests expect at (4, 4), so reading it there would show up as a wrong result.
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);

// A picture whose every pixel tells where it is: (x, y) has the colour
// (8x, 8y, 100), the top left corner too.
COLORREF gridColour(int x, int y)
{
    // The colours are unique only up to 32 pixels a side: 8 * 31 = 248 still fits a colour byte,
    // while 8 * 32 = 256 would wrap round to 0.
    return RGB(8 * x, 8 * y, 100);
}

// Keep the size at 32 or below, or pixels repeat their colours and no longer tell where they are.
std::vector<std::uint8_t> grid(int size)
{
    return picture24(size, size, &gridColour).bytes();
}

// Built at the first call and shared by the tests that follow. The names carry the rules under
// test: "x_reverse" is the other face of "x", and "icon_on" is "icon" with the suffix "on".
const ImageStore& boxImages()
{
    static const ImageStore store(L"images",
                                  {{L"x.bmp", solidBmp(8, 8, kGreen, kKey)},
                                   {L"x_reverse.bmp", solidBmp(8, 8, kBlue, kKey)},
                                   {L"grid.bmp", grid(32)}},
                                  {{L"icon.bmp", solidBmp(8, 8, kYellow, kKey)},
                                   {L"icon_on.bmp", solidBmp(8, 8, kRed, kKey)},
                                   {L"balloon.bmp", grid(14)}});
    return store;
}

// Paints the control now and reads a pixel of it (client coordinates).
COLORREF pixelOf(HWND control, int x, int y)
{
    // RDW_UPDATENOW makes the control paint before the call returns, so the pixel belongs to this
    // paint. Each call thus costs at least one paint, which matters to tests that count or
    // alternate them.
    RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    pumpMessages(10);
    HDC dc = GetDC(control);
    // The control has to be visible on screen, since GetPixel returns CLR_INVALID for a point
    // outside the clipping region.
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(control, dc);
    return colour;
}

// Gives image tests a dialog context, a host window and a root container. The context is declared
// first, so it outlives the components that hold its address, and the root comes after the host
// because it needs the window.
class ImageBoxTest : public ::testing::Test {
protected:
    // Derived fixtures that override this must call it before they place components.
    void SetUp() override { host.setRoot(root); }

    // Adds the component to the root, creates its window and lets pending messages run, so the
    // first paints are over when it returns. It hands the component back with its own type, which
    // lets a factory call be wrapped in it directly.
    template <typename T>
    std::shared_ptr<T> placed(std::shared_ptr<T> component)
    {
        root->addChild(component);
        component->realize();
        pumpMessages(10);
        return component;
    }

    standin::DialogContextStandin uiHost;
    ComponentHost host{L"image boxes"};
    std::shared_ptr<GuiContainer> root = createGuiContainer(L"root", host.window());
};

// The last factory argument chooses the face. Without it the box draws "x", which is green, and
// with it "x_reverse", which is blue.
TEST_F(ImageBoxTest, AFixedBoxShowsItsImageTheReversedOneFirstWhenFlagged)
{
    auto plain = placed(createFixedImageBoxComponent(L"plain", {10, 10, 20, 20}, host.window(), host.pool(), &uiHost,
                                                     boxImages().store(), L"x", false, false));
    auto mirrored = placed(createFixedImageBoxComponent(L"mirrored", {40, 10, 20, 20}, host.window(), host.pool(),
                                                        &uiHost, boxImages().store(), L"x", false, true));
    EXPECT_EQ(plain->className(), L"ImageBoxComponent");
    EXPECT_EQ(pixelOf(plain->getHwnd(), 4, 4), kGreen);
    EXPECT_EQ(pixelOf(mirrored->getHwnd(), 4, 4), kBlue);
    // The count after the first paints must stay the same after another one. A growing number
    // would mean that the bitmap is loaded again at each paint.
    EXPECT_EQ(plain->cachedBitmaps(), 1u);
    pixelOf(plain->getHwnd(), 4, 4);
    EXPECT_EQ(plain->cachedBitmaps(), 1u) << "loaded once, drawn on every paint";
}

// The picture is cut off at the box, not shrunk into it. Pixel (19, 19) must be (152, 152, 100).
// Scaled from 32 to 20 pixels, the same spot would show about picture pixel 30, with 240 in red
// and green.
TEST_F(ImageBoxTest, ImagesAreDrawnUnscaledAndTheCornerColourIsTransparentWhenAsked)
{
    // A 32 by 32 picture in boxes of 20 by 20.
    auto opaque = placed(createFixedImageBoxComponent(L"opaque", {10, 10, 20, 20}, host.window(), host.pool(), &uiHost,
                                                      boxImages().store(), L"grid", false, false));
    auto keyed = placed(createFixedImageBoxComponent(L"keyed", {40, 10, 20, 20}, host.window(), host.pool(), &uiHost,
                                                     boxImages().store(), L"grid", true, false));
    for (const POINT p : {POINT{0, 0}, POINT{5, 3}, POINT{19, 19}}) {
        EXPECT_EQ(pixelOf(opaque->getHwnd(), p.x, p.y), gridColour(p.x, p.y)) << p.x << "," << p.y;
    }
    // Transparency goes by the colour of the top left pixel, here (0, 0, 100). No other pixel of
    // the grid has that colour, so the rest of the picture stays opaque.
    EXPECT_EQ(pixelOf(keyed->getHwnd(), 19, 19), gridColour(19, 19));
    EXPECT_EQ(pixelOf(keyed->getHwnd(), 0, 0), GetSysColor(COLOR_BTNFACE))
        << "the top left pixel's colour shows the background";
}

// While it paints, the box calls its coordinator, which asks for images by name, suffix and
// position. Here "icon_on" goes to (0, 0) and "icon" to (10, 0), so x = 4 falls in the first and x
// = 14 in the second.
TEST_F(ImageBoxTest, TheCoordinatorDrawsByNameAndSuffixWhileTheBoxPaints)
{
    auto coordinator =
        makeDrawingCoordinator({{L"icon", L"on", 0, 0}, {L"icon", L"", 10, 0}, {L"icon", L"missing", 0, 10}});
    auto box = placed(createImageBoxComponent(L"state", {10, 10, 30, 20}, host.window(), coordinator, host.pool(),
                                              &uiHost, boxImages().store(), false));
    // The box needs the coordinator to be created and the coordinator needs the box to draw, so
    // the link back is set afterwards. The answers recorded while the box was being placed are
    // then dropped.
    coordinator->box = box;
    coordinator->shown.clear();
    EXPECT_EQ(pixelOf(box->getHwnd(), 4, 4), kRed) << "icon_on";
    EXPECT_EQ(pixelOf(box->getHwnd(), 14, 4), kYellow) << "icon";
    // Every paint adds three answers and each pixel read forces a paint, so there may be more than
    // three. The first three belong to one complete paint.
    ASSERT_GE(coordinator->shown.size(), 3u);
    EXPECT_EQ(coordinator->shown[0], true);
    EXPECT_EQ(coordinator->shown[1], true);
    EXPECT_EQ(coordinator->shown[2], false) << "no such image: nothing drawn";

    // Hidden, or outside a paint before the first one, it draws nothing.
    auto unpainted = createImageBoxComponent(L"unpainted", {50, 10, 30, 20}, host.window(), coordinator, host.pool(),
                                             &uiHost, boxImages().store(), false);
    // This box was not realized and has not painted, so there is nothing to draw on and the
    // request is refused.
    EXPECT_FALSE(unpainted->showImage(L"icon", L"", 0, 0));
    coordinator->shown.clear();
    box->hide();
    HDC dc = GetDC(host.window());
    // Even with a valid device context the hidden box draws nothing. The coordinator is still
    // asked, and its three requests are all refused.
    box->drawContents(dc);
    ReleaseDC(host.window(), dc);
    EXPECT_EQ(coordinator->shown, (std::vector<bool>{false, false, false}));
}

// The image name decides where to look. "local:pics/logo" leads to logo.bmp in the folder pics of
// the store, with the extension added, while a path to a bitmap file is used as it stands.
TEST_F(ImageBoxTest, ImagesComeFromReferencedFoldersAndFromBitmapFiles)
{
    ASSERT_TRUE(storage::localStoreWrite(*boxImages().store(), solidBmp(8, 8, kRed, kKey), L"pics", L"logo.bmp"));
    TempFolder folder;
    // The picture is a vector of bytes and the file writer takes a string, so the bytes are copied
    // over in a lambda that is called on the spot.
    writeFileRaw(folder / L"file.bmp", [] {
        const auto bytes = solidBmp(8, 8, kBlue, kKey);
        return std::string(bytes.begin(), bytes.end());
    }());
    auto referenced =
        placed(createFixedImageBoxComponent(L"referenced", {10, 10, 20, 20}, host.window(), host.pool(), &uiHost,
                                            boxImages().store(), L"local:pics/logo", false, false));
    auto file = placed(createFixedImageBoxComponent(L"file", {40, 10, 20, 20}, host.window(), host.pool(), &uiHost,
                                                    boxImages().store(), folder / L"file.bmp", false, false));
    auto missing = placed(createFixedImageBoxComponent(L"missing", {70, 10, 20, 20}, host.window(), host.pool(),
                                                       &uiHost, boxImages().store(), L"nothing", false, false));
    EXPECT_EQ(pixelOf(referenced->getHwnd(), 4, 4), kRed);
    EXPECT_EQ(pixelOf(file->getHwnd(), 4, 4), kBlue);
    // A missing image is not an error: the box shows its plain background.
    EXPECT_EQ(pixelOf(missing->getHwnd(), 4, 4), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(missing->cachedBitmaps(), 0u) << "a failure is not kept";
}

// Both image box factories refuse null metadata with the same message. The toggle and balloon
// icons accept it, and must still return a component.
TEST_F(ImageBoxTest, ImageBoxesNeedMetadata)
{
    for (bool fixed : {false, true}) {
        try {
            if (fixed) {
                (void)createFixedImageBoxComponent(L"b", {0, 0, 8, 8}, host.window(), host.pool(), nullptr, nullptr,
                                                   L"x", false, false);
            } else {
                (void)createImageBoxComponent(L"b", {0, 0, 8, 8}, host.window(), nullptr, host.pool(), nullptr, nullptr,
                                              false);
            }
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "metadata is NULL.");
        }
    }
    EXPECT_NE(createToggleIconComponent(L"t", {0, 0, 8, 8}, host.window(), nullptr, host.pool(), nullptr, nullptr,
                                        nullptr, false),
              nullptr);
    EXPECT_NE(
        createBalloonIconComponent(L"b", {0, 0, 8, 8}, host.window(), nullptr, host.pool(), nullptr, nullptr, false),
        nullptr);
}

// Adds a check box and a toggle icon that flips it through an adapter. The mouse positions are
// worked out from the icon's real window, so they hold however layout units are scaled.
class ToggleIconTest : public ImageBoxTest {
protected:
    void SetUp() override
    {
        // The base part attaches the root to the host, so it has to run before anything is placed.
        ImageBoxTest::SetUp();
        // The box comes first because the adapter given to the icon refers to it. The counter is
        // its coordinator, so notifications count changes of the box.
        box = placed(
            createTwoStateButtonComponent(L"stm_flag", {10, 40, 80, 14}, host.window(), counter, host.pool(), &uiHost));
        icon = placed(createToggleIconComponent(L"toggle", {20, 10, 20, 20}, host.window(), nullptr, host.pool(),
                                                &uiHost, boxImages().store(),
                                                std::make_shared<TwoStateAdapter>(box, L"", L""), true));
        RECT area{};
        GetWindowRect(icon->getHwnd(), &area);
        // GetWindowRect answers in screen coordinates, while the dialog's mouse messages use its
        // client area. The rectangle is converted as two points.
        MapWindowPoints(nullptr, host.window(), reinterpret_cast<POINT*>(&area), 2);
        inside = POINT{area.left + 5, area.top + 5};
        // The right and bottom of a RECT lie one pixel past the window. The click test expects
        // this corner to count as a hit, while three pixels further right is a miss.
        edge = POINT{area.right, area.bottom};
        outside = POINT{area.right + 3, area.top + 5};
    }

    // As the dialog receives the message: the icon's control lets the mouse
    // through.
    bool send(UINT message, POINT at, LRESULT& answer)
    {
        // Cleared first, so that a result left by an earlier message is not taken for the answer
        // to this one.
        SetWindowLongPtrW(host.window(), DWLP_MSGRESULT, 0);
        answer = SendMessageW(host.window(), message, 0, MAKELPARAM(at.x, at.y));
        return GetWindowLongPtrW(host.window(), DWLP_MSGRESULT) != 0;
    }

    std::shared_ptr<NotificationCounter> counter = makeNotificationCounter();
    std::shared_ptr<TwoStateButtonComponent> box;
    std::shared_ptr<ToggleIconComponent> icon;
    POINT inside{}, edge{}, outside{};
};

// The counter follows the clicks: inside checks the box (1), the edge unchecks it (2), outside
// changes nothing, and the message given to the icon directly flips it again (3). Disabled or
// hidden, the icon leaves the count at 3.
TEST_F(ToggleIconTest, AReleaseOfTheLeftButtonOverTheIconFlipsTheBoxOnce)
{
    EXPECT_EQ(icon->className(), L"ToggleIconComponent");
    SetForegroundWindow(host.window());
    clickAt(host.window(), inside.x, inside.y);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(counter->notifications, 1);
    EXPECT_EQ(GetFocus(), box->getHwnd()) << "checking the box focuses it";
    clickAt(host.window(), edge.x, edge.y);
    EXPECT_FALSE(box->isChecked()) << "the edges count";
    clickAt(host.window(), outside.x, outside.y);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(counter->notifications, 2);

    LRESULT result = -1;
    // A release without a button press before it is enough to flip the box. The false answer
    // leaves the message free for the dialog's own handling.
    EXPECT_FALSE(icon->onParentMessage(host.window(), WM_LBUTTONUP, 0, MAKELPARAM(inside.x, inside.y), result))
        << "the message stays the dialog's";
    EXPECT_EQ(counter->notifications, 3);

    icon->showDisabled(false);
    clickAt(host.window(), inside.x, inside.y);
    icon->hide();
    clickAt(host.window(), inside.x, inside.y);
    EXPECT_EQ(counter->notifications, 3) << "a disabled or hidden icon takes no clicks";
}

// The icon answers two messages. On WM_SETCURSOR it has the dialog leave the cursor alone, and on
// WM_MOUSEMOVE it sets the hand. A disabled icon does neither.
TEST_F(ToggleIconTest, TheCursorIsAHandOnlyOverAnEnabledIcon)
{
    const HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    LRESULT answer = 0;
    POINT screen = inside;
    ClientToScreen(host.window(), &screen);
    // WM_SETCURSOR carries no position, so the real pointer has to be over the icon before it is
    // sent.
    ASSERT_TRUE(SetCursorPos(screen.x, screen.y));
    EXPECT_TRUE(send(WM_SETCURSOR, POINT{static_cast<LONG>(HTCLIENT), static_cast<LONG>(WM_MOUSEMOVE)}, answer));
    EXPECT_EQ(answer, TRUE) << "the dialog keeps the cursor";
    // Starting from the arrow shows that the hand comes from the mouse move and not from an
    // earlier step.
    SetCursor(arrow);
    send(WM_MOUSEMOVE, inside, answer);
    EXPECT_EQ(GetCursor(), hand);

    SetCursor(arrow);
    send(WM_MOUSEMOVE, outside, answer);
    EXPECT_EQ(GetCursor(), arrow);

    icon->showDisabled(false);
    EXPECT_FALSE(send(WM_SETCURSOR, POINT{static_cast<LONG>(HTCLIENT), static_cast<LONG>(WM_MOUSEMOVE)}, answer));
    send(WM_MOUSEMOVE, inside, answer);
    EXPECT_EQ(GetCursor(), arrow) << "a disabled icon leaves the cursor alone";
    EXPECT_FALSE(box->isChecked());
}

// With a null adapter there is no box to flip. onClick is called directly, so the result does not
// depend on hit testing.
TEST_F(ToggleIconTest, WithoutAnAdapterAClickDoesNothing)
{
    auto alone = placed(createToggleIconComponent(L"alone", {60, 10, 20, 20}, host.window(), nullptr, host.pool(),
                                                  &uiHost, boxImages().store(), nullptr, true));
    alone->onClick();
    EXPECT_EQ(counter->notifications, 0);
}

// Counts the balloon's clicks: the balloon coordinator's action composes the
// tip.
class BalloonIconTest : public ImageBoxTest {
protected:
    // Builds the icon with the counter as its coordinator, so a click shows up as one
    // notification. The default rectangle of 16 by 16 leaves a border of one pixel round the 14 by
    // 14 picture.
    std::shared_ptr<BalloonIconComponent> balloon(bool manual,
                                                  const gui::framework::ControlRect& rect = {10, 10, 16, 16})
    {
        return placed(createBalloonIconComponent(L"balloon_tip", rect, host.window(), counter, host.pool(), &uiHost,
                                                 boxImages().store(), manual));
    }

    // The paint message of the icon, as its button sends it.
    void sendDrawItem(const BalloonIconComponent& icon, HDC dc, UINT state = 0)
    {
        auto& component = const_cast<BalloonIconComponent&>(icon);
        DRAWITEMSTRUCT record{};
        record.CtlType = ODT_BUTTON;
        record.CtlID = component.getControlId();
        record.itemAction = ODA_DRAWENTIRE;
        record.itemState = state;
        record.hwndItem = component.getHwnd();
        record.hDC = dc;
        GetClientRect(record.hwndItem, &record.rcItem);
        SendMessageW(host.window(), WM_DRAWITEM, record.CtlID, reinterpret_cast<LPARAM>(&record));
    }

    std::shared_ptr<NotificationCounter> counter = makeNotificationCounter();
};

// An automatic icon mirrors the controls it explains: showDisabled(false) brings it up, while show
// or showDisabled(true) hides it. A manual icon ignores those calls and obeys showManual and
// hideManual, which is why show leaves it visible once it has been requested.
TEST_F(BalloonIconTest, AutomaticIconsShowWhileTheirControlsAreDisabledManualOnesOnRequest)
{
    auto automatic = balloon(false);
    EXPECT_EQ(automatic->className(), L"BalloonIconComponent");
    automatic->showDisabled(false);
    EXPECT_TRUE(automatic->isShownEnabled()) << "stays clickable";
    EXPECT_TRUE(IsWindowVisible(automatic->getHwnd()));
    automatic->show();
    EXPECT_TRUE(automatic->isHidden());
    automatic->showManual();
    EXPECT_TRUE(automatic->isHidden());
    automatic->showDisabled(false);
    automatic->showDisabled(true);
    EXPECT_TRUE(automatic->isHidden());

    auto manual = balloon(true, {40, 10, 16, 16});
    manual->hide();
    manual->show();
    manual->showDisabled(false);
    EXPECT_TRUE(manual->isHidden()) << "only showManual shows it";
    manual->showManual();
    EXPECT_TRUE(manual->isShownEnabled());
    manual->show();
    EXPECT_TRUE(manual->isShownEnabled());
    manual->hideManual();
    EXPECT_TRUE(manual->isHidden());
}

// Each paint message flips isDrawn. One draws the picture, and the next draws nothing but asks the
// host to erase and repaint the icon's area.
TEST_F(BalloonIconTest, PaintsAlternateBetweenDrawingAndAnErasedRepaint)
{
    auto icon = balloon(false);
    icon->showDisabled(false);
    pumpMessages(10);
    HDC dc = GetDC(icon->getHwnd());
    const RECT blank{0, 0, 16, 16};
    FillRect(dc, &blank, GetSysColorBrush(COLOR_BTNFACE));
    // Earlier paints may have left the icon in either state. The loop brings it to the one from
    // which the next message draws.
    while (icon->isDrawn()) {
        sendDrawItem(*icon, dc);
    }
    // Forgets the erase requests made so far, so that those of the two messages below can be
    // counted.
    host.screen().clearRects();
    sendDrawItem(*icon, dc, ODS_FOCUS);
    EXPECT_TRUE(icon->isDrawn());
    // The 14 by 14 picture, unscaled, at (1, 1); its top left pixel is the
    // transparent colour.
    EXPECT_EQ(GetPixel(dc, 1 + 5, 1 + 3), gridColour(5, 3));
    // The last picture pixel, (13, 13), lands at (14, 14) with the colour (104, 104, 100). It
    // would lie elsewhere if the picture were scaled to 16 pixels.
    EXPECT_EQ(GetPixel(dc, 1 + 13, 1 + 13), gridColour(13, 13));
    EXPECT_EQ(GetPixel(dc, 1, 1), GetSysColor(COLOR_BTNFACE));
    EXPECT_TRUE(host.screen().eraseRects().empty());

    // The drawn picture is painted over, so if the second message drew anything it would be
    // visible.
    FillRect(dc, &blank, GetSysColorBrush(COLOR_BTNFACE));
    sendDrawItem(*icon, dc);
    EXPECT_FALSE(icon->isDrawn());
    EXPECT_EQ(GetPixel(dc, 1 + 5, 1 + 3), GetSysColor(COLOR_BTNFACE)) << "the second only asks for a repaint";
    ASSERT_EQ(host.screen().eraseRects().size(), 1u);
    RECT area{};
    GetWindowRect(icon->getHwnd(), &area);
    // Erase requests are kept in the host's client coordinates, so the icon's rectangle is
    // converted before the two are compared.
    MapWindowPoints(nullptr, host.window(), reinterpret_cast<POINT*>(&area), 2);
    EXPECT_TRUE(EqualRect(&host.screen().eraseRects()[0], &area));
    ReleaseDC(icon->getHwnd(), dc);
}

// Unlike the toggle icon, the balloon is a button that receives the mouse itself, so the cursor
// messages go to its own window and not to the host.
TEST_F(BalloonIconTest, AClickRunsTheCoordinatorAndTheButtonKeepsAHandCursor)
{
    auto icon = balloon(false);
    icon->showDisabled(false);
    clickButton(icon->getHwnd());
    EXPECT_EQ(counter->notifications, 1);

    const HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    SendMessageW(icon->getHwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(icon->getHwnd()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), hand);
    // Back to the arrow, so that the mouse move has to set the hand by itself.
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    SendMessageW(icon->getHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    EXPECT_EQ(GetCursor(), hand);

    icon->show();  // hidden: its controls are enabled again
    // A hidden icon takes no click, and the count stays at 1.
    clickButton(icon->getHwnd());
    EXPECT_EQ(counter->notifications, 1);
}

// The icon is centred vertically: target top plus half the difference in height. At first that is
// 100 + (21 - 17) / 2 = 102. With the target 41 high it is 100 + (41 - 17) / 2 = 112.
TEST_F(BalloonIconTest, StaysCentredOnItsTargetAsTheTargetIsResized)
{
    // The expected positions are pixels compared with layout units, which works only while the two
    // are equal.
    ASSERT_EQ(gui::framework::layoutFactors().horizontalMultiplier, 6) << "layout units are pixels here";
    auto icon = balloon(false, {150, 40, 17, 17});
    auto target = placed(createProbeStatic(L"target", {10, 100, 120, 21}, host));
    std::weak_ptr<BalloonIconComponent> watched = icon;
    icon->attachTarget(target);
    icon->alignToTarget();
    EXPECT_EQ(icon->rect().y, 102);
    RECT area{};
    GetWindowRect(icon->getHwnd(), &area);
    MapWindowPoints(nullptr, host.window(), reinterpret_cast<POINT*>(&area), 2);
    // The window itself must have moved, not just the rectangle that the component remembers.
    EXPECT_EQ(area.top, 102);

    target->resizeScaled(120, 41);  // the target's WM_SIZE aligns the icon
    EXPECT_EQ(icon->rect().y, 112);

    // The target's listener holds the icon weakly: the icon goes with its
    // last owner.
    root.reset();
    host.setRoot(nullptr);
    icon.reset();
    EXPECT_TRUE(watched.expired());
    // The target is still held by the test and still has its listener. Resizing it now must be
    // harmless although the icon is gone.
    target->resizeScaled(120, 21);
}

// Covers the whole path in a live dialog, with paint messages from Windows and not ones built by
// the test. A disabled label and its icon are shown side by side.
TEST_F(BalloonIconTest, ADialogWithBalloonsShowsTheirImages)
{
    host.repaintAfterEachMessage();
    auto label = placed(createProbeStatic(L"Locked setting", {10, 12, 100, 14}, host));
    auto icon = balloon(false, {115, 10, 16, 16});
    icon->attachTarget(label);
    icon->showDisabled(false);
    label->showDisabled(false);
    const std::wstring path = saveScreenshot(host.window(), L"balloon_icon");
    EXPECT_FALSE(path.empty());
    // Control pixel (8, 8) is picture pixel (7, 7), with the colour (56, 56, 100). It has to be
    // there even though every other paint of the icon draws nothing and relies on the repaint it
    // asks for.
    EXPECT_EQ(pixelOf(icon->getHwnd(), 1 + 7, 1 + 7), gridColour(7, 7));
}

}  // namespace
