// A real screen opened as the printer's device properties under the virtual
// display, by a test owner that offers presets as such an owner does: it
// makes the preset service over a value context of the dialog's own (the
// dialog's values through a ScreenContext), and the screen sets the presets
// up before its dialog shows. The presets are those of the preset tests'
// stores (archive, printer data, files, registry). The page "dialog_presets"
// shows what the set-up published, read through its "temp:" references, and
// has the name box of a new preset, which refuses the prohibited names,
// writes its text to the new name's reference and is registered with the
// screen's check.

#include "gui/controls/ControlIdPool.h"
#include "gui/controls/EditBoxComponent.h"
#include "gui/controls/GuiContainer.h"
#include "gui/framework/DialogFixture.h"
#include "gui/framework/ScreenContext.h"
#include "gui/framework/ScreenContextValues.h"
#include "gui/layout/ParameterReaders.h"
#include "gui/layout/ResourceReference.h"
#include "gui/shortcut/JsonFileShortcutStorage.h"
#include "gui/shortcut/ShortcutRegistrationHandler.h"
#include "gui/shortcut/ShortcutService.h"
#include "gui/shortcut/UserRegistryShortcutStorage.h"

#include "PresetListTestSupport.h"
#include "support/DebugOutputCapture.h"
#include "support/MessageBoxScript.h"
#include "support/Screenshot.h"
#include "support/WindowDriving.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <optional>

namespace {

using namespace gui::shortcut;
using namespace presettest;
using gui::framework::Screen;
using screentest::DialogWorld;
using screentest::fixtureBuilt;
using screentest::fixtureOptions;
using screentest::runModalWith;
using standin::stringItem;
using testing_support::MessageBoxScript;
using testing_support::RecordedMessageBox;

// Drives a real property screen from its owner's set-up to its closing and checks what the presets
// left on the page, in the files and in message boxes. For each case a test sets the switches,
// calls open() to build a fresh owner and screen, then runs the screen modally with a callback
// that inspects it. While the screen is built, buildPresetPage fills the one record returned by
// page(), which the callback reads back. Switches and stored presets have to be in place before
// open(), and acceptance and file contents are checked after the modal run has ended.
const std::string kUserOrder = R"({"order":["Mine","Yours"],"personal_shortcuts":["Mine","Yours"]})";

// Writes what the user types into the name box to the reference.
class NewNameCoordinator : public gui::framework::Coordinator {
public:
    // The base class gets kShortcutNameInput as its name, the same one buildPresetPage gives the
    // edit box, so the two must stay equal. No initial value is handed over: the last base
    // argument is null.
    NewNameCoordinator(std::shared_ptr<gui::framework::ScreenContext> context, HWND owner,
                       std::shared_ptr<storage::LocalStorage> store, std::wstring reference)
        : Coordinator(kShortcutNameInput, std::move(context), owner, nullptr), store_(std::move(store)),
          reference_(std::move(reference))
    {
    }
    // Nothing flows from the settings back into the box. This coordinator works in one direction
    // only, from the typed text to the reference, so onValueChanged() and update() stay empty.
    void onValueChanged() override {}
    void onAction() override
    {
        // The box may not be linked yet, because it is created with this coordinator as an
        // argument and assigned afterwards. An action that comes before the link, or after the box
        // is gone, writes nothing.
        if (const auto edit = box.lock()) {
            gui::layout::ResourceReferenceResolver(store_).writeResourceReference(reference_, edit->getText());
        }
    }
    void update() override {}
    [[nodiscard]] std::wstring className() const override { return L"NewNameCoordinator"; }

    // Weak, so that the coordinator does not keep the box alive. The box is given the coordinator
    // as a shared pointer, and a shared pointer back could tie the two into a cycle that is never
    // freed.
    std::weak_ptr<gui::controls::EditBoxComponent> box;

private:
    std::shared_ptr<storage::LocalStorage> store_;
    std::wstring reference_;
};

// What the page showed.
struct PresetPage {
    std::wstring current;
    // In the order of the published list, which the tests compare element by element. The same
    // vector supplies the name box's forbidden values.
    std::vector<std::wstring> prohibited;
    std::shared_ptr<gui::controls::GuiContainer> currentText;
    std::shared_ptr<gui::controls::GuiContainer> prohibitedText;
    std::shared_ptr<gui::controls::EditBoxComponent> nameBox;
};
// A single record for the whole program, since buildPresetPage is installed as a plain function
// pointer and has no test object to write to. It owns controls through shared pointers, so it has
// to be emptied before the test world is released.
PresetPage& page()
{
    static PresetPage shown;
    return shown;
}

// The page's own part, added to the test dialog when it is built.
void buildPresetPage(const std::shared_ptr<gui::layout::DI::Set::Hash>& params, screentest::FixtureBuilt& built)
{
    gui::framework::ScreenLinks& links = *built.links;
    const gui::layout::ResourceReferenceResolver references(links.localStorage());
    PresetPage& shown = page();
    // Drops the previous screen's texts and controls first. Without this the names of a second
    // case would be appended to those of the first.
    shown = PresetPage{};
    shown.current = references.readResourceReference(gui::layout::getDiString(params, L"current", L"DI::String", L""));
    const std::wstring prohibited = gui::layout::getDiString(params, L"prohibited", L"DI::String", L"");
    std::wstring lines;
    // The list has no stored length here, so it is read as prohibited[0], prohibited[1] and so on
    // until a reference gives an empty text. With four names the loop reads index 4, gets nothing
    // and stops; an empty name in the middle would cut off the rest.
    for (int i = 0;; ++i) {
        std::wstring name = references.readResourceReference(prohibited + L"[" + std::to_wstring(i) + L"]");
        if (name.empty()) {
            break;
        }
        // The name is joined before the next line moves it away; swapped, the caption would be
        // built from a moved-from string. The newline goes in front of each name but the first, so
        // "Standard" and "Unsaved" give two lines with no blank one at the end.
        lines += (i > 0 ? L"\n" : L"") + name;
        shown.prohibited.push_back(std::move(name));
    }
    HWND window = links.window;
    const auto pool = links.idPool();
    shown.currentText = gui::controls::createGuiContainerFromMetadata(
        L"preset_current", {10, 8, 150, 10}, window, pool, links.uiHost, gui::controls::ContainerKind::caption,
        shown.current, L"");
    shown.prohibitedText = gui::controls::createGuiContainerFromMetadata(
        L"preset_prohibited", {10, 22, 150, 60}, window, pool, links.uiHost, gui::controls::ContainerKind::caption,
        lines, L"");
    // Created before the box because the box takes its coordinator at creation. The reference to
    // write to comes from the page's "new_name" parameter, so the layout decides where the typed
    // name ends up.
    auto coordinator = std::make_shared<NewNameCoordinator>(links.screenContext(), window, links.localStorage(),
                                                            gui::layout::getDiString(params, L"new_name",
                                                                                     L"DI::String", L""));
    shown.nameBox = gui::controls::createEditBoxComponent(kShortcutNameInput, {10, 88, 150, 14}, window, coordinator,
                                                          pool, links.uiHost, false, false, false);
    // Closes the circle between box and coordinator. Until this runs, typed text would not reach
    // the reference.
    coordinator->box = shown.nameBox;
    shown.nameBox->setTextLimit(1, 32);
    // Has to follow the loop above, which fills the list. It holds the reserved names and the
    // personal presets' names alike; which of them may still be overwritten is settled when OK is
    // pressed.
    shown.nameBox->setForbiddenValues(shown.prohibited);
    // Puts the box among the components the screen asks before it closes. Without it OK would
    // accept a taken name with no message.
    links.registrationHandler()->addComponent(shown.nameBox);
    built.root->addChild(shown.currentText);
    built.root->addChild(shown.prohibitedText);
    built.root->addChild(shown.nameBox);
    // The fixture keeps a reference of its own, so the coordinator outlives this function whatever
    // the box itself holds.
    built.kept.push_back(coordinator);
}

class DevicePropertiesScreenTest : public PresetListsTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first: the storage and preset files used below and in open() are
        // its own.
        PresetListsTest::SetUp();
        writeSharedSettings();
        handle_ = openPresetPrinter();
        ASSERT_TRUE(handle_.valid());
        standin::WordingTableStandin& wordings = world_.host.wordingTable();
        addPresetNameWordings(wordings);
        wordings.addText(L"dialog_presets", L"Printer properties");
        wordings.addText(L"button_ok", L"OK");
        wordings.addText(L"button_cancel", L"Cancel");
        wordings.addText(L"dialog_warning", L"Presets");
        wordings.addText(L"warning_invalid_shortcutname", L"That name is taken.");
        wordings.addText(L"warning_shortcut_overwrite", L"Overwrite the preset of that name?");
        // The dialog's values: the presets' three features and the switches
        // each case sets.
        standin::ValueTableStandin& table = world_.host.valueTable();
        table.addItem(L"copies", stringItem(L"1"));
        table.addItem(L"duplex", stringItem(L"off"));
        table.addItem(L"color", stringItem(L"color"));
        table.setNameLists({L"copies", L"duplex", L"color"}, {});
        fixtureOptions().optionsGroup = false;
        // Installed before any dialog is built, as the page is created during the build. Each
        // open() in a test then runs buildPresetPage again.
        fixtureOptions().extend = &buildPresetPage;
    }
    void TearDown() override
    {
        // Released from the user down to the used: the dialog was given the service, and the
        // service reads values through the owner's context. The page record follows, since it
        // still holds controls, and only then can releaseAll() be expected to find nothing left
        // over.
        dialog_.reset();
        service_.reset();
        ownerValues_.reset();
        page() = PresetPage{};
        EXPECT_TRUE(world_.releaseAll());
        PresetListsTest::TearDown();
    }

    // The switches the dialog's values hold; the others are unset.
    void setSwitches(const std::map<std::wstring, std::wstring>& switches)
    {
        // Writes all six keys every time, because the value table lives as long as the test and
        // would otherwise carry a switch into the next case. After a case with "shortcut_current"
        // set to "Night", a map without that key puts it back to unset. A key in the map that is
        // not in this list is ignored, so a new switch must be added here too.
        for (const wchar_t* key :
             {L"shortcut_current", L"unregisteredpreset_hidden", L"shortcut_prohibitusersregistering",
              L"usersetting_repository", L"shortcut_overwrite", L"shortcut_prohibitdisplayorderchanging"}) {
            const auto found = switches.find(key);
            world_.host.valueTable().addItem(
                key, stringItem(found != switches.end() ? std::optional<std::wstring>(found->second) : std::nullopt));
        }
    }

    // What the owner makes for one request: a device-properties service of
    // the printer under the given name over the dialog's values, and the
    // screen that shows the presets.
    void open(const std::wstring& printerName = kPrinter)
    {
        // The previous case's objects go before their replacements are made, in the same order as
        // in TearDown(). The pending value is then emptied, so that nothing left there by one
        // case, such as a typed name, is seen by the next.
        dialog_.reset();
        service_.reset();
        ownerValues_.reset();
        localStorage_->pendingValue() = Json::Value();
        // The handle is that of the real printer in every case; only the name varies. Passing
        // kNoSuchPrinter therefore changes what is found by name while the handle stays valid.
        printerObject_ = std::make_unique<HostPrinter>(handle_.get(), printerName, driver());
        driverInfo_ = storage::createDriverInfo(nullptr, nullptr, printerObject_.get());
        ownerValues_ = gui::framework::actCreateScreenContext(&world_.host, driverInfo_, world_.values,
                                                              world_.registry);
        // The service reads the dialog's values through ownerValues_, so a switch set by
        // setSwitches() reaches it by way of the world's value table. It shares localStorage_ and
        // driverInfo_ with the screen's environment below.
        service_ = std::make_shared<ShortcutService>(
            &world_.host, std::make_shared<gui::framework::ScreenContextValues>(ownerValues_), localStorage_,
            driverInfo_, kDevicePropertiesMode);
        gui::framework::ScreenEnvironment environment = world_.environment();
        environment.localStorage = localStorage_;
        environment.driverInfo = driverInfo_;
        // The environment is complete before the dialog is constructed from it. The screen takes
        // the service from here, so one assigned later would not be seen.
        environment.presetService = service_;
        dialog_ = std::make_shared<Screen::Dialog>(L"dialog_presets", environment, world_.owner);
    }

    // Replaces the name box's text as the user does.
    static void typeName(const std::wstring& name)
    {
        HWND box = page().nameBox->getHwnd();
        SetFocus(box);
        // The range 0 to -1 selects the whole text, so the first character typed replaces what was
        // there instead of being added to it.
        SendMessageW(box, EM_SETSEL, 0, -1);
        testing_support::postCharacters(box, name);
    }

    // Members are destroyed from the bottom up, and the order matters: the driver information
    // holds a raw pointer to the printer object, the printer object was made from the raw handle,
    // and the context and service point into the world.
    DialogWorld world_;
    platform::UniquePrinter handle_;
    std::unique_ptr<HostPrinter> printerObject_;
    std::shared_ptr<storage::DriverInfo> driverInfo_;
    std::shared_ptr<gui::framework::ScreenContext> ownerValues_;
    std::shared_ptr<ShortcutService> service_;
    std::shared_ptr<Screen::Dialog> dialog_;
};

TEST_F(DevicePropertiesScreenTest, TheScreenOpensWithThePresetsItsSwitchesSetUp)
{
    const struct {
        const char* name;
        std::map<std::wstring, std::wstring> switches;
        const std::wstring& printer;
        const wchar_t* current;
        std::vector<std::wstring> prohibited;
        // Expected value of auth->restricted. It is 1 just for the user who neither administers
        // the printer nor may register, and there the first personal permission is false as well.
        std::uint32_t restricted;
        ShortcutPermissions personal;
        bool registry;
    } cases[] = {
        {"unset: files, may register",
         {},
         kPrinter,
         L"Unsaved",
         {L"Standard", L"Unsaved", L"Your preset", L"My preset"},
         0,
         {true, true, true, true},
         false},
        // The screen does not hold Night's values, yet its name is published.
        {"configured preset",
         {{L"shortcut_current", L"Night"}},
         kPrinter,
         L"Night",
         {L"Standard", L"Unsaved", L"Your preset", L"My preset"},
         0,
         {true, true, true, true},
         false},
        {"hidden untitled",
         {{L"unregisteredpreset_hidden", L"on"}},
         kPrinter,
         L"My settings",
         {L"Standard", L"My settings", L"Your preset", L"My preset"},
         0,
         {true, true, true, true},
         false},
        {"a user who does not administer the printer and may not register",
         {{L"shortcut_prohibitusersregistering", L"on"}},
         kNoSuchPrinter,
         L"Unsaved",
         {L"Standard", L"Unsaved", L"Your preset", L"My preset"},
         1,
         {false, true, true, true},
         false},
        {"the user's registry",
         {{L"usersetting_repository", L"currentuser"}},
         kPrinter,
         L"Unsaved",
         {L"Standard", L"Unsaved", L"Registry preset"},
         0,
         {true, true, true, true},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.registry) {
            // Last: the file store would read these too.
            writeRegistryPreset(L"shortcut_settings", R"({"personal_shortcuts":["Reg"],"order":["Reg"]})");
            writeRegistryPreset(L"Reg", R"({"name":"Registry preset","settings":{"copies":"5"}})");
        }
        setSwitches(c.switches);
        open(c.printer);
        const bool ended = runModalWith(*dialog_, [&](HWND window) {
            // The manager exists once the service has set the presets up. Finding it inside the
            // callback shows that this happened before the dialog was running.
            ASSERT_NE(service_->manager(), nullptr) << "set up before the dialog";
            EXPECT_EQ(page().current, c.current);
            EXPECT_EQ(page().prohibited, c.prohibited);
            EXPECT_EQ(testing_support::windowText(page().currentText->getHwnd()), c.current);
            const std::shared_ptr<Shortcut::Auth>& auth = service_->manager()->context()->auth;
            EXPECT_EQ(auth->restricted, c.restricted);
            Shortcut::Storage* personal = service_->manager()->personalSet()->storage().get();
            EXPECT_EQ(personal->permissions(), c.personal);
            // The two casts check the concrete store behind the personal set: exactly one must
            // succeed, the registry store for "currentuser" and the file store otherwise.
            EXPECT_EQ(dynamic_cast<UserRegistryShortcutStorage*>(personal) != nullptr, c.registry);
            EXPECT_EQ(dynamic_cast<JsonFileShortcutStorage*>(personal) != nullptr, !c.registry);
            // Only the first case has no switches, so one picture is saved and not one per case.
            if (c.switches.empty()) {
                EXPECT_FALSE(testing_support::saveScreenshot(window, L"device_properties_presets").empty());
            }
            testing_support::postKey(window, VK_ESCAPE);
        });
        EXPECT_TRUE(ended);
    }
}

TEST_F(DevicePropertiesScreenTest, AUsersDisplayOrderIsFoldedUnlessOrderChangingIsAllowed)
{
    const struct {
        std::optional<std::wstring> prohibit;
        bool folded;
        std::vector<std::wstring> prohibited;
    } cases[] = {
        {std::nullopt, true, {L"Standard", L"Unsaved", L"My preset", L"Your preset"}},
        {L"on", true, {L"Standard", L"Unsaved", L"My preset", L"Your preset"}},
        {L"off", false, {L"Standard", L"Unsaved", L"Your preset", L"My preset"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.prohibit.value_or(L"(unset)")));
        // Written anew for each case, because folding changes the first file and removes the
        // second. Without this the "off" case would start from what the "on" case left.
        writePresetFile(L"shortcut_settings", kPersonalSettings);
        writePresetFile(kPerUserOrderEntry, kUserOrder);
        std::map<std::wstring, std::wstring> switches;
        if (c.prohibit) {
            switches[kProhibitOrderChangingKey] = *c.prohibit;
        }
        setSwitches(switches);
        open();
        const bool ended = runModalWith(*dialog_, [&](HWND window) {
            EXPECT_EQ(page().prohibited, c.prohibited);
            testing_support::postKey(window, VK_ESCAPE);
        });
        EXPECT_TRUE(ended);
        // Folding moves the user's order into the shared settings entry: its "order" becomes Mine,
        // Yours, the per-user entry disappears, and the page lists "My preset" first. With "off"
        // both files keep their exact text and the page lists "Your preset" first, although the
        // user's own order says otherwise.
        if (c.folded) {
            EXPECT_EQ(storedPersonal(kShortcutSettingsEntry)["order"], jsontest::parse(R"(["Mine","Yours"])"));
            EXPECT_FALSE(readPresetFile(kPerUserOrderEntry).has_value());
        } else {
            EXPECT_EQ(readPresetFile(kShortcutSettingsEntry), kPersonalSettings);
            EXPECT_EQ(readPresetFile(kPerUserOrderEntry), kUserOrder);
        }
    }
}

TEST_F(DevicePropertiesScreenTest, ADamagedPresetLeavesTheScreenOpeningWithTheOthersListed)
{
    // Cut off after the name, so the text is no complete JSON although the name could still be
    // made out. The preset must not be listed by that name.
    const std::string damaged = R"({"name":"My preset", )";
    writePresetFile(L"Mine", damaged);
    setSwitches({});
    // Capturing starts before open(), so a message written at any point of the set-up is caught.
    DebugOutputCapture output;
    open();
    // Set inside the callback, as the list check there would pass unnoticed if the dialog never
    // appeared and the callback never ran.
    bool shown = false;
    const bool ended = runModalWith(*dialog_, [&](HWND window) {
        shown = true;
        EXPECT_EQ(page().prohibited, (std::vector<std::wstring>{L"Standard", L"Unsaved", L"Your preset"}));
        testing_support::postKey(window, VK_ESCAPE);
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(ended);
    EXPECT_NE(output.text().find(L"personal preset \"Mine\" cannot be read."), std::wstring::npos);
    EXPECT_EQ(readPresetFile(L"Mine"), damaged) << "left as it is";
}

TEST_F(DevicePropertiesScreenTest, TheCheckRefusesAReservedNameAndOffersToOverwriteAPersonalOne)
{
    const struct {
        const char* name;
        std::optional<std::wstring> overwrite;
        const wchar_t* typed;
        // Answers for the boxes in the order they appear. Only the overwrite question needs one;
        // the refusals offer just OK.
        std::deque<int> answers;
        const wchar_t* box;  // null: none
        UINT flags;
        bool closes;
    } cases[] = {
        {"a personal preset's name, overwriting on, Yes", L"on", L"My preset", {IDYES},
         L"Overwrite the preset of that name?", MB_YESNO | MB_ICONWARNING, true},
        {"a personal preset's name, overwriting on, No", L"on", L"My preset", {IDNO},
         L"Overwrite the preset of that name?", MB_YESNO | MB_ICONWARNING, false},
        {"a personal preset's name, overwriting unset", std::nullopt, L"My preset", {}, L"That name is taken.\n",
         MB_OK | MB_ICONWARNING, false},
        {"the default preset's name, overwriting on", L"on", L"Standard", {}, L"That name is taken.\n",
         MB_OK | MB_ICONWARNING, false},
        {"the untitled preset's name, overwriting on", L"on", L"Unsaved", {}, L"That name is taken.\n",
         MB_OK | MB_ICONWARNING, false},
        {"a new name", L"on", L"Weekend", {}, nullptr, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::wstring, std::wstring> switches;
        if (c.overwrite) {
            switches[L"shortcut_overwrite"] = *c.overwrite;
        }
        setSwitches(switches);
        open();
        MessageBoxScript boxes(c.answers);
        const bool ended = runModalWith(*dialog_, [&](HWND window) {
            typeName(c.typed);
            // The name must have travelled from the box through the coordinator to the storage
            // before OK is pressed, or the check would judge an older text.
            ASSERT_EQ(getStringAtPath(localStorage_, kNewShortcutNamePath), c.typed);
            testing_support::clickButton(fixtureBuilt().ok->getHwnd());
            // A refusal or a No leaves the dialog open, so the window must still be visible and
            // Escape is needed to end the modal run. An accepted dialog is closing by itself and
            // gets no key.
            if (!dialog_->isAccepted()) {
                EXPECT_TRUE(IsWindowVisible(window));
                testing_support::postKey(window, VK_ESCAPE);
            }
        });
        EXPECT_TRUE(ended);
        EXPECT_EQ(dialog_->isAccepted(), c.closes);
        const std::vector<RecordedMessageBox> shown = boxes.boxes();
        // A fresh name such as "Weekend" must bring up no box at all, and there is then no
        // recorded entry to compare.
        if (!c.box) {
            EXPECT_TRUE(shown.empty());
            continue;
        }
        // Exactly one box: after Yes no second warning may follow, and a reserved name is refused
        // outright, without the overwrite question, even with overwriting on.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, c.box);
        EXPECT_EQ(shown[0].caption, L"Presets");
        EXPECT_EQ(shown[0].flags, c.flags);
    }
}

}  // namespace
