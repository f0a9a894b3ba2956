// The registration check through a real screen's OK under the virtual
// display: edit boxes of the test dialog (bound to the stand-in host's
// settings by string coordinators) and bare keys registered with the
// screen's check, OK clicked from inside the dialog's loop, boxes answered
// by a script (and one real box), the guard's clock injected.

#include "gui/shortcut/ShortcutRegistrationHandler.h"

#include "gui/controls/ControlIdPool.h"
#include "gui/controls/ValueEditBoxComponent.h"
#include "gui/framework/DialogFixture.h"
#include "gui/framework/ScreenContext.h"
#include "gui/shortcut/ShortcutService.h"
#include "support/MessageBoxScript.h"
#include "support/Screenshot.h"
#include "support/WindowDriving.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>

namespace {

using gui::shortcut::ShortcutRegistrationHandler;
using screentest::DialogWorld;
using screentest::fixtureBuilt;
using screentest::fixtureOptions;
using screentest::runModalWith;
using standin::stringItem;
using namespace testing_support;

// An input of the edit-box family whose check answers "differs".
class DifferingBox : public gui::controls::EditBoxComponent {
public:
    // Made without a pool identifier and without its collaborators; the test needs only its name
    // and its answer.
    DifferingBox(const std::wstring& name, HWND parent)
        : EditBoxComponent(name, {0, 0, 10, 10}, parent, nullptr, nullptr, nullptr,
                           gui::controls::ControlIdPool::noId, false, false, false)
    {
    }
    // 2 makes the list use the key "warning_different_" plus the name, in place of
    // "warning_invalid_".
    std::uint32_t validate() override { return 2; }
};

class RegistrationCheckTest : public testing::Test {
protected:
    RegistrationCheckTest()
    {
        standin::ValueTableStandin& table = world.host.valueTable();
        // The first two numbers are the shortest and longest length allowed. "fine" fits 1 to 8,
        // while "x" is short of 2 and "ab" short of 3, so stm_code and stm_name fail from the
        // start.
        table.addItem(L"stm_plain", stringItem(L"fine", {1, 8, L""}));
        table.addItem(L"stm_code", stringItem(L"x", {2, 8, L""}));
        table.addItem(L"stm_name", stringItem(L"ab", {3, 8, L""}));
        table.addItem(L"stm_hidden", stringItem(L"ab", {3, 8, L""}).hiddenBy(1));
        table.addItem(L"stm_grayed", stringItem(L"abcdef", {1, 8, L""}).grayedBy(1));
        // The boxes' coordinators bind only settings the host lists.
        table.setNameLists({L"stm_plain", L"stm_code", L"stm_name", L"stm_hidden", L"stm_grayed", L"shortcutname"}, {});
        // stm_code gets no wording here, so its failure has to appear as the bare key.
        standin::WordingTableStandin& wordings = world.host.wordingTable();
        wordings.addText(L"dialog_warning", L"Check the settings");
        wordings.addText(L"warning_invalid_stm_name", L"Enter a name of 3 to 8 characters.");
        wordings.addText(L"warning_invalid_stm_forbidden", L"That text is not allowed.");
        wordings.addText(L"warning_shortcut_overwrite", L"Overwrite the preset?");
        // Names the settings for which the dialog builds an edit box; a test changes the list
        // before it makes the dialog.
        fixtureOptions().textKeys = {L"stm_plain", L"stm_code", L"stm_name", L"stm_hidden", L"stm_grayed"};
    }
    void TearDown() override
    {
        // The dialog goes before the world whose host and store it uses; releaseAll then has to
        // report success.
        dialog.reset();
        EXPECT_TRUE(world.releaseAll());
    }

    // Needs a dialog, so it may be called only after the test has assigned one.
    [[nodiscard]] ShortcutRegistrationHandler& check() const { return *dialog->registrationHandler(); }
    [[nodiscard]] std::shared_ptr<gui::controls::EditBoxComponent> edit(const std::wstring& key) const
    {
        // Throws for a key that is not among the options' text keys, so a misspelt name ends the
        // test instead of giving a null box.
        return fixtureBuilt().edits.at(key);
    }
    void clickOk() const { clickButton(fixtureBuilt().ok->getHwnd()); }
    // Replaces what the box shows, as the user does.
    void retype(const std::wstring& key, const std::wstring& text) const
    {
        HWND box = edit(key)->getHwnd();
        SetFocus(box);
        // From 0 to -1 selects the whole text, so the typed characters replace it rather than
        // being added.
        SendMessageW(box, EM_SETSEL, 0, -1);
        postCharacters(box, text);
    }

    DialogWorld world;
    std::shared_ptr<gui::framework::Screen::Dialog> dialog;
};

TEST_F(RegistrationCheckTest, NothingRegisteredClosesTheDialogWithoutReadingASetting)
{
    // No edit boxes at all, so nothing the dialog holds could be checked by accident.
    fixtureOptions().textKeys.clear();
    MessageBoxScript boxes;
    dialog = world.dialog();
    std::vector<standin::Call> calls;
    const bool ended = runModalWith(*dialog, [&](HWND) {
        // Building the dialog has made calls of its own; clearing the log leaves only those of the
        // check.
        world.host.log().clear();
        EXPECT_TRUE(check().validateShortcutEntry(false));
        calls = world.host.log().calls();
        clickOk();
    });
    EXPECT_TRUE(ended);
    EXPECT_TRUE(dialog->isAccepted());
    // The message is put together only when the check fails, and then there is a first call to
    // name.
    EXPECT_TRUE(calls.empty()) << calls.size() << " calls, the first " << testing::PrintToString(calls[0].operation);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(RegistrationCheckTest, FailingBoxesAreListedInRegistrationOrderInOneBoxAndTheFirstTakesTheFocus)
{
    MessageBoxScript boxes;
    dialog = world.dialog();
    const bool ended = runModalWith(*dialog, [&](HWND window) {
        // Registered in another order than the dialog shows them; the
        // second registration of a name counts for nothing.
        check().addComponent(edit(L"stm_plain"));
        check().addComponent(edit(L"stm_name"));
        check().addComponent(edit(L"stm_hidden"));
        check().addComponent(edit(L"stm_grayed"));
        check().addComponent(edit(L"stm_code"));
        // Already registered as a box: the name is counted once across boxes and bare keys, and
        // its message appears once.
        check().addKey(L"stm_name");
        check().addComponent(edit(L"stm_name"));
        // Null inputs are accepted and ignored, by both ways of registering.
        check().addComponent(nullptr);
        check().addValueComponent(nullptr);
        // The grayed box's text is now too long for it, and the hidden one's
        // too short: neither is the user's to mend, so neither fails.
        edit(L"stm_grayed")->setTextLimit(1, 4);
        ASSERT_TRUE(edit(L"stm_hidden")->isHidden());
        ASSERT_TRUE(edit(L"stm_grayed")->isShownDisabled());

        // The focus starts on a box that passes, so finding it on stm_name shows that the check
        // moved it.
        SetFocus(edit(L"stm_plain")->getHwnd());
        clickOk();
        EXPECT_EQ(GetFocus(), edit(L"stm_name")->getHwnd()) << "the first failing box, not the second";
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_FALSE(dialog->isAccepted());
        const std::vector<RecordedMessageBox> shown = boxes.boxes();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].owner, window);
        // The lines follow registration, name before code, and each ends with a line break, the
        // last one included.
        EXPECT_EQ(shown[0].text, L"Enter a name of 3 to 8 characters.\nwarning_invalid_stm_code\n")
            << "a failure without wording shows its key";
        EXPECT_EQ(shown[0].caption, L"Check the settings");
        EXPECT_EQ(shown[0].flags, static_cast<UINT>(MB_OK | MB_ICONWARNING));

        // Mended, the dialog closes (the clock is pushed past the guard).
        check().setClock([] { return std::uint64_t{1} << 40; });
        retype(L"stm_name", L"abc");
        retype(L"stm_code", L"xy");
        clickOk();
    });
    EXPECT_TRUE(ended);
    EXPECT_TRUE(dialog->isAccepted());
    // Still the one box of the first OK: a check that passes shows none.
    EXPECT_EQ(boxes.boxes().size(), 1u);
    // The mended text reached the host through the box's coordinator.
    EXPECT_EQ(world.host.valueTable().value(L"stm_name"), L"abc");
}

TEST_F(RegistrationCheckTest, WhatEachKindOfInputAddsToTheList)
{
    standin::ValueTableStandin& table = world.host.valueTable();
    standin::StringKind limitsOff{0, 4, L""};
    // The same limit of four as key_long, but switched off, so the ten characters pass.
    limitsOff.limitsApply = 0;
    table.addItem(L"key_long", stringItem(L"abcdefghij", {0, 4, L""}));
    table.addItem(L"key_long_unlimited", stringItem(L"abcdefghij", limitsOff));
    table.addItem(L"key_empty", stringItem(L"", {1, 4, L""}));
    table.addItem(L"key_null", stringItem(std::nullopt, {1, 4, L""}));
    // Exactly the longest length allowed, so the upper limit itself still passes.
    table.addItem(L"key_within", stringItem(L"abcd", {1, 4, L""}));
    // Three characters, six 16-bit units.
    table.addItem(L"key_surrogates", stringItem(L"\U0001F600\U0001F600\U0001F600", {1, 5, L""}));
    // Too long as well, but hidden, which exempts a bare key just as it does a box.
    table.addItem(L"key_hidden", stringItem(L"abcdefghij", {0, 4, L""}).hiddenBy(1));
    // 500 lies outside 0 to 10 and still adds no line: for a bare key only texts are checked for
    // length.
    table.addItem(L"key_range", standin::rangeItem(L"500", {0, 10, 0}));
    // Held by the dialog: its value store's record is the one checked.
    table.addItem(L"key_held", stringItem(L"ok", {1, 4, L""}));
    // Set before the dialog is made, as the dialog takes its held values from the options.
    fixtureOptions().heldKeys = {L"key_held"};
    fixtureOptions().textKeys = {L"stm_plain", L"stm_code"};
    MessageBoxScript boxes;
    dialog = world.dialog();
    const bool ended = runModalWith(*dialog, [&](HWND window) {
        // key_unknown has no item in the host's table. It is passed over like a valid key and
        // neither fails nor stops the check.
        for (const wchar_t* key : {L"key_long", L"key_long_unlimited", L"key_empty", L"key_null", L"key_within",
                                   L"key_surrogates", L"key_hidden", L"key_range", L"key_unknown", L"key_held"}) {
            check().addKey(key);
        }
        check().addKey(L"key_long");
        // The dialog's record now has eight characters, over the limit of four, while the item was
        // set up with "ok". The line for key_held shows which of the two is read.
        ASSERT_TRUE(dialog->context()->setValueChecked(L"key_held", L"too long", false));
        check().addComponent(std::make_shared<DifferingBox>(L"stm_differs", window));
        // The host has no setting of this name, and the box is listed as invalid.
        auto number = gui::controls::createValueEditBoxComponent(L"stm_number", {0, 0, 10, 10}, window, nullptr,
                                                                 dialog->idPool(), &world.host);
        check().addValueComponent(number);
        // Edit boxes can be registered by this way too, with the same outcome: stm_plain passes
        // and stm_code fails.
        check().addValueComponent(edit(L"stm_plain"));
        check().addValueComponent(edit(L"stm_code"));
        clickOk();
        EXPECT_TRUE(IsWindowVisible(window));
        // The refused OK left the dialog open, so Escape is what ends the modal loop.
        postKey(window, VK_ESCAPE);
    });
    EXPECT_TRUE(ended);
    const std::vector<RecordedMessageBox> shown = boxes.boxes();
    ASSERT_EQ(shown.size(), 1u);
    // Ten keys and four boxes were registered. The missing lines are those of key_long_unlimited,
    // key_within, key_hidden, key_range, key_unknown and stm_plain.
    EXPECT_EQ(shown[0].text, L"warning_invalid_key_long\n"
                             L"warning_invalid_key_empty\n"
                             L"warning_invalid_key_null\n"
                             L"warning_invalid_key_surrogates\n"
                             L"warning_invalid_key_held\n"
                             L"warning_different_stm_differs\n"
                             L"warning_invalid_stm_number\n"
                             L"warning_invalid_stm_code\n");
}

TEST_F(RegistrationCheckTest, WithoutShowingNothingIsShownAndTheFirstFailingBoxStillTakesTheFocus)
{
    MessageBoxScript boxes;
    dialog = world.dialog();
    const bool ended = runModalWith(*dialog, [&](HWND window) {
        // Registered in the reverse of the usual order, so the focus on stm_code follows
        // registration and not the place in the dialog.
        check().addComponent(edit(L"stm_code"));
        check().addComponent(edit(L"stm_name"));
        SetFocus(edit(L"stm_plain")->getHwnd());
        EXPECT_FALSE(dialog->canClose(false));
        EXPECT_EQ(GetFocus(), edit(L"stm_code")->getHwnd());
        EXPECT_TRUE(boxes.boxes().empty());
        // Shows its box at once: the silent check just before does not count as a box and starts
        // no waiting time.
        EXPECT_FALSE(dialog->canClose(true));
        EXPECT_EQ(boxes.boxes().size(), 1u);
        postKey(window, VK_ESCAPE);
    });
    EXPECT_TRUE(ended);
}

TEST_F(RegistrationCheckTest, ASecondOkWithinHalfASecondOfABoxShowsNothing)
{
    // Milliseconds of the check's clock at each press of OK, and whether it
    // shows a box. The first press is at the clock's start, as right after
    // the process starts; the later ones count from when the last box
    // closed.
    const struct {
        // More than 500 ms must have passed since the last box. After the box at 501, a press at
        // 1001 is exactly 500 later and shows nothing, while 1002 shows one. A press without a box
        // does not restart the count. The last time, cut to 32 bits, would be 10 and seem to lie
        // before the box it is measured from.
        std::uint64_t at;
        bool box;
    } presses[] = {
        {0, true},
        {499, false},
        {500, false},
        {501, true},
        {1001, false},
        {1002, true},
        // Past the 24.8 days after which a 32-bit count of the runtime's
        // clock gives up.
        {std::uint64_t{1} << 31, true},
        {(std::uint64_t{1} << 31) + 1, false},
        {(std::uint64_t{1} << 32) + 10, true},
    };
    MessageBoxScript boxes;
    dialog = world.dialog();
    const bool ended = runModalWith(*dialog, [&](HWND window) {
        std::uint64_t now = 0;
        // The clock reads now by reference, so setting the variable is all it takes to move the
        // time. It belongs to this callback, and every OK is pressed before the callback returns.
        check().setClock([&now] { return now; });
        check().addComponent(edit(L"stm_name"));
        std::size_t expected = 0;
        for (const auto& press : presses) {
            SCOPED_TRACE(testing::Message() << "OK at " << press.at << " ms");
            now = press.at;
            clickOk();
            expected += press.box ? 1 : 0;
            // The count is a running total, so a box shown at a wrong press is noticed there and
            // not made up for later.
            EXPECT_EQ(boxes.boxes().size(), expected);
            EXPECT_TRUE(IsWindowVisible(window)) << "refused either way";
            EXPECT_FALSE(dialog->isAccepted());
        }
        postKey(window, VK_ESCAPE);
    });
    EXPECT_TRUE(ended);
}

TEST_F(RegistrationCheckTest, AFailedNewPresetNameAsksWhetherToOverwriteWhenOverwritingIsOn)
{
    // The name box refuses the names of existing presets; the new preset's
    // name is what the preset service's store holds.
    world.host.valueTable().addItem(L"shortcutname", stringItem(L"Mine", {1, 32, L""}));
    // The fixture's constructor already lists shortcutname among the host's names, so the box can
    // bind to it.
    fixtureOptions().textKeys.push_back(L"shortcutname");
    const struct {
        // The question needs all of these together: overwriting "on", a new name that is not
        // empty, and a preset service. The last four cases each take away one of them and get the
        // plain list of failures, answered with OK.
        const char* name;
        std::optional<std::wstring> overwrite;
        const char* newName;
        bool withService;
        int answer;
        bool question;
        bool closes;
    } cases[] = {
        {"Yes", L"on", "Mine", true, IDYES, true, true},
        {"No", L"on", "Mine", true, IDNO, true, false},
        {"overwriting not on", std::nullopt, "Mine", true, IDOK, false, false},
        {"overwriting off", L"off", "Mine", true, IDOK, false, false},
        {"no new name", L"on", "", true, IDOK, false, false},
        {"no preset service", L"on", "Mine", false, IDOK, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Adding the item again gives each case its own value; nullopt stands for a setting that
        // has none.
        world.host.valueTable().addItem(L"shortcut_overwrite", stringItem(c.overwrite));
        // A service without presets set up: no name is reserved.
        world.presetService =
            c.withService ? std::make_shared<gui::shortcut::ShortcutService>(&world.host, nullptr, world.store,
                                                                             nullptr, L"documentproperties")
                          : nullptr;
        // Set before the dialog is made, like the service above.
        world.store->pendingValue()["shortcut_new_name"] = c.newName;
        MessageBoxScript boxes({c.answer});
        dialog = world.dialog();
        const bool ended = runModalWith(*dialog, [&](HWND window) {
            // The box holds "Mine", so forbidding it makes the name fail without any typing.
            edit(L"shortcutname")->setForbiddenValues({L"Mine", L"Standard"});
            // Fails in each case too, and is registered first, to show that the question takes the
            // place of the whole list.
            check().addComponent(edit(L"stm_code"));
            check().addComponent(edit(L"shortcutname"));
            clickOk();
            // After a Yes the dialog closes by itself; only a refused one still needs Escape.
            if (!dialog->isAccepted()) {
                EXPECT_TRUE(IsWindowVisible(window));
                postKey(window, VK_ESCAPE);
            }
        });
        EXPECT_TRUE(ended);
        EXPECT_EQ(dialog->isAccepted(), c.closes) << "a Yes goes on although another box failed as well";
        const std::vector<RecordedMessageBox> shown = boxes.boxes();
        // One box per OK in each case: the question and the list are never shown one after the
        // other.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].caption, L"Check the settings");
        if (c.question) {
            EXPECT_EQ(shown[0].text, L"Overwrite the preset?");
            EXPECT_EQ(shown[0].flags, static_cast<UINT>(MB_YESNO | MB_ICONWARNING));
        } else {
            // Without the question both failures are listed, and the forbidden name has no
            // wording, so its key is shown.
            EXPECT_EQ(shown[0].text, L"warning_invalid_stm_code\nwarning_invalid_shortcutname\n");
            EXPECT_EQ(shown[0].flags, static_cast<UINT>(MB_OK | MB_ICONWARNING));
        }
    }
}

// The real box, over the dialog that owns it, closed from inside its own
// loop with its OK button.
TEST_F(RegistrationCheckTest, TheRealWarningBoxOverItsDialog)
{
    standin::WordingTableStandin& wordings = world.host.wordingTable();
    // The fixture leaves this wording out; here both lines should read as a user would see them.
    wordings.addText(L"warning_invalid_stm_code", L"Enter a code of 2 to 8 characters.");
    wordings.addText(L"dialog_test", L"Overlay test dialog");
    wordings.addText(L"stm_options", L"Options");
    wordings.addText(L"button_ok", L"OK");
    wordings.addText(L"button_cancel", L"Cancel");
    dialog = world.dialog();
    std::wstring text;
    std::wstring screenshot;
    const bool ended = runModalWith(*dialog, [&](HWND window) {
        check().addComponent(edit(L"stm_name"));
        check().addComponent(edit(L"stm_code"));
        // Set up before OK is clicked, because that click does not return until the box is closed:
        // the answer has to run inside the box's own loop.
        InsideLoop answer(
            [&] {
                // "#32770" is the window class of system dialogs, message boxes included. The
                // comparison with window makes sure that the box was found and not the test's own
                // dialog.
                HWND box = findThreadWindow(L"#32770");
                ASSERT_NE(box, nullptr);
                ASSERT_NE(box, window);
                EXPECT_EQ(GetWindow(box, GW_OWNER), window);
                EXPECT_EQ(windowText(box), L"Check the settings");
                // 0xFFFF is the identifier of the static control that holds a message box's text.
                text = windowText(GetDlgItem(box, 0xFFFF));
                screenshot = saveScreenshotOfWindows({window, box}, L"registration_warning_box");
                // Posted, not sent, so this callback finishes before the box handles its OK and
                // closes.
                PostMessageW(box, WM_COMMAND, IDOK, 0);
            },
            300);
        clickOk();
        // What went wrong inside the callback is brought out here; ran() then tells whether it was
        // called at all, without which the checks above would have been skipped unnoticed.
        answer.rethrowFailure();
        EXPECT_TRUE(answer.ran());
        EXPECT_TRUE(IsWindowVisible(window));
        // A message box disables its owner while it is open, so the dialog has to be usable again
        // afterwards.
        EXPECT_TRUE(IsWindowEnabled(window));
        postKey(window, VK_ESCAPE);
    });
    EXPECT_TRUE(ended);
    // Compared after the loop has ended, with the text that was read while the box was still open.
    EXPECT_EQ(text, L"Enter a name of 3 to 8 characters.\nEnter a code of 2 to 8 characters.\n");
    EXPECT_FALSE(screenshot.empty());
}

}  // namespace
