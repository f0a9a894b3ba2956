// Combo boxes with images on real "ComboBoxEx32" controls: the numbering of
// the values, images from the store's user folder and read-only archive,
// the translated window text, the drop-down sizing and the adapter.

#include "gui/controls/ComboBoxAdapter.h"
#include "gui/controls/ComboBoxComponent.h"
#include "gui/controls/ComponentHost.h"
#include "gui/controls/ImageStoreTesting.h"
#include "gui/controls/TextEntryTesting.h"
#include "host/ui/DialogContextStandin.h"
#include "storage/TextUtils.h"
#include "support/Screenshot.h"
#include "support/WindowDriving.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace gui::controls;
using namespace testing_support;

// Fills real combo boxes and asks the controls themselves, by window messages, what they hold:
// texts, item data, image indexes, selection, window text and the size of the drop-down. The
// shared images are squares of one colour, a different one for each file, so the colour drawn from
// the image list tells which file was chosen. The fixture places its combos under one root and
// gives them a counter as coordinator unless a test brings its own. Each combo is realized before
// entries are added, and the tests then compare the component's answers with the control's.
constexpr COLORREF kKey = RGB(255, 0, 255);  // every fixture's transparent corner
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kCyan = RGB(0, 255, 255);
constexpr COLORREF kOrange = RGB(255, 128, 0);

std::vector<std::uint8_t> image(COLORREF colour)
{
    return solidBmp(16, 16, colour, kKey);
}

// Images of the setting "stm_pos" and of the overlay list, some in the
// user's folder, some in the archive.
const ImageStore& comboImages()
{
    // Made on the first call and shared by the tests that follow. A file's name is the setting,
    // the value and, if there is one, the state. The first list is the user's folder and the
    // second the archive: front is only in the one and back only in the other, so both places have
    // to be searched.
    static const ImageStore store(L"combo",
                                  {{L"stm_pos_front.bmp", image(kRed)},
                                   {L"stm_pos_front_disabled.bmp", image(kGrey)},
                                   {L"stm_namelist_Draft.bmp", image(kOrange)}},
                                  {{L"stm_pos_back.bmp", image(kGreen)},
                                   {L"stm_pos_back_reverse.bmp", image(kBlue)},
                                   {L"stm_pos_side.bmp", image(kYellow)},
                                   {L"shared_stm_namelist.bmp", image(kCyan)}});
    return store;
}

// The defaults are also the answer for an entry that cannot be read; an index and a number of -1
// match no real entry.
struct Entry {
    std::wstring text;
    int image = -1;
    LPARAM data = -1;
};

Entry entryOf(const ComboBoxComponent& combo, int index)
{
    wchar_t text[128] = {};
    COMBOBOXEXITEMW item{};
    item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_LPARAM;
    item.iItem = index;
    item.pszText = text;
    item.cchTextMax = 128;
    // getHwnd cannot be called on a const component, hence the cast.
    auto* window = const_cast<ComboBoxComponent&>(combo).getHwnd();
    if (!SendMessageW(window, CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) {
        return {};
    }
    // The number is asked for with CB_GETITEMDATA, the message of a plain combo box, and not taken
    // from the item filled in above, so it is what the control answers to ordinary callers.
    return {text, item.iImage, SendMessageW(window, CB_GETITEMDATA, index, 0)};
}

// The colour of the middle of an image of the list, drawn as the control
// draws it.
COLORREF imageColour(HIMAGELIST list, int index)
{
    HDC screen = GetDC(nullptr);
    platform::UniqueMemoryDc dc(CreateCompatibleDC(screen));
    platform::UniqueBitmap canvas(CreateCompatibleBitmap(screen, 32, 32));
    ReleaseDC(nullptr, screen);
    // Declared last and so undone first: the bitmap has to leave the context before either of them
    // is deleted.
    const platform::SelectedObject selected(dc.get(), canvas.get());
    ImageList_Draw(list, index, dc.get(), 0, 0, ILD_NORMAL);
    // The point (8, 8) is the middle of a 16 by 16 image and clear of its transparent corner.
    return GetPixel(dc.get(), 8, 8);
}

int count(const Component& combo)
{
    return static_cast<int>(SendMessageW(const_cast<Component&>(combo).getHwnd(), CB_GETCOUNT, 0, 0));
}

// Gives the position in the list, which need not be the value's number; CB_ERR, or -1, means that
// nothing is selected.
int selection(const Component& combo)
{
    return static_cast<int>(SendMessageW(const_cast<Component&>(combo).getHwnd(), CB_GETCURSEL, 0, 0));
}

class ComboBoxTest : public ::testing::Test {
protected:
    ComboBoxTest()
    {
        // Only front and back get a wording. The value side is left without one, so that the tests
        // can see the value itself shown.
        uiHost.wordingTable().addChoiceText(L"stm_pos", L"front", L"In front");
        uiHost.wordingTable().addChoiceText(L"stm_pos", L"back", L"Behind");
    }

    // Returns a realized combo without entries. Without a coordinator of its own it reports to the
    // fixture's counter; a test that makes several gives each its own y, so that they do not cover
    // one another.
    std::shared_ptr<ComboBoxComponent> makeCombo(int y, bool mirrored = false,
                                                 std::shared_ptr<gui::framework::Coordinator> coordinator = nullptr)
    {
        auto combo =
            createComboBoxComponent(L"stm_pos", {10, y, 120, 14}, host.window(), coordinator ? coordinator : counter,
                                    host.pool(), &uiHost, comboImages().store(), mirrored);
        root->addChild(combo);
        combo->realize();
        return combo;
    }

    standin::DialogContextStandin uiHost;
    ComponentHost host{L"combo boxes"};
    // Needs the host's window, so the host has to be declared above it.
    std::shared_ptr<GuiContainer> root = createGuiContainer(L"root", host.window());
    std::shared_ptr<NotificationCounter> counter = makeNotificationCounter();

    void SetUp() override { host.setRoot(root); }
};

TEST_F(ComboBoxTest, ValuesKeepTheirNumbersAsItemDataAndAreSelectedByThem)
{
    auto combo = makeCombo(10);
    // This entry uses up a number before the list is cleared, without which the new numbering from
    // 0 would prove nothing.
    combo->addItem(L"stale", L"stale");
    combo->clearItems();
    for (const wchar_t* value : {L"front", L"back", L"side"}) {
        combo->addItemByKey(value);
    }
    ASSERT_EQ(count(*combo), 3);
    for (int entry = 0; entry < 3; ++entry) {
        EXPECT_EQ(entryOf(*combo, entry).data, entry) << "numbered from 0 again after clearItems";
    }
    EXPECT_EQ(entryOf(*combo, 0).text, L"In front");
    EXPECT_EQ(entryOf(*combo, 2).text, L"side") << "no wording: the value itself";

    combo->selectValue(L"back");
    EXPECT_EQ(selection(*combo), 1);
    EXPECT_EQ(combo->getSelectedValue(), L"back");
    combo->selectValue(L"");
    EXPECT_EQ(selection(*combo), 0);

    // A value selected without an entry selects the first and takes the
    // number 3; the next value added (number 4) still gets its entry, at
    // the end, and is found by its number.
    combo->selectValue(L"never");
    EXPECT_EQ(selection(*combo), 0);
    combo->addItem(L"top", L"On top");
    ASSERT_EQ(count(*combo), 4) << "the entry must not be lost";
    EXPECT_EQ(entryOf(*combo, 3).text, L"On top");
    EXPECT_EQ(entryOf(*combo, 3).data, 4);
    // Position and number differ here: top is the fourth entry, at position 3, but has the number
    // 4. Looking for position 4 would find nothing.
    combo->selectValue(L"top");
    EXPECT_EQ(selection(*combo), 3);
    EXPECT_EQ(combo->getSelectedValue(), L"top");
    // The value already took the number 3 when it was selected without an entry, and keeps it now:
    // the new entry stands at position 4 with 3 as its data.
    combo->addItem(L"never", L"Never");
    EXPECT_EQ(entryOf(*combo, 4).data, 3);
    combo->selectValue(L"never");
    EXPECT_EQ(combo->getSelectedValue(), L"never");
}

TEST_F(ComboBoxTest, EntryImagesFollowNameValueStateAndMirroring)
{
    struct Case {
        const wchar_t* value;
        bool disabled;
        bool mirrored;
        COLORREF expected;
    };
    // The last case asks for both variants of side, which has neither, so the search has to end at
    // the plain image.
    const Case cases[] = {
        {L"front", false, false, kRed},   // user folder
        {L"back", false, false, kGreen},  // archive
        {L"front", true, false, kGrey},   // its "_disabled" image
        {L"back", true, false, kGreen},   // no "_disabled" image: the enabled one
        {L"back", false, true, kBlue},    // "_reverse" first
        {L"front", false, true, kRed},    // no "_reverse" image
        {L"side", true, true, kYellow},
    };
    int y = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " disabled " << c.disabled << " mirrored " << c.mirrored);
        auto combo = makeCombo(y, c.mirrored);
        y += 18;
        // The state is set before the entry is added, so the image is already chosen for a
        // disabled combo.
        if (c.disabled) {
            combo->showDisabled(false);
        }
        combo->addItemByKey(c.value);
        combo->selectValue(c.value);
        const Entry entry = entryOf(*combo, 0);
        ASSERT_NE(combo->images().handle(), nullptr);
        // The control has to use the very list the component holds; otherwise the colour read next
        // would say nothing about what is shown.
        EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessageW(combo->getHwnd(), CBEM_GETIMAGELIST, 0, 0)),
                  combo->images().handle());
        EXPECT_EQ(imageColour(combo->images().handle(), entry.image), c.expected);
    }

    auto missing = makeCombo(y);
    missing->addItemByKey(L"unknown");
    EXPECT_EQ(count(*missing), 1) << "an entry without image";
    // With no image found, no list is made at all, and the control is not given one either.
    EXPECT_EQ(missing->images().handle(), nullptr);
    EXPECT_EQ(SendMessageW(missing->getHwnd(), CBEM_GETIMAGELIST, 0, 0), 0);
    saveScreenshot(host.window(), L"combo_box_images");
}

TEST_F(ComboBoxTest, ImagesAreLoadedOncePerKeyAndTheListTakesTheFirstReadableImagesSize)
{
    // The first image's header claims 1000 by 1000 pixels that the file
    // does not hold: it is no image, and the list is made by the next one.
    BmpImage forged;
    forged.width = 1000;
    forged.height = 1000;
    // At three bytes a pixel the size claimed would need 3,000,000 bytes; 64 are there.
    forged.pixels.assign(64, 0);
    const ImageStore store(L"combo-forged", {{L"stm_pos_forged.bmp", forged.bytes()}},
                           {{L"stm_pos_small.bmp", solidBmp(12, 10, kBlue, kKey)}});
    auto combo = createComboBoxComponent(L"stm_pos", {10, 10, 120, 14}, host.window(), counter, host.pool(), &uiHost,
                                         store.store(), false);
    root->addChild(combo);
    combo->realize();
    combo->addItemByKey(L"forged");
    // Still no list: one made here would have taken the size from the forged header.
    EXPECT_EQ(combo->images().handle(), nullptr);
    combo->addItemByKey(L"small");
    // The same value under another text has to reuse the image: the list keeps one image, and
    // entries 1 and 2 carry the same index. Entry 0 is the forged one.
    combo->addItem(L"small", L"again");
    ASSERT_NE(combo->images().handle(), nullptr);
    int width = 0;
    int height = 0;
    ASSERT_TRUE(ImageList_GetIconSize(combo->images().handle(), &width, &height));
    EXPECT_EQ(width, 12);
    EXPECT_EQ(height, 10);
    EXPECT_EQ(ImageList_GetImageCount(combo->images().handle()), 1);
    EXPECT_EQ(combo->images().cachedImages(), 1u);
    EXPECT_EQ(entryOf(*combo, 1).image, entryOf(*combo, 2).image);
}

TEST_F(ComboBoxTest, TheOverlayListShowsOneImageForEverySharedOverlay)
{
    auto overlays = createComboBoxOverlayComponent(L"stm_namelist", {10, 10, 120, 14}, host.window(), counter,
                                                   host.pool(), &uiHost, comboImages().store(), false);
    root->addChild(overlays);
    overlays->realize();
    EXPECT_EQ(overlays->className(), L"ComboBoxOverlayComponent");
    // Values that begin with shared_ all lead to shared_stm_namelist.bmp, while Draft has a file
    // of its own. Draft stands between the two shared ones, so the third entry has to find the
    // first one's image again after another was added: three entries, two images.
    for (const wchar_t* value : {L"shared_Confidential", L"Draft", L"shared_Internal"}) {
        overlays->addItem(value, value);
    }
    const HIMAGELIST list = overlays->images().handle();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(imageColour(list, entryOf(*overlays, 0).image), kCyan);
    EXPECT_EQ(imageColour(list, entryOf(*overlays, 1).image), kOrange);
    EXPECT_EQ(entryOf(*overlays, 2).image, entryOf(*overlays, 0).image);
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
}

TEST_F(ComboBoxTest, TheWindowTextIsTheTranslatedSelectionWithinTheCallersBuffer)
{
    auto combo = makeCombo(10);
    // The entry's text differs from the wording on purpose: the window text has to be the wording,
    // "In front", and not what the list shows.
    combo->addItem(L"front", L"Shown otherwise");
    combo->addItemByKey(L"side");
    EXPECT_EQ(windowText(combo->getHwnd()), L"");
    combo->selectValue(L"front");

    // A ComboBoxEx32 is an outer window around a plain combo box. Callers may ask either one, so
    // both have to give the same answers.
    for (HWND window : {combo->getHwnd(), combo->innerWindow()}) {
        SCOPED_TRACE(window == combo->getHwnd() ? "outer window" : "inner window");
        EXPECT_EQ(windowText(window), L"In front");
        // The length of "In front", without the terminating null.
        EXPECT_EQ(GetWindowTextLengthW(window), 8);
        wchar_t buffer[8];
        // The filler shows which characters a call has written and which it left alone.
        std::fill(std::begin(buffer), std::end(buffer), L'#');
        EXPECT_EQ(SendMessageW(window, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
        EXPECT_EQ(buffer[0], L'#') << "no room, not even for the terminating null";
        // The size given includes the terminating null: with 4 there is room for the three
        // characters "In " and the null at index 3, so index 4 must keep its filler. The answer
        // counts the characters without the null.
        EXPECT_EQ(SendMessageW(window, WM_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer)), 3);
        EXPECT_EQ(std::wstring(buffer), L"In ");
        EXPECT_EQ(buffer[4], L'#');
        // Room for the null alone: the text is emptied and the answer is 0.
        EXPECT_EQ(SendMessageW(window, WM_GETTEXT, 1, reinterpret_cast<LPARAM>(buffer)), 0);
        EXPECT_EQ(buffer[0], L'\0');
    }
    combo->selectValue(L"side");
    EXPECT_EQ(windowText(combo->getHwnd()), L"side");
    EXPECT_EQ(combo->nameOfWindow(combo->innerWindow()), L"stm_pos");
    EXPECT_EQ(combo->nameOfWindow(combo->getHwnd()), L"stm_pos");
    // A window that is not one of the combo's own two has no name here.
    EXPECT_EQ(combo->nameOfWindow(host.window()), L"");
}

TEST_F(ComboBoxTest, SelectNextWrapsFocusesAndNotifiesOnlyWhileEnabledAndDriven)
{
    auto combo = makeCombo(10);
    for (const wchar_t* value : {L"front", L"back", L"side"}) {
        combo->addItemByKey(value);
    }
    // Selecting by value does not notify: the count of 2 further down comes from the two calls of
    // selectNext alone.
    combo->selectValue(L"back");
    SetForegroundWindow(host.window());
    combo->selectNext();
    EXPECT_EQ(combo->getSelectedValue(), L"side");
    EXPECT_EQ(GetFocus(), combo->innerWindow());
    combo->selectNext();
    EXPECT_EQ(combo->getSelectedValue(), L"front") << "round from the last to the first";
    EXPECT_EQ(counter->notifications, 2);

    // Disabled, the combo has to ignore selectNext: the value stays and the count is still 2 when
    // it is checked below.
    combo->showDisabled(false);
    combo->selectNext();
    EXPECT_EQ(combo->getSelectedValue(), L"front");
    combo->show();
    // The counter passed here is a temporary and the component does not keep it alive. With no one
    // left to tell, selectNext must not change the value either.
    auto undriven = makeCombo(30, false, makeNotificationCounter());  // its coordinator is gone at once
    undriven->addItemByKey(L"front");
    undriven->addItemByKey(L"back");
    undriven->selectValue(L"front");
    undriven->selectNext();
    EXPECT_EQ(undriven->getSelectedValue(), L"front");
    EXPECT_EQ(counter->notifications, 2);

    // A user's choice with the keyboard notifies as the selection changes.
    focusWindow(combo->innerWindow());
    pressKey(VK_DOWN);
    pumpMessages(20);
    EXPECT_EQ(combo->getSelectedValue(), L"back");
    EXPECT_EQ(counter->notifications, 3);
}

TEST_F(ComboBoxTest, TheDropDownFitsItsEntries)
{
    auto empty = makeCombo(10);
    SendMessageW(empty->getHwnd(), CB_SHOWDROPDOWN, TRUE, 0);
    pumpMessages(20);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    // GetComboBoxInfo is asked about the plain combo box inside, which owns the list window, and
    // not about the outer control.
    ASSERT_TRUE(GetComboBoxInfo(empty->innerWindow(), &info));
    RECT list{};
    GetWindowRect(info.hwndList, &list);
    const auto itemHeight = static_cast<int>(SendMessageW(empty->getHwnd(), CB_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(itemHeight, 0);
    // The height must hold one item but not two; the bounds leave room for the list's borders
    // without fixing their size.
    EXPECT_GE(list.bottom - list.top, itemHeight);
    EXPECT_LT(list.bottom - list.top, 2 * itemHeight) << "an empty list opens one item high";
    SendMessageW(empty->getHwnd(), CB_SHOWDROPDOWN, FALSE, 0);

    const std::wstring wide = L"A display text far wider than the box that shows it";
    struct Case {
        int entries;
        int scrollBar;
    };
    int y = 30;
    // Two entries fit without a scroll bar, while 60 need one, whose 17 pixels must be added to
    // the width.
    for (const Case c : {Case{2, 0}, Case{60, 17}}) {
        auto combo = makeCombo(y);
        y += 20;
        combo->addItemByKey(L"front");
        for (int i = 1; i < c.entries; ++i) {
            // Only the second entry has the wide text, so the width has to come from the widest
            // entry and not from the first or the last.
            combo->addItem(L"v" + std::to_wstring(i), i == 1 ? wide : L"short");
        }
        SendMessageW(combo->getHwnd(), CB_SHOWDROPDOWN, TRUE, 0);
        pumpMessages(20);
        // Measured at run time because the width depends on the font. For a text 300 wide the list
        // has to be 327 wide with two entries and 344 with 60.
        const int text = storage::measureText(wide, combo->getHwnd(), false).cx;
        EXPECT_EQ(SendMessageW(combo->innerWindow(), CB_GETDROPPEDWIDTH, 0, 0), c.scrollBar + text + 16 + 4 + 7)
            << c.entries << " entries";
        SendMessageW(combo->getHwnd(), CB_SHOWDROPDOWN, FALSE, 0);
        pumpMessages(10);
    }
}

TEST(ComboBoxAdapter, TheListCoordinatorsCallsOfferTheAvailableChoices)
{
    ComponentHost host(L"combo adapter");
    auto counter = makeNotificationCounter();
    // Made without a dialog context and without an image store, so front has no wording to find
    // and is shown as the value itself.
    auto combo = createComboBoxComponent(L"stm_pos", {10, 10, 120, 14}, host.window(), counter, host.pool(), nullptr,
                                         nullptr, false);
    host.setRoot(combo);
    combo->realize();
    ComboBoxAdapter adapter(combo);
    // Removed again by clearChoices, so the count of 2 below also shows that the adapter clears
    // the list.
    adapter.addChoice(L"old", L"Old", false);
    adapter.clearChoices();
    adapter.addChoiceByKey(L"front", false);
    // A true last argument marks the choice as unavailable, so back and top never reach the list.
    adapter.addChoiceByKey(L"back", true);
    adapter.addChoice(L"side", L"At the side", false);
    adapter.addChoice(L"top", L"On top", true);
    adapter.selectValue(L"side");
    ASSERT_EQ(count(*combo), 2) << "unavailable choices are left out";
    EXPECT_EQ(entryOf(*combo, 0).text, L"front");
    EXPECT_EQ(entryOf(*combo, 1).text, L"At the side");
    EXPECT_EQ(adapter.getValue(), L"side");
    // The value side is the last of the two entries, so the step wraps round to front. It is also
    // the only call here that notifies; selectValue did not.
    adapter.selectNext();
    EXPECT_EQ(adapter.getValue(), L"front");
    EXPECT_EQ(counter->notifications, 1);

    // An adapter without a combo accepts the same calls, does nothing and answers with an empty
    // value.
    ComboBoxAdapter without(nullptr);
    without.clearChoices();
    without.addChoiceByKey(L"front", false);
    without.selectValue(L"front");
    without.selectNext();
    EXPECT_EQ(without.getValue(), L"");
}

}  // namespace
