/*
 * Checks the helpers that read and write preset documents by path, such as ".list.inner", on top
 * of a store. A write asks the store's rights first and then changes only the cached document, so
 * nothing reaches the registry or the printer before save. Reads skip whatever has another type
 * than the one asked for and give an empty result instead of failing.
 */
#include "gui/shortcut/ShortcutAccess.h"

#include "PresetTestSupport.h"
#include "support/JsonDocuments.h"

#include <gtest/gtest.h>

using namespace gui::shortcut;
using namespace presettest;

namespace {

using Names = std::vector<std::wstring>;

class ShortcutAccessTest : public PresetStoresTest {};

}  // namespace

TEST_F(ShortcutAccessTest, WritesNeedCreateOrChangeAndStayInTheCache)
{
    writeRegistryPreset(L"Existing", "{}");
    auto store = personal(user_, L"currentuser");  // may change, may not create
    // The preset does not exist, so this write would create it, which user_ may not do. The null
    // document afterwards shows that the refusal left no trace in the cache.
    EXPECT_FALSE(writeShortcutStrings(*store, L"New", L".order", {L"a"}));
    EXPECT_TRUE(store->load(L"New")->isNull());
    // The stored document is an empty object: the write makes the missing "list" object on its way
    // to "inner".
    ASSERT_TRUE(writeShortcutStrings(*store, L"Existing", L".list.inner", {L"a", L"b"}));
    EXPECT_EQ(*store->load(L"Existing"), jsontest::parse(R"({"list":{"inner":["a","b"]}})"));
    EXPECT_EQ(readRegistryPreset(L"Existing"), "{}") << "written only by save";
    ASSERT_TRUE(store->save(L"Existing"));
    EXPECT_EQ(readRegistryPreset(L"Existing"), compact(jsontest::parse(R"({"list":{"inner":["a","b"]}})")));

    auto registering = personal(registeringUser_, L"currentuser");
    // An empty list is written as an empty array, which differs from having no "order" member.
    EXPECT_TRUE(writeShortcutStrings(*registering, L"New", L".order", {}));
    EXPECT_EQ(*registering->load(L"New"), jsontest::parse(R"({"order":[]})"));

    // Shared presets are read-only to the same user; factory ones to all.
    printer_.write(L"shared_shortcut::shortcut_settings", R"({"order":["x"]})");
    EXPECT_FALSE(writeShortcutStrings(*shared(user_), kShortcutSettingsEntry, L".order", {L"y"}));
    EXPECT_FALSE(writeShortcutStrings(*factory(admin_), kShortcutSettingsEntry, L".order", {L"y"}));
}

TEST_F(ShortcutAccessTest, ReadsTakeWhatIsThereAsAskedAndNothingElse)
{
    writeRegistryPreset(L"Doc", R"({"list":["x",1,"y",null,true,"z",["w"]],"text":"t","number":3,
                                    "object":{"b":1,"a":"2"}})");
    auto store = personal(user_, L"currentuser");
    // The number, the null, the true and the nested array are passed over; "w" is not lifted out
    // of its array.
    EXPECT_EQ(readShortcutStrings(*store, L"Doc", L".list"), (Names{L"x", L"y", L"z"}));
    EXPECT_EQ(readShortcutStrings(*store, L"Doc", L".text"), Names{});
    EXPECT_EQ(readShortcutStrings(*store, L"Missing", L".list"), Names{});
    EXPECT_EQ(readShortcutString(*store, L"Doc", L".text"), L"t");
    EXPECT_EQ(readShortcutString(*store, L"Doc", L".number"), L"");
    // Names come sorted, not in the order of the text, which has "b" first.
    EXPECT_EQ(readShortcutMemberNames(*store, L"Doc", L".object"), (Names{L"a", L"b"}));
    EXPECT_EQ(readShortcutMemberNames(*store, L"Doc", L"."),
              (Names{L"list", L"number", L"object", L"text"}));
    EXPECT_EQ(readShortcutMemberNames(*store, L"Doc", L".list"), Names{});

    // Every kind may be read by every user.
    printer_.write(L"shared_shortcut::shortcut_settings", R"({"shared_shortcuts":["Team",2]})");
    EXPECT_EQ(listKindShortcutNames(*shared(user_)), Names{L"Team"});
    EXPECT_EQ(listKindShortcutNames(*factory(user_)), (Names{L"Eco", L"Draft"}));
}
