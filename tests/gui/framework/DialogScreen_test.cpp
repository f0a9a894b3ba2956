// The dialog screen on real modal and modeless dialogs under the virtual
// display: its template, its window set-up, OK and the three ways to cancel
// (also on a second run of one screen object), the registration check that
// refuses OK, the local store's snapshot, and the Save-as operations.

#include "gui/framework/DialogFixture.h"
#include "gui/framework/DialogScreen.h"
#include "gui/framework/LayoutUnitScale.h"
#include "gui/framework/ScreenContext.h"
#include "gui/shortcut/ShortcutRegistrationHandler.h"
#include "platform/ActivationContext.h"
#include "support/FileDialogScript.h"
#include "support/Screenshot.h"
#include "support/TempFolder.h"
#include "support/WindowDriving.h"

#include <gtest/gtest.h>

#include <json/value.h>
#include <shlobj.h>

#include <functional>

namespace {

using gui::framework::Screen;
using screentest::bytesOf;
using screentest::DialogWorld;
using screentest::fixtureBuilt;
using screentest::fixtureOptions;
using screentest::runModalWith;
using standin::stringItem;
using namespace testing_support;

// Collects the first argument of the logged setValues calls, so a test can check both the values
// and the number of calls.
std::vector<std::wstring> setValuesArguments(standin::CallLog& log)
{
    std::vector<std::wstring> arguments;
    for (const standin::Call& call : log.callsOf(L"setValues")) {
        arguments.push_back(call.arguments.at(0));
    }
    return arguments;
}

// Two two-state settings in a host that lists them, with wordings, and a
// document and an image in the store.
class DialogScreenTest : public testing::Test {
protected:
    // Runs after both members are made. The world's constructor resets the fixture options, so
    // checkKeys has to be set here and not before; the dialog made earlier still gets it, because
    // the options are read when its controls are built.
    DialogScreenTest()
    {
        world.host.valueTable().addItem(L"stm_first", stringItem(L"off"));
        world.host.valueTable().addItem(L"stm_second", stringItem(L"on"));
        world.host.valueTable().setNameLists({L"stm_first", L"stm_second"}, {});
        world.host.wordingTable().addText(L"dialog_test", L"Overlay test dialog");
        world.host.wordingTable().addText(L"stm_options", L"Options");
        world.host.wordingTable().addText(L"stm_first", L"First page only");
        world.host.wordingTable().addText(L"stm_second", L"Bring to front");
        world.host.wordingTable().addText(L"button_ok", L"OK");
        world.host.wordingTable().addText(L"button_cancel", L"Cancel");
        fixtureOptions().checkKeys = {L"stm_first", L"stm_second"};
        EXPECT_TRUE(storage::localStoreWrite(*world.store, screentest::stripedBmp(32, 24, 16), L"gui/img",
                                             L"logo.bmp"));
        EXPECT_TRUE(storage::localStoreWrite(*world.store, bytesOf(R"({"v": "before"})"), L"test", L"doc"));
        document()["v"];  // cached before the dialog's snapshot
    }
    // The test's own dialog goes first, because a screen that is still alive can hold on to the
    // host's records.
    void TearDown() override
    {
        dialog.reset();
        EXPECT_TRUE(world.releaseAll());
    }

    // Asks the store on each call instead of holding a reference, so that documentValue() reads
    // what the store has after a commit or a rollback. The document must exist, and the
    // constructor writes it.
    Json::Value& document() { return *storage::localStoreLoad(*world.store, L"test", L"doc"); }
    std::wstring documentValue()
    {
        const std::string value = document()["v"].asString();
        return std::wstring(value.begin(), value.end());
    }
    // Clicks the first box, as the user changes a setting, and changes the
    // document in the store.
    void changeSomething()
    {
        // Needs a built box with a window, so this is called from inside the running dialog.
        // stm_first starts as "off", and one click makes it "on".
        clickButton(fixtureBuilt().boxes.at(L"stm_first")->getHwnd());
        document()["v"] = "during";
    }

    // Declared before dialog, whose initialiser uses it. The dialog is also destroyed first, while
    // its host still exists.
    DialogWorld world;
    std::shared_ptr<Screen::Dialog> dialog = world.dialog();
};

TEST_F(DialogScreenTest, ShowsTitleSizeAndControlsCentredOnItsOwner)
{
    for (const bool version6 : {true, false}) {
        SCOPED_TRACE(version6 ? "common controls 6" : "common controls 5");
        // Put back after the run and outside the step, so that an ASSERT that leaves the step
        // early does not skip it.
        const bool previous = platform::setModuleActivationEnabled(version6);
        dialog = world.dialog();
        const bool ended = runModalWith(*dialog, [&](HWND window) {
            // An ASSERT returns from the step alone. The dialog then stays open until runModalWith
            // ends it, so ended is false as well.
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(windowText(window), L"Overlay test dialog");
            RECT client{};
            GetClientRect(window, &client);
            const gui::framework::LayoutFactors factors = gui::framework::layoutFactors();
            EXPECT_EQ(client.right, factors.horizontalToPixels(260));
            EXPECT_EQ(client.bottom, factors.verticalToPixels(150));
            RECT own{}, owner{};
            GetWindowRect(window, &own);
            GetWindowRect(world.owner, &owner);
            // left - right is the negative width, so this is the owner's middle less half the
            // dialog. With the owner from 100 to 740 and a dialog 400 wide, left is (840 - 400) /
            // 2 = 220.
            EXPECT_EQ(own.left, (own.left - own.right + owner.left + owner.right) / 2);
            EXPECT_EQ(own.top, (own.top - own.bottom + owner.top + owner.bottom) / 2);

            const ChildWindow frame = childWithId(window, fixtureBuilt().group->getControlId());
            EXPECT_EQ(frame.text, L"Options");
            EXPECT_TRUE(frame.visible);
            const ChildWindow first = childWithId(window, fixtureBuilt().boxes.at(L"stm_first")->getControlId());
            EXPECT_EQ(first.text, L"First page only");
            EXPECT_EQ(IsDlgButtonChecked(window, first.id), BST_UNCHECKED);
            EXPECT_EQ(IsDlgButtonChecked(window, fixtureBuilt().boxes.at(L"stm_second")->getControlId()), BST_CHECKED);
            EXPECT_EQ(childWithId(window, IDOK).text, L"OK");
            EXPECT_EQ(childWithId(window, IDCANCEL).text, L"Cancel");
            EXPECT_EQ(isVersion6Button(childWithId(window, IDOK).window), version6);
            EXPECT_EQ(fixtureBuilt().image->isOwnerDrawn(), true) << "the library reports 5 under Wine";
            EXPECT_FALSE(saveScreenshot(window, version6 ? L"dialog_screen_v6" : L"dialog_screen_v5").empty());
            postKey(window, VK_ESCAPE);
        });
        platform::setModuleActivationEnabled(previous);
        EXPECT_TRUE(ended);
    }
}

// The click turns stm_first from "off" to "on". OK then sends two sets of values: first those the
// dialog opened with, then the current ones. The order matters, as the reverse would leave the
// host with "off".
TEST_F(DialogScreenTest, OkHandsTheHostTheInitialThenTheLatestValuesAndCommits)
{
    const bool ended = runModalWith(*dialog, [&](HWND) {
        changeSomething();
        clickButton(fixtureBuilt().ok->getHwnd());
    });
    EXPECT_TRUE(ended);
    EXPECT_TRUE(dialog->isAccepted());
    EXPECT_EQ(dialog->window(), nullptr);
    EXPECT_EQ(setValuesArguments(world.host.log()),
              (std::vector<std::wstring>{LR"({"stm_first":"off","stm_second":"on"})",
                                         LR"({"stm_first":"on","stm_second":"on"})"}));
    EXPECT_EQ(world.host.valueTable().value(L"stm_first"), L"on");
    EXPECT_EQ(documentValue(), L"during") << "the snapshot was committed";
    EXPECT_EQ(fixtureBuilt().cancelCommandRuns, 0);
}

// Covers three ways to cancel, twice each on one screen object. The second run shows that the
// first left nothing behind: it must again start from "off" and "before" and end there.
TEST_F(DialogScreenTest, CancelEscapeAndTheCloseBoxRollBackOnEveryRun)
{
    struct Way {
        const char* name;
        void (*cancel)(HWND window);
    };
    const Way ways[] = {
        {"Cancel button", [](HWND window) { clickButton(GetDlgItem(window, IDCANCEL)); }},
        {"Escape", [](HWND window) {
             SetFocus(GetDlgItem(window, IDOK));
             postKey(GetDlgItem(window, IDOK), VK_ESCAPE);
         }},
        {"close box", [](HWND window) {
             // Posted, so the messages are pumped here to have the close handled while the step
             // still runs.
             PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
             pumpMessages(20);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE(run == 1 ? "first run" : "second run of the same screen");
            world.host.log().clear();
            const bool ended = runModalWith(*dialog, [&](HWND window) {
                changeSomething();
                // Without this, a click that had no effect would also end in "off", and the
                // rollback would seem to work.
                ASSERT_EQ(world.host.valueTable().value(L"stm_first"), L"on");
                way.cancel(window);
            });
            EXPECT_TRUE(ended);
            EXPECT_FALSE(dialog->isAccepted());
            // One call, with the values from the opening: that call is what turns the host's "on"
            // back into "off".
            EXPECT_EQ(setValuesArguments(world.host.log()),
                      (std::vector<std::wstring>{LR"({"stm_first":"off","stm_second":"on"})"}));
            EXPECT_EQ(world.host.valueTable().value(L"stm_first"), L"off");
            EXPECT_EQ(documentValue(), L"before") << "the snapshot was rolled back";
        }
    }
    // build() does not reset the counter, so this zero covers all six runs.
    EXPECT_EQ(fixtureBuilt().cancelCommandRuns, 0) << "the dialog takes IDCANCEL before the button does";
}

// The second close must not roll back a snapshot that is not the dialog's. The document goes from
// "before" to "during" and back with the first close. It is then set to "outer", and the rollback
// restores "before"; had the second close used up the outer snapshot, "outer" would stay.
TEST_F(DialogScreenTest, ASecondCloseInOneRunDoesNothing)
{
    world.store->pushSnapshot();  // an outer dialog's
    const bool ended = runModalWith(*dialog, [&](HWND window) {
        changeSomething();
        SendMessageW(window, WM_CLOSE, 0, 0);
        SendMessageW(window, WM_CLOSE, 0, 0);
    });
    EXPECT_TRUE(ended);
    EXPECT_EQ(setValuesArguments(world.host.log()).size(), 1u);
    document()["v"] = "outer";
    world.store->rollback();
    EXPECT_EQ(documentValue(), L"before") << "the outer snapshot is still there";
}

// Without check boxes the dialog has no values to put back, so the host gets no call. The store's
// snapshot does not depend on that and is still rolled back.
TEST_F(DialogScreenTest, CancelWithNothingRecordedSendsNoValuesButRollsBack)
{
    fixtureOptions().checkKeys.clear();
    const bool ended = runModalWith(*dialog, [&](HWND window) {
        document()["v"] = "during";
        postKey(window, VK_ESCAPE);
    });
    EXPECT_TRUE(ended);
    EXPECT_TRUE(setValuesArguments(world.host.log()).empty());
    EXPECT_EQ(documentValue(), L"before");
}

// Refuses each entry and notes the argument it was asked with. The list is static because the
// handler is created through the factory and a test has no object to ask. It keeps its entries
// until a test clears it.
class RefusingCheck : public gui::shortcut::ShortcutRegistrationHandler {
public:
    using ShortcutRegistrationHandler::ShortcutRegistrationHandler;
    bool validateShortcutEntry(bool show) override
    {
        asked.push_back(show);
        return false;
    }
    static inline std::vector<bool> asked;
};

TEST_F(DialogScreenTest, ARefusedCheckKeepsTheDialogOpenWithNothingChanged)
{
    RefusingCheck::asked.clear();
    // The factory is replaced for this test and put back after the run, since later tests would
    // otherwise get the refusing handler too.
    const auto previous = gui::shortcut::setShortcutRegistrationHandlerFactory(
        [](HWND window, gui::framework::UiHost* host, const std::shared_ptr<gui::framework::ScreenContext>& context,
           const std::shared_ptr<gui::shortcut::ShortcutService>& service)
            -> std::shared_ptr<gui::shortcut::ShortcutRegistrationHandler> {
            return std::make_shared<RefusingCheck>(window, host, context, service);
        });
    const bool ended = runModalWith(*dialog, [&](HWND window) {
        changeSomething();
        world.host.log().clear();
        clickButton(fixtureBuilt().ok->getHwnd());
        // The second attempt, by keyboard: Return goes to the focused control and must lead to the
        // same check as the button.
        postKey(GetFocus(), VK_RETURN);
        EXPECT_TRUE(IsWindowVisible(window)) << "still open";
        EXPECT_FALSE(dialog->isAccepted());
        EXPECT_TRUE(setValuesArguments(world.host.log()).empty());
        postKey(window, VK_ESCAPE);
    });
    gui::shortcut::setShortcutRegistrationHandlerFactory(previous);
    EXPECT_TRUE(ended);
    EXPECT_EQ(RefusingCheck::asked, (std::vector<bool>{true, true})) << "the button and Return";
    EXPECT_EQ(documentValue(), L"before") << "nothing was committed";
}

TEST_F(DialogScreenTest, OkSendsTheTypedTextAlsoWhenTheHostListsNoFeatureNames)
{
    // The host lists the text setting among its other names only: the
    // dialog has no initial values, yet what the user typed must reach the
    // host when OK reports success.
    world.host.valueTable().setNameLists({}, {L"stm_text"});
    world.host.valueTable().addItem(L"stm_text", stringItem(L"stored", {0, 32, L""}));
    fixtureOptions().checkKeys.clear();
    fixtureOptions().textKeys = {L"stm_text"};
    const bool ended = runModalWith(*dialog, [&](HWND window) {
        // No initial values means that OK has nothing to send first, so one call is expected below
        // instead of two.
        ASSERT_TRUE(dialog->initialValues().empty());
        HWND edit = fixtureBuilt().edits.at(L"stm_text")->getHwnd();
        ASSERT_EQ(windowText(edit), L"stored");
        SetFocus(edit);
        // Selects the whole text, so that the typed characters replace "stored" and are not added
        // to it.
        SendMessageW(edit, EM_SETSEL, 0, -1);
        postCharacters(edit, L"typed");
        ASSERT_EQ(world.host.valueTable().value(L"stm_text"), L"stored") << "held by the dialog";
        saveScreenshot(window, L"dialog_screen_typed");
        clickButton(fixtureBuilt().ok->getHwnd());
    });
    EXPECT_TRUE(ended);
    EXPECT_TRUE(dialog->isAccepted());
    EXPECT_EQ(setValuesArguments(world.host.log()), (std::vector<std::wstring>{LR"({"stm_text":"typed"})"}));
    EXPECT_EQ(world.host.valueTable().value(L"stm_text"), L"typed");
}

// Makes one dialog per case, after setting the host's flags. In the third case both topmost and
// right to left are asked for, and the window must come out topmost and not mirrored.
TEST_F(DialogScreenTest, TheHostsWindowOptionsAndRightToLeft)
{
    struct Case {
        const char* name;
        std::uint32_t flags;
        bool rightToLeft;
        bool topmost;
        bool mirrored;
        bool onDesktop;
    };
    const Case cases[] = {
        {"plain", 0, false, false, false, false},
        {"right to left", 0, true, false, true, false},
        {"topmost wins over right to left", gui::framework::windowOptionKeepTopmost, true, true, false, false},
        {"centred on the desktop", gui::framework::windowOptionCentreOnDesktop, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.host.setWindowFlags(c.flags);
        dialog = world.dialog(L"dialog_test", c.rightToLeft);
        const bool ended = runModalWith(*dialog, [&](HWND window) {
            const LONG_PTR extended = GetWindowLongPtrW(window, GWL_EXSTYLE);
            EXPECT_EQ((extended & WS_EX_TOPMOST) != 0, c.topmost);
            EXPECT_EQ((extended & WS_EX_LAYOUTRTL) != 0, c.mirrored);
            RECT own{}, reference{};
            GetWindowRect(window, &own);
            // The reference rectangle is the owner's, or the desktop's when the flag asks for it.
            // Only the horizontal position is compared.
            GetWindowRect(c.onDesktop ? GetDesktopWindow() : world.owner, &reference);
            EXPECT_EQ(own.left, (own.left - own.right + reference.left + reference.right) / 2);
            if (c.mirrored) {
                saveScreenshot(window, L"dialog_screen_rtl");
            }
            postKey(window, VK_ESCAPE);
        });
        EXPECT_TRUE(ended);
    }
}

// No controls are built for this name, so the step uses the window alone, and Escape has to close
// the dialog without a Cancel button.
TEST_F(DialogScreenTest, TheTitleIsTheNameWithoutWordingAndTheDialogOpensWithoutLayout)
{
    dialog = world.dialog(L"dialog_missing");
    const bool ended = runModalWith(*dialog, [&](HWND window) {
        EXPECT_EQ(windowText(window), L"dialog_missing");
        EXPECT_EQ(dialog->rootObject(), nullptr);
        RECT client{};
        GetClientRect(window, &client);
        EXPECT_EQ(client.right, 100) << "100 by 100 until the layout sets a size";
        postKey(window, VK_ESCAPE);
    });
    EXPECT_TRUE(ended);
}

// Reads the template from memory without opening a window. The offsets are those of a DLGTEMPLATE:
// item count and position from 8, size at 14 and 16, then empty menu, class and title, then the
// font's size and name.
TEST_F(DialogScreenTest, TheTemplate)
{
    struct Case {
        std::int32_t width, height;
    };
    // 70000 does not fit a 16-bit field: 70000 - 65536 leaves 4464.
    for (const Case& c : {Case{200, 150}, Case{70000, 20}}) {
        Screen::Dialog sized(L"dialog_test", world.environment(), nullptr);
        sized.setSize(c.width, c.height);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(sized.dialogTemplate());
        // Joins single bytes, low byte first, so the reads need no alignment. dword(0) takes
        // 0x20C4 from offset 0 and 0x94C8 from offset 2.
        auto word = [bytes](std::size_t at) { return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8); };
        auto dword = [&](std::size_t at) { return static_cast<std::uint32_t>(word(at) | word(at + 2) << 16); };
        EXPECT_EQ(dword(0), 0x94C820C4u);
        EXPECT_EQ(dword(4), 0x00010501u);
        EXPECT_EQ(word(8) | word(10) | word(12), 0);
        EXPECT_EQ(word(14), static_cast<std::uint16_t>(sized.width() & 0xFFFF));
        EXPECT_EQ(word(16), static_cast<std::uint16_t>(sized.height() & 0xFFFF));
        EXPECT_EQ(word(18) | word(20) | word(22), 0);
        EXPECT_EQ(word(24), 8);
        EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(bytes + 26)), L"Tahoma");
        // "Tahoma" takes 6 characters of 2 bytes, so its closing zero is at 38, and from there to
        // the end the template has to be zero.
        for (std::size_t at = 26 + 12; at < Screen::Dialog::templateSize; ++at) {
            ASSERT_EQ(bytes[at], 0) << "byte " << at;
        }
        EXPECT_EQ(sized.dialogTemplate(), sized.dialogTemplate()) << "made once";
    }
}

// Checks that a modal run does not start over an open modeless window, and that the missing system
// menu carries over to a later modal run. The template is made once per screen, so both runs share
// it.
TEST_F(DialogScreenTest, AModelessRunLeavesTheTemplateWithoutSystemMenu)
{
    HWND window = dialog->runModeless();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(dialog->runModeless(), window);
    EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & WS_SYSMENU, 0);
    EXPECT_EQ(windowText(window), L"Overlay test dialog");
    saveScreenshot(window, L"dialog_screen_modeless");
    bool ranWhileOpen = false;
    {
        // The probe would run if runModal() started a message loop, so the flag shows that the
        // call returned without one. The flag is declared outside the braces because the probe
        // writes to it.
        InsideLoop probe([&] { ranWhileOpen = true; }, 10);
        dialog->runModal();  // the window still exists: nothing
        EXPECT_FALSE(ranWhileOpen);
    }
    dialog->destroyWindow();
    EXPECT_EQ(dialog->window(), nullptr);

    const bool ended = runModalWith(*dialog, [&](HWND modal) {
        EXPECT_EQ(GetWindowLongPtrW(modal, GWL_STYLE) & WS_SYSMENU, 0);
        postKey(modal, VK_ESCAPE);
    });
    EXPECT_TRUE(ended);
}

TEST_F(DialogScreenTest, SaveOverlayDataAsSetsTheChosenPath)
{
    world.host.valueTable().addItem(L"saveoverlaydata_filepath", stringItem(L"C:\\forms\\logo.sheet.ppo"));
    world.host.wordingTable().addText(L"saveoverlaydata_file_ppo", L"Overlay forms");
    FileDialogScript script({std::wstring(L"C:\\chosen\\new.ppo"), std::nullopt});
    const bool ended = runModalWith(*dialog, [&](HWND window) {
        dialog->saveOverlayDataAs();
        EXPECT_EQ(world.host.valueTable().value(L"saveoverlaydata_filepath"), L"C:\\chosen\\new.ppo");
        dialog->saveOverlayDataAs();  // cancelled
        EXPECT_EQ(world.host.valueTable().value(L"saveoverlaydata_filepath"), L"C:\\chosen\\new.ppo");
        postKey(window, VK_ESCAPE);
    });
    EXPECT_TRUE(ended);
    const auto dialogs = script.dialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].kind, platform::FileDialogKind::save);
    // The owner is the window behind the dialog, not the dialog itself.
    EXPECT_EQ(dialogs[0].record.hwndOwner, world.owner);
    // The stored path is split at its last backslash, and the dot inside "logo.sheet" stays in the
    // name.
    EXPECT_EQ(dialogs[0].file, L"logo.sheet.ppo");
    EXPECT_EQ(dialogs[0].initialFolder, L"C:\\forms");
    EXPECT_EQ(dialogs[0].filter, (std::vector<std::wstring>{L"Overlay forms", L"*.ppo"}));
    EXPECT_EQ(dialogs[1].file, L"new.ppo");
}

// Starts from a stored value without folder and extension: the file dialog opens in the documents
// folder and "plain" becomes "plain.ppo". The script is given no answers, and the value has to
// stay as it was.
TEST_F(DialogScreenTest, SaveOverlayDataAsWithoutFolderStartsInTheDocumentsFolder)
{
    world.host.valueTable().addItem(L"saveoverlaydata_filepath", stringItem(L"plain"));
    FileDialogScript script;
    const bool ended = runModalWith(*dialog, [&](HWND window) {
        dialog->saveOverlayDataAs();
        postKey(window, VK_ESCAPE);
    });
    EXPECT_TRUE(ended);
    const auto dialogs = script.dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    wchar_t documents[MAX_PATH] = {};
    ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, documents, CSIDL_PERSONAL, FALSE));
    EXPECT_EQ(dialogs[0].initialFolder, documents);
    EXPECT_EQ(dialogs[0].file, L"plain.ppo");
    EXPECT_EQ(dialogs[0].filter.at(0), L"Overlay Data File (*.ppo)");
    EXPECT_EQ(world.host.valueTable().value(L"saveoverlaydata_filepath"), L"plain");
}

TEST_F(DialogScreenTest, SaveDriverInformationAsWritesTheReportWhereTheUserChose)
{
    TempFolder folder;
    world.host.wordingTable().addText(L"driverinfo_file", L"Driver report");
    FileDialogScript script({folder / L"chosen.txt", std::nullopt});
    std::string report;
    const bool ended = runModalWith(*dialog, [&](HWND window) {
        dialog->saveDriverInformationAs();
        // Read inside the step, because the next line overwrites the file.
        ASSERT_TRUE(readFileRaw(folder / L"chosen.txt", report));
        // A marker in place of the report: if the cancelled save wrote a report here, the marker
        // would be gone.
        writeFileRaw(folder / L"chosen.txt", "kept");
        dialog->saveDriverInformationAs();  // cancelled
        postKey(window, VK_ESCAPE);
    });
    EXPECT_TRUE(ended);
    std::string after;
    EXPECT_TRUE(readFileRaw(folder / L"chosen.txt", after));
    EXPECT_EQ(after, "kept") << "nothing written when cancelled";
    // rfind from position 0 can match only at the start, so this tests how the report begins.
    EXPECT_EQ(report.rfind("[OS Version]\r\r\n", 0), 0u) << report.substr(0, 40);
    EXPECT_NE(report.find("stm_first"), std::string::npos) << "the screen's settings";
    const auto dialogs = script.dialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].kind, platform::FileDialogKind::save);
    EXPECT_EQ(dialogs[0].file, L"driver_info.txt");
    EXPECT_EQ(dialogs[0].filter, (std::vector<std::wstring>{L"Driver report", L"*.txt"}));
}

}  // namespace
