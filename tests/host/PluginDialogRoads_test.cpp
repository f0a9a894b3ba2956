// The plug-in's dialogs through event 302 as a user meets them, on the
// plug-in library itself with the stand-in host: the real common save
// dialog of "dialog_saveoverlaydata" starting from the stored path and
// writing the path chosen back to the host's value.

#include "PluginDialogHost.h"
#include "support/Screenshot.h"
#include "support/WindowDriving.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dlgs.h>

#include <string>

using namespace standin;
using hosttest::PluginDialogHost;

namespace {

// The file name box of the system's save dialog: the edit inside cmb13 in
// the explorer-style template, edt1 in the older one.
HWND fileNameBox(HWND dialog)
{
    for (const testing_support::ChildWindow& child : testing_support::childWindows(dialog)) {
        if (child.className == L"Edit" && (child.id == cmb13 || child.id == edt1)) {
            return child.window;
        }
    }
    return nullptr;
}

TEST_F(PluginDialogHost, TheSaveDialogProposesTheStoredNameAndStoresThePathChosen)
{
    start(L"0");
    HostDialogs dialogs(session_);
    dialogs.loadPluginSettings();
    const std::wstring stored = forms_ / L"overlay.data.ppo";
    const std::wstring chosen = forms_ / L"chosen.ppo";
    dialogs.setHostValue(kSaveOverlayDataPath, stored);

    std::wstring proposed;
    std::wstring screenshot;
    DialogRequest request;
    request.name = L"dialog_saveoverlaydata";
    request.insideLoop = [&](HWND dialog) {
        testing_support::pumpMessages(100);
        screenshot = testing_support::saveScreenshot(dialog, L"dialog_saveoverlaydata");
        const HWND name = fileNameBox(dialog);
        ASSERT_NE(name, nullptr);
        proposed = testing_support::windowText(name);

        // The user types the new path over the proposed name and saves.
        if (std::getenv("KEEPNAME") == nullptr) {
        SendMessageW(name, EM_SETSEL, 0, -1);
        testing_support::postCharacters(name, L"\b" + chosen);
        }
        testing_support::clickButton(GetDlgItem(dialog, IDOK));
    };
    const DialogOutcome outcome = dialogs.open(request);
    EXPECT_EQ(outcome.status, kStatusSuccess);
    EXPECT_TRUE(outcome.dialogSeen);
    EXPECT_FALSE(outcome.closedByHost);
    EXPECT_EQ(proposed, L"overlay.data.ppo");
    EXPECT_EQ(dialogs.values().value(kSaveOverlayDataPath), chosen);
    EXPECT_FALSE(screenshot.empty());
    EXPECT_TRUE(dialogs.values().allGivenBack());
}

}  // namespace
