/*
 * Checks how the list of preset names is built from the factory, shared and personal stores, and
 * the model made around it. Names must be unique across the kinds, so a personal preset whose name
 * is taken gets a new identifier: its document is copied, the personal settings are rewritten, and
 * the old file goes unless another entry still uses it. The tests feed identifiers in a known
 * order and then compare the files on disk, above all after a step has failed. The model runs the
 * same build with the user's override switched on for its duration.
 */
#include "gui/shortcut/ShortcutModel.h"
#include "gui/shortcut/ShortcutNameList.h"

#include "PresetTestSupport.h"
#include "support/JsonDocuments.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace gui::shortcut;
using namespace presettest;

namespace {

using Names = std::vector<std::wstring>;

// Hands out the identifiers in turn.
ShortcutIdSource idsInTurn(Names ids)
{
    // The counter and the names sit behind shared pointers, so copies of the returned source go on
    // counting together. After the last name it starts again: with n1 and n2, the third call gives
    // n1.
    auto next = std::make_shared<std::size_t>(0);
    auto all = std::make_shared<Names>(std::move(ids));
    return [next, all] { return (*all)[(*next)++ % all->size()]; };
}

// Factory presets Eco and Draft (delivered), the shared preset Team, and
// personal presets in files as each test writes them.
class ShortcutNameListTest : public PresetStoresTest {
protected:
    void SetUp() override
    {
        PresetStoresTest::SetUp();
        printer_.write(L"shared_shortcut::shortcut_settings", R"({"shared_shortcuts":["Team"]})");
    }

    // Writes the files directly, past any store. The settings text and the preset files are
    // independent, so a test can list a preset that has no file, or the other way round.
    void writePersonal(const std::string& settings, const Names& presets)
    {
        writePresetFile(L"shortcut_settings", settings);
        for (const std::wstring& name : presets) {
            writePresetFile(name, presetText(name));
        }
    }
    // The name inside the document is not the preset's identifier, so a copied document still
    // tells which preset it came from after a rename.
    static std::string presetText(const std::wstring& name)
    {
        return R"({"name":"personal )" + storage::wideToUtf8(name) + R"(","settings":{"duplex":"on"}})";
    }
    // A missing file is parsed as "null" and so compares as a null document.
    [[nodiscard]] Json::Value personalSettings() const
    {
        return jsontest::parse(readPresetFile(L"shortcut_settings").value_or("null"));
    }
    [[nodiscard]] Names presetFiles() const
    {
        // The entries come with their folder, which is cut off at the last slash. Sorting makes
        // the comparison independent of the order in which the folder is listed.
        Names files = storage::lockedEnumerate(presetFolder());
        for (std::wstring& file : files) {
            file = file.substr(file.rfind(L'/') + 1);
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    // The stores are new on each call, so a second build in one test reads the files again and not
    // an older cache.
    std::shared_ptr<Shortcut::NameList> build(const ShortcutIdSource& ids)
    {
        return createShortcutNameList(factory(admin_), shared(admin_), personal(admin_), ids);
    }
};

}  // namespace

TEST_F(ShortcutNameListTest, PersonalPresetsNamedLikeOthersAreRenamedWithTheirDocumentAndPlaces)
{
    writePersonal(R"({"personal_shortcuts":["Mine","Eco","default","Team","untitled"],
                      "order":["Eco","Mine","Team","Draft"]})",
                  {L"Mine", L"Eco", L"default", L"Team", L"untitled"});
    // Identifiers are used up in list order: Eco becomes n1, default n2, Team n3 and untitled n4.
    // Mine collides with nothing and takes none.
    auto list = build(idsInTurn({L"n1", L"n2", L"n3", L"n4"}));
    EXPECT_EQ(list->names,
              (Names{L"default", L"untitled", L"Eco", L"Draft", L"Team", L"Mine", L"n1", L"n2", L"n3", L"n4"}));

    // The order follows the renames, so Eco turns into n1 and Team into n3. Draft stays, because
    // no personal preset of that name was renamed and the factory one is still meant.
    EXPECT_EQ(personalSettings(), jsontest::parse(R"({"order":["n1","Mine","n3","Draft"],
                                                     "personal_shortcuts":["Mine","n1","n2","n3","n4"]})"));
    EXPECT_EQ(presetFiles(), (Names{L"Mine.json", L"n1.json", L"n2.json", L"n3.json", L"n4.json",
                                    L"shortcut_settings.json"}));
    // A copy is written in compact form, whereas an untouched file keeps its exact text; that
    // difference shows which files were rewritten.
    EXPECT_EQ(readPresetFile(L"n1"), compact(jsontest::parse(presetText(L"Eco"))));
    EXPECT_EQ(readPresetFile(L"n4"), compact(jsontest::parse(presetText(L"untitled"))));
    EXPECT_EQ(readPresetFile(L"Mine"), presetText(L"Mine")) << "untouched";
}

TEST_F(ShortcutNameListTest, ANameListedTwiceKeepsItsDocumentForTheFirstAndACopyForTheSecond)
{
    writePersonal(R"({"personal_shortcuts":["Twice","Other","Twice"],"order":["Other","Twice"]})",
                  {L"Twice", L"Other"});
    // One identifier is enough: the first "Twice" collides with nothing, and only the second entry
    // is renamed. The original file must stay, as the first entry still uses it.
    auto list = build(idsInTurn({L"t2"}));
    EXPECT_EQ(list->names, (Names{L"default", L"untitled", L"Eco", L"Draft", L"Team", L"Twice", L"Other", L"t2"}));
    EXPECT_EQ(readPresetFile(L"Twice"), presetText(L"Twice"));
    EXPECT_EQ(readPresetFile(L"t2"), compact(jsontest::parse(presetText(L"Twice"))));
    EXPECT_EQ(personalSettings()["personal_shortcuts"], jsontest::parse(R"(["Twice","Other","t2"])"));
}

TEST_F(ShortcutNameListTest, ARenameWhoseCopyCannotBeSavedLeavesThePresetAsItWas)
{
    const std::string settings = R"({"personal_shortcuts":["Eco","Draft"],"order":["Draft","Eco"]})";
    writePersonal(settings, {L"Eco", L"Draft"});
    // With a folder at the path of n1.json, the copy for the first colliding preset cannot be
    // written there.
    ASSERT_TRUE(CreateDirectoryW(presetFile(L"n1").c_str(), nullptr)) << "a folder where the copy would go";

    auto list = build(idsInTurn({L"n1", L"n2"}));
    // Eco used up n1 and failed, Draft got n2. The "Eco" in the list is the factory preset; the
    // personal one is left out here but stays in the settings and on disk.
    EXPECT_EQ(list->names, (Names{L"default", L"untitled", L"Eco", L"Draft", L"Team", L"n2"}));
    EXPECT_EQ(readPresetFile(L"Eco"), presetText(L"Eco"));
    EXPECT_EQ(readPresetFile(L"n2"), compact(jsontest::parse(presetText(L"Draft"))));
    EXPECT_FALSE(readPresetFile(L"Draft").has_value());
    EXPECT_EQ(personalSettings(), jsontest::parse(R"({"personal_shortcuts":["Eco","n2"],"order":["n2","Eco"]})"));

    // When no rename succeeds the list is not written at all.
    writePersonal(settings, {L"Draft"});
    ASSERT_TRUE(CreateDirectoryW(presetFile(L"n3").c_str(), nullptr));
    list = build(idsInTurn({L"n1", L"n3"}));  // n1 is a folder as well
    EXPECT_EQ(list->names, (Names{L"default", L"untitled", L"Eco", L"Draft", L"Team"}));
    // Compared as text, not as parsed JSON, since writing the same content in compact form would
    // count as a change too.
    EXPECT_EQ(readPresetFile(L"shortcut_settings"), settings);
    EXPECT_EQ(readPresetFile(L"Eco"), presetText(L"Eco"));
    EXPECT_EQ(readPresetFile(L"Draft"), presetText(L"Draft"));
}

TEST_F(ShortcutNameListTest, WhenTheListCannotBeStoredTheCopiesGoAgain)
{
    const std::string settings = R"({"personal_shortcuts":["Eco"],"order":["Eco"]})";
    writePersonal(settings, {L"Eco"});
    // Kept in a variable because the last check looks at this store's cached list after the build.
    auto personalStore = personal(admin_);
    // The list has to be in the cache before the file is held: opened without sharing, it could
    // not be read either.
    ASSERT_FALSE(personalStore->load(kShortcutSettingsEntry)->isNull());
    // Held open without sharing, the list file cannot be replaced.
    platform::UniqueFile held(CreateFileW(presetFile(L"shortcut_settings").c_str(), GENERIC_READ, 0, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held.valid());

    auto list = createShortcutNameList(factory(admin_), shared(admin_), personalStore, idsInTurn({L"n1"}));
    // Let go before the checks, which read the same file.
    held.reset();
    EXPECT_EQ(list->names, (Names{L"default", L"untitled", L"Eco", L"Draft", L"Team"}));
    // No n1.json remains and Eco.json is still there, so the old file is not given up before the
    // list is stored.
    EXPECT_EQ(presetFiles(), (Names{L"Eco.json", L"shortcut_settings.json"}));
    EXPECT_EQ(readPresetFile(L"shortcut_settings"), settings);
    EXPECT_EQ(readPresetFile(L"Eco"), presetText(L"Eco"));
    // Nor does a later save of the list write the undone renames.
    EXPECT_EQ(*personalStore->load(kShortcutSettingsEntry), jsontest::parse(settings));
}

TEST_F(ShortcutNameListTest, TextsThatDoNotParseSurviveTheBuildByteForByte)
{
    // Each case damages one personal text and keeps the other readable: first the list itself,
    // then the document that would have to be copied for the rename.
    const struct {
        const char* label;
        std::string settings;
        std::string eco;
    } cases[] = {
        {"personal settings", R"({"personal_shortcuts":["Mine","Eco"], "order": )", presetText(L"Eco")},
        {"colliding preset", R"({"personal_shortcuts":["Mine","Eco"],"order":["Eco"]})", R"({"name": )"},
    };
    // The shared and factory lists are cut short in both cases, so no list of those kinds can be
    // read during the build.
    const std::string sharedSettings = R"({"shared_shortcuts":["Team", )";
    const std::string factorySettings = R"({"factory_shortcuts":)";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        PresetPrinter clean;
        printer_.write(L"shared_shortcut::shortcut_settings", sharedSettings);
        printer_.write(L"factory_shortcut::shortcut_settings", factorySettings);
        // Eco is written separately below because its text differs from case to case.
        writePersonal(c.settings, {L"Mine"});
        writePresetFile(L"Eco", c.eco);

        (void)build(idsInTurn({L"n1"}));
        EXPECT_EQ(readPresetFile(L"shortcut_settings"), c.settings);
        EXPECT_EQ(readPresetFile(L"Eco"), c.eco);
        // The identifier n1 was on offer, but a document that cannot be read is not copied under
        // it.
        EXPECT_EQ(presetFiles(), (Names{L"Eco.json", L"Mine.json", L"shortcut_settings.json"}));
        EXPECT_EQ(printer_.read(L"shared_shortcut::shortcut_settings"), bytesOf(sharedSettings));
        EXPECT_EQ(printer_.read(L"factory_shortcut::shortcut_settings"), bytesOf(factorySettings));
    }
}

TEST(MakeUniqueShortcutName, LengthensATakenIdentifierAndAppendsTheName)
{
    Names list{L"ab", L"abc"};
    const ShortcutIdSource ids = idsInTurn({L"ab", L"cd", L"ef", L"gh"});
    // "ab" is taken, so the first character of the next identifier is added: "abc" is taken too,
    // and the "e" of "ef" gives "abce". "gh" is not needed.
    EXPECT_EQ(makeUniqueShortcutName(list, ids), L"abce");
    EXPECT_EQ(list, (Names{L"ab", L"abc", L"abce"}));

    // Random identifiers: six digits or lower-case letters at most.
    const std::wstring random = makeUniqueShortcutName(list);
    EXPECT_EQ(list.back(), random);
    EXPECT_FALSE(random.empty());
    // Seven leaves room for one added character, should a random identifier meet a name already in
    // the list.
    EXPECT_LE(random.size(), 7u);
    EXPECT_EQ(random.find_first_not_of(L"0123456789abcdefghijklmnopqrstuvwxyz"), std::wstring::npos);
}

// --- the model

namespace {

// A store of a kind that no permission table knows: reading its list throws.
class UnknownKindStorage : public Shortcut::Storage {
public:
    // Kind 7 is none of the three that get accepts, so asking for this store's rights throws.
    explicit UnknownKindStorage(std::shared_ptr<Shortcut::Auth> auth) : Storage(7, std::move(auth)) {}
    bool exists(const std::wstring&) override { return false; }
    bool save(const std::wstring&) override { return false; }
    bool remove(const std::wstring&) override { return false; }
    Json::Value* load(const std::wstring&) override { return &document_; }

private:
    // Load points into this member, so the pointer is good for as long as the store lives.
    Json::Value document_;
};

class ShortcutModelTest : public ShortcutNameListTest {
protected:
    // The values the model takes as its base, here a single one.
    std::shared_ptr<MapValueContext> context_ = std::make_shared<MapValueContext>(ShortcutValues{{L"copies", L"1"}});
};

}  // namespace

TEST_F(ShortcutModelTest, ARestrictedUsersCollidingPresetIsRenamedAndTheOverrideEndsWithTheBuild)
{
    writePersonal(R"({"personal_shortcuts":["Eco"]})", {L"Eco"});
    // The store is kept so that its rights can be asked once more after the build.
    auto personalStore = personal(user_);
    auto model = createShortcutModel(user_, context_, factory(user_), shared(user_), personalStore, false,
                                     idsInTurn({L"r1"}));
    EXPECT_EQ(model->auth, user_);
    EXPECT_EQ(model->state->baseValues(), (ShortcutValues{{L"copies", L"1"}}));
    EXPECT_EQ(model->names->names, (Names{L"default", L"untitled", L"Eco", L"Draft", L"Team", L"r1"}));
    // user_ may not create personal presets, yet the copy r1 exists: the override was on while the
    // names were built.
    EXPECT_EQ(readPresetFile(L"r1"), compact(jsontest::parse(presetText(L"Eco"))));
    EXPECT_EQ(user_->overrideFlag, 0);
    EXPECT_FALSE(personalStore->mayWrite(L"another")) << "the user's own rights again";

    // The throw comes after the model has switched the override on, which makes this the case
    // where it must be dropped on the way out.
    auto odd = std::make_shared<UnknownKindStorage>(user_);
    EXPECT_THROW((void)createShortcutModel(user_, context_, factory(user_), shared(user_), odd, false),
                 std::invalid_argument);
    EXPECT_EQ(user_->overrideFlag, 0) << "a build that throws drops the override too";
}

TEST_F(ShortcutModelTest, MissingPartsAreNamedInOrder)
{
    const auto message = [](const auto& make) { return invalidArgumentText(make); };
    auto f = factory(user_);
    auto s = shared(user_);
    auto p = personal(user_);
    // Each call supplies one part more than the one before, so every message names the first part
    // still missing. The value context is the one reported as "model".
    EXPECT_EQ(message([&] { (void)createShortcutModel(nullptr, nullptr, nullptr, nullptr, nullptr, false); }),
              "_auth is NULL");
    EXPECT_EQ(message([&] { (void)createShortcutModel(user_, nullptr, nullptr, nullptr, nullptr, false); }),
              "model is NULL");
    EXPECT_EQ(message([&] { (void)createShortcutModel(user_, context_, nullptr, nullptr, nullptr, false); }),
              "factory is NULL");
    EXPECT_EQ(message([&] { (void)createShortcutModel(user_, context_, f, nullptr, nullptr, false); }),
              "shared is NULL");
    EXPECT_EQ(message([&] { (void)createShortcutModel(user_, context_, f, s, nullptr, false); }), "personal is NULL");
    // The name list alone takes neither auth nor values and starts its checks at the factory
    // store.
    EXPECT_EQ(message([&] { (void)createShortcutNameList(nullptr, nullptr, nullptr); }), "factory is NULL");
    EXPECT_EQ(message([&] { (void)createShortcutNameList(f, nullptr, p); }), "shared is NULL");
    EXPECT_EQ(message([&] { (void)createShortcutNameList(f, s, nullptr); }), "personal is NULL");
}
