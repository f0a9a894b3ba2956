// The plug-in's dialogs through event 302 as a user meets them, on the
// plug-in library itself with the stand-in host: the real common save
// dialog of "dialog_saveoverlaydata" starting from the stored path and
// writing the path chosen back to the host's value; the overlay dialog at
// both support levels, where an overlay is added, renamed and another one
// deleted, kept by OK and undone by Cancel, as a new start of the plug-in
// (event 100) reads the stores again.

#include "PluginDialogHost.h"
#include "host/FormFile.h"
#include "support/Screenshot.h"
#include "support/WindowDriving.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <commctrl.h>
#include <dlgs.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace standin;
using hosttest::PluginDialogHost;
using gui::framework::HostChoice;
using gui::framework::HostItem;
using testing::Contains;
using testing::Not;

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
        SendMessageW(name, EM_SETSEL, 0, -1);
        testing_support::postCharacters(name, L"\b" + chosen);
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

// The overlay dialog's windows as a user finds them: the overlay list is
// the topmost drop-down list, the name and the form file the two edit boxes
// below it, the buttons go by their captions.
struct OverlayWindows {
    HWND list = nullptr;
    HWND name = nullptr;
    HWND path = nullptr;
    std::map<std::wstring, HWND> buttons;
};

int screenTop(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect.top;
}

OverlayWindows overlayWindows(HWND dialog)
{
    std::vector<HWND> lists;
    std::vector<HWND> edits;
    OverlayWindows found;
    for (const testing_support::ChildWindow& child : testing_support::childWindows(dialog)) {
        if (!child.visible) {
            continue;
        }
        if (child.className == L"ComboBoxEx32") {
            lists.push_back(child.window);
        } else if (child.className == L"Edit" && testing_support::windowClass(GetParent(child.window)) != L"ComboBox") {
            edits.push_back(child.window);
        } else if (child.className == L"Button") {
            found.buttons[child.text] = child.window;
        }
    }
    const auto byTop = [](HWND a, HWND b) { return screenTop(a) < screenTop(b); };
    std::sort(lists.begin(), lists.end(), byTop);
    std::sort(edits.begin(), edits.end(), byTop);
    if (!lists.empty()) {
        found.list = lists.front();
    }
    if (edits.size() >= 2) {
        found.name = edits[0];
        found.path = edits[1];
    }
    return found;
}

std::wstring selectedText(HWND list)
{
    const std::vector<std::wstring> texts = testing_support::comboBoxExTexts(list);
    const auto at = static_cast<std::size_t>(SendMessageW(list, CB_GETCURSEL, 0, 0));
    return at < texts.size() ? texts[at] : L"";
}

// A pick with the arrow keys, as in a drop-down list: the list raises its
// own selection change at each step.
void pickInList(HWND list, const std::wstring& shown)
{
    const std::vector<std::wstring> texts = testing_support::comboBoxExTexts(list);
    const auto found = std::find(texts.begin(), texts.end(), shown);
    ASSERT_NE(found, texts.end()) << "no overlay " << testing::PrintToString(shown) << " in the list";
    const int wanted = static_cast<int>(found - texts.begin());
    const HWND inner = reinterpret_cast<HWND>(SendMessageW(list, CBEM_GETCOMBOCONTROL, 0, 0));
    for (int at = static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0)); at != wanted;
         at += at < wanted ? 1 : -1) {
        testing_support::postKey(inner, at < wanted ? VK_DOWN : VK_UP);
    }
    EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), wanted);
}

void typeOver(HWND edit, const std::wstring& text)
{
    ASSERT_NE(edit, nullptr);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    testing_support::postCharacters(edit, L"\b" + text);
}

// Clicks the button and answers the question it asks with Yes; the text of
// the question, or empty when none came.
std::wstring clickAndAnswerYes(HWND button)
{
    std::wstring asked;
    testing_support::InsideLoop answer([&] {
        const HWND box = testing_support::findThreadWindow();
        if (box && GetDlgItem(box, IDYES)) {
            asked = testing_support::windowText(GetDlgItem(box, 0xFFFF));
            PostMessageW(box, WM_COMMAND, IDYES, 0);
        }
    }, 50);
    testing_support::clickButton(button);
    answer.rethrowFailure();
    return asked;
}

struct OverlayLevel {
    const wchar_t* level;
    const wchar_t* dialog;
};
void PrintTo(const OverlayLevel& param, std::ostream* out)
{
    *out << testing::PrintToString(std::wstring(param.dialog)) << " at level " << testing::PrintToString(std::wstring(param.level));
}

class OverlayDialogByRequest : public PluginDialogHost, public testing::WithParamInterface<OverlayLevel> {
protected:
    // The overlay list and the edit area as the host's values hold them.
    std::vector<std::wstring> shownValues(HostDialogs& dialogs)
    {
        std::vector<std::wstring> shown;
        for (const wchar_t* key : {L"stm_namelist", L"stm_namestring", L"stm_filepath"}) {
            shown.push_back(dialogs.values().value(key).value_or(L"<none>"));
        }
        return shown;
    }
    // The overlays a new start of the plug-in on the printer offers, by key,
    // and the edit area it shows.
    struct Stored {
        std::vector<std::wstring> keys;
        std::vector<std::wstring> shown;
    };
    Stored storedAfterANewStart()
    {
        HostSession session(*library_, printer_);
        hosttest::SessionWorld world(GetParam().level);
        world.start(session);
        HostDialogs dialogs(session);
        dialogs.loadPluginSettings();
        Stored stored;
        HostItem* list = dialogs.values().findItem(L"stm_namelist");
        if (list) {
            for (auto* choice = static_cast<const HostChoice*>(list->kindRecord); choice; choice = choice->next) {
                stored.keys.push_back(choice->name);
            }
            dialogs.values().releaseItem(list);
        }
        stored.shown = shownValues(dialogs);
        EXPECT_EQ(world.callbacks.outstandingTexts(), 0u);
        return stored;
    }
    // Inside the overlay dialog: add "Logo" with its form file, rename it
    // "Logo Final" with Update, delete "Draft", show "Logo Final" again,
    // then close with the button of that caption.
    void editAndClose(HWND dialog, const std::wstring& closeWith, const std::wstring& screenshot)
    {
        const OverlayWindows windows = overlayWindows(dialog);
        ASSERT_NE(windows.list, nullptr);
        ASSERT_NE(windows.name, nullptr);
        for (const wchar_t* caption : {L"Add", L"Update", L"Delete", L"OK", L"Cancel"}) {
            ASSERT_TRUE(windows.buttons.count(caption)) << testing::PrintToString(std::wstring(caption));
        }
        typeOver(windows.name, L"Logo");
        typeOver(windows.path, logoForm_);
        testing_support::clickButton(windows.buttons.at(L"Add"));
        EXPECT_EQ(testing_support::windowText(windows.name), L"Logo");

        typeOver(windows.name, L"Logo Final");
        EXPECT_THAT(clickAndAnswerYes(windows.buttons.at(L"Update")), testing::HasSubstr(L"Logo"));
        EXPECT_EQ(selectedText(windows.list), L"Logo Final");

        pickInList(windows.list, L"Draft");
        EXPECT_EQ(testing_support::windowText(windows.name), L"Draft");
        EXPECT_THAT(clickAndAnswerYes(windows.buttons.at(L"Delete")), testing::HasSubstr(L"Draft"));

        pickInList(windows.list, L"Logo Final");
        EXPECT_EQ(testing_support::windowText(windows.path), logoForm_);
        testing_support::pumpMessages(50);
        testing_support::saveScreenshot(dialog, screenshot);
        testing_support::clickButton(windows.buttons.at(closeWith));
    }

    // The overlay dialog through event 302, edited and closed with the
    // button of that caption.
    DialogOutcome editInDialog(HostDialogs& dialogs, const std::wstring& closeWith)
    {
        DialogRequest request;
        request.name = GetParam().dialog;
        request.giveUpAfter = 20000;
        const std::wstring screenshot = std::wstring(L"overlay_edits_level") + GetParam().level;
        request.insideLoop = [&](HWND dialog) { editAndClose(dialog, closeWith, screenshot); };
        const DialogOutcome outcome = dialogs.open(request);
        EXPECT_EQ(outcome.status, kStatusSuccess);
        EXPECT_TRUE(outcome.dialogSeen);
        EXPECT_FALSE(outcome.closedByHost);
        return outcome;
    }

    std::wstring logoForm_ = forms_ / L"Logo.ppo";
};

TEST_P(OverlayDialogByRequest, OkKeepsTheEditsAndCancelUndoesThem)
{
    ASSERT_TRUE(writeFormFile(logoForm_));
    start(GetParam().level);
    const Stored before = storedAfterANewStart();
    ASSERT_THAT(before.keys, Contains(L"users__Draft"));
    ASSERT_THAT(before.keys, Not(Contains(L"users__Logo Final")));

    HostDialogs dialogs(session_);
    dialogs.loadPluginSettings();
    const std::vector<std::wstring> shownBefore = shownValues(dialogs);
    {
        SCOPED_TRACE("Cancel");
        EXPECT_EQ(editInDialog(dialogs, L"Cancel").sheetChanges, 0u);
        EXPECT_EQ(shownValues(dialogs), shownBefore);
        const Stored after = storedAfterANewStart();
        EXPECT_EQ(after.keys, before.keys);
        EXPECT_EQ(after.shown, before.shown);
    }
    {
        SCOPED_TRACE("OK");
        EXPECT_EQ(editInDialog(dialogs, L"OK").sheetChanges, 1u);
        const std::vector<std::wstring> shown = {L"users__Logo Final", L"Logo Final", logoForm_};
        EXPECT_EQ(shownValues(dialogs), shown);
        const Stored after = storedAfterANewStart();
        EXPECT_THAT(after.keys, Contains(L"users__Logo Final"));
        EXPECT_THAT(after.keys, Contains(L"users__Confidential"));
        EXPECT_THAT(after.keys, Not(Contains(L"users__Draft")));
        EXPECT_THAT(after.keys, Not(Contains(L"users__Logo")));
        EXPECT_EQ(after.keys.size(), before.keys.size());
        EXPECT_EQ(after.shown, shown);
    }
    EXPECT_TRUE(dialogs.values().allGivenBack());
}

INSTANTIATE_TEST_SUITE_P(SupportLevels, OverlayDialogByRequest,
                         testing::Values(OverlayLevel{L"0", L"dialog_stampsheet"},
                                         OverlayLevel{L"1", L"dialog_stampsheet_v2"}),
                         [](const testing::TestParamInfo<OverlayLevel>& info) {
                             return std::string("Level") + (info.param.level[0] == L'1' ? "1" : "0");
                         });

}  // namespace
