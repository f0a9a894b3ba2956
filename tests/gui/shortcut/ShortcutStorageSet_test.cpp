/*
 * Runs the shared and personal preset lists against stored documents and checks both what the
 * lists show and what building them does to the storage. A test first writes settings, presets and
 * the order switch, then builds a manager over three stores, and finally reads the names and the
 * raw documents back. The switch lives in values_, which the fixture also hands to the manager, so
 * it has to be set before the build. The last two tests leave the stored documents alone: one pins
 * the order of the argument checks, the other the plain list functions behind sorting and merging.
 */
#include "gui/shortcut/ShortcutManager.h"
#include "gui/shortcut/ShortcutStorageSet.h"

#include "PresetListTestSupport.h"
#include "support/DebugOutputCapture.h"

#include <gtest/gtest.h>

#include <optional>

using namespace gui::shortcut;
using namespace presettest;

namespace {

// A per-user order that mixes kinds: "Team" and "Eco" are not personal presets, and "Gone" matches
// no preset that is listed. It also lacks "Yours" and "Night", so one text exercises both the
// dropping and the adding of names.
const std::string kUserOrder = R"({"order":["Mine","Team","Eco","Gone"],"personal_shortcuts":["Mine","Gone"]})";

class ShortcutStorageSetTest : public PresetListsTest {
protected:
    // Uses the model made from the same stores. A test that needs a model without a name list has
    // to call createShortcutManager itself.
    std::shared_ptr<ShortcutManager> manager(const PresetStores& s, const std::wstring& mode)
    {
        return createShortcutManager(s.factory, s.shared, s.personal, modelOf(s), values_, mode);
    }
    // An empty optional erases the key instead of storing a text, so a row can tell an unset
    // switch from "off". For document properties, unset gives the same result as "on".
    void prohibitOrderChanging(const std::optional<std::wstring>& value)
    {
        if (value) {
            values_->values[kProhibitOrderChangingKey] = *value;
        } else {
            values_->values.erase(kProhibitOrderChangingKey);
        }
    }
};

}  // namespace

TEST_F(ShortcutStorageSetTest, TheListsFollowTheModeTheOrderSwitchAndTheSharedSettings)
{
    // What has become of the per-user document after the build. folded: its order has moved into
    // the personal settings and the document is gone. kept: both documents are untouched. merged:
    // the per-user document is rewritten and the personal settings are untouched.
    enum class UserOrder { folded, kept, merged };
    const struct {
        const wchar_t* mode;
        std::optional<std::wstring> prohibit;
        bool sharedSettings;
        // The outer list is the expected sequence. Names that share an inner group have no order
        // between them: without shared settings nothing ranks "Eco" against "Draft", so they form
        // one group.
        NameGroups shared;
        NameGroups personal;
        UserOrder userOrder;
        const char* storedUserOrder;  // when merged
    } cases[] = {
        // The user's order is folded into the personal "order" and goes.
        {kDevicePropertiesMode,
         L"on",
         true,
         {{L"Night"}, {L"Eco"}, {L"Team"}},
         {{L"Mine"}, {L"Yours"}},
         UserOrder::folded,
         nullptr},
        {kDevicePropertiesMode,
         L"on",
         false,
         {{L"Eco", L"Draft"}},
         {{L"Mine"}, {L"Yours"}},
         UserOrder::folded,
         nullptr},
        {kDocumentPropertiesMode,
         std::nullopt,
         true,
         {{L"Night"}, {L"Eco"}, {L"Team"}},
         {{L"Mine"}, {L"Yours"}},
         UserOrder::folded,
         nullptr},
        {kDocumentPropertiesMode,
         L"on",
         false,
         {{L"Eco", L"Draft"}},
         {{L"Mine"}, {L"Yours"}},
         UserOrder::folded,
         nullptr},
        // Device properties whose order may change neither use nor fold it.
        {kDevicePropertiesMode,
         L"off",
         true,
         {{L"Night"}, {L"Eco"}, {L"Team"}},
         {{L"Yours"}, {L"Mine"}},
         UserOrder::kept,
         nullptr},
        {kDevicePropertiesMode, L"off", false, {{L"Eco", L"Draft"}}, {{L"Yours"}, {L"Mine"}}, UserOrder::kept, nullptr},
        // Document properties whose order may change: the personal list
        // shows every kind in the user's order, which gains the presets it
        // lacked and loses "Gone"; the shared list shows nothing.
        {kDocumentPropertiesMode,
         L"off",
         true,
         {},
         {{L"Mine"}, {L"Team"}, {L"Eco"}, {L"Night"}, {L"Yours"}},
         UserOrder::merged,
         R"({"order":["Mine","Team","Eco","Night","Yours"],"personal_shortcuts":["Mine","Night","Yours"]})"},
        {kDocumentPropertiesMode,
         L"off",
         false,
         {},
         {{L"Mine"}, {L"Eco"}, {L"Draft"}, {L"Yours"}},
         UserOrder::merged,
         R"({"order":["Mine","Eco","Draft","Yours"],"personal_shortcuts":["Mine","Draft","Yours"]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(std::wstring(c.mode)) << ", prohibit "
                                        << testing::PrintToString(c.prohibit.value_or(L"(unset)"))
                                        << ", shared settings " << c.sharedSettings);
        PresetPrinter clean;
        // gtest runs SetUp once per test, not per row, so it is called again here. Otherwise a
        // folded row would leave its rewritten personal order behind, and a later kept row would
        // no longer find kPersonalSettings.
        SetUp();
        if (c.sharedSettings) {
            writeSharedSettings();
        }
        writePresetFile(kPerUserOrderEntry, kUserOrder);
        prohibitOrderChanging(c.prohibit);

        auto lists = manager(stores(admin_), c.mode);
        EXPECT_TRUE(listedInGroups(lists->sharedSet()->names(), c.shared));
        EXPECT_TRUE(listedInGroups(lists->personalSet()->names(), c.personal));
        // The manager's own list must be the shared names followed by the personal ones, with
        // nothing sorted or removed in between. When the shared list is empty, this is just the
        // personal list.
        Names all = lists->sharedSet()->names();
        for (const std::wstring& name : lists->personalSet()->names()) {
            all.push_back(name);
        }
        EXPECT_EQ(lists->listShortcutNames(), all);

        const Json::Value personalSettings = storedPersonal(kShortcutSettingsEntry);
        switch (c.userOrder) {
        case UserOrder::folded:
            // From Mine, Team, Eco, Gone only "Mine" is a personal preset, so it leads, and
            // "Yours", which the user's order lacks, follows. The rows that keep the order show
            // the reverse, Yours before Mine, which is the personal order before folding.
            EXPECT_EQ(personalSettings["order"], jsontest::parse(R"(["Mine","Yours"])"));
            EXPECT_EQ(personalSettings["personal_shortcuts"], jsontest::parse(R"(["Mine","Yours"])"));
            EXPECT_FALSE(readPresetFile(kPerUserOrderEntry).has_value());
            break;
        case UserOrder::kept:
            // Compared as text, not as parsed JSON, so even a rewrite with equal content would
            // fail here.
            EXPECT_EQ(readPresetFile(kShortcutSettingsEntry), kPersonalSettings);
            EXPECT_EQ(readPresetFile(kPerUserOrderEntry), kUserOrder);
            break;
        case UserOrder::merged:
            EXPECT_EQ(readPresetFile(kShortcutSettingsEntry), kPersonalSettings);
            // This document is rewritten, so it is compared parsed and its spacing does not
            // matter. Without shared settings "Team" is not listed: Mine, Team, Eco, Gone shrinks
            // to Mine, Eco and then gains Draft and Yours. The names gained go into
            // "personal_shortcuts" as well.
            EXPECT_EQ(storedPersonal(kPerUserOrderEntry), jsontest::parse(c.storedUserOrder));
            break;
        }
    }
}

// Uses one name in two stores to show which entry a lookup returns, and that a preset which exists
// but is not listed is not found.
TEST_F(ShortcutStorageSetTest, EntriesAreFoundOnlyForListedNamesAndTheFirstKindWins)
{
    writeSharedSettings();
    // A personal "Eco" beside the factory one: the model would rename it, so
    // the lists are built on a model without a name list.
    writePresetFile(kShortcutSettingsEntry, R"({"personal_shortcuts":["Mine","Eco"],"order":["Mine","Eco"]})");
    writePresetFile(L"Eco", R"({"name":"personal Eco","settings":{}})");
    prohibitOrderChanging(L"off");
    PresetStores s = stores(admin_);
    auto model = std::make_shared<Shortcut::Model>();
    model->auth = admin_;
    model->state = createShortcutState(values_, s.factory, false);

    auto lists = createShortcutManager(s.factory, s.shared, s.personal, model, values_, kDocumentPropertiesMode);
    // An ASSERT, because the next line dereferences the result.
    ASSERT_NE(lists->findShortcut(L"Eco"), nullptr);
    EXPECT_EQ(lists->findShortcut(L"Eco")->type(), static_cast<std::uint32_t>(eFACTORY));
    EXPECT_EQ(lists->findShortcut(L"Team")->type(), static_cast<std::uint32_t>(eSHARED));
    EXPECT_EQ(lists->findShortcut(L"Mine")->type(), static_cast<std::uint32_t>(ePERSONAL));
    EXPECT_EQ(lists->findShortcut(L"Draft"), nullptr) << "a factory preset the shared order does not name";
    EXPECT_EQ(lists->findShortcut(L"Yours"), nullptr) << "not in the personal list";

    // Device properties: the personal list of its own store only.
    lists = createShortcutManager(s.factory, s.shared, s.personal, model, values_, kDevicePropertiesMode);
    // Only the mode has changed, the switch is still "off". The personal set now answers with its
    // own "Eco", while the manager asks the shared set first and still returns the factory one, so
    // the same name gives two results depending on where it is looked up.
    EXPECT_EQ(lists->personalSet()->find(L"Eco")->type(), static_cast<std::uint32_t>(ePERSONAL));
    EXPECT_EQ(lists->findShortcut(L"Eco")->type(), static_cast<std::uint32_t>(eFACTORY)) << "shared list first";
}

// With no user order to follow, the list shows the shared presets in their order and then the
// personal ones in theirs. Unlike a user order that has names, the filled one is not written back.
TEST_F(ShortcutStorageSetTest, AnEmptyUserOrderIsFilledInMemoryOnly)
{
    writeSharedSettings();
    prohibitOrderChanging(L"off");
    // The missing document has to come first: there is no reset between the passes, so a document
    // written by the other pass would still be there.
    for (const std::optional<std::string>& stored :
         {std::optional<std::string>(), std::optional<std::string>("{\"order\":[]}")}) {
        SCOPED_TRACE(stored.value_or("(no document)"));
        if (stored) {
            writePresetFile(kPerUserOrderEntry, *stored);
        }
        auto lists = manager(stores(admin_), kDocumentPropertiesMode);
        EXPECT_TRUE(
            listedInGroups(lists->personalSet()->names(), {{L"Night"}, {L"Eco"}, {L"Team"}, {L"Yours"}, {L"Mine"}}));
        // For the first pass this compares with an empty optional, so creating a document is a
        // failure too.
        EXPECT_EQ(readPresetFile(kPerUserOrderEntry), stored);
    }
}

// The per-user order may be removed only once its content is saved elsewhere. These rows break the
// saving or the reading and expect both documents to stay as they were.
TEST_F(ShortcutStorageSetTest, AUserOrderThatCannotBeFoldedStaysAsItIs)
{
    const std::string damaged = R"({"order":["Mine", )";
    const struct {
        const char* label;
        std::optional<std::string> personalSettings;  // none: no file
        std::string userOrder;
        bool restricted;
    } cases[] = {
        // The personal "order" cannot be saved: its text does not parse, or
        // a user who may not register presets cannot create it.
        {"damaged personal settings", std::string(R"({"personal_shortcuts":["Mine","Yours"], )"), kUserOrder, false},
        {"personal settings refused", std::nullopt, kUserOrder, true},
        // The user's order itself does not parse.
        {"damaged user order", kPersonalSettings, damaged, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        PresetPrinter clean;
        SetUp();
        writeSharedSettings();
        if (c.personalSettings) {
            writePresetFile(kShortcutSettingsEntry, *c.personalSettings);
        } else {
            // SetUp leaves a personal settings file, so the row has to delete it to force a
            // creation. The ASSERT stops the test if there was no file to delete.
            ASSERT_TRUE(DeleteFileW(presetFile(kShortcutSettingsEntry).c_str()));
        }
        writePresetFile(kPerUserOrderEntry, c.userOrder);

        (void)manager(stores(c.restricted ? user_ : admin_), kDevicePropertiesMode);
        EXPECT_EQ(readPresetFile(kPerUserOrderEntry), c.userOrder);
        // In the refused row this expects an empty optional: no settings file may have been
        // created.
        EXPECT_EQ(readPresetFile(kShortcutSettingsEntry), c.personalSettings);
    }
}

// Covers four ways to be unreadable: "Yours" is cut off, "Bare" parses but has no "name", "Ghost"
// has no document, and the shared "Night" is cut off. Each is left out of the lists and reported,
// without its stored text being changed.
TEST_F(ShortcutStorageSetTest, APresetThatCannotBeReadIsLeftOutAndStaysStored)
{
    writeSharedSettings(R"({"shared_shortcuts":["Team","Night"],"order":["Night","Eco","Team"]})");
    const std::string damaged = R"({"name":"Yours", "settings": )";
    const std::string bare = R"({"settings":{"copies":"9"}})";
    writePresetFile(L"Yours", damaged);
    writePresetFile(L"Bare", bare);
    // Shared presets are kept in the printer's data under a prefixed name, not in a preset file,
    // so this one is damaged there.
    printer_.write(L"shared_shortcut::Night", R"({"name":"Night",)");
    writePresetFile(
        kShortcutSettingsEntry,
        R"({"personal_shortcuts":["Mine","Yours","Bare","Ghost"],"order":["Yours","Mine","Bare","Ghost"]})");

    // The second mode runs on what the first one left. It must report the same four presets again,
    // so the first build may not have struck them from the settings.
    for (const wchar_t* mode : {kDevicePropertiesMode, kDocumentPropertiesMode}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(mode)));
        prohibitOrderChanging(mode == std::wstring(kDevicePropertiesMode) ? L"on" : L"off");
        // Made before the manager, since the messages come while the lists are built, and anew for
        // each mode, so that lines of the first pass cannot satisfy the second.
        DebugOutputCapture output;
        auto lists = manager(stores(admin_), mode);
        if (mode == std::wstring(kDevicePropertiesMode)) {
            EXPECT_EQ(lists->sharedSet()->names(), (Names{L"Eco", L"Team"}));
            EXPECT_EQ(lists->personalSet()->names(), (Names{L"Mine"}));
        } else {
            EXPECT_EQ(lists->personalSet()->names(), (Names{L"Eco", L"Team", L"Mine"}));
        }
        for (const wchar_t* preset : {L"personal preset \"Yours\"", L"personal preset \"Bare\"",
                                      L"personal preset \"Ghost\"", L"shared preset \"Night\""}) {
            const std::wstring line = std::wstring(preset) + L" cannot be read.";
            EXPECT_NE(output.text().find(line), std::wstring::npos) << testing::PrintToString(line);
        }
    }
    EXPECT_EQ(readPresetFile(L"Yours"), damaged);
    EXPECT_EQ(readPresetFile(L"Bare"), bare);
    EXPECT_EQ(printer_.read(L"shared_shortcut::Night"), bytesOf(R"({"name":"Night",)"));
}

// Each call mostly supplies one more argument than the one before and leaves the rest null, so the
// text that comes back shows which check runs first.
TEST_F(ShortcutStorageSetTest, MissingPartsAreNamedInOrder)
{
    PresetStores s = stores(admin_);
    auto model = modelOf(s);
    const auto set = [&](std::shared_ptr<Shortcut::Storage> t, std::shared_ptr<Shortcut::Storage> f,
                         std::shared_ptr<Shortcut::Storage> sh, std::shared_ptr<Shortcut::Storage> p,
                         ShortcutStorages in, std::shared_ptr<Shortcut::Model> m,
                         std::shared_ptr<Shortcut::ValueContext> v) {
        return invalidArgumentText(
            [&] { (void)createShortcutStorageSet(t, f, sh, p, in, m, v, kDevicePropertiesMode); });
    };
    const ShortcutStorages in{s.personal};
    EXPECT_EQ(set(nullptr, nullptr, nullptr, nullptr, {}, nullptr, nullptr), "storage is NULL");
    EXPECT_EQ(set(s.personal, nullptr, nullptr, nullptr, {}, nullptr, nullptr), "storage_factory is NULL");
    EXPECT_EQ(set(s.personal, s.factory, nullptr, nullptr, {}, nullptr, nullptr), "storage_shared is NULL");
    EXPECT_EQ(set(s.personal, s.factory, s.shared, nullptr, {}, nullptr, nullptr), "storage_personal is NULL");
    EXPECT_EQ(set(s.personal, s.factory, s.shared, s.personal, {}, nullptr, nullptr), "in_storages is empty");
    // A list that holds one null storage is not empty, so it gets a different text from the row
    // above.
    EXPECT_EQ(set(s.personal, s.factory, s.shared, s.personal, {nullptr}, model, values_), "in_storages is NULL");
    // The texts do not follow the type names: a null Shortcut::Model is reported as "context", and
    // a null ValueContext as "model". The manager's checks below use the same two words.
    EXPECT_EQ(set(s.personal, s.factory, s.shared, s.personal, in, nullptr, nullptr), "context is NULL");
    EXPECT_EQ(set(s.personal, s.factory, s.shared, s.personal, in, model, nullptr), "model is NULL");

    const auto lists = [&](std::shared_ptr<Shortcut::Storage> f, std::shared_ptr<Shortcut::Storage> sh,
                           std::shared_ptr<Shortcut::Storage> p, std::shared_ptr<Shortcut::Model> m,
                           std::shared_ptr<Shortcut::ValueContext> v) {
        return invalidArgumentText([&] { (void)createShortcutManager(f, sh, p, m, v, kDevicePropertiesMode); });
    };
    EXPECT_EQ(lists(nullptr, nullptr, nullptr, nullptr, nullptr), "factory is NULL");
    EXPECT_EQ(lists(s.factory, nullptr, nullptr, nullptr, nullptr), "shared is NULL");
    EXPECT_EQ(lists(s.factory, s.shared, nullptr, nullptr, nullptr), "personal is NULL");
    EXPECT_EQ(lists(s.factory, s.shared, s.personal, nullptr, nullptr), "context is NULL");
    EXPECT_EQ(lists(s.factory, s.shared, s.personal, model, nullptr), "model is NULL");
}

TEST(ShortcutOrder, SortsByFirstOccurrenceAndRemovesFirstOccurrences)
{
    const ShortcutOrderMap map = makeOrderMap({L"b", L"a", L"b", L"c"});
    EXPECT_LT(orderPositionOf(map, L"b"), orderPositionOf(map, L"a"));
    EXPECT_LT(orderPositionOf(map, L"a"), orderPositionOf(map, L"c"));
    EXPECT_LT(orderPositionOf(map, L"c"), orderPositionOf(map, L"absent")) << "after every mapped name";
    // An unmapped name gets the map's size as its position, which is why it sorts behind the
    // mapped ones.
    EXPECT_EQ(orderPositionOf(map, L"absent"), map.size());

    Names list{L"x", L"c", L"a", L"y", L"b"};
    sortByOrder(list, {L"b", L"a", L"b", L"c"});
    // "x" and "y" are not in the order and so have equal positions. They come last, and their
    // order between themselves is left open.
    EXPECT_TRUE(listedInGroups(list, {{L"b"}, {L"a"}, {L"c"}, {L"x", L"y"}}));

    Names names{L"a", L"b", L"a", L"c", L"a"};
    // Each entry of the second list takes away one occurrence: the two "a" entries remove the
    // first two of three, and "z" finds nothing and is ignored.
    removeFirstOccurrences(names, {L"a", L"a", L"z"});
    EXPECT_EQ(names, (Names{L"b", L"c", L"a"}));

    // Here a repeated name in the second list counts once: "a" and "c" each take away one
    // occurrence, so the second "a" stays. removeFirstOccurrences would remove both and leave only
    // "b".
    EXPECT_EQ(mergeOrderLists({L"a", L"b", L"a", L"c"}, {L"a", L"a", L"c"}), (Names{L"b", L"a"}))
        << "one occurrence per name of the second list";
    // Nothing from the second list is ever added to the result, so an empty first list stays
    // empty.
    EXPECT_EQ(mergeOrderLists({}, {L"a"}), Names{});
    EXPECT_EQ(mergeOrderLists({L"a"}, {}), Names{L"a"});
}
