#include "plugin/PluginSettingRepository.h"

#include "ModelTestSupport.h"
#include "plugin/RowTable.h"
#include "support/JsonDocuments.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using namespace plugin;
using namespace modeltest;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::fileExistsRaw;

namespace {

using Entries = std::vector<StoredEntry>;

// Has a name but no name_id, so its document gets a generated name such as users or users1.
StoredEntry userEntry(const std::wstring& name, const std::wstring& path)
{
    return {{L"type", L"users"}, {L"name", name}, {L"filepath", path}};
}

class RepositoryTest : public testing::Test {
protected:
    RepositoryTest() : stores(L"repo") {}

    // A new repository at each call, over the same store objects, so nothing a repository keeps
    // for itself carries over from one call to the next.
    std::shared_ptr<PluginSettingRepository> repository()
    {
        return createPluginSettingRepository(stores.local, stores.registry, host.object.object(), L"stampsheet",
                                             host.callbacks.copy());
    }

    // What a repository over store objects made anew reads.
    Entries reloaded()
    {
        // Has to come before the repository is made, because the new repository takes the store
        // pointers as they are at that moment.
        stores.reopen();
        return repository()->readEntries();
    }

    // A list document of the local store naming the documents, each with
    // its "settings" text (JSON object members).
    void writeList(const std::wstring& list, const std::string& listText,
                   const std::vector<std::pair<std::wstring, std::string>>& documents = {})
    {
        // Writes the files directly and not through the stores, so a test calls this before its
        // first read.
        writeFileWithFolders(stores.listFolder(list) + L"settings.json", listText);
        for (const auto& [name, settings] : documents) {
            // The text is placed between the braces: "name":"P" becomes {"settings":{"name":"P"}},
            // and an empty text gives a document whose settings are empty.
            writeFileWithFolders(stores.listFolder(list) + name + L".json", "{\"settings\":{" + settings + "}}");
        }
    }

    ModelStores stores;
    // Declared after the stores and therefore destroyed before them. Its destructor fails the test
    // when a text from the host was not handed back, so that rule is checked by the tests of this
    // fixture as well.
    ModelHost host;
};

// Each call leaves out one of the four pointers, and the last one shows that the same arguments
// succeed when complete.
TEST_F(RepositoryTest, IsMadeOnlyWithEverythingItUses)
{
    EXPECT_FALSE(createPluginSettingRepository(nullptr, stores.registry, host.object.object(), L"stampsheet",
                                               host.callbacks.copy()));
    EXPECT_FALSE(createPluginSettingRepository(stores.local, nullptr, host.object.object(), L"stampsheet",
                                               host.callbacks.copy()));
    EXPECT_FALSE(
        createPluginSettingRepository(stores.local, stores.registry, nullptr, L"stampsheet", host.callbacks.copy()));
    EXPECT_FALSE(
        createPluginSettingRepository(stores.local, stores.registry, host.object.object(), L"stampsheet", nullptr));
    EXPECT_TRUE(repository());
}

//--- factory lists

struct FallbackCase {
    const char* label;
    // No value means the file is not there at all, which is a different case from a file whose
    // list is empty.
    std::optional<std::string> primaryList;  // none: no settings.json
    std::vector<std::pair<std::wstring, std::string>> primaryDocuments;
    // The expected outcome: true when the primary list yields no entry.
    bool fallbackRead;
};

// Found by GoogleTest through argument-dependent lookup. It prints the label in failure messages
// in place of the raw bytes of the struct.
void PrintTo(const FallbackCase& c, std::ostream* os)
{
    *os << c.label;
}

// RepositoryTest is already a testing::Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class FactoryListTest : public RepositoryTest, public testing::WithParamInterface<FallbackCase> {};

TEST_P(FactoryListTest, FallbackListOnlyWhenThePrimaryGivesNothing)
{
    const FallbackCase& c = GetParam();
    if (c.primaryList) {
        writeList(L"primary", *c.primaryList, c.primaryDocuments);
    }
    // The fallback list is there in every case, so the contents of the primary list alone decide
    // which entry comes back.
    writeList(L"fallback", R"({"factory_list":["f"]})", {{L"f", R"("type":"preset","name":"F")"}});

    const Entries entries = repository()->readEntries();

    const StoredEntry fromFallback{{L"type", L"preset"}, {L"name", L"F"}};
    if (c.fallbackRead) {
        EXPECT_THAT(entries, ElementsAre(fromFallback));
    } else {
        EXPECT_THAT(entries, ElementsAre(StoredEntry{{L"type", L"preset"}, {L"name", L"P"}}));
        EXPECT_EQ(host.object.fallbackListNameCalls(), 0u) << "the fallback list is not even asked for";
    }
}

// What counts is the entries gained, not the presence of a list. In NoFactoryList the document p
// exists but no factory_list names it. In OnlyEmptyDocuments both documents are named, but an
// empty name and empty settings leave no field, so neither makes an entry.
INSTANTIATE_TEST_SUITE_P(
    Lists, FactoryListTest,
    testing::Values(
        FallbackCase{
            "PrimaryHasEntries", R"({"factory_list":["p"]})", {{L"p", R"("type":"preset","name":"P")"}}, false},
        FallbackCase{"NoPrimaryList", std::nullopt, {}, true},
        FallbackCase{"EmptyFactoryList", R"({"factory_list":[]})", {}, true},
        FallbackCase{"NoFactoryList", R"({"other":["p"]})", {{L"p", R"("name":"P")"}}, true},
        FallbackCase{
            "OnlyEmptyDocuments", R"({"factory_list":["p","q"]})", {{L"p", R"("name":"")"}, {L"q", ""}}, true}),
    [](const testing::TestParamInfo<FallbackCase>& info) { return std::string(info.param.label); });

TEST_F(RepositoryTest, ListsAndEntriesTakeOnlyTheirStrings)
{
    // The number, the object and the null are passed over without ending the list, so "b" is still
    // read. Inside a document the true and the empty filepath are dropped in the same way.
    writeList(L"primary", R"({"factory_list":["a", 5, {"x":"b"}, null, "b"]})",
              {{L"a", R"("type":"preset","name":"A","bringtofront":true,"filepath":"")"},
               {L"b", R"("type":"preset","name_id":"id_b")"}});

    EXPECT_THAT(repository()->readEntries(), ElementsAre(StoredEntry{{L"type", L"preset"}, {L"name", L"A"}},
                                                         StoredEntry{{L"type", L"preset"}, {L"name_id", L"id_b"}}));
}

TEST_F(RepositoryTest, ListsAreReadNoFurtherThanATableHolds)
{
    // Fillers that name nothing and cost no read (the store refuses ':', an
    // empty name is never looked up) up to the table's last row.
    std::string factoryFill;
    std::string userFill;
    // Adds kMaxRows - 1 fillers, which puts "last" on row kMaxRows and "past" one beyond it.
    for (std::size_t i = 0; i + 1 < RowTable::kMaxRows; ++i) {
        factoryFill += "\":\",";
        userFill += "\"\",";
    }
    writeList(L"primary", "{\"factory_list\":[" + factoryFill + "\"last\",\"past\"]}",
              {{L"last", R"("type":"preset","name":"Last")"}, {L"past", R"("type":"preset","name":"Past")"}});
    writeList(L"users", "{\"factory_list\":[" + userFill + "\"last\",\"past\"]}",
              {{L"last", R"("type":"users","name":"Last")"}, {L"past", R"("type":"users","name":"Past")"}});

    // One entry from each list: the limit applies to the factory list and the user list
    // separately, and the fillers count as rows although they yield nothing.
    EXPECT_THAT(repository()->readEntries(), ElementsAre(StoredEntry{{L"type", L"preset"}, {L"name", L"Last"}},
                                                         StoredEntry{{L"type", L"users"}, {L"name", L"Last"}}));
}

// Dropping the empty name still leaves the type, and one field is enough for the document to count
// as an entry.
TEST_F(RepositoryTest, AUserEntryWithAnEmptyNameKeepsItsType)
{
    writeList(L"users", R"({"factory_list":["users"]})", {{L"users", R"("type":"users","name":"")"}});

    EXPECT_THAT(repository()->readEntries(), ElementsAre(StoredEntry{{L"type", L"users"}}));
}

//--- writing

TEST_F(RepositoryTest, WritesTheLocalStoreUnlessTheHostNamesTheRegistry)
{
    // Three entries without ids, stored when no list exists yet: the first gets the plain name
    // users and the next two the number of names already given, users1 and users2.
    const Entries entries{userEntry(L"A", L"a.ppo"), userEntry(L"B", L"b.ppo"), userEntry(L"C", L"c.ppo")};

    ASSERT_TRUE(repository()->writeEntries(entries));

    EXPECT_THAT(filesIn(stores.listFolder(L"users")),
                ElementsAre(L"settings.json", L"users.json", L"users1.json", L"users2.json"));
    // Both sides are parsed, so spacing and the order of the members do not matter.
    EXPECT_EQ(jsontest::parse(contentOf(stores.listFolder(L"users") + L"settings.json")),
              jsontest::parse(R"({"factory_list":["users","users1","users2"]})"));
    EXPECT_EQ(jsontest::parse(contentOf(stores.listFolder(L"users") + L"users1.json")),
              jsontest::parse(R"({"settings":{"type":"users","name":"B","filepath":"b.ppo"}})"));
    EXPECT_FALSE(testing_support::rawKeyExists(stores.registryKey()));
    EXPECT_EQ(reloaded(), entries);
}

TEST_F(RepositoryTest, WithCurrentUserTheRegistryHoldsTheListAndTheFolderGoes)
{
    // A local list comes first, so that the switch to the registry has something to replace and
    // the name users is already taken.
    ASSERT_TRUE(repository()->writeEntries({userEntry(L"Old", L"o.ppo")}));
    ASSERT_TRUE(fileExistsRaw(stores.listFolder(L"users") + L"settings.json"));
    host.useRegistry(true);
    const Entries entries{userEntry(L"A", L"a.ppo"), userEntry(L"B", L"b.ppo"), userEntry(L"C", L"c.ppo")};

    ASSERT_TRUE(repository()->writeEntries(entries));

    EXPECT_FALSE(fileExistsRaw(stores.listFolder(L"users")));
    // Named apart from the list it replaced, which used "users".
    EXPECT_EQ(stores.registryText(L"settings"), "{\"factory_list\":[\"users1\",\"users2\",\"users3\"]}\n");
    // Compared as exact text: the members are in alphabetical order and a line feed ends the
    // value.
    EXPECT_EQ(stores.registryText(L"users2"),
              "{\"settings\":{\"filepath\":\"b.ppo\",\"name\":\"B\",\"type\":\"users\"}}\n");
    EXPECT_EQ(stores.registryText(L"users"), "<missing>");
    EXPECT_EQ(reloaded(), entries);
}

TEST_F(RepositoryTest, AnEntryWithANameIdIsWrittenUnderIt)
{
    // The first id becomes the document's name unchanged. The second entry has the same id, and
    // one name has been given by then, so it becomes logo_id1.
    StoredEntry withId{{L"type", L"users"}, {L"name_id", L"logo_id"}, {L"filepath", L"l.ppo"}};
    StoredEntry clash = withId;
    clash[L"filepath"] = L"m.ppo";
    // As a file name this id would lead out of the list's folder. The document gets a generated
    // name, users2 as the third one, while the id itself is kept in its contents, as the
    // comparison after the reload shows.
    StoredEntry unsafe{{L"type", L"users"}, {L"name_id", L"..\\escape"}};

    ASSERT_TRUE(repository()->writeEntries({withId, clash, unsafe}));

    EXPECT_THAT(filesIn(stores.listFolder(L"users")),
                ElementsAre(L"logo_id.json", L"logo_id1.json", L"settings.json", L"users2.json"));
    EXPECT_EQ(reloaded(), (Entries{withId, clash, unsafe}));
}

// Names that differ only in case name one file, and one registry value.
struct CaseCase {
    const char* label;
    bool inRegistry;
    Entries first;   // stored before
    Entries second;  // stored over it
};

void PrintTo(const CaseCase& c, std::ostream* os)
{
    *os << c.label;
}

class NameCaseTest : public RepositoryTest, public testing::WithParamInterface<CaseCase> {};

TEST_P(NameCaseTest, NamesThatDifferInCaseAreOneDocument)
{
    const CaseCase& c = GetParam();
    // Set before the first write, so both lists of a case go to the same store.
    host.useRegistry(c.inRegistry);
    ASSERT_TRUE(repository()->writeEntries(c.first));

    // The documents of the first list are still there when the new names are chosen. Comparing
    // names with case would give a new entry a document that the removal of the old list then
    // takes away.
    ASSERT_TRUE(repository()->writeEntries(c.second));

    EXPECT_EQ(reloaded(), c.second);
    // Now the list being replaced uses the very names the entries ask for, so writing them again
    // must not delete what was just written.
    EXPECT_TRUE(repository()->writeEntries(c.second)) << "and again over itself";
    EXPECT_EQ(reloaded(), c.second);
}

// The id differs only in case from users, the name generated for an entry without an id.
const StoredEntry kUsersById{{L"type", L"users"}, {L"name_id", L"Users"}, {L"filepath", L"u.ppo"}};
const StoredEntry kLogo{{L"type", L"users"}, {L"name_id", L"Logo"}, {L"filepath", L"big.ppo"}};
const StoredEntry kLogoSmall{{L"type", L"users"}, {L"name_id", L"logo"}, {L"filepath", L"small.ppo"}};
// Ü and ü as escapes, so the pair does not depend on the encoding of the source file. Folding only
// A to Z would treat the two ids as different documents.
const StoredEntry kUber{{L"type", L"users"}, {L"name_id", L"\u00dcber"}, {L"filepath", L"a.ppo"}};
const StoredEntry kUberSmall{{L"type", L"users"}, {L"name_id", L"\u00fcber"}, {L"filepath", L"b.ppo"}};

std::vector<CaseCase> nameCaseCases()
{
    std::vector<CaseCase> cases;
    // Three cases for each of the two stores, six in all. The labels differ per store because they
    // become test names, which must be unique.
    for (const bool registry : {false, true}) {
        // A new entry's "users" is the stored "Users", which the clean-up
        // then deleted.
        cases.push_back({registry ? "NewEntryBesideAnIdInTheRegistry" : "NewEntryBesideAnId",
                         registry,
                         {kUsersById},
                         {kUsersById, userEntry(L"New", L"n.ppo")}});
        // Two ids of one write on one document: the second overwrote the first.
        cases.push_back({registry ? "IdsOfOneWriteInTheRegistry" : "IdsOfOneWrite",
                         registry,
                         {userEntry(L"Old", L"o.ppo")},
                         {kLogo, kLogoSmall}});
        // Beyond A to Z.
        cases.push_back({registry ? "AccentedIdsInTheRegistry" : "AccentedIds", registry, {}, {kUber, kUberSmall}});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Names, NameCaseTest, testing::ValuesIn(nameCaseCases()),
                         [](const testing::TestParamInfo<CaseCase>& info) { return std::string(info.param.label); });

TEST_F(RepositoryTest, ARegistryValueIsReadInPlaceOfTheFileOfItsName)
{
    writeList(L"users", R"({"factory_list":["users"]})", {{L"users", R"("type":"users","name":"File")"}});
    // The host does not name the registry here, and the list itself comes from the file. The value
    // still wins over users.json, because reading looks there whatever the host's setting is.
    stores.setRegistryText(L"users", R"({"settings":{"type":"users","name":"Registry"}})");

    EXPECT_THAT(repository()->readEntries(), ElementsAre(StoredEntry{{L"type", L"users"}, {L"name", L"Registry"}}));

    ASSERT_TRUE(repository()->writeEntries({userEntry(L"New", L"n.ppo")}));
    // The local write also has to clear the key: a users value left behind would be read in place
    // of a local document of that name.
    EXPECT_FALSE(testing_support::rawKeyExists(stores.registryKey()));
    EXPECT_THAT(reloaded(), ElementsAre(userEntry(L"New", L"n.ppo")));
}

TEST_F(RepositoryTest, ARewriteLeavesOnlyTheNewDocuments)
{
    // Three documents, then one, then none. Each write has to remove the documents of the list
    // before it, and an empty list is still written as a settings.json that names nothing.
    ASSERT_TRUE(repository()->writeEntries({userEntry(L"A", L"a"), userEntry(L"B", L"b"), userEntry(L"C", L"c")}));
    ASSERT_TRUE(repository()->writeEntries({userEntry(L"D", L"d")}));
    ASSERT_TRUE(repository()->writeEntries({}));

    EXPECT_THAT(filesIn(stores.listFolder(L"users")), ElementsAre(L"settings.json"));
    EXPECT_THAT(reloaded(), IsEmpty());
}

//--- writes that cannot be made

TEST_F(RepositoryTest, ARefusedRegistryWriteKeepsTheLocalList)
{
    const Entries old{userEntry(L"A", L"a"), userEntry(L"B", L"b")};
    ASSERT_TRUE(repository()->writeEntries(old));
    const std::string oldList = contentOf(stores.listFolder(L"users") + L"settings.json");
    // The key has to exist before it can be locked. It holds no values, so the local list is still
    // the one in force.
    testing_support::rawCreateKey(stores.registryKey());
    ASSERT_TRUE(testing_support::lockKeyReadOnly(stores.registryKey()));
    host.useRegistry(true);

    EXPECT_FALSE(repository()->writeEntries({userEntry(L"C", L"c")}));

    // The old list may go only after the new one is stored. Removing it first would leave the user
    // with neither when the registry refuses.
    EXPECT_EQ(contentOf(stores.listFolder(L"users") + L"settings.json"), oldList);
    EXPECT_EQ(reloaded(), old);
}

TEST_F(RepositoryTest, ARefusedLocalWriteKeepsTheRegistryList)
{
    host.useRegistry(true);
    const Entries old{userEntry(L"A", L"a")};
    ASSERT_TRUE(repository()->writeEntries(old));
    // A file where the users folder has to go: nothing can be written there.
    writeFileWithFolders(stores.userFolder() + L"plugin\\stampsheet\\list\\users", "in the way");
    // Back to the local store, so the next write aims at the blocked folder while the list in
    // force is in the registry.
    host.useRegistry(false);

    EXPECT_FALSE(repository()->writeEntries({userEntry(L"B", L"b")}));

    // The reverse of the test before: the registry values must outlast a local write that fails.
    EXPECT_NE(stores.registryText(L"settings"), "<missing>");
    EXPECT_EQ(reloaded(), old);
}

// A text that does not survive the way to UTF-8: it reads back as nothing.
const std::wstring kUnpairedSurrogate = std::wstring(L"bad") + wchar_t(0xD800);

// The two flags give the store of the list in force and the store the new write aims at; when they
// differ, the undo has to leave both as they were.
struct UndoCase {
    const char* label;
    bool oldInRegistry;
    bool newInRegistry;
    bool keyLocked;  // the registry key can be neither changed nor deleted
    StoredEntry entry;
};

void PrintTo(const UndoCase& c, std::ostream* os)
{
    *os << c.label;
}

class UndoTest : public RepositoryTest, public testing::WithParamInterface<UndoCase> {};

TEST_P(UndoTest, AWriteThatDoesNotReadBackIsUndone)
{
    const UndoCase& c = GetParam();
    const Entries old{userEntry(L"Old", L"o.ppo")};
    host.useRegistry(c.oldInRegistry);
    ASSERT_TRUE(repository()->writeEntries(old));
    // Both stores are recorded, whichever holds the list. When it is in the registry the local
    // folder is absent, so the file list is empty and the content reads "<missing>".
    const std::vector<std::wstring> filesBefore = filesIn(stores.listFolder(L"users"));
    const std::string listFileBefore = contentOf(stores.listFolder(L"users") + L"settings.json");
    const std::string listValueBefore = stores.registryText(L"settings");
    // Locked only after the old list is in place, since that list has to be written through the
    // same key.
    if (c.keyLocked) {
        ASSERT_TRUE(testing_support::lockKeyReadOnly(stores.registryKey()));
    }
    host.useRegistry(c.newInRegistry);

    EXPECT_FALSE(repository()->writeEntries({c.entry}));

    EXPECT_EQ(filesIn(stores.listFolder(L"users")), filesBefore);
    EXPECT_EQ(contentOf(stores.listFolder(L"users") + L"settings.json"), listFileBefore);
    EXPECT_EQ(stores.registryText(L"settings"), listValueBefore);
    // The old entry holds the name users, so the new document would have been users1.
    EXPECT_EQ(stores.registryText(L"users1"), "<missing>") << "the new document";
    EXPECT_EQ(reloaded(), old);
}

// In the first three cases the entry is stored but reads back different. In the last one the entry
// is fine, but the old registry list cannot be removed and would go on being read in place of the
// new files, so the local write has to be taken back.
INSTANTIATE_TEST_SUITE_P(
    Undo, UndoTest,
    testing::Values(UndoCase{"LocalList", false, false, false, userEntry(L"New", kUnpairedSurrogate)},
                    UndoCase{"RegistryList", true, true, false, userEntry(L"New", kUnpairedSurrogate)},
                    UndoCase{"RegistryListWrittenLocally", true, false, false, userEntry(L"New", kUnpairedSurrogate)},
                    UndoCase{"RegistryListThatCannotGo", true, false, true, userEntry(L"New", L"n.ppo")}),
    [](const testing::TestParamInfo<UndoCase>& info) { return std::string(info.param.label); });

struct DamageCase {
    const char* label;
    bool inRegistry;
    std::wstring name;  // the damaged document
    std::string text;
};

void PrintTo(const DamageCase& c, std::ostream* os)
{
    *os << c.label;
}

class DamagedListTest : public RepositoryTest, public testing::WithParamInterface<DamageCase> {};

// A list that cannot be read must not be mistaken for an empty one, since the next write would
// then replace entries the user still has.
TEST_P(DamagedListTest, IsReportedAndNeverWrittenOver)
{
    const DamageCase& c = GetParam();
    writeList(L"primary", R"({"factory_list":["p"]})", {{L"p", R"("type":"preset","name":"P")"}});
    // A sound user list, in which the case then damages a single document. For the registry cases
    // the files stay sound, and the damaged value is read in place of the file of its name.
    writeList(L"users", R"({"factory_list":["users"]})", {{L"users", R"("type":"users","name":"U")"}});
    const std::wstring file = stores.listFolder(L"users") + c.name + L".json";
    if (c.inRegistry) {
        stores.setRegistryText(c.name, c.text);
    } else {
        testing_support::writeFileRaw(file, c.text);
    }
    host.useRegistry(c.inRegistry);
    // Kept in a variable because userListUnreadable is asked of the same object that did the
    // reading.
    auto repo = repository();

    const Entries entries = repo->readEntries();

    EXPECT_TRUE(repo->userListUnreadable());
    // The factory entries still arrive, ahead of the user's, so a damaged user list does not take
    // the presets away.
    EXPECT_EQ(entries.front(), (StoredEntry{{L"type", L"preset"}, {L"name", L"P"}}));
    EXPECT_FALSE(repo->writeEntries({userEntry(L"New", L"n")}));
    if (c.inRegistry) {
        // The damaged text stays as it was, character for character, so it can still be recovered.
        EXPECT_EQ(stores.registryText(c.name), c.text);
    } else {
        EXPECT_EQ(contentOf(file), c.text);
    }
    // The refused write left no new document beside the two files that were there.
    EXPECT_THAT(filesIn(stores.listFolder(L"users")), ElementsAre(L"settings.json", L"users.json"));
}

// Either document can be damaged in two ways: text that does not parse, such as a list cut off
// before its end, and valid JSON of the wrong shape, such as a string in place of the list or an
// array in place of an entry.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedListTest,
                         testing::Values(DamageCase{"ListFile", false, L"settings", R"({"factory_list":["users")"},
                                         DamageCase{"ListValue", true, L"settings", "not json"},
                                         DamageCase{"ListOfTheWrongShape", false, L"settings",
                                                    R"({"factory_list":"users"})"},
                                         DamageCase{"EntryFile", false, L"users", R"({"settings":{"name":)"},
                                         DamageCase{"EntryOfTheWrongShape", true, L"users", R"(["users"])"}),
                         [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.label); });

//--- names

TEST(DocumentNames, AreUniqueAmongTheTakenAndTheGiven)
{
    // With no names the base is used alone; otherwise the number of names is appended, and again
    // while the result is taken. Two names give users2. One name, users1, gives users1, which is
    // taken, so users11. Ten names give the digit a. USERS1 blocks users1, while Üsers1 does not,
    // because Ü is another letter than U.
    const struct {
        std::vector<std::wstring> names;
        std::wstring unique;
    } cases[] = {
        {{}, L"users"},
        {{L"users", L"users1"}, L"users2"},
        {{L"users1"}, L"users11"},  // the count appended once more
        {{L"users2"}, L"users1"},
        {{L"USERS1"}, L"users11"},
        {{L"\u00dcsers1"}, L"users1"},
        {{L"users", L"users1", L"users2", L"users3", L"users4", L"users5", L"users6", L"users7", L"users8", L"users9"},
         L"usersa"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(makeUniqueName(c.names, L"users"), c.unique) << testing::PrintToString(c.names);
    }
    EXPECT_EQ(makeUniqueName({L"\u00dcber1"}, L"\u00fcber"), L"\u00fcber11") << "case beyond A to Z";

    // Two names are taken at the start, and each one assigned adds to the count. The empty entry
    // gets users2; x is free, its repeat finds four names and becomes x4. The empty id and the
    // device name CON fall back to users5 and users6. X equals x but for case and becomes X7. COM
    // is free, and the last two fall back to users9 and, with ten names, usersa.
    const std::vector<StoredEntry> entries{{},
                                           {{L"name_id", L"x"}},
                                           {{L"name_id", L"x"}},
                                           {{L"name_id", L""}},
                                           {{L"name_id", L"CON"}},
                                           {{L"name_id", L"X"}},
                                           {{L"name_id", L"COM"}},
                                           {{L"name_id", L"COM"}},
                                           {{L"name_id", L"Settings"}}};
    // "COM" with its count would be the device COM9; "settings" is the list.
    EXPECT_THAT(assignEntryNames(entries, {L"users", L"x1"}),
                ElementsAre(L"users2", L"x", L"x4", L"users5", L"users6", L"X7", L"COM", L"users9", L"usersa"));
}

}  // namespace
