/*
 * Checks which preset a screen counts as current when it opens with a stored name, and the values
 * it is then compared with. The model takes the screen's values as its base when it is built, the
 * manager makes the entries from the three stores, and the context joins both with the stored
 * name. The tests therefore build first, change values_ next and create the context last; another
 * order would move the base along with the change.
 */
#include "gui/shortcut/ShortcutContext.h"

#include "PresetListTestSupport.h"

#include <gtest/gtest.h>

using namespace gui::shortcut;
using namespace presettest;

namespace {

class ShortcutContextTest : public PresetListsTest {
protected:
    void SetUp() override
    {
        // The base class goes first, as the shared settings are written into what it sets up.
        PresetListsTest::SetUp();
        writeSharedSettings();
    }

    // The lists on the screen's values as they are now; the values of the
    // test's changes below are the screen's afterwards.
    void build(const std::wstring& mode = kDevicePropertiesMode)
    {
        // New stores on each call, so nothing cached for an earlier case is carried over.
        PresetStores s = stores(admin_);
        model_ = modelOf(s);
        manager_ = createShortcutManager(s.factory, s.shared, s.personal, model_, values_, mode);
    }

    // Kept beside the manager because the tests look at the model's state after the context has
    // changed its reference.
    std::shared_ptr<Shortcut::Model> model_;
    std::shared_ptr<ShortcutManager> manager_;
};

}  // namespace

TEST_F(ShortcutContextTest, AStoredPresetIsCurrentOnlyWhileTheScreenStillMatchesIt)
{
    const struct {
        const wchar_t* name;
        ShortcutValues changed;  // on the screen after the lists were built
        const wchar_t* current;
        ShortcutValues reference;
    } cases[] = {
        {L"", {}, L"default", {{L"copies", L"1"}, {L"duplex", L"off"}, {L"color", L"color"}}},
        {L"Eco",
         {{L"duplex", L"on"}, {L"color", L"mono"}},
         L"Eco",
         {{L"copies", L"1"}, {L"duplex", L"on"}, {L"color", L"mono"}}},
        // Eco's values no longer on the screen; Team's never were.
        {L"Eco", {{L"duplex", L"on"}}, L"untitled", {{L"copies", L"1"}, {L"duplex", L"on"}, {L"color", L"mono"}}},
        {L"Team", {}, L"untitled", {{L"copies", L"3"}, {L"duplex", L"off"}, {L"color", L"color"}}},
        // "untitled" stands for what the screen holds now.
        {L"untitled", {{L"copies", L"7"}}, L"untitled", {{L"copies", L"7"}, {L"duplex", L"off"}, {L"color", L"color"}}},
        // Names that nothing lists: a factory preset the shared order leaves
        // out, and one stored nowhere.
        {L"Draft", {}, L"untitled", {{L"copies", L"1"}, {L"duplex", L"off"}, {L"color", L"color"}}},
        {L"Nowhere", {}, L"untitled", {{L"copies", L"1"}, {L"duplex", L"off"}, {L"color", L"color"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        // The previous case may have left changed values here, and build takes them as the base.
        values_->values = {{L"copies", L"1"}, {L"duplex", L"off"}, {L"color", L"color"}};
        build();
        for (const auto& [key, value] : c.changed) {
            // The base stays at copies 1, duplex off, color color. Eco sets duplex and color, so
            // changing duplex alone does not match it and the entry becomes "untitled".
            values_->values[key] = value;
        }
        auto context = createShortcutContext(c.name, manager_, model_);
        EXPECT_EQ(context->current(), c.current);
        // The reference is the base with the preset's values laid over it: Team brings copies 3,
        // while duplex and color stay as built. It is Eco's even when Eco is no longer current.
        EXPECT_EQ(model_->state->reference(), c.reference);

        // The listed names are the same in each case; "untitled" joins them at the end only while
        // it is current.
        Names names{L"default", L"Night", L"Eco", L"Team", L"Yours", L"Mine"};
        if (context->current() == std::wstring(kUntitledEntryName)) {
            names.push_back(L"untitled");
        }
        EXPECT_EQ(context->names(), names);
    }
}

TEST_F(ShortcutContextTest, EntriesByNameAndANameWithoutAnEntry)
{
    // The user's own order names "Ghost", which no store lists.
    writePresetFile(kShortcutSettingsEntry,
                    R"({"personal_shortcuts":["Mine","Yours"],"order":["Yours","Mine","Ghost"]})");
    values_->values[kProhibitOrderChangingKey] = L"off";
    build(kDocumentPropertiesMode);
    auto context = createShortcutContext(L"Ghost", manager_, model_);
    EXPECT_EQ(context->current(), L"untitled");
    // A name from the order keeps its place in names() although no entry stands behind it, so a
    // null result has to be expected for a listed name.
    EXPECT_EQ(context->getShortcut(L"Ghost"), nullptr);
    EXPECT_TRUE(listedInGroups(
        context->names(),
        {{L"default"}, {L"Night"}, {L"Eco"}, {L"Team"}, {L"Yours"}, {L"Mine"}, {L"Ghost"}, {L"untitled"}}));

    ASSERT_NE(context->getShortcut(L"default"), nullptr);
    EXPECT_EQ(context->getShortcut(L"default")->type(), kDefaultEntryType);
    EXPECT_EQ(context->getShortcut(L"default")->values(), model_->state->baseValues());
    EXPECT_EQ(context->getShortcut(L"untitled")->type(), kUntitledEntryType);
    EXPECT_EQ(context->getShortcut(L"Team")->type(), static_cast<std::uint32_t>(eSHARED));
    // An entry holds only the values its preset sets, here copies; the base is not mixed in.
    EXPECT_EQ(context->getShortcut(L"Yours")->values(), (ShortcutValues{{L"copies", L"2"}}));

    // The manager is checked before the model, so with both missing the first message is the
    // manager's.
    EXPECT_EQ(invalidArgumentText([&] { (void)createShortcutContext(L"", nullptr, nullptr); }), "stored is NULL");
    EXPECT_EQ(invalidArgumentText([&] { (void)createShortcutContext(L"", manager_, nullptr); }), "context is NULL");
}
