// The three button components as real child windows of a dialog: check box
// styles, clicks and toggling, push button commands and the focus, and
// image buttons painted owner-drawn (common controls below 6) and through
// custom draw (6, from the stand-in library that reports it), with images
// from the local store and from files.

#include "gui/controls/ComponentHost.h"
#include "gui/controls/ControlIdPool.h"
#include "gui/controls/ImagePushButtonComponent.h"
#include "gui/controls/PushButtonComponent.h"
#include "gui/controls/TwoStateButtonComponent.h"
#include "gui/framework/Coordinator.h"
#include "gui/framework/Theme.h"
#include "host/ui/DialogContextStandin.h"
#include "platform/ActivationContext.h"
#include "storage/LocalStorage.h"
#include "storage/LocalStoreTestSupport.h"
#include "support/BmpFixtures.h"
#include "support/Screenshot.h"
#include "support/TempFolder.h"
#include "support/WindowDriving.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using gui::controls::ControlIdPool;
using gui::controls::createGuiContainer;
using gui::controls::createImagePushButtonComponent;
using gui::controls::createPushButtonComponent;
using gui::controls::createTwoStateButtonComponent;
using gui::controls::ImagePushButtonComponent;
using gui::framework::ControlRect;
using namespace testing_support;

// Drives the buttons with real window messages, then compares what Windows and the components
// report: styles, focus, captions, pixels and counts of actions. ButtonsTest supplies the parent
// window, the id pool and the dialog context; ImageButtonTest adds a local store and a root
// container. ActionProbe takes the coordinator's place to count actions, while
// RecordingImageButton forwards to the real drawing methods and keeps what passed through them.
// The image tests write a BMP into the store, make the button and read pixels back. The main image
// has to be stored before the button is made, because makeButton already lets it paint.
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// A coordinator that counts its actions and runs a step in each.
class ActionProbe final : public gui::framework::Coordinator {
public:
    // The step may be left out: an empty function is skipped in onAction, so such a probe only
    // counts.
    explicit ActionProbe(std::function<void()> step = {}) : Coordinator(L"probe", nullptr, nullptr, nullptr), step_(std::move(step)) {}
    void onValueChanged() override {}
    void onAction() override
    {
        // Counted before the step runs, so the count is right even while the step is still at
        // work.
        ++actions;
        if (step_) {
            step_();
        }
    }
    void update() override {}
    [[nodiscard]] std::wstring className() const override { return L"ActionProbe"; }

    int actions = 0;

private:
    std::function<void()> step_;
};

// A 24-bit BMP of one colour, its top left pixel magenta (transparent); with
// split > 0 the columns left of it are blue and the rest the colour.
std::vector<std::uint8_t> imageBytes(int width, int height, COLORREF colour, int split = 0)
{
    BmpImage image;
    image.width = width;
    image.height = height;
    // Rows of a BMP are padded to a multiple of four bytes: 16 pixels take 48 bytes and need no
    // padding, 5 pixels take 15 and get a row of 16.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    image.pixels.assign(static_cast<std::size_t>(rowBytes) * height, 0);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // The split column itself already has the colour: with a split of 5, columns 0 to 4
            // are blue and column 5 is the first of the colour.
            COLORREF pixel = column < split ? kBlue : colour;
            if (row == height - 1 && column == 0) {  // stored bottom up: the top row is last
                pixel = kMagenta;
            }
            std::uint8_t* at = &image.pixels[static_cast<std::size_t>(row) * rowBytes + column * 3];
            // A 24-bit pixel is stored blue, green, red, the reverse of the order in which RGB()
            // takes them.
            at[0] = GetBValue(pixel), at[1] = GetGValue(pixel), at[2] = GetRValue(pixel);
        }
    }
    return image.bytes();
}

// Reads what is on the window now, with x and y counted from the client area's top left corner. A
// paint that is still queued is not seen, so callers handle the waiting messages first.
COLORREF windowPixel(HWND window, int x, int y)
{
    HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

// A client rectangle starts at (0, 0), so half of right and bottom is the middle. A centred 16 by
// 12 image covers that point, well away from its magenta corner.
COLORREF centrePixel(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return windowPixel(window, client.right / 2, client.bottom / 2);
}

class ButtonsTest : public testing::Test {
protected:
    // Runs when the locals of the test are already destroyed but the fixture's members, the host
    // among them, still live. The value table has to report everything given back by then, not
    // only once the host is gone.
    void TearDown() override { EXPECT_TRUE(uiHost.valueTable().allGivenBack()); }

    // Declared before the host and so destroyed after it: what the host still holds at its end
    // goes while the context is alive.
    standin::DialogContextStandin uiHost;
    ComponentHost host{L"buttons"};
};

TEST_F(ButtonsTest, ACheckBoxStartsAGroupARadioStyleGivesAnAutomaticRadioButton)
{
    struct Case {
        std::uint32_t layoutStyle;
        DWORD kind;
        bool group;
    };
    // Bits 0x1 and 0x8 each ask for a radio button, alone or together. Only the check box carries
    // WS_GROUP: on a radio button it would start a new group and cut the button off from those
    // before it, with which it should switch.
    const Case cases[] = {{0, BS_AUTOCHECKBOX, true}, {0x9, BS_AUTORADIOBUTTON, false},
                          {0x1, BS_AUTORADIOBUTTON, false}, {0x8, BS_AUTORADIOBUTTON, false}};
    int y = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layoutStyle);
        auto box = createTwoStateButtonComponent(L"box", ControlRect(10, y, 100, 14, c.layoutStyle), host.window(),
                                                 nullptr, host.pool(), nullptr);
        ASSERT_NE(box, nullptr);
        box->realize();
        const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(box->getHwnd(), GWL_STYLE));
        // The kind is a number in the low bits, not a set of flags: BS_AUTOCHECKBOX is 3 and
        // BS_AUTORADIOBUTTON is 9, which share a bit. It can only be compared under BS_TYPEMASK.
        EXPECT_EQ(style & BS_TYPEMASK, c.kind);
        EXPECT_EQ((style & WS_GROUP) != 0, c.group);
        EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_TABSTOP), static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_TABSTOP));
        EXPECT_EQ(GetWindowLongPtrW(box->getHwnd(), GWL_EXSTYLE) & WS_EX_NOPARENTNOTIFY, WS_EX_NOPARENTNOTIFY);
        EXPECT_GE(box->getControlId(), ControlIdPool::firstId);
        y += 16;
    }
}

TEST_F(ButtonsTest, AClickTellsTheCoordinatorCheckAndUncheckDoNot)
{
    auto probe = std::make_shared<ActionProbe>();
    auto box = createTwoStateButtonComponent(L"stm_box", {10, 10, 100, 14}, host.window(), probe, host.pool(), nullptr);
    auto root = createGuiContainer(L"root", host.window());
    root->addChild(box);
    // Windows reports a click to the parent window, not to the button, so the box is placed under
    // the host's root before it is clicked.
    host.setRoot(root);
    root->realize();

    clickButton(box->getHwnd());
    EXPECT_EQ(probe->actions, 1);
    EXPECT_TRUE(box->isChecked());
    // From here on the count has to stay at 1: a state set by the program is not an action of the
    // user.
    box->uncheck();
    EXPECT_FALSE(box->isChecked());
    box->check();
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(probe->actions, 1);
    EXPECT_FALSE(host.screen().eraseRects().empty()) << "each change queues the box's area";
}

TEST_F(ButtonsTest, ToggleFlipsOnlyABoxShownEnabled)
{
    struct Case {
        const char* name;
        bool enabled;
        bool checkedBefore;
        bool checkedAfter;
        int actions;
        bool focused;
    };
    // The focus follows the new state: toggling to checked takes it, toggling to unchecked leaves
    // it where it was. The disabled box keeps its state, tells no one and takes no focus.
    const Case cases[] = {
        {"enabled, unchecked", true, false, true, 1, true},
        {"enabled, checked", true, true, false, 1, false},
        {"disabled", false, false, false, 0, false},
    };
    auto elsewhere = createProbeButton(L"elsewhere", {10, 40, 60, 14}, host);
    elsewhere->realize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto probe = std::make_shared<ActionProbe>();
        auto box = createTwoStateButtonComponent(L"stm_box", {10, 10, 100, 14}, host.window(), probe, host.pool(),
                                                 nullptr);
        box->realize();
        // The focus is put on the other button in each round, so finding it on the box afterwards
        // can only be the work of toggle.
        SetFocus(elsewhere->getHwnd());
        if (c.checkedBefore) {
            // check tells no coordinator, so the count still starts at 0 for toggle.
            box->check();
        }
        if (!c.enabled) {
            box->showDisabled(true);
        }
        box->toggle();
        EXPECT_EQ(box->isChecked(), c.checkedAfter);
        EXPECT_EQ(probe->actions, c.actions);
        EXPECT_EQ(GetFocus() == box->getHwnd(), c.focused);
    }
}

TEST_F(ButtonsTest, AsTheBoxOfATwoStateAdapter)
{
    auto probe = std::make_shared<ActionProbe>();
    auto box = createTwoStateButtonComponent(L"stm_box", {10, 10, 100, 14}, host.window(), probe, host.pool(), nullptr);
    box->realize();
    gui::controls::TwoStateAdapter adapter(box, L"", L"");
    adapter.selectValue(L"on");
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(adapter.getValue(), L"on");
    EXPECT_EQ(probe->actions, 0) << "showing a value tells no one";
    // Unlike selectValue, selectNext counts as an action: the box goes from checked to unchecked
    // and the coordinator hears of it once.
    adapter.selectNext();
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(probe->actions, 1);
}

TEST_F(ButtonsTest, SetCaptionLooksTheKeyUpForTheComponentsNameOrShowsTheName)
{
    // The wording is kept under the pair of caption key and component name. The key stm_section
    // finds it; stm_other has no entry for this box, so the name is shown instead.
    uiHost.wordingTable().addChoiceText(L"stm_section", L"stm_box", L"Worded caption");
    auto box = createTwoStateButtonComponent(L"stm_box", {10, 10, 120, 14}, host.window(), nullptr, host.pool(),
                                             &uiHost);
    // The box has not been realized here: the caption must reach its window without that.
    box->setCaption(L"stm_section");
    EXPECT_EQ(windowText(box->getHwnd()), L"Worded caption");
    EXPECT_EQ(uiHost.log().callsOf(L"lookupChoice").back(),
              (standin::Call{L"lookupChoice", {L"stm_section", L"stm_box", L"2"}}));
    box->setCaption(L"stm_other");
    EXPECT_EQ(windowText(box->getHwnd()), L"stm_box");
}

TEST_F(ButtonsTest, APushButtonTakesTheFocusRunsItsCommandAndPassesTheFocusOnWhenDisabled)
{
    HWND focusDuringCommand = nullptr;
    // Declared ahead of the probe because the step captures it by reference; it is filled in
    // below, before the first click can run the step.
    std::shared_ptr<gui::controls::PushButtonComponent> button;
    bool disable = false;
    auto probe = std::make_shared<ActionProbe>([&] {
        // Noted inside the command: a look at the focus after the click could not tell whether it
        // moved before the command or after it.
        focusDuringCommand = GetFocus();
        if (disable) {
            // On the second click the button is disabled in the middle of its own command, while
            // it holds the focus.
            button->showDisabled(true);
        }
    });
    auto before = createProbeButton(L"before", {10, 10, 60, 14}, host);
    // With noId the button takes an id from the pool, while a given id such as IDOK is kept as it
    // is.
    button = createPushButtonComponent(L"button_run", {10, 30, 60, 14}, host.window(), probe, host.pool(), nullptr,
                                       ControlIdPool::noId);
    auto after = createProbeButton(L"after", {10, 50, 60, 14}, host);
    auto root = createGuiContainer(L"root", host.window());
    // The order of the children matters: the focus is expected to go on to the button added after
    // the disabled one, not back to the one before it.
    root->addChild(before);
    root->addChild(button);
    root->addChild(after);
    host.setRoot(root);
    root->realize();
    EXPECT_GE(button->getControlId(), ControlIdPool::firstId);
    EXPECT_EQ(GetWindowLongPtrW(button->getHwnd(), GWL_STYLE) & (WS_GROUP | WS_TABSTOP), WS_GROUP | WS_TABSTOP);

    SetFocus(before->getHwnd());
    clickButton(button->getHwnd());
    EXPECT_EQ(probe->actions, 1);
    EXPECT_EQ(focusDuringCommand, button->getHwnd()) << "the focus moved before the command ran";
    EXPECT_EQ(GetFocus(), button->getHwnd());

    disable = true;
    // The first click left the focus on the button, so it is moved away again to give the second
    // click the same start.
    SetFocus(before->getHwnd());
    clickButton(button->getHwnd());
    EXPECT_EQ(probe->actions, 2);
    EXPECT_EQ(GetFocus(), after->getHwnd()) << "the disabled button passed the focus on";
}

TEST_F(ButtonsTest, APushButtonKeepsTheIdItIsGiven)
{
    auto ok = createPushButtonComponent(L"button_ok", {10, 10, 60, 14}, host.window(), nullptr, host.pool(), nullptr,
                                        IDOK);
    ok->realize();
    EXPECT_EQ(GetDlgCtrlID(ok->getHwnd()), IDOK);
    // Released before the pool is asked: neither making nor destroying the button may have touched
    // the pool, so its first id must still be the next one handed out.
    ok.reset();
    EXPECT_EQ(host.pool()->allocate(), ControlIdPool::firstId) << "IDOK is no id of the pool";
}

// An image button that records what it is asked to draw.
class RecordingImageButton final : public ImagePushButtonComponent {
public:
    using ImagePushButtonComponent::ImagePushButtonComponent;
    void drawFrame(HDC dc, const RECT& area, bool disabled, bool pushed) override
    {
        frames.push_back({disabled, pushed});
        ImagePushButtonComponent::drawFrame(dc, area, disabled, pushed);
    }
    bool customDraw(const NMCUSTOMDRAW* record, LRESULT& result) override
    {
        const bool handled = ImagePushButtonComponent::customDraw(record, result);
        // An answer is kept only for a stage the base class handled. For the others -1 is stored,
        // which cannot be mistaken for CDRF_SKIPDEFAULT, the value 4.
        stages.push_back({record->dwDrawStage, handled ? result : -1});
        return handled;
    }
    // In the order of painting, disabled first and pushed second. The tests look at the last
    // entry, since Windows decides how often a button paints.
    std::vector<std::pair<bool, bool>> frames;
    std::vector<std::pair<DWORD, LRESULT>> stages;
};

class ImageButtonTest : public ButtonsTest {
protected:
    // Puts a new button under a new root, realizes it and handles messages for a moment, so the
    // first paint is done on return. A further call in the same test replaces the fixture's root,
    // and the test's own pointer keeps the earlier button alive.
    std::shared_ptr<RecordingImageButton> makeButton(const std::wstring& imageName, const ControlRect& rect = {10, 10, 40, 30})
    {
        // Constructed directly because the recording subclass is wanted, so the id has to be taken
        // from the pool here.
        auto button = std::make_shared<RecordingImageButton>(L"button_image", rect, host.window(), nullptr, host.pool(),
                                                             nullptr, host.pool()->allocate(), store, imageName);
        root = createGuiContainer(L"root", host.window());
        root->addChild(button);
        host.setRoot(root);
        root->realize();
        pumpMessages(30);
        return button;
    }

    storetest::StoreRoot storeRoot{L"buttons"};
    // Made from storeRoot, which therefore has to be declared above it.
    std::shared_ptr<storage::LocalStorage> store =
        storage::createLocalStorage(storeRoot.driver(), L"P1", L"", {}, L"btn");
    std::shared_ptr<gui::controls::GuiContainer> root;
};

TEST_F(ImageButtonTest, BelowCommonControls6TheButtonDrawsItselfWithTheImageCentred)
{
    // The plain name logo stands for logo.bmp in the store's folder gui/img; neither the folder
    // nor the extension is part of the name given to the button.
    ASSERT_TRUE(storage::localStoreWrite(*store, imageBytes(16, 12, kRed), L"gui/img", L"logo.bmp"));
    auto button = makeButton(L"logo");
    ASSERT_TRUE(button->isOwnerDrawn());
    EXPECT_EQ(GetWindowLongPtrW(button->getHwnd(), GWL_STYLE) & (BS_OWNERDRAW | BS_BITMAP), BS_OWNERDRAW | BS_BITMAP);
    EXPECT_EQ(centrePixel(button->getHwnd()), kRed);
    saveScreenshot(host.window(), L"image_button_owner_drawn");
    ASSERT_FALSE(button->frames.empty());
    EXPECT_EQ(button->frames.back(), (std::pair<bool, bool>{false, false}));

    // BM_SETSTATE shows the button pushed without a click, so only the repaint is tested and no
    // command runs.
    SendMessageW(button->getHwnd(), BM_SETSTATE, TRUE, 0);
    pumpMessages(20);
    EXPECT_EQ(button->frames.back(), (std::pair<bool, bool>{false, true})) << "pushed";
    SendMessageW(button->getHwnd(), BM_SETSTATE, FALSE, 0);
    EXPECT_EQ(button->cachedBitmaps(), 1u) << "decoded once for every paint";
}

TEST_F(ImageButtonTest, ADisabledButtonShowsTheDisabledVariantWhenThereIsOne)
{
    ASSERT_TRUE(storage::localStoreWrite(*store, imageBytes(16, 12, kRed), L"gui/img", L"logo.bmp"));
    auto button = makeButton(L"logo");
    button->showDisabled(true);
    // Asks for a fresh paint, so that the frame and the pixel read below belong to the disabled
    // state.
    InvalidateRect(button->getHwnd(), nullptr, TRUE);
    pumpMessages(30);
    EXPECT_EQ(centrePixel(button->getHwnd()), kRed) << "no variant: the image itself";
    EXPECT_EQ(button->frames.back(), (std::pair<bool, bool>{true, false}));

    // The variant's name is the image's with _disabled before the extension. It is stored only
    // now, after a paint that did not find it.
    ASSERT_TRUE(storage::localStoreWrite(*store, imageBytes(16, 12, kGreen), L"gui/img", L"logo_disabled.bmp"));
    InvalidateRect(button->getHwnd(), nullptr, TRUE);
    pumpMessages(30);
    EXPECT_EQ(centrePixel(button->getHwnd()), kGreen) << "a variant not found before is looked for again";
    saveScreenshot(host.window(), L"image_button_disabled");
    // The red image stays cached beside its green variant.
    EXPECT_EQ(button->cachedBitmaps(), 2u);
}

TEST_F(ImageButtonTest, ImagesComeFromALocalReferenceOrAFileAndAMissingOneDrawsNothing)
{
    // A split as wide as the image makes all of it blue except the magenta corner. The reference
    // local:imgs/pic then names the folder imgs and the file pic, without its extension.
    ASSERT_TRUE(storage::localStoreWrite(*store, imageBytes(16, 12, kBlue, 16), L"imgs", L"pic.bmp"));
    auto local = makeButton(L"local:imgs/pic");
    EXPECT_EQ(centrePixel(local->getHwnd()), kBlue);

    TempFolder folder;
    const std::vector<std::uint8_t> bytes = imageBytes(16, 12, kGreen);
    // The bytes contain zeros, at which a plain C string would end, so the string is built from
    // both ends of the vector.
    writeFileRaw(folder / L"file.bmp", std::string(bytes.begin(), bytes.end()));
    auto file = makeButton(folder / L"file.bmp");
    EXPECT_EQ(centrePixel(file->getHwnd()), kGreen);

    auto missing = makeButton(L"temp:nothing");
    // Green was the picture of the button just before, so a left-over image would be noticed.
    EXPECT_NE(centrePixel(missing->getHwnd()), kGreen);
    EXPECT_FALSE(missing->frames.empty()) << "the face is still drawn";
    EXPECT_EQ(missing->cachedBitmaps(), 0u);
}

TEST_F(ImageButtonTest, ALargerImageIsCentredUnscaledOverTheArea)
{
    // 40 by 20, its five left columns blue: centred on 30 by 30 it starts at
    // (-5, 5), so the area's left column shows the image's sixth.
    ASSERT_TRUE(storage::localStoreWrite(*store, imageBytes(40, 20, kRed, 5), L"gui/img", L"wide.bmp"));
    auto button = makeButton(L"wide");
    HDC screen = GetDC(nullptr);
    const platform::UniqueMemoryDc memory(CreateCompatibleDC(screen));
    // Made to match the screen, not the memory context: a new memory context holds a single
    // monochrome pixel, and a bitmap matching that would have no colours.
    const platform::UniqueBitmap canvas(CreateCompatibleBitmap(screen, 30, 30));
    ReleaseDC(nullptr, screen);
    {
        // Selected for this block only, since GDI does not delete a bitmap that is still selected
        // into a device context.
        const platform::SelectedObject selected(memory.get(), canvas.get());
        const RECT all{0, 0, 30, 30};
        FillRect(memory.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        button->drawImage(memory.get(), all);
        // Down the area the image takes rows 5 to 24, as (30 - 20) / 2 = 5 and 5 + 20 - 1 = 24, so
        // rows 4 and 25 stay white. Across, it is cut on both sides, and column 0 must be red:
        // blue there would mean that it was scaled or aligned to the left.
        EXPECT_EQ(GetPixel(memory.get(), 0, 4), kWhite);
        EXPECT_EQ(GetPixel(memory.get(), 0, 5), kRed);
        EXPECT_EQ(GetPixel(memory.get(), 29, 24), kRed);
        EXPECT_EQ(GetPixel(memory.get(), 0, 25), kWhite);
    }
}

TEST_F(ImageButtonTest, FromCommonControls6TheImageIsDrawnThroughCustomDrawInsideTheThemeMargins)
{
    const std::wstring version6 = programFolder() + L"comctl_v6_standin.dll";
    const std::wstring theme = programFolder() + L"uxtheme_standin.dll";
    SetEnvironmentVariableW(L"THEME_STANDIN_LOG", nullptr);
    // The names are passed as pointers into the two strings above, which have to live until the
    // previous names are back.
    const auto previous = gui::framework::setThemeLibraryNames({version6.c_str(), theme.c_str()});
    ASSERT_TRUE(storage::localStoreWrite(*store, imageBytes(16, 12, kRed), L"gui/img", L"logo.bmp"));
    auto button = makeButton(L"logo");
    // The button has been created and painted by now, so the usual names can return for the tests
    // that follow.
    gui::framework::setThemeLibraryNames(previous);
    wchar_t log[4096] = {};
    GetEnvironmentVariableW(L"THEME_STANDIN_LOG", log, 4096);
    SetEnvironmentVariableW(L"THEME_STANDIN_LOG", nullptr);
    EXPECT_NE(std::wstring(log).find(L"GetThemeMargins(theme,1,1,3602)"), std::wstring::npos) << log;

    EXPECT_FALSE(button->isOwnerDrawn());
    // Of the two styles only BS_BITMAP may remain: a button drawn through custom draw is not
    // owner-drawn as well.
    EXPECT_EQ(GetWindowLongPtrW(button->getHwnd(), GWL_STYLE) & (BS_OWNERDRAW | BS_BITMAP), BS_BITMAP);
    ASSERT_TRUE(isVersion6Button(button->getHwnd()));
    EXPECT_EQ(centrePixel(button->getHwnd()), kRed);
    ASSERT_FALSE(button->stages.empty()) << "custom draw reached the button";
    for (const auto& [stage, answer] : button->stages) {
        // Only the stage before painting is answered, with the order to skip the control's own
        // drawing, which would otherwise follow on top of the image. Each other stage has to be
        // left unhandled, recorded as -1.
        EXPECT_EQ(answer, stage == CDDS_PREPAINT ? CDRF_SKIPDEFAULT : -1) << "stage " << stage;
    }
    EXPECT_TRUE(button->frames.empty()) << "no owner-drawn face";
    saveScreenshot(host.window(), L"image_button_custom_draw");
}

TEST_F(ImageButtonTest, TheImageIsNeverMirrored)
{
    // A child window takes over right-to-left layout from its parent when it is created, so the
    // style is set before the button is made. The button has to be without it, or its image would
    // appear flipped.
    SetWindowLongPtrW(host.window(), GWL_EXSTYLE, GetWindowLongPtrW(host.window(), GWL_EXSTYLE) | WS_EX_LAYOUTRTL);
    auto button = makeButton(L"logo");
    EXPECT_EQ(GetWindowLongPtrW(button->getHwnd(), GWL_EXSTYLE) & WS_EX_LAYOUTRTL, 0);
}

}  // namespace
