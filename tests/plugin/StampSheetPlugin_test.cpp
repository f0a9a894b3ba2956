/*
 * Runs the plug-in object against real files and registry keys and checks what it loads, which
 * edits it accepts and what it writes back. The fixture writes lists, documents and form files,
 * builds an object over them and reopens the stores to see what a later object would find. An
 * entry's key joins its type and name, as in preset_Logo, shared_a.ppo and users__Mine. Updates
 * and removals act on the selected entry, and edits stay in memory until storeEntries;
 * restoreEntries returns to the last stored state. A refused add or update gives its reasons as
 * flags.
 */
#include "plugin/StampSheetPlugin.h"

#include "ModelTestSupport.h"
#include "host/FormFile.h"
#include "storage/TextUtils.h"
#include "support/JsonDocuments.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using namespace plugin;
using namespace modeltest;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using testing_support::TempFolder;

namespace {

// The flags that are set, by name, for readable comparisons.
std::string setFlags(const EntryValidation& flags)
{
    std::string names;
    const auto add = [&names](bool set, const char* name) {
        if (set) {
            names += names.empty() ? name : std::string(" ") + name;
        }
    };
    // The names are joined by spaces in the order of these calls, so an expected text with two
    // flags must keep that order: a missing name and a missing file give "nameBlank fileBlank".
    add(flags.presetEntry, "presetEntry");
    add(flags.nameBlank, "nameBlank");
    add(flags.nameUsed, "nameUsed");
    add(flags.nameUsedByPreset, "nameUsedByPreset");
    add(flags.fileBlank, "fileBlank");
    add(flags.noEntrySelected, "noEntrySelected");
    add(flags.reserved, "reserved");
    add(flags.fileMissing, "fileMissing");
    return names;
}

// Runs every model test at support level "1" (no per-entry page options)
// and at level "2".
class PluginTest : public testing::TestWithParam<std::wstring> {
protected:
    PluginTest() : stores(L"model") { host.object.setText(L"id_urgent", L"Urgent"); }

    // The two page options, firstPageOnly and bringToFront, exist only above level "1". They make
    // the difference between the 6 and 8 key names expected below.
    bool pageOptions() const { return GetParam() != L"1"; }

    std::shared_ptr<StampSheetPlugin> plugin(const std::wstring& sharedFolder = L"")
    {
        // The new object loads its entries from the stores as they are now, so a test has to write
        // its lists and shared forms before it calls this.
        return createStampSheetPlugin(stores.local, stores.registry, host.object.object(), host.callbacks.copy(),
                                      GetParam(), sharedFolder);
    }

    // A new plug-in object over new store objects: what the next hook sees.
    std::shared_ptr<StampSheetPlugin> reloaded(const std::wstring& sharedFolder = L"")
    {
        stores.reopen();
        return plugin(sharedFolder);
    }

    std::wstring form(const std::wstring& name)
    {
        // Creates the form and returns its path. The checks for adding and updating look for the
        // file on disk, so a made-up path would be refused with fileMissing.
        const std::wstring path = forms / name;
        EXPECT_TRUE(standin::writeFormFile(path));
        return path;
    }

    // What a dialog hands over: every key of the entry.
    EntryValues values(const StampSheetPlugin& p, const std::wstring& name, const std::wstring& path)
    {
        EntryValues v;
        // The keys come from the plug-in object itself, so the map fits its support level. Keys
        // that get no value below stay present with empty text.
        for (const std::wstring& key : p.getKeyNames()) {
            v[key] = L"";
        }
        v[entry_key::nameString] = name;
        v[entry_key::filePath] = path;
        if (pageOptions()) {
            v[entry_key::firstPageOnly] = L"off";
            v[entry_key::bringToFront] = L"off";
        }
        return v;
    }

    void writeDocument(const std::wstring& list, const std::wstring& name, const std::string& settings)
    {
        // The settings are pasted into the JSON as they stand, so the caller must supply valid
        // members and double the backslashes in paths.
        writeFileWithFolders(stores.listFolder(list) + name + L".json", "{\"settings\":{" + settings + "}}");
    }

    // Presets Logo (a name), Urgent (an id the host knows) and id_plain (an
    // id it does not know).
    void writePresets()
    {
        // The array fixes the order of the presets. Each name in it is the file name of a document
        // without its extension.
        writeFileWithFolders(stores.listFolder(L"primary") + L"settings.json",
                             R"({"factory_list":["logo","urgent","plain"]})");
        writeDocument(L"primary", L"logo", R"("type":"preset","name":"Logo","filepath":"C:\\logo.ppo")");
        writeDocument(L"primary", L"urgent", R"("type":"preset","name_id":"id_urgent","filepath":"C:\\u.ppo")");
        writeDocument(L"primary", L"plain", R"("type":"preset","name_id":"id_plain","filepath":"C:\\p.ppo")");
    }

    // The user's stored list in the local store, one document per entry.
    void writeUserList(const std::vector<StoredEntry>& entries)
    {
        Json::Value list;
        // Made an array up front, so that an empty list of entries is written as [] and not as
        // null.
        list["factory_list"] = Json::Value(Json::arrayValue);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // Documents are named by position, doc0, doc1 and so on, so an entry needs no name of
            // its own; some tests store shared entries without one.
            const std::string name = "doc" + std::to_string(i);
            Json::Value document;
            for (const auto& [key, value] : entries[i]) {
                document["settings"][storage::wideToUtf8(key)] = storage::wideToUtf8(value);
            }
            writeFileWithFolders(stores.listFolder(L"users") + storage::utf8ToWide(name) + L".json",
                                 jsontest::show(document));
            list["factory_list"].append(name);
        }
        writeFileWithFolders(stores.listFolder(L"users") + L"settings.json", jsontest::show(list));
    }

    // What the stores hold now, as the repository reads it.
    std::vector<StoredEntry> storedEntries()
    {
        // Reads with a repository of its own instead of a plug-in object, so the result also holds
        // stored shared entries whose form is absent, which a plug-in object does not list.
        // Reopening first makes the answer come from what was written.
        stores.reopen();
        return createPluginSettingRepository(stores.local, stores.registry, host.object.object(), L"stampsheet",
                                             host.callbacks.copy())
            ->readEntries();
    }

    // Three user entries A, B and C with usable forms, and no presets.
    std::shared_ptr<StampSheetPlugin> pluginWithUsers()
    {
        // The entries exist in memory only, in the order A, B, C. Each add selects the new entry,
        // so C is selected on return.
        auto p = plugin();
        EntryValidation flags;
        for (const wchar_t* name : {L"A", L"B", L"C"}) {
            EXPECT_TRUE(p->addUserEntry(values(*p, name, form(std::wstring(name) + L".ppo")), flags))
                << setFlags(flags);
        }
        return p;
    }

    ModelStores stores;
    ModelHost host;
    // Forms chosen by the user are kept apart from the shared folder, so a file made by form()
    // does not turn up as a shared entry.
    TempFolder forms;
    TempFolder shared;
};

INSTANTIATE_TEST_SUITE_P(SupportLevels, PluginTest, testing::Values(L"1", L"2"),
                         [](const testing::TestParamInfo<std::wstring>& info) {
                             return "Level" + std::string(info.param.begin(), info.param.end());
                         });

TEST_P(PluginTest, IsMadeOnlyWithEverythingItUses)
{
    // Leaving out the callbacks or the local store gives a null pointer, not a partly working
    // object.
    EXPECT_FALSE(createStampSheetPlugin(stores.local, stores.registry, host.object.object(), nullptr, GetParam(), L""));
    EXPECT_FALSE(
        createStampSheetPlugin(nullptr, stores.registry, host.object.object(), host.callbacks.copy(), GetParam(), L""));
    auto p = plugin();
    ASSERT_TRUE(p);
    // With nothing stored the object is still valid: it has no entries and an empty selection.
    EXPECT_THAT(p->getEntryKeys(), IsEmpty());
    EXPECT_EQ(p->getSelectedName(), L"");
    EXPECT_THAT(p->getSelectedEntry(), IsEmpty());
    EXPECT_EQ(p->getSupportLevel(), GetParam());
    EXPECT_EQ(p->getKeyNames().size(), pageOptions() ? 8u : 6u);
    EXPECT_EQ(p->getKeyNames().front(), entry_key::nameList);
}

TEST_P(PluginTest, LoadsPresetsThenSharedFormsThenUserEntries)
{
    writePresets();
    ASSERT_TRUE(standin::writeFormFile(shared / L"b.ppo"));
    ASSERT_TRUE(standin::writeFormFile(shared / L"a.ppo"));
    // Neither a file with another extension nor a folder named like a form may become an entry.
    ASSERT_TRUE(standin::writeFormFile(shared / L"note.txt"));
    ASSERT_TRUE(CreateDirectoryW((shared / L"folder.ppo").c_str(), nullptr));
    // The user entry is stored first but must load last. The second entry has no name and finds
    // its form by path. The third points to a form that is not in the folder, so it gets no key:
    // three presets, two forms and one user entry make six.
    writeUserList(
        {{{L"type", L"users"}, {L"name", L"Mine"}, {L"filepath", L"C:\\mine.ppo"}},
         {{L"type", L"shared"}, {L"filepath", shared / L"a.ppo"}, {L"firstpageonly", L"on"}, {L"bringtofront", L"on"}},
         {{L"type", L"shared"}, {L"filepath", shared / L"gone.ppo"}, {L"firstpageonly", L"on"}}});

    auto p = plugin(shared.path());

    const std::vector<std::wstring> keys = p->getEntryKeys();
    ASSERT_EQ(keys.size(), 6u);
    EXPECT_THAT(std::vector<std::wstring>(keys.begin(), keys.begin() + 3),
                ElementsAre(L"preset_Logo", L"preset_Urgent", L"preset_id_plain"));
    // The order of the two shared forms is left open; only their place between presets and user
    // entries is fixed.
    EXPECT_THAT(std::vector<std::wstring>(keys.begin() + 3, keys.begin() + 5),
                UnorderedElementsAre(L"shared_a.ppo", L"shared_b.ppo"));
    EXPECT_EQ(keys[5], L"users__Mine");
    // After loading, the first entry is the selected one.
    EXPECT_EQ(p->getSelectedName(), L"preset_Logo");
    EXPECT_FALSE(p->hasUnreadableUserList());

    // The host turns id_urgent into "Urgent", which becomes part of the key. For an id the host
    // does not know, the id itself serves as the name, hence preset_id_plain.
    EXPECT_EQ(p->getCell(L"preset_Urgent", entry_key::nameString), L"Urgent");
    EXPECT_EQ(p->getCell(L"preset_Urgent", entry_key::nameId), L"id_urgent");
    EXPECT_EQ(p->getCell(L"shared_a.ppo", entry_key::nameString), L"a.ppo");
    EXPECT_EQ(p->getCell(L"shared_a.ppo", entry_key::filePath), shared / L"a.ppo");
    EXPECT_EQ(p->getCell(L"shared_a.ppo", entry_key::type), L"shared");
    // The stored settings of a.ppo reach its entry only where entries have
    // page options.
    EXPECT_EQ(p->getCell(L"shared_a.ppo", entry_key::firstPageOnly), pageOptions() ? L"on" : L"");
    // No settings are stored for b.ppo, so at level "2" its option starts as "off".
    EXPECT_EQ(p->getCell(L"shared_b.ppo", entry_key::bringToFront), pageOptions() ? L"off" : L"");
}

TEST_P(PluginTest, StoredSharedEntriesNeedTheSharedFolder)
{
    writeUserList({{{L"type", L"shared"}, {L"name", L"s.ppo"}, {L"filepath", L"C:\\s.ppo"}},
                   {{L"type", L"users"}, {L"name", L"Mine"}, {L"filepath", L"C:\\mine.ppo"}}});

    // Without a shared folder, with an empty one and with one that does not exist, the stored
    // shared entry is left out while the user entry still loads.
    EXPECT_THAT(plugin()->getEntryKeys(), ElementsAre(L"users__Mine"));
    EXPECT_THAT(plugin(shared.path())->getEntryKeys(), ElementsAre(L"users__Mine")) << "no such form in the folder";
    EXPECT_THAT(plugin(shared / L"missing")->getEntryKeys(), ElementsAre(L"users__Mine"));
}

TEST_P(PluginTest, SettingsOfASharedFormThatIsNotThereAreWrittenBack)
{
    const std::wstring path = shared / L"a.ppo";
    // The page options are present even when the test runs at level "1", whose entries have none.
    // The settings must therefore be written back as they were read, not rebuilt from the keys of
    // the level.
    const StoredEntry settings{{L"type", L"shared"},
                               {L"name", L"a.ppo"},
                               {L"filepath", path},
                               {L"firstpageonly", L"on"},
                               {L"bringtofront", L"on"}};
    const struct {
        const char* label;
        std::wstring folder;
    } cases[] = {
        {"the form is not in the folder", shared.path()},
        {"the folder cannot be reached", shared / L"down"},
        {"no shared folder", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Puts the stored list back to the one shared entry, so each round starts from the same
        // state.
        writeUserList({settings});
        auto p = reloaded(c.folder);
        EntryValidation flags;
        ASSERT_TRUE(p->addUserEntry(values(*p, L"New", form(L"new.ppo")), flags)) << setFlags(flags);

        ASSERT_TRUE(p->storeEntries());

        const std::vector<StoredEntry> stored = storedEntries();
        // The new user entry and the kept settings make two. The shared one has to match in every
        // key and value, while its place in the list is open.
        EXPECT_EQ(stored.size(), 2u);
        EXPECT_THAT(stored, Contains(settings));
    }

    // The form is back: its entry has the settings, and takes their place.
    ASSERT_TRUE(standin::writeFormFile(path));
    auto p = reloaded(shared.path());
    EXPECT_EQ(p->getCell(L"shared_a.ppo", entry_key::firstPageOnly), pageOptions() ? L"on" : L"");
    ASSERT_TRUE(p->storeEntries());
    const std::vector<StoredEntry> stored = storedEntries();
    // The loaded settings now belong to the form's entry. If they were also written back
    // separately, the count would be 2.
    EXPECT_EQ(std::count_if(stored.begin(), stored.end(),
                            [](const StoredEntry& entry) { return findValue(entry, L"type") == L"shared"; }),
              1);
}

TEST_P(PluginTest, AStoredFormPathSpeltInOtherCaseNamesTheSameForm)
{
    ASSERT_TRUE(standin::writeFormFile(shared / L"a.ppo"));
    // The stored path is the form's path after foldNameCase. Comparing the two must ignore case,
    // as Windows file names do; otherwise the option would start as "off" at level "2" and the old
    // settings would be stored a second time.
    writeUserList({{{L"type", L"shared"},
                    {L"filepath", storage::foldNameCase(shared / L"a.ppo")},
                    {L"firstpageonly", L"on"},
                    {L"bringtofront", L"off"}}});
    auto p = plugin(shared.path());

    EXPECT_EQ(p->getCell(L"shared_a.ppo", entry_key::firstPageOnly), pageOptions() ? L"on" : L"");
    ASSERT_TRUE(p->storeEntries());
    EXPECT_EQ(storedEntries().size(), 1u) << "not kept beside the form's entry";
}

TEST_P(PluginTest, ChecksANewEntry)
{
    writePresets();
    ASSERT_TRUE(standin::writeFormFile(shared / L"a.ppo"));
    writeUserList({{{L"type", L"users"}, {L"name", L"Mine"}, {L"filepath", L"C:\\mine.ppo"}}});
    // A folder with the form extension would pass a check that only asks whether the path exists.
    ASSERT_TRUE(CreateDirectoryW((forms / L"folder.ppo").c_str(), nullptr));
    auto p = plugin(shared.path());
    // With this file in place the path *.ppo would find something if it were used as a search
    // pattern, yet it has to count as missing.
    const std::wstring good = form(L"good.ppo");

    // A new name is compared with the names of loaded entries of every type, and case matters:
    // "Mine" is taken while "mine" is free. Presets are matched by the name shown, so "Urgent"
    // collides through the host's text, and they have a flag of their own. The extension may be in
    // either case.
    const struct {
        std::wstring name;
        std::wstring path;
        std::string flags;
    } cases[] = {
        {L"New", good, ""},
        {L"New", form(L"UPPER.PPO"), ""},
        {L"", good, "nameBlank"},
        {L"Logo", good, "nameUsedByPreset"},
        {L"Urgent", good, "nameUsedByPreset"},
        {L"id_plain", good, "nameUsedByPreset"},
        {L"a.ppo", good, "nameUsed"},
        {L"Mine", good, "nameUsed"},
        {L"mine", good, ""},
        {L"New", L"", "fileBlank"},
        {L"New", forms / L"missing.ppo", "fileMissing"},
        {L"New", form(L"short.pp"), "fileMissing"},
        {L"New", forms / L"folder.ppo", "fileMissing"},
        {L"New", forms / L"*.ppo", "fileMissing"},
        {L"", L"", "nameBlank fileBlank"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.name) + " " + testing::PrintToString(c.path));
        EntryValidation flags;
        flags.reserved = true;  // cleared by the check
        // The call succeeds exactly when no flag is set. One call can set several flags, as the
        // last row shows.
        EXPECT_EQ(p->validateForAdd(values(*p, c.name, c.path), flags), c.flags.empty());
        EXPECT_EQ(setFlags(flags), c.flags);
    }
}

TEST_P(PluginTest, AddsAUserEntryInMemoryOnly)
{
    writePresets();
    auto p = plugin();
    EntryValues v = values(*p, L"New", form(L"new.ppo"));
    v[entry_key::nameId] = L"id_urgent";  // left over from the preset shown before
    EntryValidation flags;

    ASSERT_TRUE(p->addUserEntry(v, flags)) << setFlags(flags);

    EXPECT_EQ(p->getEntryKeys().back(), L"users__New");
    EXPECT_EQ(p->getSelectedName(), L"users__New");
    EXPECT_EQ(p->getSelectedCell(entry_key::type), L"users");
    // A user entry carries its own name, so the id of the preset is dropped on adding; the key is
    // users__New although the id stands for "Urgent".
    EXPECT_EQ(p->getSelectedCell(entry_key::nameId), L"");
    EXPECT_TRUE(p->isSelectedUserEntry());
    EXPECT_FALSE(testing_support::fileExistsRaw(stores.listFolder(L"users")));

    // The same values now collide with the entry just added, so the check covers entries that are
    // not stored yet.
    EXPECT_FALSE(p->addUserEntry(v, flags));
    EXPECT_EQ(setFlags(flags), "nameUsed");
}

TEST_P(PluginTest, ChecksAnUpdate)
{
    writePresets();
    auto p = pluginWithUsers();
    EntryValidation flags;

    p->selectName(L"users__B");
    // Handing back the selected entry's own values is refused, so a caller cannot count on an
    // unchanged update to succeed.
    EXPECT_FALSE(p->updateSelectedEntry(p->getSelectedEntry(), flags));
    EXPECT_EQ(setFlags(flags), "nameUsed") << "nothing differs";

    // The file exists and only the name is taken: first by another user entry, then by a preset,
    // which is told apart by its own flag.
    EXPECT_FALSE(p->updateSelectedEntry(values(*p, L"C", form(L"B.ppo")), flags));
    EXPECT_EQ(setFlags(flags), "nameUsed");

    EXPECT_FALSE(p->updateSelectedEntry(values(*p, L"Logo", form(L"B.ppo")), flags));
    EXPECT_EQ(setFlags(flags), "nameUsedByPreset");

    // For a selected preset the only reason given is presetEntry, although the new file exists and
    // the name is its own. The entry itself must stay as it was.
    p->selectName(L"preset_Logo");
    EXPECT_FALSE(p->updateSelectedEntry(values(*p, L"Logo", form(L"other.ppo")), flags));
    EXPECT_EQ(setFlags(flags), "presetEntry");
    EXPECT_EQ(p->getCell(L"preset_Logo", entry_key::filePath), L"C:\\logo.ppo");
}

TEST_P(PluginTest, UpdateRenamesInPlace)
{
    auto p = pluginWithUsers();
    p->selectName(L"users__B");
    EntryValidation flags;

    // The entry keeps its place between A and C. Its key changes with the name, so the selection
    // has to move to the new key.
    ASSERT_TRUE(p->updateSelectedEntry(values(*p, L"Renamed", form(L"r.ppo")), flags)) << setFlags(flags);

    EXPECT_THAT(p->getEntryKeys(), ElementsAre(L"users__A", L"users__Renamed", L"users__C"));
    EXPECT_EQ(p->getSelectedName(), L"users__Renamed");
    EXPECT_EQ(p->getSelectedCell(entry_key::filePath), forms / L"r.ppo");
}

TEST_P(PluginTest, UpdateKeepsASharedEntryShared)
{
    ASSERT_TRUE(standin::writeFormFile(shared / L"a.ppo"));
    auto p = plugin(shared.path());
    ASSERT_EQ(p->getSelectedName(), L"shared_a.ppo");
    // Starts from the entry's present values, so that only the name differs and the path still
    // leads to the form in the shared folder.
    EntryValues v = p->getSelectedEntry();
    v[entry_key::nameString] = L"Shared A";
    EntryValidation flags;

    ASSERT_TRUE(p->updateSelectedEntry(v, flags)) << setFlags(flags);

    EXPECT_THAT(p->getEntryKeys(), ElementsAre(L"shared_Shared A"));
    EXPECT_EQ(p->getSelectedCell(entry_key::type), L"shared");
    EXPECT_FALSE(p->removeSelectedEntry()) << "shared forms are not the user's to remove";
}

TEST_P(PluginTest, AnUpdateWithoutASelectionIsRefused)
{
    auto p = plugin();
    EntryValidation flags;
    // Adding selects the entry, and removing the only one leaves nothing selected, which is the
    // state the update has to refuse.
    ASSERT_TRUE(p->addUserEntry(values(*p, L"Only", form(L"only.ppo")), flags));
    ASSERT_TRUE(p->removeSelectedEntry());
    ASSERT_EQ(p->getSelectedName(), L"");

    // Name and file would be acceptable, so the missing selection is the sole reason for the
    // refusal.
    EXPECT_FALSE(p->validateForUpdate(values(*p, L"Other", form(L"other.ppo")), flags));
    EXPECT_EQ(setFlags(flags), "noEntrySelected");
    EXPECT_FALSE(p->updateSelectedEntry(values(*p, L"Other", form(L"other.ppo")), flags));
    EXPECT_THAT(p->getEntryKeys(), IsEmpty());
}

TEST_P(PluginTest, RemovingSelectsTheNeighbour)
{
    auto p = pluginWithUsers();

    p->selectName(L"users__C");
    ASSERT_TRUE(p->removeSelectedEntry());
    EXPECT_EQ(p->getSelectedName(), L"users__B") << "the last one gives way to the one before";

    p->selectName(L"users__A");
    ASSERT_TRUE(p->removeSelectedEntry());
    EXPECT_EQ(p->getSelectedName(), L"users__B") << "any other to the one after";

    // B is the last entry left. Once it is gone the selection is empty, and a further removal
    // fails for lack of a selected entry.
    ASSERT_TRUE(p->removeSelectedEntry());
    EXPECT_EQ(p->getSelectedName(), L"");
    EXPECT_FALSE(p->removeSelectedEntry());

    // Selecting a key that no entry has leaves the selection empty.
    p->selectName(L"users__nobody");
    EXPECT_EQ(p->getSelectedName(), L"");
}

TEST_P(PluginTest, APresetCannotBeRemoved)
{
    writePresets();
    auto p = plugin();

    // Loading selected the first preset, so this call acts on preset_Logo.
    EXPECT_FALSE(p->removeSelectedEntry());
    EXPECT_EQ(p->getEntryKeys().size(), 3u);
}

TEST_P(PluginTest, WhatIsStoredIsWhatTheNextObjectLoads)
{
    writePresets();
    // Switches from the local store to the registry and back. After each switch the next object
    // must load the list just stored, not one that the other place still holds.
    for (const bool registry : {false, true, false}) {
        SCOPED_TRACE(registry ? "in the registry" : "in the local store");
        host.useRegistry(registry);
        auto p = reloaded();
        EntryValidation flags;
        // Clears the user entries an earlier round has left, so every round starts with the
        // presets alone. Removal acts on the selection, so each key is selected first, and presets
        // are skipped because they cannot be removed.
        for (const std::wstring& key : p->getEntryKeys()) {
            p->selectName(key);
            if (p->isSelectedUserEntry()) {
                ASSERT_TRUE(p->removeSelectedEntry());
            }
        }
        EntryValues a = values(*p, L"A", form(L"a.ppo"));
        if (pageOptions()) {
            a[entry_key::bringToFront] = L"on";
        }
        // Three adds, a rename and a removal come before one store, so the stored list must
        // reflect them together: A and B2 remain, C is gone.
        ASSERT_TRUE(p->addUserEntry(a, flags));
        ASSERT_TRUE(p->addUserEntry(values(*p, L"B", form(L"b.ppo")), flags));
        ASSERT_TRUE(p->addUserEntry(values(*p, L"C", form(L"c.ppo")), flags));
        p->selectName(L"users__B");
        ASSERT_TRUE(p->updateSelectedEntry(values(*p, L"B2", form(L"b2.ppo")), flags)) << setFlags(flags);
        p->selectName(L"users__C");
        ASSERT_TRUE(p->removeSelectedEntry());

        ASSERT_TRUE(p->storeEntries());

        auto next = reloaded();
        EXPECT_THAT(next->getEntryKeys(),
                    ElementsAre(L"preset_Logo", L"preset_Urgent", L"preset_id_plain", L"users__A", L"users__B2"));
        EXPECT_EQ(next->getCell(L"users__B2", entry_key::filePath), forms / L"b2.ppo");
        EXPECT_EQ(next->getCell(L"users__A", entry_key::bringToFront), pageOptions() ? L"on" : L"");
    }
}

TEST_P(PluginTest, StoredEntriesHaveTheKeysOfTheLevel)
{
    auto p = plugin();
    EntryValidation flags;
    ASSERT_TRUE(p->addUserEntry(values(*p, L"A", form(L"a.ppo")), flags));

    ASSERT_TRUE(p->storeEntries());

    // The whole document is compared, so an additional key fails the test just as a missing one
    // does. The other key names of the level, such as the name id, are not written.
    Json::Value expected = jsontest::parse(R"({"settings":{"type":"users","name":"A"}})");
    // The folder path already ends in a separator, so the file name follows directly. Copying wide
    // characters into a narrow string keeps the path intact only if it is plain ASCII.
    expected["settings"]["filepath"] = std::string(forms.path().begin(), forms.path().end()) + "a.ppo";
    if (pageOptions()) {
        expected["settings"]["firstpageonly"] = "off";
        expected["settings"]["bringtofront"] = "off";
    }
    EXPECT_EQ(jsontest::parse(contentOf(stores.listFolder(L"users") + L"users.json")), expected);
}

TEST_P(PluginTest, RestoreGoesBackToTheLastStore)
{
    writePresets();
    auto p = plugin();
    EntryValidation flags;
    ASSERT_TRUE(p->addUserEntry(values(*p, L"Kept", form(L"k.ppo")), flags));
    // This store sets the state that both restores below return to; "Dropped" is added after it
    // and must vanish.
    ASSERT_TRUE(p->storeEntries());
    ASSERT_TRUE(p->addUserEntry(values(*p, L"Dropped", form(L"d.ppo")), flags));
    p->selectName(L"preset_Urgent");
    // The selection is restored along with the entries: users__Kept was selected when the list was
    // stored, while preset_Urgent is selected just before this call.
    p->restoreEntries();
    EXPECT_EQ(p->getSelectedName(), L"users__Kept");

    // A removal is undone in the same way. Nothing was stored since, so the second restore reaches
    // the same state as the first.
    p->selectName(L"users__Kept");
    ASSERT_TRUE(p->removeSelectedEntry());
    p->restoreEntries();

    EXPECT_THAT(p->getEntryKeys(), ElementsAre(L"preset_Logo", L"preset_Urgent", L"preset_id_plain", L"users__Kept"));
    EXPECT_EQ(p->getSelectedName(), L"users__Kept");
}

TEST_P(PluginTest, ADamagedUserListIsReportedAndKept)
{
    writePresets();
    // The text breaks off inside the array. The list therefore exists but cannot be parsed, which
    // must be told apart from having no list.
    const std::string damaged = R"({"factory_list":["doc0",)";
    writeFileWithFolders(stores.listFolder(L"users") + L"settings.json", damaged);
    auto p = plugin();
    ASSERT_TRUE(p->hasUnreadableUserList());
    EXPECT_EQ(p->getEntryKeys().size(), 3u) << "the presets are still there";
    EntryValidation flags;
    // Adding in memory still works with a damaged list; it is the store that has to be refused,
    // since writing would replace a list nobody could read.
    ASSERT_TRUE(p->addUserEntry(values(*p, L"New", form(L"n.ppo")), flags));

    EXPECT_FALSE(p->storeEntries());

    // The damaged file keeps its exact text, and no document for the new entry is left beside it.
    EXPECT_EQ(contentOf(stores.listFolder(L"users") + L"settings.json"), damaged);
    EXPECT_THAT(filesIn(stores.listFolder(L"users")), ElementsAre(L"settings.json"));
}

TEST_P(PluginTest, ARefusedStoreKeepsTheStoredListAndTheUnsavedChanges)
{
    auto first = plugin();
    EntryValidation flags;
    ASSERT_TRUE(first->addUserEntry(values(*first, L"Old", form(L"old.ppo")), flags));
    ASSERT_TRUE(first->storeEntries());
    // The key has to exist before it can be made read-only. With it locked and the host switched
    // to the registry, the next store cannot write.
    testing_support::rawCreateKey(stores.registryKey());
    ASSERT_TRUE(testing_support::lockKeyReadOnly(stores.registryKey()));
    host.useRegistry(true);

    // The registry holds no list yet, so this object still loads "Old" from the local store
    // although the host now points to the registry.
    auto p = reloaded();
    ASSERT_TRUE(p->addUserEntry(values(*p, L"New", form(L"new.ppo")), flags));
    EXPECT_FALSE(p->storeEntries());
    EXPECT_THAT(p->getEntryKeys(), ElementsAre(L"users__Old", L"users__New")) << "still there to try again";

    // A further object sees just the stored list, while p still holds "New" in memory.
    EXPECT_THAT(reloaded()->getEntryKeys(), ElementsAre(L"users__Old"));
    // A refused store must not move the point that restoring returns to; otherwise "New" would
    // survive this call.
    p->restoreEntries();
    EXPECT_THAT(p->getEntryKeys(), ElementsAre(L"users__Old")) << "nothing new was stored";
}

}  // namespace
