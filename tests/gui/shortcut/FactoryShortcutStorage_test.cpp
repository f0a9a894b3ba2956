/*
 * Checks the store of delivered presets against the fixture's archive and the preset printer's
 * data. A document is looked up in the archive, but a value named "factory_shortcut::" plus the
 * preset name in the printer data goes before it or, for the settings entry, is merged over it.
 * Tests write those values before asking factory() for a store, since a loaded document is kept
 * and handed out again. The remaining cases cover refused names, refused writes and an archived
 * document that cannot be parsed.
 */
#include "gui/shortcut/FactoryShortcutStorage.h"

#include "PresetTestSupport.h"
#include "support/JsonDocuments.h"

#include <gtest/gtest.h>

using namespace gui::shortcut;
using namespace presettest;

namespace {

class FactoryStorageTest : public PresetStoresTest {};

}  // namespace

TEST_F(FactoryStorageTest, DeliveredPresetsComeFromTheArchiveWithTheirExtensions)
{
    auto store = factory(admin_);
    EXPECT_EQ(store->kind, eFACTORY);
    EXPECT_TRUE(store->exists(L"Eco"));
    EXPECT_TRUE(store->exists(kShortcutSettingsEntry));
    EXPECT_FALSE(store->exists(L"Missing"));
    const Json::Value* eco = store->load(L"Eco");
    ASSERT_NE(eco, nullptr);
    EXPECT_EQ((*eco)["name"].asString(), "Eco");
    EXPECT_EQ((*eco)["comment"].asString(), "from the extension");
    EXPECT_EQ(store->load(L"Missing"), nullptr);

    // Nothing is ever written, not even by an administrator.
    EXPECT_FALSE(store->save(L"Eco"));
    EXPECT_FALSE(store->remove(L"Eco"));
}

TEST_F(FactoryStorageTest, NoPresetNameReachesADocumentOutsideThePresetFolder)
{
    auto store = factory(admin_);
    // Both slash styles, a bare parent folder, a subfolder and a Windows device name. They must
    // answer just as a missing preset does, exists() false and load() null, so a caller needs no
    // separate case for them.
    for (const wchar_t* name : {L"../outside", L"..\\outside", L"..", L"sub/eco", L"CON"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
        EXPECT_FALSE(store->exists(name));
        EXPECT_EQ(store->load(name), nullptr);
    }
}

TEST_F(FactoryStorageTest, PrinterDataSettingsOverrideTheDeliveredOnesMemberByMember)
{
    const struct {
        const char* printerData;  // none: no value in the printer data
        const char* expected;
    } cases[] = {
        {nullptr,
         R"({"features":["copies","duplex","color"],"factory_shortcuts":["Eco","Draft"],"order":["Draft","Eco"],"comment":"delivered"})"},
        // "order" only in the printer data, "features" only delivered: both.
        {R"({"order":["Mine"]})",
         R"({"features":["copies","duplex","color"],"factory_shortcuts":["Eco","Draft"],"order":["Mine"],"comment":"delivered"})"},
        // Arrays are not merged: the printer data's wins whole.
        {R"({"order":["Mine","Eco"],"features":["copies"],"comment":null})",
         R"({"features":["copies"],"factory_shortcuts":["Eco","Draft"],"order":["Mine","Eco"],"comment":"delivered"})"},
        // A document that is no object is taken whole.
        {R"(["odd"])", R"(["odd"])"},
        {R"(null)",
         R"({"features":["copies","duplex","color"],"factory_shortcuts":["Eco","Draft"],"order":["Draft","Eco"],"comment":"delivered"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printerData ? c.printerData : "(none)");
        // The fixture's printer_ stays open beside it; this second object is here for its
        // constructor and destructor, which wipe the value of the case before and of this one. The
        // deleter it puts back at the end is the one printer_ installed, so later clean-up still
        // works.
        PresetPrinter clean;  // clears the printer's preset values
        if (c.printerData) {
            printer_.write(L"factory_shortcut::shortcut_settings", c.printerData);
        }
        auto store = factory(admin_);
        const Json::Value* settings = store->load(kShortcutSettingsEntry);
        ASSERT_NE(settings, nullptr);
        // Compared as parsed JSON, so member order does not matter. In the third case the null
        // "comment" does not blank the delivered one: "delivered" stays, while "order" and
        // "features" are replaced.
        EXPECT_EQ(*settings, jsontest::parse(c.expected)) << jsontest::show(*settings);
        EXPECT_EQ(store->load(kShortcutSettingsEntry), settings) << "merged once, in the printer data's cache";
    }
}

TEST_F(FactoryStorageTest, APresetInThePrinterDataComesBeforeTheDeliveredOne)
{
    printer_.write(L"factory_shortcut::Eco", R"({"name":"Printer Eco"})");
    printer_.write(L"factory_shortcut::Draft", "null");
    printer_.write(L"factory_shortcut::Installed", R"({"name":"Installed"})");
    auto store = factory(admin_);
    EXPECT_EQ((*store->load(L"Eco"))["name"].asString(), "Printer Eco");
    EXPECT_EQ((*store->load(L"Draft"))["name"].asString(), "Draft") << "a null document counts as none";
    EXPECT_EQ((*store->load(L"Installed"))["name"].asString(), "Installed");
    EXPECT_TRUE(store->exists(L"Installed"));
}

TEST_F(FactoryStorageTest, ADeliveredDocumentThatDoesNotParseIsReportedAndGivesNone)
{
    // Has to exist before the load, whose parse failure it records.
    storetest::JsonBoxRecorder boxes;
    auto store = factory(admin_);
    EXPECT_EQ(store->load(L"broken"), nullptr);
    ASSERT_EQ(boxes.reports().size(), 1u);
    EXPECT_NE(boxes.reports()[0].first.find(L"broken"), std::wstring::npos);
}
