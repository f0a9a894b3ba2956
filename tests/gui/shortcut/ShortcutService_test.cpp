/*
 * Runs the preset set-up of a printer's properties dialog and checks what it leaves behind: the
 * members written to the local storage's pending value, the reserved names, and the kind and
 * permissions of the preset stores. A case fills the screen values, builds a service, calls
 * applyShortcutSettings and then reads the context, the manager and the pending value. Screen
 * values and local storage outlive a service, so a later case in the same test has to overwrite or
 * clear what an earlier one left. A set-up ends with true and a context, with false and none, or
 * with an exception.
 */
#include "gui/shortcut/ShortcutService.h"

#include "gui/shortcut/JsonFileShortcutStorage.h"
#include "gui/shortcut/UserRegistryShortcutStorage.h"

#include "PresetListTestSupport.h"
#include "host/ui/DialogContextStandin.h"
#include "support/DebugOutputCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace gui::shortcut;
using namespace presettest;

namespace {

// Members are destroyed in reverse order of declaration: the service first, then the driver
// information, then the printer object it was given, and the handle after that. Keep the fields in
// this order, since the later ones are built from the earlier ones.
class ShortcutServiceTest : public PresetListsTest {
protected:
    void SetUp() override
    {
        PresetListsTest::SetUp();
        writeSharedSettings();
        handle_ = openPresetPrinter();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with an
        // invalid printer handle.
        ASSERT_TRUE(handle_.valid());
        addPresetNameWordings(host_.wordingTable());
    }

    // A device-properties service of the printer under the given name.
    ShortcutService& service(const std::wstring& printerName = kPrinter)
    {
        // The old service and driver information are released before the next assignment destroys
        // the printer object, which the driver information received as a raw pointer. A reference
        // from an earlier service() call dangles from here on.
        service_.reset();
        driverInfo_.reset();
        // The handle is the one opened in SetUp whatever name is passed. Another name therefore
        // changes the outcome of the administrator test but not the printer data that is read.
        printerObject_ = std::make_unique<HostPrinter>(handle_.get(), printerName, driver());
        driverInfo_ = storage::createDriverInfo(nullptr, nullptr, printerObject_.get());
        service_ =
            std::make_unique<ShortcutService>(&host_, values_, localStorage_, driverInfo_, kDevicePropertiesMode);
        return *service_;
    }

    // Looking up a missing member through a non-const Json::Value inserts it as null. Tests that
    // expect nothing published therefore check pendingValue().isNull() directly instead of calling
    // this.
    [[nodiscard]] Json::Value published(const char* member) const { return localStorage_->pendingValue()[member]; }

    standin::DialogContextStandin host_;
    platform::UniquePrinter handle_;
    std::unique_ptr<HostPrinter> printerObject_;
    std::shared_ptr<storage::DriverInfo> driverInfo_;
    std::unique_ptr<ShortcutService> service_;
};

}  // namespace

TEST_F(ShortcutServiceTest, TheSetUpPublishesTheConfiguredPresetAndTheNamesANewPresetMayNotTake)
{
    // The current entry and the published name are separate results. For "Mine" the context stands
    // on "untitled", while the published name is still that of the configured preset, "My preset".
    // In the last row asString() gives "" for a null member as well as for an empty text.
    const struct {
        std::optional<std::wstring> configured;
        const wchar_t* current;
        const char* currentName;
    } cases[] = {
        {std::nullopt, L"untitled", "Unsaved"},
        {L"Mine", L"untitled", "My preset"},  // the screen does not hold Mine's values
        {L"Yours", L"untitled", "Your preset"},
        {L"Night", L"untitled", "Night"},
        {L"default", L"default", "Standard"},
        {L"Gone", L"untitled", ""},  // no such preset: no display name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.configured.value_or(L"(unset)")));
        // The local storage is shared by all rows, so a name published for the previous row would
        // otherwise still be there to be compared.
        localStorage_->pendingValue() = Json::Value();
        if (c.configured) {
            values_->values[L"shortcut_current"] = *c.configured;
        } else {
            values_->values.erase(L"shortcut_current");
        }
        ShortcutService& presets = service();
        // ASSERT returns from the whole test, so a failing row also stops the rows after it. The
        // context has to be there before the lines below dereference it.
        ASSERT_TRUE(applyShortcutSettings(presets));
        ASSERT_NE(presets.context(), nullptr);
        EXPECT_EQ(presets.context()->current(), c.current);
        EXPECT_EQ(published("shortcut_current_name").asString(), c.currentName);
        // Of the stored presets, only the personal ones are prohibited.
        EXPECT_EQ(published("shortcut_prohibited_names"),
                  jsontest::parse(R"(["Standard","Unsaved","Your preset","My preset"])"));
        EXPECT_EQ(presets.manager(), presets.context()->manager());
        EXPECT_TRUE(presets.registryWritable());
    }
}

// With the hidden flag on, the other wording replaces "Unsaved" in both published members, and the
// reservation moves with it: "My settings" becomes taken and "Unsaved" becomes free.
TEST_F(ShortcutServiceTest, AHiddenUntitledIsPresentedByTheUserSettingWording)
{
    values_->values[L"unregisteredpreset_hidden"] = L"on";
    ShortcutService& presets = service();
    ASSERT_TRUE(applyShortcutSettings(presets));
    EXPECT_TRUE(presets.unregisteredHidden());
    EXPECT_EQ(published("shortcut_current_name").asString(), "My settings");
    EXPECT_EQ(published("shortcut_prohibited_names"),
              jsontest::parse(R"(["Standard","My settings","Your preset","My preset"])"));
    EXPECT_TRUE(isReservedShortcutName(presets, L"My settings"));
    EXPECT_FALSE(isReservedShortcutName(presets, L"Unsaved"));

    // Without that wording "untitled" keeps its own name, and nothing stands
    // for it among the prohibited names.
    standin::DialogContextStandin bare;
    // This host knows one wording. The names of "default" and "Yours" then come out as their bare
    // ids, default_name and yours_name, while "My preset" appears without a wording.
    bare.wordingTable().addChoiceText(L"shortcut", L"untitled_name", L"Unsaved");
    localStorage_->pendingValue() = Json::Value();
    // driverInfo_ is the one built by the service() call above, so that call has to come first.
    ShortcutService withoutWording(&bare, values_, localStorage_, driverInfo_, kDevicePropertiesMode);
    ASSERT_TRUE(applyShortcutSettings(withoutWording));
    EXPECT_EQ(published("shortcut_current_name").asString(), "Unsaved");
    EXPECT_EQ(published("shortcut_prohibited_names"), jsontest::parse(R"(["default_name","yours_name","My preset"])"));
    // The shown name is "Unsaved", yet it is not reserved here. The absent wording does not turn
    // into an empty reserved name either, as the next check shows.
    EXPECT_FALSE(isReservedShortcutName(withoutWording, L"Unsaved"));
    EXPECT_FALSE(isReservedShortcutName(withoutWording, L""));
}

TEST_F(ShortcutServiceTest, ReservedNamesAreTheBuiltInOnesAndPersonalOnesUnlessOverwriting)
{
    // The reserved names come from the set-up, so a service that has not run it reserves not even
    // the built-in ones.
    EXPECT_FALSE(isReservedShortcutName(service(), L"Standard")) << "before any set-up";
    const struct {
        std::optional<std::wstring> overwrite;
        bool personalReserved;
    } cases[] = {{std::nullopt, true}, {L"off", true}, {L"on", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.overwrite.value_or(L"(unset)")));
        // There is no branch that erases the key, so the unset row has to stay first in the table.
        if (c.overwrite) {
            values_->values[L"shortcut_overwrite"] = *c.overwrite;
        }
        ShortcutService& presets = service();
        ASSERT_TRUE(applyShortcutSettings(presets));
        EXPECT_TRUE(isReservedShortcutName(presets, L"Standard"));
        EXPECT_TRUE(isReservedShortcutName(presets, L"Unsaved"));
        EXPECT_EQ(isReservedShortcutName(presets, L"My preset"), c.personalReserved);
        EXPECT_EQ(isReservedShortcutName(presets, L"Your preset"), c.personalReserved);
        // Reservation compares displayed names. "My preset" can be taken while its internal name
        // "Mine" is free, and the id yours_name is free as well. Eco, Team and Night are stored
        // presets but not personal ones.
        for (const wchar_t* free : {L"Eco", L"Team", L"Night", L"Mine", L"yours_name", L"New"}) {
            EXPECT_FALSE(isReservedShortcutName(presets, free)) << testing::PrintToString(std::wstring(free));
        }
    }
}

TEST_F(ShortcutServiceTest, TheAdministratorTestDecidesTheUsersRights)
{
    EXPECT_TRUE(userAdministersPrinter(kPrinter));
    // A name without a printer behind it and an empty name both count as not administered, without
    // an exception.
    EXPECT_FALSE(userAdministersPrinter(kNoSuchPrinter));
    EXPECT_FALSE(userAdministersPrinter(L""));

    // An administrator keeps all rights even with the prohibition "on". For other users the shared
    // store keeps just its second flag in all three rows, and the personal store loses its first
    // flag when the value is "on"; "off" and unset behave alike.
    const struct {
        const std::wstring& printer;
        std::optional<std::wstring> prohibitRegistering;
        std::uint32_t restricted;
        ShortcutPermissions shared;
        ShortcutPermissions personal;
    } cases[] = {
        {kPrinter, L"on", 0, {true, true, true, true}, {true, true, true, true}},
        {kNoSuchPrinter, std::nullopt, 1, {false, true, false, false}, {true, true, true, true}},
        {kNoSuchPrinter, L"off", 1, {false, true, false, false}, {true, true, true, true}},
        {kNoSuchPrinter, L"on", 1, {false, true, false, false}, {false, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(c.printer) << ", prohibit "
                                        << testing::PrintToString(c.prohibitRegistering.value_or(L"(unset)")));
        if (c.prohibitRegistering) {
            values_->values[L"shortcut_prohibitusersregistering"] = *c.prohibitRegistering;
        } else {
            // The first row leaves "on" behind, so the unset row after it needs the key removed.
            values_->values.erase(L"shortcut_prohibitusersregistering");
        }
        ShortcutService& presets = service(c.printer);
        ASSERT_TRUE(applyShortcutSettings(presets));
        const std::shared_ptr<Shortcut::Auth>& auth = presets.manager()->context()->auth;
        EXPECT_EQ(auth->restricted, c.restricted);
        EXPECT_EQ(auth->overrideFlag, 0);
        EXPECT_EQ(presets.manager()->sharedSet()->storage()->permissions(), c.shared);
        EXPECT_EQ(presets.manager()->personalSet()->storage()->permissions(), c.personal);
        // The printer's data is the same either way.
        EXPECT_TRUE(listedInGroups(presets.manager()->listShortcutNames(),
                                   {{L"Night"}, {L"Eco"}, {L"Team"}, {L"Yours"}, {L"Mine"}}));
    }
}

// The value is compared with exact case: "currentuser" selects the registry, while "CurrentUser"
// falls to files just like an unset value.
TEST_F(ShortcutServiceTest, CurrentUserKeepsPersonalPresetsInTheRegistryAnythingElseInFiles)
{
    const struct {
        std::optional<std::wstring> repository;
        bool registry;
    } cases[] = {{L"currentuser", true}, {L"CurrentUser", false}, {L"files", false}, {std::nullopt, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.repository.value_or(L"(unset)")));
        if (c.repository) {
            values_->values[L"usersetting_repository"] = *c.repository;
        } else {
            values_->values.erase(L"usersetting_repository");
        }
        ShortcutService& presets = service();
        ASSERT_TRUE(applyShortcutSettings(presets));
        // A borrowed pointer, valid while the service of this row lives; the next service() call
        // replaces that service. Both casts are checked, so a store of some third type fails the
        // row.
        Shortcut::Storage* store = presets.manager()->personalSet()->storage().get();
        EXPECT_EQ(dynamic_cast<UserRegistryShortcutStorage*>(store) != nullptr, c.registry);
        EXPECT_EQ(dynamic_cast<JsonFileShortcutStorage*>(store) != nullptr, !c.registry);
    }
}

TEST_F(ShortcutServiceTest, WithoutFactoryFeaturesThePresetsAreOffAndTheDialogStillOpens)
{
    // Called first because it creates the driverInfo_ that withoutArchive shares. Its own set-up
    // runs further down.
    ShortcutService& presets = service();
    // No factory document at all: no archive of delivered presets, nothing
    // in the printer's data.
    ShortcutService withoutArchive(&host_, values_, nullptr, driverInfo_, kDevicePropertiesMode);
    EXPECT_FALSE(applyShortcutSettings(withoutArchive));
    EXPECT_EQ(withoutArchive.context(), nullptr);
    EXPECT_TRUE(localStorage_->pendingValue().isNull()) << "nothing published";

    ASSERT_TRUE(applyShortcutSettings(presets));
    ASSERT_NE(presets.context(), nullptr);
    // The printer's factory document wins whole over the delivered one's
    // "features": an empty list turns the presets off again.
    printer_.write(L"factory_shortcut::shortcut_settings", R"({"features":[],"factory_shortcuts":["Eco"]})");
    // The successful set-up above has published its names. They are cleared so that the null check
    // below proves that the failing run wrote nothing.
    localStorage_->pendingValue() = Json::Value();
    // The same service is set up again without being rebuilt, so the printer's document is read at
    // set-up time. A failed run also drops the context and manager of the earlier successful one.
    EXPECT_FALSE(applyShortcutSettings(presets));
    EXPECT_EQ(presets.context(), nullptr);
    EXPECT_EQ(presets.manager(), nullptr);
    EXPECT_TRUE(localStorage_->pendingValue().isNull()) << "nothing published";
}

TEST_F(ShortcutServiceTest, APresetThatCannotBeReadLeavesTheSetUpStandingWithTheOthersListed)
{
    // The JSON breaks off after the comma, so parsing fails although a name_id has already been
    // given.
    const std::string damaged = R"({"name_id":"yours_name", )";
    writePresetFile(L"Yours", damaged);
    // The capture has to exist before the set-up, which is when the message is written.
    DebugOutputCapture output;
    ShortcutService& presets = service();
    ASSERT_TRUE(applyShortcutSettings(presets));
    EXPECT_EQ(presets.manager()->personalSet()->names(), Names{L"Mine"});
    EXPECT_EQ(published("shortcut_prohibited_names"), jsontest::parse(R"(["Standard","Unsaved","My preset"])"));
    EXPECT_NE(output.text().find(L"personal preset \"Yours\" cannot be read."), std::wstring::npos);
    // The unreadable preset is left out of the lists, but its file must keep its exact content.
    EXPECT_EQ(readPresetFile(L"Yours"), damaged);
}

TEST_F(ShortcutServiceTest, MissingScreenValuesEndTheSetUp)
{
    // Missing screen values raise an exception, unlike missing features, which make the set-up
    // return false. driverInfo_ is still null here because service() has not been called.
    ShortcutService presets(&host_, nullptr, localStorage_, driverInfo_, kDevicePropertiesMode);
    EXPECT_EQ(invalidArgumentText([&] { (void)applyShortcutSettings(presets); }), "model is NULL");
    EXPECT_TRUE(localStorage_->pendingValue().isNull());
}

TEST_F(ShortcutServiceTest, TheServiceAnswersItsPartsAndTheRegistryProbe)
{
    values_->values[L"exportallsettingofshortcut"] = L"on";
    ShortcutService& presets = service();
    EXPECT_EQ(presets.mode(), L"deviceproperties");
    EXPECT_EQ(presets.localStorage(), localStorage_);
    EXPECT_EQ(presets.printerDataStore(), driverInfo_->printerData());
    // The probe needs no set-up, just the driver information; without it the answer is false, as
    // checked below.
    EXPECT_TRUE(isRegistryWritable(presets));
    ASSERT_TRUE(applyShortcutSettings(presets));
    EXPECT_TRUE(presets.exportAll());
    // The setting has to reach the state as well as the service, since State::apply uses it to
    // decide which keys it reports.
    EXPECT_TRUE(presets.manager()->context()->state->exportAll());
    EXPECT_EQ(currentShortcutName(presets), L"untitled");
    // Changed after the set-up and seen by the next call, so the name is read from the screen
    // values at each call. "untitled" stands in for an absent value, not for an empty one.
    values_->values[L"shortcut_current"] = L"";
    EXPECT_EQ(currentShortcutName(presets), L"") << "an empty text is still a text";

    ShortcutService withoutPrinter(&host_, values_, localStorage_, nullptr, kDevicePropertiesMode);
    EXPECT_FALSE(isRegistryWritable(withoutPrinter));
    EXPECT_EQ(withoutPrinter.printerDataStore(), nullptr);
    EXPECT_EQ(getStringAtPath(nullptr, kCurrentShortcutNamePath), L"");
}
