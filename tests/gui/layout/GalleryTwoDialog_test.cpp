// The second gallery (plugin/stampsheet/gui/layout/dialog_gallery_two.dij of
// the test archive, beside the shipped layouts) as a real dialog on the
// stand-in host: every control of the second builders where its layout puts
// it, typed text and a chosen folder written by OK and left by Cancel, a
// spin position outside the range snapped back, locked choices left out of
// the combo box and disabling their radio buttons, the check box switching
// its groups, and a locked setting's balloon opening the shipped
// "dialog_balloon" with the lines of its message.

#include "BuilderTestSupport.h"
#include "gui/framework/ContextValueStore.h"
#include "gui/framework/DialogScreen.h"
#include "gui/framework/LayoutUnitScale.h"
#include "gui/framework/ListenerRegistry.h"
#include "gui/framework/ScreenEnvironment.h"
#include "plugin/JsonStoreAccess.h"
#include "support/FolderDialogScript.h"
#include "support/Screenshot.h"
#include "support/TempFolder.h"
#include "support/WindowDriving.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace gui::layout;
using buildertest::condition;
using buildertest::pixelsOf;
using gui::framework::Screen;
using standin::Choice;
using testing_support::ChildWindow;
using Lines = std::vector<std::wstring>;

namespace {

const std::wstring kShippedFolder = L"plugin/stampsheet/gui/layout";

// Sets up a dialog from the shipped folder with one setting for each kind of control: texts, a
// range, lists of choices and a locked note.
class GalleryTwoWorld : public buildertest::ModalDialogWorld {
public:
    // locked: the choices "legal" of the paper and "lower" of the tray are
    // locked from the start.
    explicit GalleryTwoWorld(bool locked = false)
        : ModalDialogWorld(L"gallery_two", kShippedFolder, L"dialog_gallery_two")
    {
        auto& wording = host.wordingTable();
        // The line break in the text of "gallery_duplex" is on purpose. It makes the check box two
        // lines and 27 units high, which the first test measures.
        for (const auto& [key, text] : std::vector<std::pair<std::wstring, std::wstring>>{
                 {L"dialog_gallery_two", L"Second builder gallery"},
                 {L"dialog_balloon", L"Why it is locked"},
                 {L"balloon_ok", L"OK"},
                 {L"gallery_name", L"Name"},
                 {L"gallery_secret", L"Password"},
                 {L"gallery_folder", L"Overlay folder"},
                 {L"gallery_folder_title", L"Choose the overlay folder"},
                 {L"gallery_browse", L"..."},
                 {L"gallery_note", L"Note"},
                 {L"gallery_note_detail", L"Note: shown only"},
                 {L"gallery_copies", L"Copies"},
                 {L"gallery_paper", L"Paper"},
                 {L"gallery_tray", L"Paper tray"},
                 {L"gallery_duplex", L"Print on both sides\nof the sheet"},
                 {L"gallery_duplex_group", L"Binding"},
                 {L"gallery_edge", L"Binding edge"},
                 {L"gallery_simplex_group", L"One-sided"},
                 {L"gallery_ok", L"OK"},
                 {L"gallery_cancel", L"Cancel"},
                 {L"tip_balloon", L"Why is this locked?"},
                 {L"balloon_reason", L"Why $item cannot be changed:"},
                 {L"balloon_condition_equal", L"[$sbj] is $obj"},
                 {L"balloon_condition_notequal", L"[$sbj] is not $obj"},
                 {L"balloon_locked_item", L"Locked by the administrator."},
             }) {
            wording.addText(key, text);
        }
        // Choice texts belong to a setting and a value together, so the same value may read
        // differently in another setting.
        for (const auto& [setting, value, text] : std::vector<std::tuple<std::wstring, std::wstring, std::wstring>>{
                 {L"gallery_paper", L"a4", L"A4"},
                 {L"gallery_paper", L"letter", L"Letter"},
                 {L"gallery_paper", L"legal", L"Legal"},
                 {L"gallery_tray", L"auto", L"Automatic"},
                 {L"gallery_tray", L"upper", L"Upper tray"},
                 {L"gallery_tray", L"lower", L"Lower tray"},
                 {L"gallery_edge", L"long", L"Long edge"},
                 {L"gallery_edge", L"short", L"Short edge"},
             }) {
            wording.addChoiceText(setting, value, text);
        }
        // This locks single choices, not their settings: the combo box and the radio group stay
        // usable with what is left.
        const std::uint32_t lock = locked ? 1 : 0;
        auto& values = host.valueTable();
        // The two numbers are the shortest and the longest text allowed, so these boxes may also
        // be emptied.
        values.addItem(L"gallery_name", standin::stringItem(L"Alpha", {0, 20, L""}));
        values.addItem(L"gallery_secret", standin::stringItem(L"s3cret", {0, 20, L""}));
        values.addItem(L"gallery_folder", standin::stringItem(L"C:\\overlays", {0, 200, L""}));
        // The note is locked in both worlds. Its one constraint on the paper gives the balloon the
        // line "[Paper] is Letter".
        values.addItem(L"gallery_note",
                       standin::stringItem(L"Kept as it is", {0, 100, L""})
                           .grayedBy(1)
                           .readOnlyBy(1)
                           .constrainedBy({{1, {condition(L"gallery_paper", L"letter")}}}));
        // A value of 3 in a range from 1 to 10. The spin test later lowers the upper end to 5
        // while the dialog is open.
        values.addItem(L"gallery_copies", standin::rangeItem(L"3", {1, 10, 0}));
        values.addItem(L"gallery_paper", standin::pickOneItem(L"a4", {L"a4", L"letter", Choice(L"legal", 0, lock)}));
        values.addItem(L"gallery_tray", standin::pickOneItem(L"auto", {L"auto", L"upper", Choice(L"lower", 0, lock)}));
        values.addItem(L"gallery_duplex", standin::pickOneItem(L"off", {L"on", L"off"}));
        values.addItem(L"gallery_edge", standin::pickOneItem(L"long", {L"long", L"short"}));
        values.setNameLists({L"gallery_name", L"gallery_secret", L"gallery_folder", L"gallery_note", L"gallery_copies",
                             L"gallery_paper", L"gallery_tray", L"gallery_duplex", L"gallery_edge"},
                            {});
        // Both sets of types are needed, as this layout mixes controls of the second builders with
        // buttons and balloons of the first.
        buildertest::registerBuilderTypes(*source);
        buildertest::registerSecondBuilderTypes(*source);
    }
    bool run(const std::function<void(HWND)>& step) { return ModalDialogWorld::run(step, 8000); }

    // The host changed something behind the dialog's back: the screen's
    // context reads it again and refreshes its controls.
    void refresh()
    {
        // The notification comes first, so that the refresh after it works with what the host
        // holds now. The messages are then pumped, which lets the controls finish before a test
        // looks at them.
        dialog->context()->notifyListeners();
        dialog->context()->onChanged(false, false);
        testing_support::pumpMessages(20);
    }
};

// The window of the class (in any letter case) whose top left corner and,
// unless it is -1, width are those of the layout rectangle (a combo box's
// height is its drop-down's; a spin box's number gives way to its arrows).
ChildWindow windowOf(HWND dialog, const wchar_t* className, int x, int y, int width)
{
    // The height is passed as 0 because the bottom edge is not compared.
    const RECT place = pixelsOf(x, y, width, 0);
    for (const ChildWindow& window : testing_support::childWindows(dialog)) {
        // The class is part of the match, so a window of another kind at the same corner is passed
        // over. Among equal matches the first child wins.
        if (lstrcmpiW(window.className.c_str(), className) == 0 && window.rect.left == place.left &&
            window.rect.top == place.top && (width == -1 || window.rect.right == place.right)) {
            return window;
        }
    }
    // The failure is recorded and an empty entry returned, so the caller goes on and can report
    // its other findings.
    ADD_FAILURE() << "no window at " << x << "," << y;
    return ChildWindow{};
}

// The lines a text control shows (its last line end ends no line).
Lines linesOf(HWND control)
{
    // A carriage return, a line feed or the two together end a line. "a\r\nb\r" gives "a" and "b",
    // "a\n\nb" keeps the empty line between them, and an empty text gives no lines.
    const std::wstring text = testing_support::windowText(control);
    Lines lines;
    std::wstring line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r' || text[i] == L'\n') {
            if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
                // Steps over the line feed of a pair, which would otherwise count as an empty line
                // of its own.
                ++i;
            }
            lines.push_back(line);
            line.clear();
        } else {
            line += text[i];
        }
    }
    // Keeps a last line that has no line end. After a line end there is nothing left over, so no
    // empty line is added.
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

void replaceText(HWND edit, const std::wstring& text)
{
    // Selects the whole text, and the first character typed replaces it. Typing is used instead of
    // setting the text so that the box goes through what it does for a user.
    SendMessageW(edit, EM_SETSEL, 0, -1);
    testing_support::postCharacters(edit, text);
}

bool shown(const ChildWindow& window)
{
    // Asks the window now and not the copied entry. The answer is also no when a parent is hidden,
    // so a control counts as withdrawn along with its group.
    return IsWindowVisible(window.window) != FALSE;
}

}  // namespace

TEST(GalleryTwoDialog, ShowsEveryControlWhereItsLayoutPutsItAndLeavesLockedChoicesOut)
{
    // Both rounds check the same controls. The lock changes the combo box's list and whether the
    // third radio button is enabled.
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked choices" : "nothing locked");
        GalleryTwoWorld world(locked);
        const bool ended = world.run([&](HWND window) {
            ASSERT_NE(window, nullptr);
            testing_support::pumpMessages(50);
            testing_support::saveScreenshot(window, locked ? L"gallery_two_locked" : L"gallery_two");

            // Edit boxes: masked as a private feature, one line of 22 units,
            // the note read-only with its border and shown disabled (locked).
            const ChildWindow name = windowOf(window, L"Edit", 30, 26, 170);
            const ChildWindow secret = windowOf(window, L"Edit", 30, 66, 170);
            const ChildWindow note = windowOf(window, L"Edit", 30, 146, 170);
            EXPECT_EQ(name.text, L"Alpha");
            // An edit box that is not masked answers 0, so the name proves that the mask belongs
            // to the password box alone.
            EXPECT_EQ(SendMessageW(name.window, EM_GETPASSWORDCHAR, 0, 0), 0);
            EXPECT_EQ(SendMessageW(secret.window, EM_GETPASSWORDCHAR, 0, 0), L'*');
            EXPECT_EQ(name.rect.bottom - name.rect.top, pixelsOf(0, 0, 0, 22).bottom);
            EXPECT_NE(note.style & ES_READONLY, 0u);
            EXPECT_NE(note.style & ES_MULTILINE, 0u);
            EXPECT_NE(note.extendedStyle & WS_EX_CLIENTEDGE, 0u);
            EXPECT_FALSE(note.enabled);
            // The width is not compared because the arrows take a part of the box the layout gives
            // the number.
            EXPECT_EQ(windowOf(window, L"Edit", 30, 212, -1).text, L"3") << "the spin box's number";

            // The combo box lists the available choices only; the locked
            // choice's radio button is there, disabled.
            const ChildWindow paper = windowOf(window, L"ComboBoxEx32", 240, 26, 170);
            // The closed list cannot show a choice as disabled, so "Legal" is missing from it when
            // it is locked.
            EXPECT_EQ(testing_support::comboBoxExTexts(paper.window), locked ? (Lines{L"A4", L"Letter"}) : (Lines{L"A4", L"Letter", L"Legal"}));
            const struct {
                int y;
                const wchar_t* text;
                bool enabled;
                bool checked;
            } buttons[] = {{72, L"Automatic", true, true}, {90, L"Upper tray", true, false},
                           {108, L"Lower tray", !locked, false}};
            // Unlike the list, the radio group keeps all three windows at their places, 18 units
            // apart, and the lock shows in whether one is enabled.
            for (const auto& button : buttons) {
                const ChildWindow radio = windowOf(window, L"Button", 244, button.y, 160);
                EXPECT_EQ(radio.text, button.text);
                EXPECT_EQ(radio.enabled, button.enabled) << testing::PrintToString(std::wstring(button.text));
                EXPECT_EQ(SendMessageW(radio.window, BM_GETCHECK, 0, 0) == BST_CHECKED, button.checked);
            }
            // A caption of two lines makes the check box 27 units high.
            const ChildWindow duplex = windowOf(window, L"Button", 240, 138, 170);
            // Two heights are compared in pixels, so the 27 units go through the same conversion
            // as the layout did.
            EXPECT_EQ(duplex.rect.bottom - duplex.rect.top, pixelsOf(0, 0, 0, 27).bottom);
            EXPECT_NE(duplex.style & BS_MULTILINE, 0u) << "drawn on its two lines";
            EXPECT_EQ(SendMessageW(duplex.window, BM_GETCHECK, 0, 0), BST_UNCHECKED);
            // "off": the one-sided group is displayed, the binding group withdrawn.
            EXPECT_FALSE(shown(windowOf(window, L"ComboBoxEx32", 244, 200, 160)));
            EXPECT_EQ(linesOf(windowOf(window, L"Edit", 244, 190, 160).window), Lines{L"One side of each sheet."});
            EXPECT_TRUE(shown(windowOf(window, L"Edit", 244, 190, 160)));
            // The lines and the text list of the "layout:" document.
            EXPECT_NE(windowOf(window, L"Static", 215, 10, 2).style & SS_SUNKEN, 0u);
            EXPECT_NE(windowOf(window, L"Static", 10, 246, 410).style & SS_SUNKEN, 0u);
            EXPECT_EQ(linesOf(windowOf(window, L"RichEdit50W", 30, 254, 380).window),
                      (Lines{L"Staple top left", L"Punch two holes", L"Fold in half"}));

            if (locked) {
                // Locked while the dialog is open: refilled without it, and
                // the radio button disabled.
                auto& paperItem = world.host.valueTable().item(L"gallery_paper");
                // Index 1 is "letter" here and "upper" for the tray below. The current values "a4"
                // and "auto" stay available, so the lock does not touch the selection.
                std::get<standin::PickOneKind>(paperItem.kind).choices[1].locked = 1;
                auto& trayItem = world.host.valueTable().item(L"gallery_tray");
                std::get<standin::PickOneKind>(trayItem.kind).choices[1].locked = 1;
                world.refresh();
                // The handle from before the refresh is used again, so this also shows that the
                // same combo box was refilled and not replaced.
                EXPECT_EQ(testing_support::comboBoxExTexts(paper.window), Lines{L"A4"});
                // The radio button at 90 is "Upper tray", which was enabled until the refresh.
                EXPECT_FALSE(IsWindowEnabled(windowOf(window, L"Button", 244, 90, 160).window));
            }
            testing_support::postKey(window, VK_ESCAPE);
        });
        EXPECT_TRUE(ended);
        // The dialog's objects are let go first, because what they still hold would count as not
        // given back.
        world.release();
        EXPECT_TRUE(world.host.valueTable().allGivenBack());
    }
}

TEST(GalleryTwoDialog, TypedTextAndAChosenFolderAreWrittenByOkAndLeftByCancel)
{
    const testing_support::TempFolder folder;
    // The temporary folder's path ends in a separator and the setting is stored without one, so
    // the last character is cut off.
    const std::wstring chosen = folder.path().substr(0, folder.path().size() - 1);
    const struct {
        const char* what;
        bool ok;
    } ways[] = {{"OK", true}, {"Cancel", false}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        GalleryTwoWorld world;
        // Each round has its own script with one answer, so the single dialog counted below
        // belongs to that round.
        testing_support::FolderDialogScript script({folder.path()});
        std::wstring folderShown;
        std::wstring duplexDuring;
        const bool ended = world.run([&](HWND window) {
            replaceText(windowOf(window, L"Edit", 30, 26, 170).window, L"Beta");
            testing_support::clickButton(windowOf(window, L"Button", 164, 106, 36).window);  // browse
            // Read before the dialog closes, to show that the choice reaches the box beside the
            // button and not just the setting.
            folderShown = testing_support::windowText(windowOf(window, L"Edit", 30, 106, 130).window);
            testing_support::clickButton(windowOf(window, L"Button", 240, 138, 170).window);  // the check box
            // The check box writes "on" to the host while the dialog is open. Cancel therefore has
            // to undo a write that has already happened.
            duplexDuring = world.host.valueTable().value(L"gallery_duplex").value_or(L"");
            testing_support::clickButton(GetDlgItem(window, way.ok ? IDOK : IDCANCEL));
        });
        EXPECT_TRUE(ended);
        EXPECT_EQ(world.dialog->isAccepted(), way.ok);
        ASSERT_EQ(script.dialogs().size(), 1u) << "the browse button runs the folder box's refer role";
        EXPECT_EQ(script.dialogs()[0].title, L"Choose the overlay folder");
        EXPECT_EQ(lstrcmpiW(folderShown.c_str(), chosen.c_str()), 0) << testing::PrintToString(folderShown);
        EXPECT_EQ(duplexDuring, L"on") << "a pick goes to the host at once";
        auto& table = world.host.valueTable();
        // The name tells the two ways apart for typed text: OK leaves "Beta" in the host and
        // Cancel leaves "Alpha".
        EXPECT_EQ(table.value(L"gallery_name"), way.ok ? L"Beta" : L"Alpha");
        const std::wstring folderValue = table.value(L"gallery_folder").value_or(L"");
        if (way.ok) {
            EXPECT_EQ(lstrcmpiW(folderValue.c_str(), chosen.c_str()), 0) << testing::PrintToString(folderValue);
        } else {
            EXPECT_EQ(folderValue, L"C:\\overlays");
        }
        // Cancel takes the value from "on" back to "off", the one it had when the dialog opened.
        EXPECT_EQ(table.value(L"gallery_duplex"), way.ok ? L"on" : L"off");
        world.release();
        EXPECT_TRUE(table.allGivenBack());
    }
}

TEST(GalleryTwoDialog, ASpinPositionOutsideTheRangeSnapsBackAndWritesNothing)
{
    GalleryTwoWorld world;
    std::wstring afterRefused;
    // Starts at 1 so that a step that ended early cannot pass as having made no writes.
    std::size_t writesAfterRefused = 1;
    std::wstring afterAccepted;
    const bool ended = world.run([&](HWND window) {
        const HWND number = windowOf(window, L"Edit", 30, 212, -1).window;
        const HWND name = windowOf(window, L"Edit", 30, 26, 170).window;
        // The host narrows the range; the control still allows up to 10.
        std::get<standin::RangeKind>(world.host.valueTable().item(L"gallery_copies").kind).maximum = 5;
        // The context is told of the new limit but the controls are not refreshed, which leaves
        // the spin box with its old range.
        world.dialog->context()->notifyListeners();
        // Cleared just before the typing, so the writes counted below can come from the refused
        // number alone.
        world.host.log().clear();
        SetFocus(number);
        // 8 is within the 1 to 10 the control knows and above the 5 the host now allows, so the
        // refusal has to come from the setting.
        replaceText(number, L"8");
        SetFocus(name);  // leaving the box hands the number on
        testing_support::pumpMessages(20);
        afterRefused = testing_support::windowText(number);
        writesAfterRefused = world.host.log().callsOf(L"setValue").size();
        SetFocus(number);
        // 4 lies within the narrowed range. It shows that the box still writes after a refusal, so
        // the missing write before was not a dead control.
        replaceText(number, L"4");
        SetFocus(name);
        testing_support::pumpMessages(20);
        // Read before Escape, which would put the value from the start back.
        afterAccepted = world.host.valueTable().value(L"gallery_copies").value_or(L"");
        testing_support::postKey(window, VK_ESCAPE);
    });
    EXPECT_TRUE(ended);
    EXPECT_EQ(afterRefused, L"3") << "the stored value again";
    EXPECT_EQ(writesAfterRefused, 0u);
    EXPECT_EQ(afterAccepted, L"4");
}

TEST(GalleryTwoDialog, TheCheckBoxSwitchesItsGroupsAndAHiddenTargetWithdrawsBoth)
{
    GalleryTwoWorld world;
    // One look at the dialog: whether the binding group and the one-sided group are on display.
    struct Seen {
        bool binding, oneSided;
    };
    std::vector<Seen> seen;
    const bool ended = world.run([&](HWND window) {
        // The handles are taken once at the start and used for all looks, so the switching has to
        // show and hide these same windows.
        const HWND duplex = windowOf(window, L"Button", 240, 138, 170).window;
        const HWND edge = windowOf(window, L"ComboBoxEx32", 244, 200, 160).window;
        const HWND hint = windowOf(window, L"Edit", 244, 190, 160).window;
        const HWND bindingFrame = windowOf(window, L"Button", 230, 172, 190).window;
        const auto look = [&] {
            // The binding group counts as displayed when its frame and its combo box are both
            // visible and the combo box can be used.
            seen.push_back({IsWindowVisible(edge) && IsWindowVisible(bindingFrame) && IsWindowEnabled(edge) != FALSE,
                            IsWindowVisible(hint) != FALSE});
        };
        // Five looks in all: at "off", after a click at "on", after another at "off", with the
        // setting hidden, and with it visible again.
        look();
        testing_support::clickButton(duplex);
        look();
        testing_support::saveScreenshot(window, L"gallery_two_switched");
        testing_support::clickButton(duplex);
        look();
        // Hidden, then visible again with the value it had: its group is
        // displayed again.
        world.host.valueTable().item(L"gallery_duplex").hiddenBy(1);
        // The refresh carries the host's edit to the dialog. The setting still has the value
        // "off", yet neither group may stay on display.
        world.refresh();
        look();
        world.host.valueTable().item(L"gallery_duplex").hiddenBy(0);
        world.refresh();
        look();
        testing_support::postKey(window, VK_ESCAPE);
    });
    EXPECT_TRUE(ended);
    // The expected list has five entries and is indexed by this size, so another count must end
    // the test here.
    ASSERT_EQ(seen.size(), 5u);
    const Seen expected[] = {{false, true}, {true, false}, {false, true}, {false, false}, {false, true}};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].binding, expected[i].binding) << "step " << i;
        EXPECT_EQ(seen[i].oneSided, expected[i].oneSided) << "step " << i;
    }
}

TEST(GalleryTwoDialog, ALockedSettingsBalloonOpensTheShippedBalloonDialogWithItsLines)
{
    GalleryTwoWorld world;
    Lines stored;
    Lines shownLines;
    std::wstring title;
    std::vector<ChildWindow> controls;
    const bool ended = world.run([&](HWND window) {
        const RECT place = pixelsOf(12, 148, 17, 17);  // 18 units left of the note, 2 down
        const ChildWindow* balloon = buildertest::windowAt(testing_support::childWindows(window), place);
        ASSERT_NE(balloon, nullptr);
        EXPECT_TRUE(balloon->visible);
        // The balloon dialog runs its own loop inside the click below, so its controls and the
        // stored lines are gathered by this step while it is open.
        testing_support::InsideLoop inBalloon(
            [&] {
                const HWND second = testing_support::findThreadWindow();
                ASSERT_NE(second, nullptr);
                ASSERT_NE(second, window);
                title = testing_support::windowText(second);
                controls = testing_support::childWindows(second);
                stored = plugin::getJsonStringArrayAtPath(world.store->pendingValue(), L".balloon_message", {});
                for (const ChildWindow& control : controls) {
                    // The message is looked for by class, and shownLines stays empty if there is
                    // no such control, which the comparison at the end would catch.
                    if (lstrcmpiW(control.className.c_str(), L"RichEdit50W") == 0) {
                        shownLines = linesOf(control.window);
                        EXPECT_NE(control.style & ES_READONLY, 0u);
                    }
                }
                testing_support::pumpMessages(50);
                testing_support::saveScreenshot(second, L"gallery_two_balloon");
                // Closing the balloon by its OK button ends the inner loop, and the click that
                // opened it can return.
                testing_support::clickButton(GetDlgItem(second, IDOK));
            },
            200);
        testing_support::clickButton(balloon->window);
        // Brings a failure from the inner loop to the outer step, where it can be reported.
        inBalloon.rethrowFailure();
        EXPECT_TRUE(inBalloon.ran()) << "no second modal loop";
        testing_support::postKey(window, VK_ESCAPE);
    });
    EXPECT_TRUE(ended);
    EXPECT_EQ(title, L"Why it is locked");
    // The heading uses "Note", the part of "Note: shown only" before the colon. The reason keeps
    // the two spaces at its end in the store and in the control alike.
    const Lines expected{L"Why Note cannot be changed:", L"- [Paper] is Letter  ", L"Locked by the administrator."};
    // The stored lines and the shown ones are compared apart, so a failure tells whether the
    // message was built wrongly or displayed wrongly.
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(shownLines, expected) << "one line each, in order";
    Lines classes;
    for (const ChildWindow& control : controls) {
        // Only a button's caption is kept, up to 10 characters. For other classes the length is 0,
        // which leaves the long message out and gives "RichEdit50W:".
        classes.push_back(control.className + L":" + control.text.substr(0, control.className == L"Button" ? 10 : 0));
    }
    // The order is that of the dialog's children, so the text has to come before the button.
    EXPECT_EQ(classes, (Lines{L"RichEdit50W:", L"Button:OK"}));
}

TEST(GalleryTwoDialog, ReturnAndEscapeInTheTextListAreTheDialogsOkAndCancel)
{
    // A multi-line text control has uses of its own for these keys, so the test makes sure that
    // they reach the dialog from inside it.
    for (const WORD key : {WORD{VK_RETURN}, WORD{VK_ESCAPE}}) {
        SCOPED_TRACE(key == VK_RETURN ? "Return" : "Escape");
        GalleryTwoWorld world;
        const bool ended = world.run([&](HWND window) {
            const HWND list = windowOf(window, L"RichEdit50W", 30, 254, 380).window;
            SetFocus(list);
            // The key goes to the list and not to the dialog, as it would for a user who has
            // clicked into the text.
            testing_support::postKey(list, key);
        });
        EXPECT_TRUE(ended);
        // Both keys end the dialog, and the acceptance tells whether it was taken as OK or as
        // Cancel.
        EXPECT_EQ(world.dialog->isAccepted(), key == VK_RETURN);
    }
}
