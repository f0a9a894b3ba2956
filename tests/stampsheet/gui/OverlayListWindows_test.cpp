// The overlay dialog's list of entries, its edit boxes, its page-reference
// list and its Add, Update, Delete and Reference buttons as real controls of
// a test dialog, bound to a real plug-in object through a real screen
// context: picks made with the keyboard, typing and clicks, the buttons
// following the selection, the form-file browse and the warning boxes.

#include "OverlayDialogWorld.h"
#include "gui/controls/BalloonIconComponent.h"
#include "gui/controls/ComboBoxAdapter.h"
#include "gui/controls/ComboBoxComponent.h"
#include "gui/controls/ComponentHost.h"
#include "gui/controls/EditBoxComponent.h"
#include "gui/controls/EditBoxStringAdapter.h"
#include "gui/controls/PushButtonComponent.h"
#include "gui/framework/CommandInvoker.h"
#include "gui/layout/BalloonCoordinator.h"
#include "gui/layout/CommandBinding.h"
#include "stampsheet/gui/StampSheetEditBoxCoordinator.h"
#include "stampsheet/gui/StampSheetEntryCoordinators.h"
#include "stampsheet/gui/StampSheetNamelistCoordinator.h"
#include "stampsheet/gui/StampSheetNamelistReferCoordinator.h"
#include "support/FileDialogScript.h"
#include "support/MessageBoxScript.h"
#include "support/Screenshot.h"
#include "support/WindowDriving.h"

#include <gtest/gtest.h>

#include <shlobj.h>

namespace {

using namespace gui::controls;
using namespace stampsheet::gui;
using namespace testing_support;
using gui::framework::ControlRect;
using overlaytest::OverlayDialogWorld;

namespace key = plugin::entry_key;

// The order counts: buttonsEnabled() reports in it, and the constructor uses the array both to
// register the areas with the list and to add them to the root. A new name here also needs a
// button() call, or buttonAreas.at() throws.
constexpr const wchar_t* kButtons[] = {L"stm_add", L"stm_updatebtn", L"stm_delete", L"stm_reference"};

// The top-level window is brought to the front before the child takes the focus, and the short
// pump lets the focus messages be handled before the caller sends keys.
void focusWindow(HWND window)
{
    SetForegroundWindow(GetAncestor(window, GA_ROOT));
    SetFocus(window);
    pumpMessages(10);
}

// The folder a browse is expected to open in when the path box names none. FALSE asks the shell
// not to create a missing folder; a failed lookup gives an empty text.
std::wstring documentsFolder()
{
    wchar_t folder[MAX_PATH] = {};
    return SHGetSpecialFolderPathW(nullptr, folder, CSIDL_PERSONAL, FALSE) ? folder : L"";
}

// The test parameter is the support level handed to the world. The constructor builds the whole
// dialog, so a test body starts with live windows and users__Logo selected, and drives them
// through the helpers below.
class OverlayListWindows : public testing::TestWithParam<const wchar_t*> {
protected:
    OverlayListWindows()
    {
        // A read-only item that no control here is made for. It exists so that the first test can
        // point the balloon at a setting that has a reason to explain.
        world.host.valueTable().addItem(L"stm_locked", standin::stringItem(L"x").readOnlyBy(1));
        for (const auto& [name, text] :
             {std::pair{L"stm_add", L"Add"}, std::pair{L"stm_updatebtn", L"Update"},
              std::pair{L"stm_delete", L"Delete"}, std::pair{L"stm_reference", L"Browse..."}}) {
            world.host.wordingTable().addText(name, text);
        }
        HWND window = dialog.window();
        UiHostPtr host = &world.host;

        // The order follows from the links: the coordinator is made first because the box takes it
        // as its argument, then the adapter wraps the finished box and goes back to the
        // coordinator. The reference list and editArea() wire their controls the same way.
        list = createStampSheetNamelistCoordinator(key::nameList, world.context, window, host, world.plugin);
        auto listArea = createGuiContainer(L"stm_namelist_area", window);
        listBox = createComboBoxOverlayComponent(key::nameList, {10, 10, 220, 22}, window, list, dialog.pool(), host,
                                                 nullptr, false);
        listArea->addChild(listBox);
        list->attachAdapter(std::make_shared<ComboBoxAdapter>(listBox));
        list->setWholeGui(listArea);

        nameArea = editArea(key::nameString, L"Name", 44, 160, name, nameBox);
        pathArea = editArea(key::filePath, L"Form file", 72, 260, path, pathBox);

        // These three act for one button each, through their onAction. They are kept as members
        // next to the commands bound to them.
        add = createStampSheetAddCoordinator(L"stm_add", world.context, window, host, world.plugin);
        update = createStampSheetUpdateCoordinator(L"stm_updatebtn", world.context, window, host, world.plugin);
        remove = createStampSheetDeleteCoordinator(L"stm_delete", world.context, window, host, world.plugin);
        button(L"stm_add", {80, 106, 70, 24},
               gui::layout::bindCommandCallback(add, &StampSheetAddCoordinator::onAction));
        button(L"stm_updatebtn", {155, 106, 70, 24},
               gui::layout::bindCommandCallback(update, &StampSheetUpdateCoordinator::onAction));
        button(L"stm_delete", {250, 106, 70, 24},
               gui::layout::bindCommandCallback(remove, &StampSheetDeleteCoordinator::onAction));
        // The fourth button has no coordinator of its own: its command calls browseOverlayFile on
        // the list's coordinator, so a click on it runs code of the list.
        button(L"stm_reference", {345, 72, 80, 22},
               gui::layout::bindCommandCallback(list, &StampSheetNamelistCoordinator::browseOverlayFile));
        // The Delete button's balloon, as its feature builds one.
        balloon = gui::layout::createBalloonCoordinator(L"stm_delete", world.context, window, host, nullptr, nullptr,
                                                        false, L"test");
        auto icon = createBalloonIconComponent(L"stm_delete", {228, 110, 17, 17}, window, balloon, dialog.pool(), host,
                                               nullptr, false);
        // The icon goes both to the balloon and into the Delete button's area. It is added after
        // the button, which keeps the button the first child, as buttonWindow() needs.
        balloon->setIcon(icon);
        buttonAreas.at(L"stm_delete")->addChild(icon);
        // Registered twice, as a layout might: the first stays.
        for (const wchar_t* name : kButtons) {
            list->registerComponent(name, buttonAreas.at(name));
            // An empty container under the same name. If it took the first one's place, the list
            // would hold an area without a button, and a pick could no longer enable or disable
            // the real one.
            list->registerComponent(name, createGuiContainer(L"late", window));
        }

        refer = createStampSheetNamelistReferCoordinator(overlay_key::referSecondPage, world.context, window, host,
                                                         world.plugin);
        auto referArea = createGuiContainerFromMetadata(L"refer_area", {10, 146, 68, 16}, window, dialog.pool(), host,
                                                        ContainerKind::caption, L"Second page", L"");
        referBox = createComboBoxOverlayComponent(overlay_key::referSecondPage, {80, 143, 220, 22}, window, refer,
                                                  dialog.pool(), host, nullptr, false);
        referArea->addChild(referBox);
        refer->attachAdapter(std::make_shared<ComboBoxAdapter>(referBox));
        refer->setWholeGui(referArea);

        // Collects the areas under one container, so that a single realize() reaches them all. The
        // areas must be complete by then.
        root = createGuiContainer(L"root", window);
        for (const auto& area : {listArea, nameArea, pathArea, referArea}) {
            root->addChild(area);
        }
        for (const wchar_t* name : kButtons) {
            root->addChild(buttonAreas.at(name));
        }
        dialog.setRoot(root);
        // As the screen does once its window exists.
        root->realize();
        // The tests rely on the state this leaves: the first one asserts that Logo is shown in the
        // list and in the name box without a refresh of its own.
        world.context->refreshAttached();
        pumpMessages(20);
    }
    ~OverlayListWindows() override
    {
        // The dialog lets go of the root before the root itself is dropped, so it holds no
        // container while the remaining members are destroyed.
        dialog.setRoot(nullptr);
        root.reset();
    }

    using UiHostPtr = gui::framework::UiHost*;

    // Builds one labelled edit box. The coordinator and the box come back through the two
    // reference parameters, which are the fixture's members, and the container is the return
    // value. Only y and the width vary: for y 44 the box sits at 44 and its caption at 47, which
    // lines up their texts. The caption ends at x 78 and the box begins at 80.
    std::shared_ptr<GuiContainer> editArea(const std::wstring& key, const std::wstring& label, int y, int width,
                                           std::shared_ptr<StampSheetEditBoxCoordinator>& coordinator,
                                           std::shared_ptr<EditBoxComponent>& box)
    {
        HWND window = dialog.window();
        coordinator = createStampSheetEditBoxCoordinator(key, world.context, window);
        // The caption container a feature puts its label and control in.
        auto area = createGuiContainerFromMetadata(key + L"_area", {10, y + 3, 68, 16}, window, dialog.pool(),
                                                   &world.host, ContainerKind::caption, label, L"");
        box = createEditBoxComponent(key, {80, y, width, 21}, window, coordinator, dialog.pool(), &world.host, false,
                                     false, false);
        area->addChild(box);
        coordinator->attachAdapter(std::make_shared<EditBoxStringAdapter>(box));
        coordinator->setWholeGui(area);
        return area;
    }
    // Puts a push button alone in an area of its own name, so that the area can be registered with
    // the list and found again through buttonAreas.
    void button(const std::wstring& name, const ControlRect& rect,
                const std::shared_ptr<gui::framework::CommandBindingBase>& command)
    {
        auto invoker = gui::framework::createCommandInvoker(name, world.context, command);
        // Keeps the invoker alive as long as the fixture, whatever the button itself holds of it.
        invokers.push_back(invoker);
        auto area = createGuiContainer(name, dialog.window());
        area->addChild(
            createPushButtonComponent(name, rect, dialog.window(), invoker, dialog.pool(), &world.host, 0xFFFF));
        buttonAreas[name] = area;
    }
    // The front child is the button even for stm_delete, whose area also holds the balloon icon. A
    // name not passed to button() throws.
    HWND buttonWindow(const wchar_t* name) { return buttonAreas.at(name)->children().front()->getHwnd(); }
    // Whether each of the four buttons is shown enabled.
    std::vector<bool> buttonsEnabled()
    {
        std::vector<bool> enabled;
        for (const wchar_t* name : kButtons) {
            // A hidden button and a disabled one both count as false, so a test that means "shown
            // but disabled" has to check the visibility separately. The results stand in the order
            // of kButtons.
            enabled.push_back(IsWindowVisible(buttonWindow(name)) && IsWindowEnabled(buttonWindow(name)));
        }
        return enabled;
    }
    // What a user types over the box's text: all of it selected, erased,
    // then the characters, each raising the box's own change.
    void typeOver(const std::shared_ptr<EditBoxComponent>& box, const std::wstring& text)
    {
        SendMessageW(box->getHwnd(), EM_SETSEL, 0, -1);
        // The leading backspace removes the selection. With an empty text it is the one character
        // posted, which is how the warning test clears both boxes.
        postCharacters(box->getHwnd(), L"\b" + text);
    }
    // A pick with the arrow keys in a drop-down list: the control raises its
    // own selection change.
    void pickWithKey(const std::shared_ptr<ComboBoxComponent>& box, WORD key)
    {
        // The key goes to the inner window because that is the control which handles the arrows.
        // The pump afterwards lets the selection change run through the coordinator before the
        // caller looks at the result.
        focusWindow(box->innerWindow());
        pressKey(key);
        pumpMessages(30);
    }

    // Members are destroyed from the last to the first, so the containers, controls and
    // coordinators go before the dialog whose window and pool they were made with. The world,
    // whose context, host and plug-in object they use, goes last. Keep these two at the top.
    OverlayDialogWorld world{GetParam(), L"users__Logo", true};
    ComponentHost dialog{L"Overlays"};
    std::shared_ptr<StampSheetNamelistCoordinator> list;
    std::shared_ptr<StampSheetNamelistReferCoordinator> refer;
    std::shared_ptr<StampSheetEditBoxCoordinator> name, path;
    std::shared_ptr<StampSheetAddCoordinator> add;
    std::shared_ptr<StampSheetUpdateCoordinator> update;
    std::shared_ptr<StampSheetDeleteCoordinator> remove;
    std::shared_ptr<gui::layout::BalloonCoordinator> balloon;
    std::vector<std::shared_ptr<gui::framework::CommandInvoker>> invokers;
    std::shared_ptr<ComboBoxOverlayComponent> listBox, referBox;
    std::shared_ptr<EditBoxComponent> nameBox, pathBox;
    std::shared_ptr<GuiContainer> nameArea, pathArea, root;
    std::map<std::wstring, std::shared_ptr<GuiContainer>> buttonAreas;
};

// Runs each TEST_P below twice, with the same expectations at both support levels.
INSTANTIATE_TEST_SUITE_P(SupportLevels, OverlayListWindows, testing::Values(L"0", L"1"));

// Walks from a user's entry to a shared one and back, so that the buttons are seen changing in
// both directions.
TEST_P(OverlayListWindows, APickLoadsTheEntryAndTheButtonsFollowIt)
{
    ASSERT_EQ(listBox->getSelectedValue(), L"users__Logo");
    EXPECT_EQ(windowText(nameBox->getHwnd()), L"Logo");
    EXPECT_EQ(buttonsEnabled(), std::vector<bool>(4, true));
    saveScreenshot(dialog.window(), L"overlay_list_user_entry");

    // The balloon explains another setting until the next refresh.
    balloon->setLookupKey(L"stm_locked");
    std::vector<gui::layout::BalloonReason> reasons;
    balloon->collectReasons(reasons);
    ASSERT_FALSE(reasons.empty());

    // Taken before the pick, so that the check below compares with the real earlier text and not
    // with an assumed one.
    const std::wstring referBefore = world.shown(overlay_key::referSecondPage);
    // One step up from Logo lands on the shared form. Its key is the kind, two or one underscores
    // and the name: shared_plan.ppo in the list, plain plan.ppo in the name box.
    pickWithKey(listBox, VK_UP);  // Draft, plan.ppo, [Logo], Memo
    EXPECT_EQ(world.plugin->getSelectedName(), L"shared_plan.ppo");
    EXPECT_EQ(world.shown(key::nameList), L"shared_plan.ppo");
    EXPECT_EQ(world.shown(key::nameString), L"plan.ppo");
    EXPECT_EQ(world.shown(key::filePath), world.forms.sharedFolder() + L"\\plan.ppo");
    EXPECT_EQ(world.shown(overlay_key::selectedShared), L"on");
    EXPECT_EQ(windowText(nameBox->getHwnd()), L"plan.ppo");
    EXPECT_EQ(buttonsEnabled(), std::vector<bool>(4, false)) << "a shared form: every button shown disabled";
    for (const wchar_t* name : kButtons) {
        EXPECT_TRUE(IsWindowVisible(buttonWindow(name))) << "shown, only disabled";
    }
    EXPECT_EQ(world.shown(overlay_key::referSecondPage), referBefore) << "the list leaves the references alone";
    reasons.clear();
    // The same call gave a reason before the pick. It gives none now, since the refresh made the
    // balloon drop stm_locked.
    balloon->collectReasons(reasons);
    EXPECT_TRUE(reasons.empty()) << "the balloon looks its own setting up again";
    saveScreenshot(dialog.window(), L"overlay_list_shared_entry");

    pickWithKey(listBox, VK_DOWN);
    EXPECT_EQ(world.plugin->getSelectedName(), L"users__Logo");
    EXPECT_EQ(world.shown(overlay_key::selectedShared), L"off");
    EXPECT_EQ(buttonsEnabled(), std::vector<bool>(4, true));

    // The list shows the entry picked: nothing is written.
    const std::size_t writes = world.host.log().callsOf(L"setValue").size();
    const std::size_t sends = world.valueSends();
    // Runs the coordinator's action with no new pick. The counters were read just before, so
    // whatever the two picks wrote does not disturb the comparison.
    list->onAction();
    EXPECT_EQ(world.host.log().callsOf(L"setValue").size(), writes);
    EXPECT_EQ(world.valueSends(), sends);
}

// Covers a refresh that cannot read whether the selected entry is shared.
TEST_P(OverlayListWindows, WithoutTheSharedFlagTheButtonsKeepTheirState)
{
    // Starts from disabled buttons on purpose: a user's entry would normally enable them, so
    // finding them still disabled after the move to Memo shows that the refresh did not touch
    // them.
    pickWithKey(listBox, VK_UP);
    ASSERT_EQ(buttonsEnabled(), std::vector<bool>(4, false));
    world.host.valueTable().item(overlay_key::selectedShared).value = std::nullopt;
    // Plug-in object and dialog value are both moved to Memo here without the arrow keys, since
    // the flag has to stay without a value during the change.
    world.plugin->selectName(L"users__Memo");
    world.userTypes(key::nameList, L"users__Memo");
    EXPECT_EQ(listBox->getSelectedValue(), L"users__Memo");
    EXPECT_EQ(buttonsEnabled(), std::vector<bool>(4, false)) << "\"Null pointer access.\" left them as they were";
    // Called directly, the refresh lets its exception out. During the change above the same
    // failure did not reach the test.
    EXPECT_THROW(list->refreshLinkedComponents(), std::runtime_error);
    EXPECT_EQ(list->linkedComponents().at(L"stm_add"), buttonAreas.at(L"stm_add")) << "the first registration stays";
}

TEST_P(OverlayListWindows, TypingAndAddingShowsTheNewOverlayInTheList)
{
    // Records the boxes of both clicks below. It has to exist before the first click, and its
    // count runs on, so one box at the end means that the first Add raised none.
    MessageBoxScript script;
    typeOver(nameBox, L"Scan");
    typeOver(pathBox, world.forms.path(L"SCAN.PPO"));
    EXPECT_EQ(world.shown(key::nameString), L"Scan");
    clickButton(buttonWindow(L"stm_add"));
    EXPECT_TRUE(script.boxes().empty());
    EXPECT_EQ(world.plugin->getSelectedName(), L"users__Scan");
    // The list box is read after this step, which brings the host's values in line with the
    // dialog's. The plug-in object already has its new selection before it.
    world.syncHost();
    EXPECT_EQ(listBox->getSelectedValue(), L"users__Scan");
    EXPECT_EQ(windowText(nameBox->getHwnd()), L"Scan");
    saveScreenshot(dialog.window(), L"overlay_list_added");

    // A second Add of the same name is refused with the one warning.
    clickButton(buttonWindow(L"stm_add"));
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.boxes()[0].owner, dialog.window());
    EXPECT_EQ(script.boxes()[0].text, overlaytest::wording(L"stm_addwarncommentoverlap"));
    EXPECT_EQ(script.boxes()[0].flags, static_cast<UINT>(MB_ICONEXCLAMATION));
}

// The other tests script the message boxes; here a real one opens, to check its caption, its text
// and how it looks over the dialog.
TEST_P(OverlayListWindows, TheRealWarningBoxOverTheDialog)
{
    typeOver(nameBox, L"");
    typeOver(pathBox, L"");
    std::wstring text, caption, screenshot;
    // The click further down does not return while the box is open, so the answer is prepared
    // first and runs from inside the box's own message loop.
    InsideLoop answer(
        [&] {
            // Standard dialogs and message boxes share this window class. The second assertion
            // makes sure that the test dialog was not found in place of the box.
            HWND box = findThreadWindow(L"#32770");
            ASSERT_NE(box, nullptr);
            ASSERT_NE(box, dialog.window());
            caption = windowText(box);
            text = windowText(GetDlgItem(box, 0xFFFF));
            screenshot = saveScreenshotOfWindows({dialog.window(), box}, L"overlay_add_warning_box");
            // Posted rather than sent, so this function returns before the box acts on OK and
            // closes.
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        },
        300);
    clickButton(buttonWindow(L"stm_add"));
    // Brings a failure from inside the loop out first; without it the text checks below would fail
    // on empty strings and hide the cause.
    answer.rethrowFailure();
    EXPECT_TRUE(answer.ran());
    EXPECT_EQ(caption, L"Warning");
    // Both problems come in one box, the name's message first, with a line break between them.
    EXPECT_EQ(text, overlaytest::wording(L"stm_addwarncommentnameblank") + L"\n" +
                        overlaytest::wording(L"stm_addwarncommenttextblank"));
    EXPECT_FALSE(screenshot.empty());
}

TEST_P(OverlayListWindows, BrowsingFillsThePathAndACancelChangesNothing)
{
    // What the path box holds, and the folder and file name the file dialog should then start
    // with.
    struct Case {
        std::wstring current;
        std::wstring folder;
        std::wstring file;  // as the dialog's file buffer starts
    };
    // A full path splits at its last backslash: C:\a\report.final.ppo gives the folder C:\a and
    // the file report.final.ppo, inner dot kept. An empty path starts in the documents folder with
    // the pattern *.ppo. A bare name such as logo.ppo starts there too, with its name kept.
    const std::vector<Case> cases{
        {L"C:\\a\\report.final.ppo", L"C:\\a", L"report.final.ppo"},
        {L"", documentsFolder(), L"*.ppo"},
        {L"logo.ppo", documentsFolder(), L"logo.ppo"},
    };
    for (const Case& c : cases) {
        // The host's value too: the context reads an empty text of the
        // dialog's own from the host.
        world.host.valueTable().item(key::filePath).value = c.current;
        world.userTypes(key::filePath, c.current);
        // Two answers, used in order: no value stands for a cancel, then a chosen file. The
        // current path is therefore checked as unchanged first and replaced second.
        FileDialogScript script({std::nullopt, world.forms.path(L"memo.ppo")});
        clickButton(buttonWindow(L"stm_reference"));
        EXPECT_EQ(world.shown(key::filePath), c.current) << "cancelled";
        clickButton(buttonWindow(L"stm_reference"));
        EXPECT_EQ(world.shown(key::filePath), world.forms.path(L"memo.ppo"));
        EXPECT_EQ(windowText(pathBox->getHwnd()), world.forms.path(L"memo.ppo"));
        const std::vector<RecordedFileDialog> dialogs = script.dialogs();
        // Checked before the records are indexed. The first record is the one examined, because by
        // the second click the path box still holds the same text and nothing new would be
        // learned.
        ASSERT_EQ(dialogs.size(), 2u);
        EXPECT_EQ(dialogs[0].kind, platform::FileDialogKind::open);
        EXPECT_EQ(dialogs[0].record.hwndOwner, dialog.window());
        EXPECT_EQ(dialogs[0].initialFolder, c.folder) << testing::PrintToString(c.current);
        EXPECT_EQ(dialogs[0].file, c.file);
        EXPECT_EQ(dialogs[0].defaultExtension, L"ppo");
        EXPECT_EQ(dialogs[0].filter, (std::vector<std::wstring>{L"Overlay form (*.ppo)", L"*.ppo"}));
    }
    world.host.withdraw(standin::HostObject::wordingTable);
    // An answer lies ready, so an empty record means that the dialog was never asked for, not that
    // it was cancelled.
    FileDialogScript script({world.forms.path(L"logo.ppo")});
    clickButton(buttonWindow(L"stm_reference"));
    EXPECT_TRUE(script.dialogs().empty()) << "no wording table: nothing happens";
}

TEST_P(OverlayListWindows, AReferencePickSetsOnlyItsOwnReference)
{
    // Gives another reference a value of its own. Together with the two empty ones checked below,
    // it would show a pick that wrote to the wrong reference.
    world.userTypes(overlay_key::referAll, L"users__Logo");
    const std::wstring selected = world.plugin->getSelectedName();
    const std::wstring shownEntry = world.shown(key::nameList);
    ASSERT_EQ(referBox->getSelectedValue(), L"preset_Draft") << "an empty reference shows the first entry";
    // From preset_Draft, the first entry, one step down reaches the second, shared_plan.ppo.
    pickWithKey(referBox, VK_DOWN);
    EXPECT_EQ(world.host.valueTable().value(overlay_key::referSecondPage), L"shared_plan.ppo");
    EXPECT_EQ(world.plugin->getSelectedName(), selected);
    EXPECT_EQ(world.shown(key::nameList), shownEntry);
    EXPECT_EQ(world.host.valueTable().value(overlay_key::referAll), L"users__Logo");
    EXPECT_EQ(world.host.valueTable().value(overlay_key::referFirstPage), L"");
    EXPECT_EQ(world.host.valueTable().value(overlay_key::referLaterPages), L"");

    const std::size_t writes = world.host.log().callsOf(L"setValue").size();
    // As with the entry list, an action on the value already shown must not write to the host.
    refer->onAction();
    EXPECT_EQ(world.host.log().callsOf(L"setValue").size(), writes) << "the entry shown: nothing written";
    saveScreenshot(dialog.window(), L"overlay_reference_picked");
}

TEST_P(OverlayListWindows, TheNameBoxFollowsTheConstraintAndTheLock)
{
    struct Case {
        const char* what;
        std::uint32_t grayed, readOnly;
        bool enabled;
    };
    // The box is enabled only when both flags are zero. The free case comes between the blocked
    // ones, so the box is also seen to recover.
    for (const Case& c : {Case{"constrained", 1, 0, false}, Case{"locked", 0, 1, false}, Case{"free", 0, 0, true},
                          Case{"both", 1, 1, false}}) {
        // A reference into the host's table, so the next lines change the real item. Both flags
        // are set in every round, and nothing carries over from the case before.
        standin::ItemDescription& item = world.host.valueTable().item(key::nameString);
        item.grayed = c.grayed;
        item.readOnly = c.readOnly;
        // The host's item was changed behind the context's back; these two calls make it pass the
        // new state on to the controls.
        world.context->notifyListeners();
        world.context->onChanged(true, false);
        EXPECT_EQ(IsWindowEnabled(nameBox->getHwnd()) != FALSE, c.enabled) << c.what;
        EXPECT_TRUE(IsWindowVisible(nameBox->getHwnd())) << c.what;
        EXPECT_EQ(windowText(nameBox->getHwnd()), L"Logo") << c.what << ": the value is still shown";
        // Compares as std::string because two char pointers would be compared by address.
        if (c.what == std::string("constrained")) {
            saveScreenshot(dialog.window(), L"overlay_name_constrained");
        }
    }
}

// A context that has no "stm_filepath" value offers nothing to browse from.
TEST(OverlayBrowse, NoDialogWithoutAPathValue)
{
    OverlayDialogWorld world(L"0", L"users__Logo", false);
    ASSERT_TRUE(world.plugin);
    world.host.valueTable().item(key::filePath).value = std::nullopt;
    // A second context, made after the host's path value was taken away. The list below uses it in
    // place of the world's own.
    const auto bare = gui::framework::actCreateScreenContext(&world.host, nullptr, nullptr, nullptr);
    auto list = createStampSheetNamelistCoordinator(key::nameList, bare, nullptr, &world.host, world.plugin);
    // The scripted answer would be written into the path if a dialog opened, so the last check
    // covers the value as well.
    FileDialogScript script({world.forms.path(L"logo.ppo")});
    list->browseOverlayFile();
    EXPECT_TRUE(script.dialogs().empty());
    EXPECT_FALSE(world.host.valueTable().value(key::filePath));
}

}  // namespace
