// The overlay dialog's OK and Cancel as a user reaches them, on a real
// dialog over a real plug-in object and its stores, owned by a real
// property sheet's page: OK stores the entries, commits the local store and
// marks the sheet changed; input left in the edit area is asked about (the
// close warning's Update and Add flows and its three answers, also with
// nothing selected); a store that cannot write keeps the dialog open; and
// Cancel undoes adds, updates and deletes, once.

#include "OverlayDialogRun.h"
#include "support/MessageBoxScript.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_support;
using overlaytest::hostText;
using overlaytest::OverlayDialogs;
using Keys = std::vector<std::wstring>;

namespace key = plugin::entry_key;

// Runs the overlay dialog and works it through its controls, then looks at what is left in the
// entry store, the local store, the owning sheet and the host. The steps passed to run() type and
// click while the dialog is open, and have to end with it closed, so tests where OK is held back
// finish with a click on cancel. The result of run() says that the dialog ended; isAccepted()
// tells OK from Cancel. Boxes are answered by a MessageBoxScript made beforehand, except in the
// test that opens a real one.
constexpr const wchar_t* kDialog = L"dialog_overlay_buttons";
// The keys the default world starts with, in list order. Tests compare against it where a refusal,
// a No or a Cancel must leave the stored list as it was.
const Keys kStandardKeys{L"preset_Draft", L"users__Logo", L"users__Memo"};

// Leaves out the owner window, which the test of the changed name checks on the recorded boxes
// themselves.
struct Box {
    std::wstring text;
    std::wstring caption;
    UINT flags;
    bool operator==(const Box& other) const
    {
        return text == other.text && caption == other.caption && flags == other.flags;
    }
};

// Flags print in decimal here, so MB_YESNOCANCEL shows as 3 and MB_ICONEXCLAMATION as 48.
void PrintTo(const Box& box, std::ostream* out)
{
    *out << testing::PrintToString(box.text) << " / " << testing::PrintToString(box.caption) << " / " << box.flags;
}

std::vector<Box> boxesOf(const MessageBoxScript& script)
{
    std::vector<Box> boxes;
    for (const RecordedMessageBox& box : script.boxes()) {
        boxes.push_back({box.text, box.caption, box.flags});
    }
    return boxes;
}

// The title is fixed and the text key varies: the update or the add wording, depending on what a
// Yes would do.
Box closeWarning(const wchar_t* textKey)
{
    return {hostText(textKey), hostText(L"stm_closewarntitle"), MB_YESNOCANCEL};
}

Box warning(const wchar_t* textKey)
{
    return {hostText(textKey), hostText(L"dialog_warning"), MB_ICONEXCLAMATION};
}

std::wstring hostValue(OverlayDialogs& world, const std::wstring& key)
{
    return world.host.valueTable().value(key).value_or(L"<none>");
}

}  // namespace

TEST(OverlayDialogFlows, OkStoresTheEntriesCommitsAndMarksTheSheetChanged)
{
    OverlayDialogs world(L"users__Logo");
    const auto dialog = world.overlayDialog(kDialog);
    MessageBoxScript script({IDYES});
    const bool ended = world.run(*dialog, [&](HWND) {
        // A mark in the local store's uncommitted values: a commit keeps it and a rollback removes
        // it, which is how these tests tell the two apart.
        world.store->pendingValue()["probe"] = "kept";
        // A change of the list, not of the edit area: the next entry is shown.
        OverlayDialogs::click(*dialog, L"stm_delete");
        ASSERT_EQ(world.plugin->getSelectedName(), L"users__Memo");
        // After the delete the edit area shows Memo's own values, so there is no unsaved input and
        // OK closes without asking. The single scripted Yes was used by the delete.
        OverlayDialogs::click(*dialog, L"ok");
    });
    EXPECT_TRUE(ended);
    EXPECT_TRUE(dialog->isAccepted());
    EXPECT_EQ(script.boxes().size(), 1u) << "the delete's confirmation only";
    EXPECT_EQ(world.storedEntryKeys(), (Keys{L"preset_Draft", L"users__Memo"}));
    // Exactly one notice, and it names the owner's page.
    EXPECT_EQ(world.owner.changedPages(), std::vector<HWND>{world.owner.page()});
    EXPECT_TRUE(world.owner.applyEnabled());
    EXPECT_EQ(world.store->pendingValue()["probe"].asString(), "kept") << "the local store committed";
    EXPECT_EQ(hostValue(world, key::nameString), L"Memo") << "the held values reach the host";
}

TEST(OverlayDialogFlows, OnlyTheEntrysTypeAndTextIdsDifferingIsNoUnsavedInput)
{
    OverlayDialogs world(L"users__Logo");
    // These three values are set before the dialog is made, so they differ from the selected entry
    // from the start; the empty record of boxes below shows that they do not count as edits.
    for (const wchar_t* hidden : {L"stm_type", L"stm_nameid", L"stm_textid"}) {
        world.host.valueTable().item(hidden).value = L"changed";
    }
    const auto dialog = world.overlayDialog(kDialog);
    MessageBoxScript script;
    const bool ended = world.run(*dialog, [&](HWND) { OverlayDialogs::click(*dialog, L"ok"); });
    EXPECT_TRUE(ended);
    EXPECT_TRUE(dialog->isAccepted());
    EXPECT_TRUE(script.boxes().empty());
}

// A user's entry selected and its name changed: OK asks with the Update
// wording, and the answer decides.
TEST(OverlayDialogFlows, AChangedNameAsksWithTheUpdateWording)
{
    // The closes flag picks which checks apply: a row that stays open looks at the edit box and
    // then cancels, a row that closes looks at the host and the sheet. The boxes are listed in the
    // order they appear.
    const struct {
        const char* what;
        const wchar_t* typed;
        int answer;
        bool closes;
        std::vector<Box> boxes;
        Keys stored;
        const wchar_t* nameAfter;  // in the box when open, at the host when closed
    } cases[] = {
        {"Yes updates the entry and closes", L"Renamed", IDYES, true,
         {closeWarning(L"stm_closewarncommentupdate")},
         {L"preset_Draft", L"users__Renamed", L"users__Memo"}, L"Renamed"},
        {"a Yes the update refuses warns and stays", L"Memo", IDYES, false,
         {closeWarning(L"stm_closewarncommentupdate"), warning(L"stm_updatewarncommentoverlap")}, kStandardKeys,
         L"Memo"},
        {"No reloads the entry and closes", L"Renamed", IDNO, true, {closeWarning(L"stm_closewarncommentupdate")},
         kStandardKeys, L"Logo"},
        {"Cancel stays", L"Renamed", IDCANCEL, false, {closeWarning(L"stm_closewarncommentupdate")}, kStandardKeys,
         L"Renamed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A world per row, since a Yes changes the stored entries for good.
        OverlayDialogs world(L"users__Logo");
        const auto dialog = world.overlayDialog(kDialog);
        MessageBoxScript script({c.answer});
        const bool ended = world.run(*dialog, [&](HWND window) {
            OverlayDialogs::typeInto(*dialog, key::nameString, c.typed);
            OverlayDialogs::click(*dialog, L"ok");
            if (!c.closes) {
                EXPECT_TRUE(IsWindowVisible(window));
                EXPECT_FALSE(dialog->isAccepted());
                // The typed name must still be in the box, so that the user can correct it or try
                // again.
                EXPECT_EQ(windowText(OverlayDialogs::windowOf(*dialog, key::nameString, L"EditBoxComponent")),
                          c.nameAfter);
                // Closes the dialog so that run() can return; isAccepted() stays false for these
                // rows.
                OverlayDialogs::click(*dialog, L"cancel");
            }
        });
        EXPECT_TRUE(ended);
        EXPECT_EQ(dialog->isAccepted(), c.closes);
        EXPECT_EQ(boxesOf(script), c.boxes);
        // The first box's owner is the reference for the rest, so a question and the warning after
        // it must belong to the same window.
        for (const RecordedMessageBox& box : script.boxes()) {
            EXPECT_NE(box.owner, nullptr);
            EXPECT_EQ(box.owner, script.boxes().front().owner) << "owned by the dialog";
        }
        EXPECT_EQ(world.storedEntryKeys(), c.stored);
        if (c.closes) {
            EXPECT_EQ(hostValue(world, key::nameString), c.nameAfter);
            // This covers the No row as well: the entries are as before, yet closing through OK
            // still marks the sheet.
            EXPECT_EQ(world.owner.changedPages().size(), 1u);
        } else {
            EXPECT_TRUE(world.owner.changedPages().empty());
        }
    }
}

TEST(OverlayDialogFlows, WithAPresetSelectedTheInputCanOnlyBeAdded)
{
    OverlayDialogs world(L"preset_Draft");
    const auto dialog = world.overlayDialog(kDialog);
    // One Yes is enough, as adding asks no question of its own.
    MessageBoxScript script({IDYES});
    const bool ended = world.run(*dialog, [&](HWND) {
        // Only the name is typed; the form file path stays the one the preset brought into the
        // edit area. The result is a new user's entry at the end of the list, with the preset
        // untouched.
        OverlayDialogs::typeInto(*dialog, key::nameString, L"Draft copy");
        OverlayDialogs::click(*dialog, L"ok");
    });
    EXPECT_TRUE(ended);
    EXPECT_EQ(boxesOf(script), std::vector<Box>{closeWarning(L"stm_closewarncommentadd")});
    EXPECT_EQ(world.storedEntryKeys(),
              (Keys{L"preset_Draft", L"users__Logo", L"users__Memo", L"users__Draft copy"}));
    EXPECT_EQ(world.plugin->getSelectedName(), L"users__Draft copy");
}

// With no entry at all, a name and a form file typed are input that would
// be lost: OK asks with the Add wording.
TEST(OverlayDialogFlows, WithNothingSelectedATypedNameAndPathAreUnsavedInput)
{
    const auto noEntries = [](const overlaytest::FormFiles&) { return std::vector<overlaytest::EntryDescription>{}; };
    // boxes is the number of questions expected. In the last row it is 0, so the scripted Yes is
    // left over and must not be needed.
    const struct {
        const char* what;
        bool types;
        int answer;
        std::size_t boxes;
        Keys stored;
        const wchar_t* nameAtHost;
    } cases[] = {
        {"Yes adds the input", true, IDYES, 1, {L"users__Fresh"}, L"Fresh"},
        {"No drops it", true, IDNO, 1, {}, L""},
        {"nothing typed: nothing asked", false, IDYES, 0, {}, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OverlayDialogs world(L"", noEntries);
        // The rows depend on this: with an entry selected, the input would be compared with that
        // entry.
        ASSERT_EQ(world.plugin->getSelectedName(), L"");
        const auto dialog = world.overlayDialog(kDialog);
        MessageBoxScript script({c.answer});
        const bool ended = world.run(*dialog, [&](HWND) {
            if (c.types) {
                OverlayDialogs::typeInto(*dialog, key::nameString, L"Fresh");
                // A blank path would be a finding against the new entry, so the row that answers
                // Yes needs both fields filled.
                OverlayDialogs::typeInto(*dialog, key::filePath, world.forms.path(L"memo.ppo"));
            }
            OverlayDialogs::click(*dialog, L"ok");
        });
        EXPECT_TRUE(ended);
        EXPECT_TRUE(dialog->isAccepted());
        // An ASSERT, because front() below must not be called on an empty list.
        ASSERT_EQ(script.boxes().size(), c.boxes);
        if (c.boxes > 0) {
            EXPECT_EQ(boxesOf(script).front(), closeWarning(L"stm_closewarncommentadd"));
        }
        EXPECT_EQ(world.storedEntryKeys(), c.stored);
        // After a No the host holds an empty name, not the dropped Fresh and not a missing value.
        EXPECT_EQ(hostValue(world, key::nameString), c.nameAtHost);
    }
}

TEST(OverlayDialogFlows, CancelUndoesAddsUpdatesAndDeletesAndASecondCancelDoesNothing)
{
    OverlayDialogs world(L"users__Logo");
    // As an earlier OK left them: what Cancel goes back to.
    ASSERT_TRUE(world.plugin->storeEntries());
    const auto dialog = world.overlayDialog(kDialog);
    // One Yes for the delete and one for the update; the add needs none.
    MessageBoxScript script({IDYES, IDYES});
    const bool ended = world.run(*dialog, [&](HWND) {
        world.store->pendingValue()["probe"] = "dropped";
        // Traced from the standard list: the delete removes Logo and selects Memo, the update
        // renames Memo to Memo2 in place, and the add appends Extra. That leaves preset_Draft,
        // users__Memo2 and users__Extra.
        OverlayDialogs::click(*dialog, L"stm_delete");
        OverlayDialogs::typeInto(*dialog, key::nameString, L"Memo2");
        OverlayDialogs::click(*dialog, L"stm_updatebtn");
        OverlayDialogs::typeInto(*dialog, key::nameString, L"Extra");
        OverlayDialogs::typeInto(*dialog, key::filePath, world.forms.path(L"SCAN.PPO"));
        OverlayDialogs::click(*dialog, L"stm_add");
        EXPECT_EQ(world.plugin->getEntryKeys(), (Keys{L"preset_Draft", L"users__Memo2", L"users__Extra"}));
        OverlayDialogs::click(*dialog, L"cancel");
    });
    EXPECT_TRUE(ended);
    EXPECT_FALSE(dialog->isAccepted());
    EXPECT_EQ(script.boxes().size(), 2u) << "the delete's and the update's confirmations";
    // The plug-in object's list and the stored one are checked separately, because Cancel has to
    // bring back both.
    EXPECT_EQ(world.plugin->getEntryKeys(), kStandardKeys);
    EXPECT_EQ(world.plugin->getSelectedName(), L"users__Logo");
    EXPECT_EQ(world.storedEntryKeys(), kStandardKeys);
    EXPECT_TRUE(world.store->pendingValue()["probe"].isNull()) << "the local store rolled back";
    EXPECT_TRUE(world.owner.changedPages().empty());
    EXPECT_EQ(hostValue(world, key::nameString), L"Logo") << "the first values went back to the host";
    EXPECT_EQ(hostValue(world, key::nameList), L"users__Logo");

    // Moves the selection away from the restored users__Logo; a second restore would set it back
    // and so be noticed.
    world.plugin->selectName(L"users__Memo");
    const std::size_t sends = world.host.log().callsOf(L"setValues").size();
    // Called directly, as the dialog has closed and there is no button left to click.
    dialog->onCancel();
    EXPECT_EQ(world.plugin->getSelectedName(), L"users__Memo") << "no second restore";
    EXPECT_EQ(world.host.log().callsOf(L"setValues").size(), sends);
}

TEST(OverlayDialogFlows, AStoreThatCannotWriteKeepsTheDialogOpenWithNothingCommitted)
{
    OverlayDialogs world(L"users__Logo");
    // Blocked before the dialog runs, so the first OK already meets the failure.
    world.blockUserListWrites();
    const auto dialog = world.overlayDialog(kDialog);
    MessageBoxScript script;
    const bool ended = world.run(*dialog, [&](HWND window) {
        world.store->pendingValue()["probe"] = "unsaved";
        OverlayDialogs::click(*dialog, L"ok");
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_FALSE(dialog->isAccepted());
        // The warning is the only box: nothing was typed, so there is no question about unsaved
        // input before it.
        EXPECT_EQ(boxesOf(script), std::vector<Box>{warning(stampsheet::gui::kStoreWarningKey)});
        EXPECT_TRUE(world.owner.changedPages().empty());
        OverlayDialogs::click(*dialog, L"cancel");
    });
    EXPECT_TRUE(ended);
    // Cancel rolls back only what was not committed. Had the failed OK committed the local store,
    // the mark would have survived.
    EXPECT_TRUE(world.store->pendingValue()["probe"].isNull()) << "never committed";
}

TEST(OverlayDialogFlows, TheCloseWarningIsARealBoxOverTheDialog)
{
    OverlayDialogs world(L"users__Logo");
    const auto dialog = world.overlayDialog(kDialog);
    std::wstring text;
    std::wstring caption;
    const bool ended = world.run(*dialog, [&](HWND window) {
        OverlayDialogs::typeInto(*dialog, key::nameString, L"Renamed");
        // Set up before the click on OK, because that click does not return while the message box
        // is open. The steps run inside the box's own message loop.
        InsideLoop inBox(
            [&] {
                const HWND box = findThreadWindow();
                ASSERT_NE(box, nullptr);
                // The window found must be the box and not the dialog beneath it, or the texts
                // read below would be the dialog's.
                ASSERT_NE(box, window);
                // A system message box keeps its text in a child control with the id 0xFFFF; the
                // caption is the box's own window text.
                text = windowText(GetDlgItem(box, 0xFFFF));
                caption = windowText(box);
                EXPECT_FALSE(saveScreenshotOfWindows({window, box}, L"overlay-close-warning").empty());
                // Has the effect of pressing Cancel. Posted rather than sent, so these steps
                // finish before the box handles it and goes away.
                PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
            },
            100);
        OverlayDialogs::click(*dialog, L"ok");
        // Brings a failure from the steps inside the box out to the test.
        inBox.rethrowFailure();
        // Without this, a click that opened no box could pass this point unnoticed.
        EXPECT_TRUE(inBox.ran());
        EXPECT_TRUE(IsWindowVisible(window)) << "Cancel keeps the dialog open";
        OverlayDialogs::click(*dialog, L"cancel");
    });
    EXPECT_TRUE(ended);
    EXPECT_EQ(text, hostText(L"stm_closewarncommentupdate"));
    EXPECT_EQ(caption, hostText(L"stm_closewarntitle"));
}

TEST(OverlayDialogFlows, TheCloseWarningFallsBackOnItsKeysWhereTheHostHasNoWording)
{
    OverlayDialogs world(L"users__Logo");
    // The table itself stays in place and only the two texts are empty, unlike a host with no
    // wording table at all.
    world.host.wordingTable().addText(L"stm_closewarntitle", L"");
    world.host.wordingTable().addText(L"stm_closewarncommentupdate", L"");
    const auto dialog = world.overlayDialog(kDialog);
    // Cancel answers the question and leaves the dialog open, so the click on cancel after it is
    // what ends the run.
    MessageBoxScript script({IDCANCEL});
    const bool ended = world.run(*dialog, [&](HWND) {
        OverlayDialogs::typeInto(*dialog, key::nameString, L"Renamed");
        OverlayDialogs::click(*dialog, L"ok");
        OverlayDialogs::click(*dialog, L"cancel");
    });
    EXPECT_TRUE(ended);
    // The bare keys appear as text and caption. This differs from the add and update warnings,
    // where an empty text is left empty.
    EXPECT_EQ(boxesOf(script),
              (std::vector<Box>{{L"stm_closewarncommentupdate", L"stm_closewarntitle", MB_YESNOCANCEL}}));
}
