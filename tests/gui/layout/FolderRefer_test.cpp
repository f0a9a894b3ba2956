// The folder-refer coordinator: the folder dialog it asks for (scripted),
// what the choice does to the setting, the dialog's status-text callback on
// a window of its own, and one run of the system's real dialog, closed from
// inside its loop.

#include "gui/framework/ListenerRegistry.h"
#include "gui/framework/ScreenContext.h"
#include "gui/framework/ToolkitFakes.h"
#include "gui/layout/StringCoordinatorFolderRefer.h"
#include "host/ui/DialogContextStandin.h"
#include "platform/Unique.h"
#include "support/FolderDialogScript.h"
#include "support/Screenshot.h"
#include "support/TempFolder.h"
#include "support/WindowDriving.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <algorithm>

namespace {

using gui::layout::browseForFolderCallback;
using gui::layout::createStringCoordinatorFolderRefer;
using gui::layout::StringCoordinatorFolderRefer;
using standin::stringItem;
using testing_support::FolderDialogScript;

const std::wstring kKey = L"stm_folder";

// Strips all trailing backslashes, so L"D:\\a\\" becomes L"D:\\a" and an empty path stays empty.
// The stored folder is compared in this form because it carries no separator at its end.
std::wstring withoutTrailingSeparator(std::wstring path)
{
    while (!path.empty() && path.back() == L'\\') {
        path.pop_back();
    }
    return path;
}

class FolderReferTest : public testing::Test {
protected:
    FolderReferTest()
    {
        // The limits 0 and 200 reach the text box as "setTextLimit:0,200", which a later test
        // checks.
        host.valueTable().addItem(kKey, stringItem(L"C:\\before", {0, 200, L"", 0}));
        host.valueTable().setNameLists({kKey}, {});
        host.wordingTable().addText(L"folder_title", L"Choose the overlay folder");
    }
    void TearDown() override
    {
        // The coordinator uses the context and the context uses the host, so they go in that order
        // before the table is checked.
        coordinator.reset();
        context.reset();
        EXPECT_TRUE(host.valueTable().allGivenBack());
    }
    // The title is looked up through textSource. The owner is read at the moment of the call, so a
    // test that wants another owner sets it first.
    std::shared_ptr<StringCoordinatorFolderRefer> make(gui::framework::UiHost* textSource)
    {
        auto made = createStringCoordinatorFolderRefer(kKey, context, owner, textSource, L"folder_title");
        // The adapter has to be attached before the refresh, or the first limits and text would
        // not reach it.
        made->attachAdapter(adapter);
        context->refreshAttached();
        return made;
    }

    standin::DialogContextStandin host;
    std::shared_ptr<gui::framework::ListenerRegistry> registry = std::make_shared<gui::framework::ListenerRegistry>();
    std::shared_ptr<gui::framework::ScreenContext> context =
        gui::framework::actCreateScreenContext(&host, nullptr, nullptr, registry);
    // The scripted dialog records its owner, and the desktop's handle is one the test can
    // recognise without making a window.
    HWND owner = GetDesktopWindow();
    std::shared_ptr<testing_support::FakeStringAdapter> adapter = std::make_shared<testing_support::FakeStringAdapter>();
    std::shared_ptr<StringCoordinatorFolderRefer> coordinator;
    testing_support::TempFolder folder;
};

TEST_F(FolderReferTest, AsksForAFileSystemFolderWithItsTitleAndStatusText)
{
    // The script is set up before the call, since it takes the place of the system's dialog and
    // answers with the listed folder.
    FolderDialogScript script({folder.path()});
    coordinator = make(&host);
    coordinator->browseForFolder();

    const auto dialogs = script.dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].owner, owner);
    EXPECT_FALSE(dialogs[0].rootGiven) << "the whole shell namespace";
    EXPECT_TRUE(dialogs[0].nameBufferGiven);
    EXPECT_EQ(dialogs[0].title, L"Choose the overlay folder");
    EXPECT_EQ(dialogs[0].flags, static_cast<UINT>(BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT));
    // The plain number pins the combined value as well: BIF_RETURNONLYFSDIRS is 1 and
    // BIF_STATUSTEXT is 4.
    EXPECT_EQ(dialogs[0].flags, 5u);
    EXPECT_EQ(dialogs[0].callback, &browseForFolderCallback);
    EXPECT_EQ(dialogs[0].userData, 0);

    const auto chosen = host.valueTable().value(kKey);
    ASSERT_TRUE(chosen);
    // Compared without regard to letter case, as Windows paths may come back from the shell in
    // another case than they were asked for.
    EXPECT_EQ(lstrcmpiW(chosen->c_str(), withoutTrailingSeparator(folder.path()).c_str()), 0)
        << testing::PrintToString(*chosen);
    EXPECT_EQ(adapter->value, *chosen) << "the context refreshed the box";
}

TEST_F(FolderReferTest, CancelAnItemOutsideTheFileSystemOrNoWordingLeaveTheSetting)
{
    {
        // The first answer is a cancelled dialog, the second an item that has no path. The inner
        // scope ends this script before the next one is set up.
        FolderDialogScript script({std::nullopt, std::wstring(FolderDialogScript::kNoFileSystemItem)});
        coordinator = make(&host);
        coordinator->browseForFolder();
        coordinator->browseForFolder();
        EXPECT_EQ(script.dialogs().size(), 2u);
    }
    EXPECT_EQ(host.valueTable().value(kKey), L"C:\\before");
    // An unchanged value could also come from writing the old one again, so the log is checked for
    // the absence of any write.
    EXPECT_TRUE(host.log().callsOf(L"setValue").empty());

    // Both answers name a real folder, so a dialog opened by mistake would show in the script and
    // in the setting.
    FolderDialogScript script({folder.path(), folder.path()});
    auto noSource = createStringCoordinatorFolderRefer(kKey, context, owner, nullptr, L"folder_title");
    noSource->browseForFolder();
    // The coordinator made earlier has a text source, but the source can no longer supply the
    // wording table, so its title is missing too.
    host.withdraw(standin::HostObject::wordingTable);
    coordinator->browseForFolder();
    EXPECT_TRUE(script.dialogs().empty()) << "no title can be had: no dialog";
    EXPECT_EQ(host.valueTable().value(kKey), L"C:\\before");
}

TEST_F(FolderReferTest, TypedTextIsOfferedToThisContextAloneAndTheLimitsAreNotRefreshed)
{
    coordinator = make(&host);
    EXPECT_EQ(coordinator->className(), L"StringCoordinatorFolderRefer");
    // The first four calls come from the value change, and the fifth, a second setText, from the
    // update that follows it.
    EXPECT_EQ(adapter->calls, (std::vector<std::wstring>{L"setTextLimit:0,200", L"setInputFilter:", L"setOption:off",
                                                         L"setText:C:\\before", L"setText:C:\\before"}))
        << "the value change pushes limits and text, the update the text alone";

    // A second context on the same registry stands for another screen, and its counter tells
    // whether a change was broadcast.
    auto peerContext = gui::framework::actCreateScreenContext(&host, nullptr, nullptr, registry);
    auto peer = testing_support::attachCounting(peerContext);
    // Setting the fake's value plays the user's typing, and onAction() then hands it to the
    // setting.
    adapter->value = L"D:\\typed";
    coordinator->onAction();
    EXPECT_EQ(host.valueTable().value(kKey), L"D:\\typed");
    EXPECT_EQ(peer->updates, 0) << "typed text is not broadcast";

    FolderDialogScript script({folder.path()});
    coordinator->browseForFolder();
    // How many updates a broadcast causes is left open. One is enough to tell it from typed text.
    EXPECT_GT(peer->updates, 0) << "a chosen folder is";
}

// A window that keeps the status texts sent to it.
LRESULT CALLBACK statusProbe(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == BFFM_SETSTATUSTEXTW) {
        // The list's address is stored after the window is created. The messages sent during
        // creation are other ones and go to DefWindowProcW, so the pointer is not read too early.
        auto* texts = reinterpret_cast<std::vector<std::wstring>*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        // The wParam goes in front of the text, so one comparison covers both: the expected entry
        // is "0 " followed by the path.
        texts->push_back(std::to_wstring(wParam) + L" " + reinterpret_cast<const wchar_t*>(lParam));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST(FolderDialogCallback, ShowsTheSelectedFoldersPathAsStatusText)
{
    WNDCLASSW probeClass{};
    probeClass.lpfnWndProc = &statusProbe;
    probeClass.hInstance = GetModuleHandleW(nullptr);
    probeClass.lpszClassName = L"FolderStatusProbe";
    RegisterClassW(&probeClass);
    const HWND window = CreateWindowExW(0, L"FolderStatusProbe", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                        GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    std::vector<std::wstring> texts;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&texts));

    wchar_t system[MAX_PATH] = {};
    ASSERT_GT(GetSystemDirectoryW(system, MAX_PATH), 0u);
    const platform::UniqueItemIdList folder(ILCreateFromPathW(system));
    PIDLIST_ABSOLUTE computerItem = nullptr;
    // CSIDL_DRIVES is a virtual folder with no file system path, which makes it the case where no
    // status text can be given.
    ASSERT_TRUE(SUCCEEDED(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &computerItem)));
    const platform::UniqueItemIdList computer(computerItem);
    const auto item = [](const platform::UniqueItemIdList& list) { return reinterpret_cast<LPARAM>(list.get()); };

    // Of these five calls the first alone may leave a text. The others lack a selection change, a
    // path, an item or a window, and each still has to return 0.
    EXPECT_EQ(browseForFolderCallback(window, BFFM_SELCHANGED, item(folder), 0), 0);
    EXPECT_EQ(browseForFolderCallback(window, BFFM_INITIALIZED, item(folder), 0), 0);
    EXPECT_EQ(browseForFolderCallback(window, BFFM_SELCHANGED, item(computer), 0), 0) << "no path";
    EXPECT_EQ(browseForFolderCallback(window, BFFM_SELCHANGED, 0, 0), 0);
    EXPECT_EQ(browseForFolderCallback(nullptr, BFFM_SELCHANGED, item(folder), 0), 0);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(lstrcmpiW(texts[0].c_str(), (std::wstring(L"0 ") + system).c_str()), 0) << testing::PrintToString(texts[0]);
    DestroyWindow(window);
}

// The system's dialog itself, once: it opens titled as asked and Cancel,
// pressed from inside its loop, leaves the setting. A repeating thread timer
// looks for it until it is shown (it is made and filled inside its loop).
struct RealFolderDialogWatch {
    // A timer procedure gets no pointer of the caller's, so the running watch is reached through
    // this static one.
    static RealFolderDialogWatch*& current()
    {
        static RealFolderDialogWatch* watch = nullptr;
        return watch;
    }
    static void CALLBACK onTimer(HWND, UINT, UINT_PTR id, DWORD)
    {
        RealFolderDialogWatch* watch = current();
        const HWND dialog = testing_support::findThreadWindow(L"#32770");
        // The count rises only while no dialog is found. At 100 ms a tick, the hundredth miss,
        // after about ten seconds, falls through and gives up with seen still false.
        if (dialog == nullptr && ++watch->ticks < 100) {
            return;  // not shown yet
        }
        // Stopped before the dialog is handled, so that a later tick cannot handle it a second
        // time.
        KillTimer(nullptr, id);
        if (dialog == nullptr) {
            return;
        }
        watch->seen = true;
        for (const auto& child : testing_support::childWindows(dialog)) {
            // The title asked for is shown in a static control inside the dialog, so the visible
            // static texts are collected to look for it.
            if (child.className == L"Static" && child.visible) {
                watch->texts.push_back(child.text);
            }
        }
        testing_support::saveScreenshot(dialog, L"folder_dialog");
        // Posted rather than sent, so this procedure returns before the dialog's loop acts on the
        // Cancel.
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    }

    int ticks = 0;
    bool seen = false;
    std::vector<std::wstring> texts;
};

TEST_F(FolderReferTest, TheRealDialogOpensAndIsCancelled)
{
    // A modal dialog disables its owner while it is open, and the desktop window must not be that
    // owner.
    owner = nullptr;
    coordinator = make(&host);
    RealFolderDialogWatch watch;
    RealFolderDialogWatch::current() = &watch;
    // With no window the timer belongs to the thread, and the dialog's own message loop dispatches
    // its ticks while browseForFolder() has not returned. The id passed in is ignored, so the
    // returned one is kept.
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, &RealFolderDialogWatch::onTimer);
    ASSERT_NE(timer, 0u);
    coordinator->browseForFolder();
    // Covers a dialog that ended before the watch saw it. If the watch already stopped the timer,
    // this call merely fails.
    KillTimer(nullptr, timer);
    // The watch is a local, so the static pointer must not outlive the test.
    RealFolderDialogWatch::current() = nullptr;

    EXPECT_TRUE(watch.seen) << "no folder dialog was shown";
    EXPECT_NE(std::find(watch.texts.begin(), watch.texts.end(), L"Choose the overlay folder"), watch.texts.end())
        << testing::PrintToString(watch.texts);
    EXPECT_EQ(host.valueTable().value(kKey), L"C:\\before");
}

}  // namespace
