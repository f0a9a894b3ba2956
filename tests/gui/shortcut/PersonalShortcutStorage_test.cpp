/*
 * Checks the store of a user's own presets in both its forms, one keeping them in the user's
 * registry, the other in files with the registry as fallback. personal() picks the form from a
 * location text, and several tests run the same steps on both. A preset is edited in place through
 * the pointer load() returns and is stored only by save(), which can refuse because of rights, the
 * name, a damaged stored text or a null document. Results are mostly read back past the store, so
 * that its cache cannot hide a wrong write.
 */
#include "gui/shortcut/JsonFileShortcutStorage.h"
#include "gui/shortcut/UserRegistryShortcutStorage.h"

#include "PresetTestSupport.h"
#include "support/DebugOutputCapture.h"
#include "support/JsonDocuments.h"

#include <gtest/gtest.h>

using namespace gui::shortcut;
using namespace presettest;

namespace {

// Has no line feed at its end, whereas compact() adds one. A value equal to this text was
// therefore left untouched, and one equal to compact() was written by save().
const std::string kPresetText = R"({"name":"Stored","settings":{"copies":"2"}})";

class PersonalStorageTest : public PresetStoresTest {};

}  // namespace

TEST_F(PersonalStorageTest, OnlyTheExactLocationCurrentUserSelectsTheRegistry)
{
    const struct {
        const wchar_t* location;
        bool registry;
    } cases[] = {{L"currentuser", true}, {L"CurrentUser", false}, {L"currentuser ", false}, {L"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.location)));
        auto store = personal(admin_, c.location);
        EXPECT_EQ(store->kind, ePERSONAL);
        EXPECT_EQ(dynamic_cast<UserRegistryShortcutStorage*>(store.get()) != nullptr, c.registry);
        EXPECT_EQ(dynamic_cast<JsonFileShortcutStorage*>(store.get()) != nullptr, !c.registry);
    }
    // The registry store's key is named by the printer's folder from its
    // driver data; the file store's folder lies in the local store folder.
    auto registryStore = personal(admin_, L"currentuser");
    *registryStore->load(L"Where") = jsontest::parse(kPresetText);
    ASSERT_TRUE(registryStore->save(L"Where"));
    EXPECT_EQ(readRegistryPreset(L"Where"), compact(jsontest::parse(kPresetText)));

    auto fileStore = personal(admin_);
    *fileStore->load(L"There") = jsontest::parse(kPresetText);
    ASSERT_TRUE(fileStore->save(L"There"));
    EXPECT_EQ(readPresetFile(L"There"), compact(jsontest::parse(kPresetText)));
}

TEST_F(PersonalStorageTest, TheCacheHoldsNullForWhatIsStoredNowhereAndIsNeverRefreshed)
{
    for (const wchar_t* location : {L"currentuser", L""}) {
        auto store = personal(admin_, location);
        Json::Value* nowhere = store->load(L"Nowhere");
        // Unlike the factory store, which answers nullptr, this one hands out a null document for
        // the caller to fill in. A new preset is made that way: load its name, assign to the
        // document, save.
        ASSERT_NE(nowhere, nullptr);
        EXPECT_TRUE(nowhere->isNull());
        EXPECT_EQ(store->load(L"Nowhere"), nowhere) << "two loads give one document";
        EXPECT_FALSE(store->exists(L"Nowhere"));
    }

    writePresetFile(L"Kept", R"({"name":"first"})");
    auto store = personal(admin_);
    EXPECT_EQ((*store->load(L"Kept"))["name"].asString(), "first");
    writePresetFile(L"Kept", R"({"name":"second"})");
    EXPECT_EQ((*store->load(L"Kept"))["name"].asString(), "first");
}

TEST_F(PersonalStorageTest, ANewPresetNeedsCreateAnExistingOneChange)
{
    const struct {
        bool registering;
        bool existing;
        bool saved;
    } cases[] = {{false, false, false}, {false, true, true}, {true, false, true}, {true, true, true}};
    for (const wchar_t* location : {L"currentuser", L""}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "location " << testing::PrintToString(std::wstring(location))
                                            << ", registering " << c.registering << ", existing " << c.existing);
            // Gives each combination its own name, such as "RegistryRE" or "FileN". With a shared
            // name, a preset saved by one case would count as existing in the next and hide a
            // missing right to register.
            const std::wstring name = std::wstring(location[0] ? L"Registry" : L"File") +
                                      (c.registering ? L"R" : L"N") + (c.existing ? L"E" : L"");
            if (c.existing) {
                // Put in the registry for the file store too: a copy there already makes the
                // preset an existing one, so a user without the right to register may still save
                // it to a file.
                writeRegistryPreset(name, kPresetText);
            }
            auto store = personal(c.registering ? registeringUser_ : user_, location);
            (*store->load(name))["name"] = "changed";
            EXPECT_EQ(store->save(name), c.saved);
            const bool stored = readRegistryPreset(name).has_value() || readPresetFile(name).has_value();
            EXPECT_EQ(stored, c.saved || c.existing);
        }
    }
}

TEST_F(PersonalStorageTest, TheFileStoreTakesOverARegistryPresetOnItsFirstSave)
{
    writeRegistryPreset(L"Moved", kPresetText);
    auto store = personal(user_);
    ASSERT_TRUE(store->exists(L"Moved"));
    Json::Value* document = store->load(L"Moved");
    EXPECT_EQ((*document)["name"].asString(), "Stored");

    (*document)["settings"]["copies"] = "5";
    ASSERT_TRUE(store->save(L"Moved"));
    EXPECT_EQ(readPresetFile(L"Moved"), compact(*document)) << "the compact text, no terminating zero";
    EXPECT_FALSE(readRegistryPreset(L"Moved").has_value());
}

TEST_F(PersonalStorageTest, AFailedFileWriteKeepsTheRegistryCopy)
{
    writeRegistryPreset(L"Stuck", kPresetText);
    // Written only for its side effect: it creates the chain of folders down to the preset folder,
    // and CreateDirectoryW below makes just the last part of a path.
    writePresetFile(L"placeholder", "{}");
    ASSERT_TRUE(CreateDirectoryW(presetFile(L"Stuck").c_str(), nullptr)) << "a folder where the file would go";

    auto store = personal(admin_);
    (*store->load(L"Stuck"))["name"] = "changed";
    EXPECT_FALSE(store->save(L"Stuck"));
    // The registry value may be deleted only after the file is written. In the other order this
    // failure would lose the user's only copy.
    EXPECT_EQ(readRegistryPreset(L"Stuck"), kPresetText);
    EXPECT_TRUE(store->exists(L"Stuck"));
}

TEST_F(PersonalStorageTest, NamesThatAreNoPlainFileNameNeverBecomeAFile)
{
    // Covers parent folders, subfolders, the colon of a drive or stream, wildcards, a quote, and
    // device names in either case and with an extension. The trailing dot and blank matter because
    // Windows drops them, so the file would get another name.
    const wchar_t* names[] = {L"..\\escape", L"../escape", L"sub\\x",  L"..",   L"c:escape", L"a:stream", L"*",
                              L"what?",      L"CON",       L"nul.txt", L"com1", L"trail.",   L"trail ",   L"a\"b"};
    auto store = personal(admin_);
    for (const wchar_t* name : names) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
        *store->load(name) = jsontest::parse(kPresetText);
        EXPECT_FALSE(store->save(name));
        EXPECT_FALSE(store->exists(name));
    }
    // Nothing reached the disk anywhere in the store's tree.
    EXPECT_TRUE(storage::lockedEnumerate(root_.driverFolder()).empty());

    *store->load(L"plain name") = jsontest::parse(kPresetText);
    // The counterpart to the refusals: the same user can save an ordinary name with a blank
    // inside, so it was the names that were refused, not the user or the folder.
    EXPECT_TRUE(store->save(L"plain name"));
    EXPECT_TRUE(readPresetFile(L"plain name").has_value());
}

TEST_F(PersonalStorageTest, AStoredTextThatDoesNotParseIsNeverWrittenOver)
{
    const std::string damaged = R"({"name":"Broken", "settings": )";
    writePresetFile(L"Broken", damaged);
    writeRegistryPreset(L"BrokenToo", damaged);
    for (const wchar_t* location : {L"", L"currentuser"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(location)));
        auto store = personal(admin_, location);
        const std::wstring name = location[0] ? L"BrokenToo" : L"Broken";
        DebugOutputCapture output;
        Json::Value* document = store->load(name);
        ASSERT_NE(document, nullptr);
        EXPECT_TRUE(store->isDamaged(name));
        EXPECT_NE(output.text().find(L"Json File Parse error!"), std::wstring::npos);

        *document = jsontest::parse(kPresetText);
        // The document in memory is valid by now, yet the save is refused: the damage is
        // remembered for the name, not judged from the current document.
        EXPECT_FALSE(store->save(name));
    }
    EXPECT_EQ(readPresetFile(L"Broken"), damaged);
    EXPECT_EQ(readRegistryPreset(L"BrokenToo"), damaged);

    // Once removed, the name is free for a new preset.
    auto store = personal(admin_);
    (void)store->load(L"Broken");
    // The load just before makes this new store notice the damage. Removal deletes the file and
    // also clears that mark; if the mark stayed, the save below would be refused.
    ASSERT_TRUE(store->remove(L"Broken"));
    EXPECT_FALSE(store->isDamaged(L"Broken"));
    *store->load(L"Broken") = jsontest::parse(kPresetText);
    EXPECT_TRUE(store->save(L"Broken"));
}

TEST_F(PersonalStorageTest, RemovalDeletesTheFileAndTheRegistryCopy)
{
    writeRegistryPreset(L"Both", kPresetText);
    writePresetFile(L"Both", kPresetText);
    auto files = personal(user_);
    // Loaded before the removal so that the document is in the cache; the null document after it
    // shows that remove() empties the cache as well.
    ASSERT_FALSE(files->load(L"Both")->isNull());
    EXPECT_TRUE(files->remove(L"Both"));
    EXPECT_FALSE(readPresetFile(L"Both").has_value());
    EXPECT_FALSE(readRegistryPreset(L"Both").has_value());
    EXPECT_TRUE(files->load(L"Both")->isNull());

    // A preset kept only in the registry has no file: the file store's
    // removal answers that it is gone all the same.
    writeRegistryPreset(L"OnlyThere", kPresetText);
    EXPECT_TRUE(files->remove(L"OnlyThere"));
    EXPECT_FALSE(readRegistryPreset(L"OnlyThere").has_value());
    EXPECT_FALSE(files->remove(L"OnlyThere")) << "nothing left to remove";
}

TEST_F(PersonalStorageTest, ARemovedPresetIsNotWrittenBackByALaterSave)
{
    for (const wchar_t* location : {L"currentuser", L""}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(location)));
        const std::wstring name = std::wstring(L"Removed") + (location[0] ? L"R" : L"F");
        writeRegistryPreset(name, kPresetText);
        // This user may create presets, so the refused save below can only come from the null
        // document, and the later save of a new preset under the same name is allowed.
        auto store = personal(registeringUser_, location);
        ASSERT_FALSE(store->load(name)->isNull());
        ASSERT_TRUE(store->remove(name));
        EXPECT_FALSE(readRegistryPreset(name).has_value());
        EXPECT_TRUE(store->load(name)->isNull());

        EXPECT_FALSE(store->save(name)) << "nothing to store";
        EXPECT_FALSE(store->exists(name));
        // A new preset of the name starts empty, without the removed one's
        // settings.
        (*store->load(name))["name"] = "new";
        ASSERT_TRUE(store->save(name));
        const std::optional<std::string> stored = location[0] ? readRegistryPreset(name) : readPresetFile(name);
        EXPECT_EQ(stored, compact(jsontest::parse(R"({"name":"new"})")));
    }
}
