// The shared-overlay settings dialog on real folders: a share of the test's
// own served by the prefix (UncShare.h), a folder in it where the probe
// file cannot be made because a folder of that name is in the way, local
// folders in their plain, long-path and device forms, and the host's locks
// and limits; OK with sharing off, the check box and folder box as a user
// sets them, the folder dialog of the box's "refer" role, and Cancel, which
// leaves the plug-in object's entries alone.

#include "OverlayDialogRun.h"
#include "support/FolderDialogScript.h"
#include "support/MessageBoxScript.h"
#include "support/Screenshot.h"
#include "support/UncShare.h"
#include "storage/PathHelpers.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_support;
using overlaytest::hostText;
using overlaytest::kEnableShared;
using overlaytest::kSharedFolder;
using overlaytest::OverlayDialogs;

// Taken from the dialog's own constant, so the blocking folder and the leftover check keep
// matching the file it really creates.
const std::wstring kProbe = stampsheet::gui::kSharedFolderProbeName;

// What one OK led to: whether the dialog accepted, the boxes it raised, and how many page changes
// its owner was told of.
struct Outcome {
    bool closed;
    std::vector<RecordedMessageBox> boxes;
    std::size_t sheetChanges;
};

// The dialog over the host's settings as given, and OK clicked.
Outcome clickOk(OverlayDialogs& world)
{
    const auto dialog = world.sharedDialog();
    MessageBoxScript script;
    // The function runs while the dialog is open, and run() returns once it has ended. The message
    // box script is already in place by then, so a refusal does not wait for a user.
    const bool ended = world.run(*dialog, [&](HWND window) {
        OverlayDialogs::click(*dialog, L"ok");
        // A refused OK leaves the dialog open, and Cancel is needed to end the run. It does not
        // make the dialog accepted, so the outcome still reads as a refusal.
        if (IsWindow(window) && !dialog->isAccepted()) {
            OverlayDialogs::click(*dialog, L"cancel");
        }
    });
    EXPECT_TRUE(ended);
    return {dialog->isAccepted(), script.boxes(), world.owner.changedPages().size()};
}

}  // namespace

// One table covers the accepted and the refused folders. A refusal shows the same single warning
// whatever its cause, and the owner hears of a change only after an accepted OK.
TEST(SharedFolderDialog, OkAcceptsOnlyAWritableNetworkFolderWhileSharingIsOn)
{
    UncShare share;
    ASSERT_TRUE(share.made());
    // A folder of the probe's name: the probe cannot be made there, as in a
    // folder the user may only read, whatever the rights of the test's user.
    ASSERT_TRUE(CreateDirectoryW((share.path() + L"\\readonly").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((share.path() + L"\\readonly\\" + kProbe).c_str(), nullptr));
    TempFolder local;
    const std::wstring localFolder = local.path().substr(0, local.path().size() - 1);
    const std::wstring deviceForm = L"\\\\.\\" + localFolder;
    const std::wstring longForm = L"\\\\?\\" + localFolder;
    ASSERT_NE(GetFileAttributesW(longForm.c_str()), INVALID_FILE_ATTRIBUTES) << "a real local folder";

    // The rows differ from an accepted one in few fields. The grayed row and the one with limit 10
    // use the very share that passes in the second row, so the flag or the limit alone causes the
    // refusal. The first row passes with a local folder because sharing is off.
    const struct {
        const char* what;
        const wchar_t* enabled;
        std::wstring path;
        std::uint32_t grayed;
        std::uint32_t maximum;
        bool closes;
    } cases[] = {
        {"sharing off: nothing checked", L"off", localFolder, 0, 260, true},
        {"a share", L"on", share.path(), 0, 260, true},
        {"a share with a trailing separator", L"on", share.path() + L"\\", 0, 260, true},
        {"a share in the long form", L"on", share.longPath(), 0, 260, true},
        {"a drive's folder", L"on", localFolder, 0, 260, false},
        {"a drive's folder in the long form", L"on", longForm, 0, 260, false},
        {"a drive's folder in the device form", L"on", deviceForm, 0, 260, false},
        {"a share's folder that is missing", L"on", share.path() + L"\\missing", 0, 260, false},
        {"a share's folder the probe cannot be made in", L"on", share.path() + L"\\readonly", 0, 260, false},
        {"a locked (grayed) path counts as empty", L"on", share.path(), 1, 260, false},
        {"an empty path", L"on", L"", 0, 260, false},
        {"a path longer than its limit", L"on", share.path(), 0, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each row, so that the count of page changes starts at zero and no
        // setting is left from the row before.
        OverlayDialogs world(L"users__Logo");
        world.host.valueTable().item(kEnableShared).value = c.enabled;
        world.host.valueTable().item(kSharedFolder) = standin::stringItem(c.path, {0, c.maximum, L""}).grayedBy(c.grayed);
        const Outcome outcome = clickOk(world);
        EXPECT_EQ(outcome.closed, c.closes);
        EXPECT_EQ(outcome.sheetChanges, c.closes ? 1u : 0u);
        if (c.closes) {
            EXPECT_TRUE(outcome.boxes.empty());
        } else {
            ASSERT_EQ(outcome.boxes.size(), 1u);
            EXPECT_EQ(outcome.boxes[0].text, hostText(L"warning_invalid_sharedoverlay_folderpath"));
            EXPECT_EQ(outcome.boxes[0].caption, hostText(L"dialog_warning"));
            EXPECT_EQ(outcome.boxes[0].flags, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
        }
    }
    // Looks in the share's root, which the accepted rows tested. The folder inside readonly was
    // made by this test and is not meant.
    EXPECT_FALSE(fileExistsRaw(share.path() + L"\\" + kProbe)) << "the probe goes when it is closed";
}

// The text falls back on its key; the caption is used as the host gives it.
TEST(SharedFolderDialog, TheWarningWithoutTheHostsWordings)
{
    OverlayDialogs world(L"users__Logo");
    // The wordings are present but empty. The two are treated differently: an empty message is
    // replaced by its key, an empty caption stays empty.
    world.host.wordingTable().addText(L"warning_invalid_sharedoverlay_folderpath", L"");
    world.host.wordingTable().addText(L"dialog_warning", L"");
    // Sharing is turned on while the folder stays empty, which is enough for OK to be refused and
    // the warning to appear.
    world.host.valueTable().item(kEnableShared).value = L"on";
    const Outcome outcome = clickOk(world);
    EXPECT_FALSE(outcome.closed);
    ASSERT_EQ(outcome.boxes.size(), 1u);
    EXPECT_EQ(outcome.boxes[0].text, L"warning_invalid_sharedoverlay_folderpath");
    EXPECT_EQ(outcome.boxes[0].caption, L"");
}

// Works through the controls instead of presetting the host, so it also covers the way from check
// box and edit box to the host's values.
TEST(SharedFolderDialog, WhatTheUserSetsReachesTheHostOnOk)
{
    UncShare share;
    ASSERT_TRUE(share.made());
    OverlayDialogs world(L"users__Logo");
    const auto dialog = world.sharedDialog();
    MessageBoxScript script;
    const bool ended = world.run(*dialog, [&](HWND window) {
        clickButton(OverlayDialogs::windowOf(*dialog, kEnableShared, L"TwoStateButtonComponent"));
        OverlayDialogs::typeInto(*dialog, kSharedFolder, share.path());
        EXPECT_FALSE(saveScreenshot(window, L"shared-folder-dialog").empty());
        OverlayDialogs::click(*dialog, L"ok");
    });
    EXPECT_TRUE(ended);
    EXPECT_TRUE(dialog->isAccepted());
    EXPECT_TRUE(script.boxes().empty());
    EXPECT_EQ(world.host.valueTable().value(kEnableShared), L"on");
    EXPECT_EQ(world.host.valueTable().value(kSharedFolder), share.path());
    // Exactly one notice, and for the owner's own page.
    EXPECT_EQ(world.owner.changedPages(), std::vector<HWND>{world.owner.page()});
}

TEST(SharedFolderDialog, TheFolderBoxsReferRoleChoosesTheFolderAndALocalOneIsRefused)
{
    TempFolder local;
    OverlayDialogs world(L"users__Logo");
    world.host.valueTable().item(kEnableShared).value = L"on";
    const auto dialog = world.sharedDialog();
    // The scripted choice is a local folder: it is taken into the box without complaint and
    // refused later, when OK checks it.
    FolderDialogScript folders({local.path()});
    MessageBoxScript script;
    const bool ended = world.run(*dialog, [&](HWND window) {
        OverlayDialogs::click(*dialog, L"sharedoverlay_browse");
        ASSERT_EQ(folders.dialogs().size(), 1u);
        EXPECT_EQ(folders.dialogs()[0].title, hostText(L"sharedoverlay_folderpath_title"));
        const std::wstring chosen =
            windowText(OverlayDialogs::windowOf(*dialog, kSharedFolder, L"EditBoxComponent"));
        // The box may hold the folder with or without its last separator. Adding one where it is
        // absent makes both forms compare equal to the temporary folder's path.
        EXPECT_EQ(storage::addTrailingChar(chosen, L'\\'), local.path());
        OverlayDialogs::click(*dialog, L"ok");
        // Still visible after OK, which shows the refusal; Cancel then ends the run.
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_EQ(script.boxes().size(), 1u);
        OverlayDialogs::click(*dialog, L"cancel");
    });
    EXPECT_TRUE(ended);
    EXPECT_FALSE(dialog->isAccepted());
}

// Separates two kinds of state: what the dialog itself changed must go on Cancel, while an entry
// added to the plug-in object earlier must stay, selection included.
TEST(SharedFolderDialog, CancelRollsTheValuesBackAndLeavesTheOverlayListAlone)
{
    UncShare share;
    OverlayDialogs world(L"users__Logo");
    plugin::EntryValidation flags;
    plugin::EntryValues added;
    // Gives each key the plug-in object knows an empty value, so that the new entry is complete
    // before its name and path are filled in.
    for (const std::wstring& key : world.plugin->getKeyNames()) {
        added[key] = L"";
    }
    added[plugin::entry_key::nameString] = L"Unsaved";
    added[plugin::entry_key::filePath] = world.forms.path(L"memo.ppo");
    ASSERT_TRUE(world.plugin->addUserEntry(added, flags));
    // Taken after the entry was added, so equality later means that Cancel did not remove it.
    const std::vector<std::wstring> entries = world.plugin->getEntryKeys();
    const auto dialog = world.sharedDialog();
    const bool ended = world.run(*dialog, [&](HWND) {
        // A mark among the pending values. After Cancel, looking it up must give null.
        world.store->pendingValue()["probe"] = "dropped";
        OverlayDialogs::typeInto(*dialog, kSharedFolder, share.path());
        OverlayDialogs::click(*dialog, L"cancel");
    });
    EXPECT_TRUE(ended);
    EXPECT_FALSE(dialog->isAccepted());
    EXPECT_EQ(world.plugin->getEntryKeys(), entries) << "the entry added before stays";
    EXPECT_EQ(world.plugin->getSelectedName(), L"users__Unsaved");
    EXPECT_EQ(world.host.valueTable().value(kSharedFolder), L"");
    EXPECT_TRUE(world.store->pendingValue()["probe"].isNull());
    EXPECT_TRUE(world.owner.changedPages().empty());
}
