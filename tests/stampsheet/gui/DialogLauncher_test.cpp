// The dialog launcher on the stand-in host's user-interface object: the
// shared selection it tells the host before any dialog exists, the path
// picker of "dialog_saveoverlaydata" (the common save dialog answered by a
// script), and a dialog whose layout module is missing, which is not shown
// and fails the request.

#include "OverlayDialogWorld.h"
#include "stampsheet/gui/DialogLauncher.h"
#include "storage/LocalStorage.h"
#include "storage/LocalStoreTestSupport.h"
#include "support/DebugOutputCapture.h"
#include "support/FileDialogScript.h"
#include "support/WindowDriving.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <shlobj.h>

#include <optional>
#include <stdexcept>

namespace {

using namespace stampsheet::gui;
using overlaytest::FormFiles;
using overlaytest::OverlayStore;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr const wchar_t* kSelectedShared = L"selected_sharedoverlaydata";
// A value the launcher does not publish, as it writes "on" or "off". Finding it afterwards proves
// that nothing was written.
constexpr const wchar_t* kUntouched = L"untouched";

// Empty when the folder cannot be found. The last argument keeps the call from creating it.
std::wstring documentsFolder()
{
    wchar_t folder[MAX_PATH] = {};
    return SHGetSpecialFolderPathW(nullptr, folder, CSIDL_PERSONAL, FALSE) ? folder : L"";
}

// Fills in what these tests do not vary. The owner is the desktop window, which exists without any
// set-up and which the picker test looks for again in the dialog's record.
std::shared_ptr<DialogLauncher> launcherOn(standin::DialogContextStandin* host, const std::wstring& name,
                                           const std::shared_ptr<plugin::StampSheetPlugin>& plugin = nullptr,
                                           const std::shared_ptr<storage::LocalStorage>& store = nullptr)
{
    return createDialogLauncher(nullptr, nullptr, nullptr, store, GetDesktopWindow(), host, plugin, name, false);
}

// No dialog is run here: creating the launcher is enough to publish the value. The prefix decides
// it, "shared_plan.ppo" giving "on", while the "users__" and "preset_" entries give "off".
TEST(DialogLauncher, TellsTheHostWhetherTheSelectedOverlayIsShared)
{
    const FormFiles forms;
    struct Case {
        const wchar_t* selected;
        const wchar_t* published;
    };
    const Case cases[] = {
        {L"shared_plan.ppo", L"on"},
        {L"users__Logo", L"off"},
        {L"preset_Draft", L"off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.selected)));
        const OverlayStore store(L"1", overlaytest::standardEntries(forms), c.selected, forms.sharedFolder());
        ASSERT_NE(store.plugin, nullptr);
        standin::DialogContextStandin host;
        // The starting value is among the item's choices, so it is a valid state, and "off" has to
        // be written just as "on" has.
        host.valueTable().addItem(kSelectedShared, standin::pickOneItem(kUntouched, {L"off", L"on", kUntouched}));
        const auto launcher = launcherOn(&host, kOverlayDialog, store.plugin);
        ASSERT_NE(launcher, nullptr);
        EXPECT_EQ(host.valueTable().value(kSelectedShared), c.published);
        // Items taken from the host's table must be returned to it, also after a successful write.
        EXPECT_TRUE(host.valueTable().allGivenBack());
    }
}

// Takes away one requirement at a time: the selection, the plug-in object, the host, and the
// host's value table. A launcher is still created in each case.
TEST(DialogLauncher, LeavesTheSharedSelectionAloneWithoutSelectionOrHost)
{
    const FormFiles forms;
    const OverlayStore store(L"1", overlaytest::standardEntries(forms), L"shared_plan.ppo", forms.sharedFolder());
    ASSERT_NE(store.plugin, nullptr);
    {
        SCOPED_TRACE("no entry selected");
        const OverlayStore empty(L"0", {}, L"", L"");
        ASSERT_NE(empty.plugin, nullptr);
        // Confirms the premise, so that the case does not pass because of some default selection.
        ASSERT_EQ(empty.plugin->getSelectedName(), L"");
        standin::DialogContextStandin host;
        host.valueTable().addValue(kSelectedShared, kUntouched);
        ASSERT_NE(launcherOn(&host, kOverlayDialog, empty.plugin), nullptr);
        EXPECT_EQ(host.valueTable().value(kSelectedShared), kUntouched);
    }
    {
        SCOPED_TRACE("no plug-in object");
        standin::DialogContextStandin host;
        host.valueTable().addValue(kSelectedShared, kUntouched);
        ASSERT_NE(launcherOn(&host, kOverlayDialog), nullptr);
        EXPECT_EQ(host.valueTable().value(kSelectedShared), kUntouched);
    }
    {
        SCOPED_TRACE("no user-interface object");
        const auto launcher = launcherOn(nullptr, kOverlayDialog, store.plugin);
        ASSERT_NE(launcher, nullptr);
        // There is no host to look at here, so the publishing is called directly and its result
        // checked.
        EXPECT_FALSE(launcher->publishSharedSelection());
    }
    {
        SCOPED_TRACE("no value table");
        standin::DialogContextStandin host;
        // Withdrawn before the launcher is created, because creation already tries to publish.
        host.withdraw(standin::HostObject::valueTable);
        const auto launcher = launcherOn(&host, kOverlayDialog, store.plugin);
        ASSERT_NE(launcher, nullptr);
        EXPECT_FALSE(launcher->publishSharedSelection());
        // No item was added to this host, so having no value means that none was made up either.
        EXPECT_EQ(host.valueTable().value(kSelectedShared), std::nullopt);
    }
}

// The host of the picker: the file type's wording, and the stored path.
class PickerHost {
public:
    // A path of nullopt stands for a host that has no value under the key, which is not the same
    // as an empty path.
    explicit PickerHost(std::optional<std::wstring> path)
    {
        host.wordingTable().addText(kSaveOverlayDataTypeKey, L"Overlay data (*.ppo)");
        host.valueTable().addItem(kSaveOverlayDataPathKey, standin::stringItem(std::move(path), {0, 260, L""}));
    }
    std::optional<std::wstring> storedPath() { return host.valueTable().value(kSaveOverlayDataPathKey); }
    // Creates a new launcher for each run, which is gone again before the test looks at the host.
    void runPicker()
    {
        const auto launcher = launcherOn(&host, kSaveOverlayDataDialog);
        ASSERT_NE(launcher, nullptr);
        launcher->run();
        // No layout at all for this dialog.
        EXPECT_EQ(launcher->repository(), nullptr);
    }

    // Public so that tests can withdraw tables and read the call log. The launcher gets its
    // address, so it has to outlive each run.
    standin::DialogContextStandin host;
};

// The stored path is split at its last backslash. "C:\forms\plain" opens C:\forms with
// "plain.ppo", while "out.final.ppo" keeps its name, as it already has the extension. Without a
// folder the documents folder is offered, and without a name the pattern "*.ppo".
TEST(SavePathPicker, OffersTheStoredFolderAndNameAndKeepsTheValueOnCancel)
{
    const std::wstring documents = documentsFolder();
    // Two cases expect this folder, and an empty string would make their comparison meaningless.
    ASSERT_FALSE(documents.empty());
    struct Case {
        const wchar_t* stored;
        std::wstring folder;
        const wchar_t* file;  // as the dialog's file buffer starts
    };
    const Case cases[] = {
        {L"C:\\forms\\out.final.ppo", L"C:\\forms", L"out.final.ppo"},
        {L"C:\\forms\\plain", L"C:\\forms", L"plain.ppo"},
        {L"report.v2.ppo", documents, L"report.v2.ppo"},
        {L"C:\\forms\\", L"C:\\forms", L"*.ppo"},
        {L"", documents, L"*.ppo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.stored)));
        PickerHost picker(c.stored);
        // An answer of nullopt cancels the dialog.
        const testing_support::FileDialogScript script({std::nullopt});
        picker.runPicker();
        const auto dialogs = script.dialogs();
        ASSERT_EQ(dialogs.size(), 1u);
        const auto& shown = dialogs[0];
        EXPECT_EQ(shown.kind, platform::FileDialogKind::save);
        EXPECT_EQ(shown.record.hwndOwner, GetDesktopWindow());
        EXPECT_EQ(shown.initialFolder, c.folder);
        EXPECT_EQ(shown.file, c.file);
        EXPECT_EQ(shown.defaultExtension, L"ppo");
        EXPECT_THAT(shown.filter, ElementsAre(L"Overlay data (*.ppo)", L"*.ppo"));
        EXPECT_EQ(picker.storedPath(), c.stored);
        // Comparing the value alone would miss a write of the same text, so the log must show no
        // write at all.
        EXPECT_THAT(picker.host.log().callsOf(L"setValue"), IsEmpty());
        EXPECT_TRUE(picker.host.valueTable().allGivenBack());
    }
}

// The chosen path differs from the stored one in drive, folder and name and contains a space, so
// any leftover of the old path or change to the new one would show.
TEST(SavePathPicker, WritesExactlyThePathChosen)
{
    PickerHost picker(L"C:\\forms\\old.ppo");
    const std::wstring chosen = L"D:\\Data\\Overlays\\new form.ppo";
    const testing_support::FileDialogScript script({chosen});
    picker.runPicker();
    EXPECT_EQ(script.dialogs().size(), 1u);
    EXPECT_EQ(picker.storedPath(), chosen);
    EXPECT_TRUE(picker.host.valueTable().allGivenBack());
}

TEST(SavePathPicker, ShowsNothingWithoutTheValueOrTheHostsTables)
{
    // One script covers all three cases. Its answer is a path that would be stored if a dialog did
    // open, so the checks at the end catch a dialog from any of them.
    const testing_support::FileDialogScript script({L"C:\\never.ppo"});
    {
        SCOPED_TRACE("the host has no value");
        PickerHost picker(std::nullopt);
        picker.runPicker();
        EXPECT_EQ(picker.storedPath(), std::nullopt);
        EXPECT_TRUE(picker.host.valueTable().allGivenBack());
    }
    // Shared by the next two cases. The first does not pass this host to the launcher; the second
    // takes away only its wording, leaving the value table in place.
    PickerHost picker(L"C:\\forms\\old.ppo");
    {
        SCOPED_TRACE("no user-interface object");
        const auto launcher = launcherOn(nullptr, kSaveOverlayDataDialog);
        ASSERT_NE(launcher, nullptr);
        launcher->run();
    }
    {
        SCOPED_TRACE("no wording table");
        picker.host.withdraw(standin::HostObject::wordingTable);
        picker.runPicker();
    }
    EXPECT_THAT(script.dialogs(), IsEmpty());
    EXPECT_EQ(picker.storedPath(), L"C:\\forms\\old.ppo");
    EXPECT_TRUE(picker.host.valueTable().allGivenBack());
}

// An archive without the plug-in's layouts: the dialog cannot be built, so
// none is shown, a line says why, and the run fails.
TEST(DialogLauncher, FailsWithoutShowingAnythingWhenTheLayoutModuleIsMissing)
{
    const FormFiles forms;
    const OverlayStore overlays(L"1", overlaytest::standardEntries(forms), L"users__Logo", L"");
    ASSERT_NE(overlays.plugin, nullptr);
    const storetest::StoreRoot root{L"launcher"};
    // The archive path names a file in the forms folder that is meant not to exist, so the store
    // itself is created but has no layout to give.
    const auto store = storage::createLocalStorage(root.driver(), L"P1", forms.path(L"no-archive.zip"), {}, L"lch");
    ASSERT_NE(store, nullptr);
    for (const wchar_t* name : {kOverlayDialog, kOverlayDialogV2, kSharedOverlayDialog}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
        standin::DialogContextStandin host;
        const auto launcher = launcherOn(&host, name, overlays.plugin, store);
        ASSERT_NE(launcher, nullptr);
        // Declared before the look, which writes to it through a reference.
        bool windowSeen = false;
        testing_support::InsideLoop look([&] { windowSeen = testing_support::findThreadWindow() != nullptr; }, 10);
        // Has to exist before the run, as the line that gives the reason is written while the run
        // fails.
        const DebugOutputCapture output;
        EXPECT_THROW(launcher->run(), std::runtime_error);
        // Gives the look its turn if the run threw before reaching a message loop, so a window
        // left open would still be seen.
        testing_support::pumpMessages(30);
        EXPECT_FALSE(windowSeen);
        // The line must name the missing layout, which is the dialog's name with ".dij" added.
        EXPECT_THAT(output.text(), HasSubstr(std::wstring(name) + L".dij"));
        // These dialogs do get a repository even though the run fails, unlike the path picker,
        // which has none.
        EXPECT_NE(launcher->repository(), nullptr);
    }
}

// Neither a plug-in object nor a store is passed. Creating the launcher still works; it is the run
// that throws, after a line naming the dialog.
TEST(DialogLauncher, FailsTheOverlayDialogWithoutAnOverlayList)
{
    standin::DialogContextStandin host;
    const auto launcher = launcherOn(&host, kOverlayDialogV2);
    ASSERT_NE(launcher, nullptr);
    const DebugOutputCapture output;
    EXPECT_THROW(launcher->run(), std::runtime_error);
    EXPECT_THAT(output.text(), HasSubstr(L"dialog_stampsheet_v2"));
}

}  // namespace
