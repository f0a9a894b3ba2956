// The gallery layout of the archive (test/layout/dialog_gallery.dij) as a
// real dialog: every control of the first builders at the pixels of its
// layout units, OK by Enter once the registration check is content, Cancel
// and Escape restoring the values, and a locked setting's balloon opening
// "dialog_balloon" over it with the explanation stored for that dialog.

#include "BuilderTestSupport.h"
#include "gui/framework/ContextValueStore.h"
#include "gui/framework/DialogScreen.h"
#include "gui/framework/LayoutUnitScale.h"
#include "gui/framework/ListenerRegistry.h"
#include "gui/framework/ScreenEnvironment.h"
#include "gui/layout/CommandBinding.h"
#include "plugin/JsonStoreAccess.h"
#include "support/MessageBoxScript.h"
#include "support/Screenshot.h"
#include "support/WindowDriving.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace gui::layout;
using namespace layouttest;
using buildertest::condition;
using buildertest::pixelsOf;
using buildertest::windowAt;
using gui::framework::Screen;
using testing_support::ChildWindow;
using Lines = std::vector<std::wstring>;

namespace {

class GalleryWorld : public buildertest::ModalDialogWorld {
public:
    GalleryWorld() : ModalDialogWorld(L"gallery", kLayoutFolder, L"dialog_gallery")
    {
        // The log is shared by all worlds of the process. Without clearing it, the second round of
        // the Cancel and Escape test would find the entries of the first.
        featureLog().clear();
        auto& wording = host.wordingTable();
        // Where a setting has a detail wording, the balloon uses its part before the colon: "Print
        // mode: how fast" gives "Print mode". A name without a wording, such as the logo's, shows
        // as it stands.
        for (const auto& [key, text] : std::vector<std::pair<std::wstring, std::wstring>>{
                 {L"dialog_gallery", L"Builder gallery"},
                 {L"dialog_balloon", L"Why it is locked"},
                 {L"gallery_group", L"Gallery"},
                 {L"gallery_run", L"Run"},
                 {L"gallery_mode", L"Mode"},
                 {L"gallery_mode_detail", L"Print mode: how fast"},
                 {L"gallery_plain", L"Plain"},
                 {L"gallery_ok", L"OK"},
                 {L"gallery_cancel", L"Cancel"},
                 {L"gallery_help", L"Help"},
                 {L"balloon_ok", L"Close"},
                 {L"tip_balloon", L"Why is this locked?"},
                 {L"balloon_reason", L"Why $item cannot be changed:"},
                 {L"balloon_condition_equal", L"[$sbj] is $obj"},
                 {L"balloon_condition_notequal", L"[$sbj] is not $obj"},
                 {L"balloon_locked_item", L"Locked by the administrator."},
                 {L"paper", L"Paper"},
                 {L"duplex_detail", L"Two-sided"},
                 {L"model_tab", L"Model tab"},
                 {L"warning_invalid_gallery_name", L"The name is too long."},
                 {L"dialog_warning", L"Warning"},
             }) {
            wording.addText(key, text);
        }
        // The choices the balloon has to name get texts here. The "on" of the "stm_shared"
        // condition has none, and its line ends in the plain value.
        wording.addChoiceText(L"paper", L"letter", L"Letter");
        wording.addChoiceText(L"duplex", L"off", L"Off");
        auto& values = host.valueTable();
        values.addItem(L"paper", standin::pickOneItem(L"a4", {L"a4", L"letter"}));
        values.addItem(L"duplex", standin::pickOneItem(L"on", {L"on", L"off"}));
        // The text has 12 characters against a limit of 8, so the check behind OK refuses it until
        // a test puts in a shorter one.
        values.addItem(L"gallery_name", standin::stringItem(L"far too long", {1, 8, L""}));
        values.addItem(L"gallery_note", standin::stringItem(L"fine", {0, 10, L""}));
        // A locked setting with four constraints, three of which show in the balloon. The first
        // gives "[Paper] is Letter", the third "[Two-sided] is not Off" and the fourth "[Model
        // tab] is on". The second, with 0 in front, gives no line, and neither does the paper
        // condition inside the third.
        values.addItem(L"gallery_mode",
                       standin::pickOneItem(L"fast", {L"fast", L"slow"})
                           .grayedBy(1)
                           .readOnlyBy(1)
                           .constrainedBy({{1, {condition(L"paper", L"letter")}},
                                           {0, {condition(L"paper", L"a4")}},
                                           {1, {condition(L"duplex", L"on"), condition(L"paper", L"a4", L"==", 1)}},
                                           {1, {condition(L"stm_shared", L"on")}}}));
        values.addValue(L"PrinterModelName", L"X 2.0");
        const std::vector<std::wstring> names = {L"paper", L"duplex", L"gallery_name", L"gallery_note",
                                                 L"gallery_mode"};
        values.setNameLists(names, {});
        buildertest::registerBuilderTypes(*source);
        // The layout's "note" actions write to featureLog(), which lets a test read which buttons
        // ran and in what order.
        source->registerCoordinatorCreator(L"Application", L"note", std::make_shared<NoteCreator>());
    }
};

}  // namespace

TEST(GalleryDialog, ShowsEveryControlAtItsLayoutPlaceAndEnterRunsOkOnceTheCheckPasses)
{
    GalleryWorld world;
    testing_support::MessageBoxScript boxes;
    std::vector<ChildWindow> windows;
    bool openAfterFirstEnter = false;
    RECT client{};
    LONG_PTR extendedStyle = 0;
    // The step runs while the dialog is open, and what it finds is copied to locals because the
    // windows are gone once run() returns. A failed ASSERT in it leaves the step alone, not the
    // test.
    const bool ended = world.run([&](HWND window) {
        ASSERT_NE(window, nullptr);
        windows = testing_support::childWindows(window);
        GetClientRect(window, &client);
        extendedStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
        testing_support::saveScreenshot(window, L"layout_gallery");
        // "gallery_name" is listed under "transition_checked_items": its
        // text is over its limit, so OK stays refused until it is not.
        testing_support::postKey(window, VK_RETURN);
        // A window that still exists after the first Enter shows that OK was refused, not merely
        // that a message appeared.
        openAfterFirstEnter = world.dialog->window() != nullptr;
        // "short" has 5 characters and lies within 1 to 8, so the next Enter passes the check.
        world.dialog->context()->setValueChecked(L"gallery_name", L"short", true);
        testing_support::postKey(window, VK_RETURN);
    });
    EXPECT_TRUE(ended) << "Enter did not end the dialog";
    EXPECT_TRUE(openAfterFirstEnter);
    // One box for two Enters: the refused one warned and the accepted one did not.
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, L"The name is too long.\n");
    EXPECT_TRUE(world.dialog->isAccepted());

    // The layout's size is that of the client area, so the frame and the title bar are not part of
    // the comparison.
    const RECT size = pixelsOf(0, 0, 320, 230);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
    EXPECT_EQ(extendedStyle & WS_EX_CONTEXTHELP, 0) << "\"context_help\": false";

    // The controls are found by rectangle, so the order of this table does not matter. The style
    // holds the bits that matter for each control, and other bits may be set as well.
    const struct {
        const char* what;
        RECT rect;
        const wchar_t* className;
        DWORD style;  // bits that must be set
        const wchar_t* text;
        int id;  // 0: any id of the screen's pool
        bool enabled;
    } expected[] = {
        {"the group box", pixelsOf(10, 8, 300, 120), L"Button", BS_GROUPBOX, L"Gallery", 0, true},
        // Image boxes carry their name's wording (or the name) but draw none.
        {"the fixed image", pixelsOf(20, 26, 40, 20), L"Static", SS_OWNERDRAW, L"gallery_logo", 0, true},
        {"a plain button", pixelsOf(76, 24, 90, 22), L"Button", WS_TABSTOP | WS_GROUP, L"Run", 0, true},
        {"an image button", pixelsOf(206, 24, 40, 22), L"Button", WS_TABSTOP, nullptr, 0, true},
        {"its manual balloon, centred", pixelsOf(188, 26, 17, 17), L"Button", BS_OWNERDRAW | BS_NOTIFY, nullptr, 0,
         true},
        {"the locked setting's button", pixelsOf(76, 60, 90, 22), L"Button", WS_TABSTOP, L"Mode", 0, false},
        {"its automatic balloon", pixelsOf(58, 62, 17, 17), L"Button", BS_OWNERDRAW | BS_NOTIFY,
         L"Print mode Why is this locked?", 0, true},
        {"its icon", pixelsOf(172, 63, 16, 16), L"Static", SS_OWNERDRAW, L"Mode", 0, false},
        {"a button of the plain group", pixelsOf(206, 60, 90, 22), L"Button", WS_TABSTOP, L"Plain", 0, true},
        {"OK", pixelsOf(70, 196, 70, 22), L"Button", BS_DEFPUSHBUTTON | WS_TABSTOP, L"OK", IDOK, true},
        {"Cancel", pixelsOf(150, 196, 70, 22), L"Button", WS_TABSTOP, L"Cancel", IDCANCEL, true},
        {"Help", pixelsOf(230, 196, 70, 22), L"Button", WS_TABSTOP, L"Help", IDHELP, true},
    };
    // The loop below finds each expected control, and the equal count adds that there is no window
    // besides them. It is an EXPECT so that the loop still names the control that is wrong.
    EXPECT_EQ(windows.size(), std::size(expected)) << "no windows of plain containers, nothing else";
    for (const auto& control : expected) {
        const ChildWindow* found = windowAt(windows, control.rect);
        ASSERT_NE(found, nullptr) << control.what;
        EXPECT_EQ(found->className, control.className) << control.what;
        EXPECT_EQ(found->style & control.style, control.style) << control.what;
        // A null text leaves the caption unchecked.
        if (control.text) {
            EXPECT_EQ(found->text, control.text) << control.what;
        }
        if (control.id != 0) {
            EXPECT_EQ(found->id, control.id) << control.what;
        } else {
            // OK, Cancel and Help keep the system's ids. The rest are numbered from 1000 up, so
            // none of them can be taken for one of those three.
            EXPECT_GE(found->id, 1000) << control.what;
        }
        EXPECT_TRUE(found->visible) << control.what;
        EXPECT_EQ(found->enabled, control.enabled) << control.what;
    }
    EXPECT_TRUE(world.host.valueTable().allGivenBack());
}

TEST(GalleryDialog, ButtonsRunTheirActionsAndCancelAndEscapeRestoreTheValues)
{
    // Both ways must end in the same state, so the checks below are shared.
    const struct {
        const char* what;
        std::function<void(HWND)> close;
    } ways[] = {
        {"the Cancel button", [](HWND window) { testing_support::clickButton(GetDlgItem(window, IDCANCEL)); }},
        {"Escape", [](HWND window) { testing_support::postKey(window, VK_ESCAPE); }},
    };
    for (const auto& way : ways) {
        // A new world for each way brings back the value "a4" and an empty action log.
        GalleryWorld world;
        std::wstring during;
        const bool ended = world.run([&](HWND window) {
            const std::vector<ChildWindow> windows = testing_support::childWindows(window);
            const ChildWindow* run = windowAt(windows, pixelsOf(76, 24, 90, 22));
            ASSERT_NE(run, nullptr);
            testing_support::clickButton(run->window);
            // The change reaches the host while the dialog is still open. "during" records that,
            // since otherwise the "a4" at the end could mean that nothing had been written at all.
            world.dialog->context()->setValueChecked(L"paper", L"letter", true);
            during = world.host.valueTable().value(L"paper").value_or(L"");
            way.close(window);
        });
        EXPECT_TRUE(ended) << way.what;
        EXPECT_FALSE(world.dialog->isAccepted()) << way.what;
        EXPECT_EQ(during, L"letter") << way.what;
        // The value went from "a4" to "letter" and back. The log checked next holds 'cancelled'
        // for Escape too, so the key runs the Cancel button's actions and does not just close the
        // window.
        EXPECT_EQ(world.host.valueTable().value(L"paper"), L"a4") << way.what;
        // The plain button's actions, then the Cancel button's.
        EXPECT_EQ(featureLog(), (std::vector<std::wstring>{L"note('run' 1 )", L"note('cancelled' )"})) << way.what;
    }
}

TEST(GalleryDialog, TheBalloonOfALockedSettingStoresItsReasonsAndOpensTheBalloonDialog)
{
    GalleryWorld world;
    Lines stored;
    std::wstring balloonTitle;
    std::vector<ChildWindow> balloonControls;
    HWND galleryWindow = nullptr;
    bool galleryDisabled = false;
    LONG_PTR balloonExtendedStyle = 0;
    const bool ended = world.run([&](HWND window) {
        galleryWindow = window;
        const std::vector<ChildWindow> windows = testing_support::childWindows(window);
        // The automatic balloon sits 18 units left of its button and 2 below its top: the button
        // is at 76,60 and the balloon at 58,62.
        const ChildWindow* balloon = windowAt(windows, pixelsOf(58, 62, 17, 17));
        ASSERT_NE(balloon, nullptr);
        // Runs inside the balloon dialog's own loop, which the click starts.
        testing_support::InsideLoop inBalloon(
            [&] {
                const HWND second = testing_support::findThreadWindow();
                ASSERT_NE(second, nullptr);
                // A second window must have come up. Finding the gallery again would make the
                // checks below describe the wrong dialog.
                ASSERT_NE(second, window);
                balloonTitle = testing_support::windowText(second);
                balloonExtendedStyle = GetWindowLongPtrW(second, GWL_EXSTYLE);
                balloonControls = testing_support::childWindows(second);
                // Read while the balloon is open, as the gallery is enabled again once the modal
                // dialog ends.
                galleryDisabled = !IsWindowEnabled(window);
                // The lines are read from the store's pending value, where they can be found while
                // both dialogs are still open.
                stored = plugin::getJsonStringArrayAtPath(world.store->pendingValue(), L".balloon_message", {});
                testing_support::saveScreenshot(second, L"layout_gallery_balloon");
                // Enter closes the balloon, which lets the click on the gallery return.
                testing_support::postKey(second, VK_RETURN);
            },
            200);
        testing_support::clickButton(balloon->window);
        // A failure inside the nested loop is raised again here, after that loop has ended and the
        // test's own code is running.
        inBalloon.rethrowFailure();
        EXPECT_TRUE(inBalloon.ran()) << "no second modal loop";
        // The gallery is still open after its balloon has closed and needs a key of its own.
        testing_support::postKey(window, VK_ESCAPE);
    });
    EXPECT_TRUE(ended);
    EXPECT_EQ(balloonTitle, L"Why it is locked");
    EXPECT_TRUE(galleryDisabled) << "the balloon dialog is modal over the gallery";
    EXPECT_NE(balloonExtendedStyle & WS_EX_CONTEXTHELP, 0) << "a root without \"context_help\" keeps the button";
    // The layout of this folder gives its balloon dialog a single button, so the message itself is
    // checked through the store.
    ASSERT_EQ(balloonControls.size(), 1u);
    EXPECT_EQ(balloonControls[0].text, L"Close");
    // The heading has "Print mode" in place of $item, then comes one line per reason with two
    // spaces at its end, and the lock's own explanation is last.
    EXPECT_EQ(stored, (Lines{L"Why Print mode cannot be changed:", L"- [Paper] is Letter  ",
                             L"- [Two-sided] is not Off  ", L"- [Model tab] is on  ",
                             L"Locked by the administrator."}));
    EXPECT_NE(galleryWindow, nullptr);
}
