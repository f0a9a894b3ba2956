// What every screen does, on the dialog screen's real windows: what it binds
// into its layout module and makes once, help on the screen and on a
// control, the repaint lists, the window update lock, sub-screens opened by
// name, and the preset service's set-up and default preset.

#include "gui/framework/DialogFixture.h"
#include "gui/framework/Screen.h"
#include "gui/framework/ScreenContext.h"
#include "gui/shortcut/ShortcutService.h"
#include "gui/shortcut/ShortcutValueContext.h"
#include "support/HtmlHelpScript.h"
#include "support/Screenshot.h"
#include "support/WindowDriving.h"

#include <gtest/gtest.h>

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

// Members are built before the constructor body runs, so the dialog object exists before stm_first
// is put in the host's table. That is early enough, because the layout is built when a test runs
// the dialog and not when the object is made.
class ScreenTest : public testing::Test {
protected:
    ScreenTest()
    {
        // The starting value off matters to the default preset test at the end, which switches the
        // setting to on and expects off to come back.
        world.host.valueTable().addItem(L"stm_first", stringItem(L"off"));
        world.host.valueTable().setNameLists({L"stm_first"}, {});
        fixtureOptions().checkKeys = {L"stm_first"};
    }
    // The dialog is dropped before releaseAll, so that the fixture's own reference is gone when
    // the world checks its release. A test that stores further references outside its own scope
    // has to drop them before this point.
    void TearDown() override
    {
        dialog.reset();
        EXPECT_TRUE(world.releaseAll());
    }

    // Must stay above dialog: members are initialised in declaration order, and the next
    // initialiser calls into world.
    DialogWorld world;
    std::shared_ptr<Screen::Dialog> dialog = world.dialog();
};

TEST_F(ScreenTest, BindsItselfItsLinksAndTheApplicationOnceAndFindsItsRoot)
{
    // The lambda runs while the dialog is open, and the Escape posted at its end closes it. A
    // failing ASSERT inside returns from the lambda, not from the test.
    const bool ended = runModalWith(*dialog, [&](HWND window) {
        const auto& built = fixtureBuilt();
        ASSERT_EQ(built.builds, 1);
        ASSERT_NE(built.links, nullptr);
        EXPECT_EQ(built.links->window, window);
        EXPECT_EQ(built.links->uiHost, &world.host);
        EXPECT_EQ(built.links->screenContext(), dialog->context());
        EXPECT_EQ(built.links->registrationHandler(), dialog->registrationHandler());
        EXPECT_EQ(built.links->idPool(), dialog->idPool());
        EXPECT_EQ(built.links->localStorage(), world.store);
        EXPECT_EQ(built.links->layoutSource(), world.source);
        ASSERT_NE(built.application, nullptr);
        EXPECT_EQ(built.application->links, built.links);
        ASSERT_EQ(built.application->bindings.size(), 2u);
        EXPECT_EQ(built.application->bindings[0].name, L"screen");
        EXPECT_EQ(built.application->bindings[0].typeName, L"Screen::Dialog");
        EXPECT_EQ(built.application->bindings[1].name, L"context");
        EXPECT_EQ(built.application->bindings[1].typeName, L"ScreenContext");
        EXPECT_EQ(dialog->rootObject(), built.root);
        EXPECT_EQ(dialog->nameOfWindow(built.boxes.at(L"stm_first")->getHwnd()), L"stm_first");

        const auto context = dialog->context();
        // The qualified name bypasses virtual dispatch and runs the base class's createScreen a
        // second time on the same window. The build count stays 1 and the context stays the same
        // object, so a repeated call makes nothing new.
        dialog->Screen::createScreen(window);
        EXPECT_EQ(fixtureBuilt().builds, 1);
        EXPECT_EQ(dialog->context(), context);
        // While open, the context listens to the screen's own registry only.
        EXPECT_TRUE(dialog->ownRegistry()->contains(context.get()));
        EXPECT_FALSE(world.registry->contains(context.get()));
        postKey(window, VK_ESCAPE);
    });
    EXPECT_TRUE(ended);
    EXPECT_EQ(dialog->context(), nullptr) << "dropped with the window";
    EXPECT_EQ(dialog->rootObject(), nullptr);
    // The fixture's record keeps the links object beyond the window, so it can still be asked
    // here. It has to answer null then, not the context of the closed screen.
    EXPECT_EQ(fixtureBuilt().links->screenContext(), nullptr);
}

TEST_F(ScreenTest, OkBringsTheContextBackToTheDialogsRegistry)
{
    // Declared outside the lambda because the dialog drops its own context when the window goes.
    // This reference keeps the object alive, so that its address can still be looked up in the
    // registry afterwards.
    std::shared_ptr<gui::framework::ScreenContext> context;
    const bool ended = runModalWith(*dialog, [&](HWND) {
        context = dialog->context();
        // Closes with OK where the other tests use Escape. While open, the context is in the
        // screen's own registry; after OK it has to be found in the one the dialog was given.
        clickButton(fixtureBuilt().ok->getHwnd());
    });
    EXPECT_TRUE(ended);
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(world.registry->contains(context.get()));
    context.reset();
}

TEST_F(ScreenTest, HelpAsksForTheScreenAndTheControl)
{
    world.host.wordingTable().setLanguages(L"en", std::nullopt);
    // One entry for each way a topic is found: the screen's name, the screen's name joined to the
    // control's name, and a pattern. The pattern entry can be told from the others by its own
    // topic, any.htm.
    ASSERT_TRUE(storage::localStoreWrite(
        *world.store, bytesOf(R"({"dialog_test": "screen.htm", "dialog_test_stm_first": "first.htm", "dialog_*": "any.htm"})"),
        L"gui/help", L"help"));
    HtmlHelpScript help;
    HWND dialogWindow = nullptr;
    const bool ended = runModalWith(*dialog, [&](HWND window) {
        // Kept for the owner check after the loop, when the lambda's parameter is out of reach.
        dialogWindow = window;
        HWND box = fixtureBuilt().boxes.at(L"stm_first")->getHwnd();
        // F1 comes from the input system only: the dialog must be in front.
        SetForegroundWindow(window);
        // F1 goes to the focused window, so the box must have the focus for the control's topic
        // first.htm to be asked for. The direct onHelp call after it gives screen.htm.
        SetFocus(box);
        pressKey(VK_F1);
        dialog->onHelp();
        // A window that belongs to no component: the empty topic, which
        // only the pattern serves.
        HELPINFO info{sizeof info, HELPINFO_WINDOW, 0, window, 0, {0, 0}};
        // SendMessageW returns after the message is handled, so this third request is recorded
        // before the Escape is posted. The expected list below depends on that order.
        SendMessageW(window, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        postKey(window, VK_ESCAPE);
    });
    EXPECT_TRUE(ended);
    // No help file beside the test program: HTML Help gets the topic only.
    EXPECT_EQ(help.files(), (std::vector<std::wstring>{L"::first.htm", L"::screen.htm", L"::any.htm"}));
    for (const RecordedHtmlHelp& call : help.calls()) {
        EXPECT_EQ(call.owner, dialogWindow) << "help windows belong to the dialog";
    }
}

TEST_F(ScreenTest, RepaintListsAreFlushedByEveryMessageButEraseAndDialogColour)
{
    const bool ended = runModalWith(*dialog, [&](HWND window) {
        // Lets the paints of the opening dialog run, then clears what is left. Any remaining
        // update area would be merged into the rectangles read below and break the exact
        // comparisons.
        pumpMessages(30);
        ValidateRect(window, nullptr);
        // The two areas do not touch, so the pending rectangle tells which list it came from. Were
        // both pending, GetUpdateRect would give their bounding box, 10,10 to 60,50.
        const RECT plain{10, 10, 20, 20};
        const RECT erase{40, 40, 60, 50};
        dialog->registerRect(plain, false);
        dialog->registerRect(erase, true);
        // These are the two messages that must leave the lists alone, so each list still holds its
        // one entry after both.
        SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(GetDC(window)), 0);
        SendMessageW(window, WM_CTLCOLORDLG, 0, 0);
        EXPECT_EQ(dialog->plainRects().size(), 1u);
        EXPECT_EQ(dialog->eraseRects().size(), 1u);

        // Both lists: the plain areas are painted at once, the erased ones
        // are left for the next paint.
        SendMessageW(window, WM_NULL, 0, 0);
        // WM_NULL asks for nothing itself, so the emptied lists show that the flush belongs to the
        // handling of messages in general.
        EXPECT_TRUE(dialog->plainRects().empty() && dialog->eraseRects().empty());
        RECT pending{};
        EXPECT_TRUE(GetUpdateRect(window, &pending, FALSE));
        EXPECT_TRUE(EqualRect(&pending, &erase));

        // One list: nothing is painted at once.
        ValidateRect(window, nullptr);
        dialog->registerRect(plain, false);
        SendMessageW(window, WM_NULL, 0, 0);
        EXPECT_TRUE(GetUpdateRect(window, &pending, FALSE));
        // The same plain area that was painted at once beside an erased one is now still pending,
        // since it was the only entry in either list.
        EXPECT_TRUE(EqualRect(&pending, &plain));
        postKey(window, VK_ESCAPE);
    });
    EXPECT_TRUE(ended);
}

TEST_F(ScreenTest, TheComponentsFollowTheSystemsHighContrastSetting)
{
    // Wine keeps high contrast off and cannot switch it on: a mark that was
    // set goes when the system's colours change.
    HIGHCONTRASTW setting{sizeof setting, 0, nullptr};
    // Precondition of the test: with high contrast on, the mark would rightly stay after the
    // colour change and the checks below would fail.
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof setting, &setting, 0));
    ASSERT_EQ(setting.dwFlags & HCF_HIGHCONTRASTON, 0u);
    const bool ended = runModalWith(*dialog, [&](HWND window) {
        const auto& built = fixtureBuilt();
        // Set on the root and checked on the box, which shows that the mark travels down to the
        // children before the message is sent to remove it.
        built.root->setMark();
        ASSERT_TRUE(built.boxes.at(L"stm_first")->isMarked());
        SendMessageW(window, WM_SYSCOLORCHANGE, 0, 0);
        EXPECT_FALSE(built.boxes.at(L"stm_first")->isMarked());
        EXPECT_FALSE(built.ok->isMarked());
        postKey(window, VK_ESCAPE);
    });
    EXPECT_TRUE(ended);
}

TEST_F(ScreenTest, DrawingLocksAndUnlocksInTurn)
{
    const bool ended = runModalWith(*dialog, [&](HWND window) {
        // Three calls leave the count at 1, not 3: each call reverses the one before it.
        for (int call = 0; call < 3; ++call) {
            dialog->toggleWindowUpdateLock();
        }
        EXPECT_EQ(dialog->windowUpdateLocks(), 1) << "lock, unlock, lock";
        // Windows lets one window at a time be locked, so a refused lock on the owner proves that
        // the dialog holds the real lock and not just a count.
        EXPECT_FALSE(LockWindowUpdate(world.owner)) << "the dialog's lock holds";
        gui::framework::toggleScreenDrawing(window, true);
        EXPECT_EQ(dialog->windowUpdateLocks(), 0);
        // Unlocking queued nothing, so the entry found after the next call comes from switching
        // the drawing off.
        EXPECT_TRUE(dialog->eraseRects().empty());

        gui::framework::toggleScreenDrawing(window, false);
        EXPECT_EQ(dialog->windowUpdateLocks(), 1);
        EXPECT_FALSE(dialog->eraseRects().empty()) << "the root queued its repaint";
        gui::framework::toggleScreenDrawing(window, true);
        EXPECT_EQ(dialog->windowUpdateLocks(), 0);
        postKey(window, VK_ESCAPE);
    });
    EXPECT_TRUE(ended);
}

TEST_F(ScreenTest, ASubScreenByNameGetsTheHeldValuesFirstAndRunsOverTheScreen)
{
    world.host.valueTable().addItem(L"stm_text", stringItem(L"stored", {0, 32, L""}));
    fixtureOptions().heldKeys = {L"stm_text"};
    HWND subOwner = nullptr;
    std::wstring subTitle;
    const bool ended = runModalWith(*dialog, [&](HWND window) {
        // Changes the value in the screen's context. The check inside the sub-screen expects typed
        // in the host's table, so the held value has to be written there before the sub-screen
        // opens.
        dialog->context()->setValueChecked(L"stm_text", L"typed", true);
        // Must be set up before openSubScreen, which runs the sub-screen and returns after it
        // closes. The function given here does its checks and closes the sub-screen from inside
        // that call.
        InsideLoop inner(
            [&] {
                // The foreground window may still be the parent or belong to something else.
                // Unless it is another window of the system's dialog class #32770, the sub-screen
                // is looked up among the thread's windows.
                HWND sub = GetForegroundWindow();
                if (sub == window || windowClass(sub) != L"#32770") {
                    sub = findThreadWindow();
                }
                subOwner = GetWindow(sub, GW_OWNER);
                subTitle = windowText(sub);
                EXPECT_EQ(world.host.valueTable().value(L"stm_text"), L"typed") << "committed before";
                saveScreenshot(sub, L"screen_sub_dialog");
                postKey(sub, VK_ESCAPE);
            },
            30);
        dialog->openSubScreen(L"dialog_sub");
        // Without this check, a callback that never ran would skip the checks inside it unnoticed.
        EXPECT_TRUE(inner.ran());
        // Cleared so that the counts below cover the plugin call alone. A name of the form
        // plugin::fax::setup is passed to the host as one begin and one end.
        world.host.log().clear();
        dialog->openSubScreen(L"plugin::fax::setup");
        EXPECT_EQ(world.host.log().callsOf(L"beginPlugin").size(), 1u);
        EXPECT_EQ(world.host.log().callsOf(L"endPlugin").size(), 1u);
        postKey(window, VK_ESCAPE);
    });
    EXPECT_TRUE(ended);
    EXPECT_EQ(subTitle, L"dialog_sub");
    EXPECT_NE(subOwner, nullptr);
}

// The screen's values as the presets see them: the host's values.
class HostValues : public gui::shortcut::Shortcut::ValueContext {
public:
    // The table is held by reference and must outlive this object. Both getters read it directly,
    // and both setters ignore what they are given.
    explicit HostValues(standin::ValueTableStandin& table) : table_(table) {}
    std::optional<std::wstring> valueText(const std::wstring& key) override { return table_.value(key); }
    std::optional<std::wstring> currentText(const std::wstring& key) override { return table_.value(key); }
    void setValueMap(const gui::shortcut::ShortcutValues&, bool) override {}
    void setValueList(const std::vector<std::wstring>&) override {}

private:
    standin::ValueTableStandin& table_;
};

TEST_F(ScreenTest, ADevicePropertiesScreenSetsItsPresetsUpFirstAndShowsNothingWhenThatFails)
{
    struct Case {
        const char* name;
        const wchar_t* mode;
        bool withValues;
        bool shown;
    };
    // Only the device properties mode depends on the values: without them the dialog never opens,
    // while document properties opens with none.
    const Case cases[] = {
        {"device properties without the screen's values", L"deviceproperties", false, false},
        {"device properties", L"deviceproperties", true, true},
        {"document properties are not set up", L"documentproperties", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<gui::shortcut::Shortcut::ValueContext> values;
        if (c.withValues) {
            values = std::make_shared<HostValues>(world.host.valueTable());
        }
        auto service =
            std::make_shared<gui::shortcut::ShortcutService>(&world.host, values, world.store, nullptr, c.mode);
        gui::framework::ScreenEnvironment environment = world.environment();
        environment.presetService = service;
        dialog = std::make_shared<Screen::Dialog>(L"dialog_test", environment, world.owner);
        // The build record is shared between dialogs, so the count of the previous case has to be
        // cleared.
        fixtureBuilt().builds = 0;
        bool shown = false;
        // The result is not used, because in the first case no window appears and the lambda never
        // runs. The flag shown records that instead.
        runModalWith(*dialog, [&](HWND window) {
            shown = true;
            postKey(window, VK_ESCAPE);
        });
        EXPECT_EQ(shown, c.shown);
        // A count of 0 shows that the failed set-up stops the screen before its layout is built,
        // not just before it is displayed.
        EXPECT_EQ(fixtureBuilt().builds, c.shown ? 1 : 0);
    }
}

TEST_F(ScreenTest, TheDefaultPresetPutsTheValuesTheScreenOpenedWithBack)
{
    // The archive delivers presets of the one setting "stm_first".
    auto service = std::make_shared<gui::shortcut::ShortcutService>(
        &world.host, std::make_shared<HostValues>(world.host.valueTable()), world.store, nullptr,
        L"deviceproperties");
    gui::framework::ScreenEnvironment environment = world.environment();
    environment.presetService = service;
    dialog = std::make_shared<Screen::Dialog>(L"dialog_test", environment, world.owner);
    const bool ended = runModalWith(*dialog, [&](HWND window) {
        ASSERT_NE(service->context(), nullptr) << "set up before the dialog";
        HWND box = fixtureBuilt().boxes.at(L"stm_first")->getHwnd();
        clickButton(box);
        // The click reaches the host's table at once, so there is a changed value for the preset
        // to undo.
        ASSERT_EQ(world.host.valueTable().value(L"stm_first"), L"on");
        // Drops the entries made by the click, so that the single setValues counted below belongs
        // to the preset.
        world.host.log().clear();
        dialog->applyDefaultPreset();
        EXPECT_EQ(world.host.valueTable().value(L"stm_first"), L"off");
        EXPECT_EQ(world.host.log().callsOf(L"setValues").size(), 1u);
        EXPECT_EQ(IsDlgButtonChecked(window, GetDlgCtrlID(box)), BST_UNCHECKED) << "the box follows";
        postKey(window, VK_ESCAPE);
    });
    EXPECT_TRUE(ended);
}

}  // namespace
