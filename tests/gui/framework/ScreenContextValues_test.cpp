// The screen's values as the presets see them, over a real screen context
// of the stand-in host with a key the dialog holds.

#include "gui/framework/ScreenContextValues.h"

#include "gui/framework/ContextValueStore.h"
#include "gui/framework/ScreenContext.h"
#include "host/ui/DialogContextStandin.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using gui::framework::ScreenContextValues;
using standin::stringItem;

TEST(ScreenContextValuesTest, ReadsSetsAndResetsThroughTheScreensContext)
{
    standin::DialogContextStandin host;
    auto& table = host.valueTable();
    // The four keys cover the combinations that matter: a record with text, one that the dialog
    // holds, a record without text, and a value that has no record.
    table.addItem(L"plain", stringItem(L"host text").withDefault(L"plain default"));
    table.addItem(L"held", stringItem(L"held text").withDefault(L"held default"));
    table.addItem(L"no_text", stringItem(std::nullopt));
    table.addValue(L"value_only", L"just a value");
    auto store = std::make_shared<gui::framework::ContextValueStore>(&host);
    {
        // The inner scope ends the context and the values object before the store is released and
        // the table is checked for records not given back.
        auto context = gui::framework::actCreateScreenContext(&host, nullptr, store, nullptr);
        context->setLocked(L"held", true);
        ScreenContextValues values(context);

        // The two readers differ on incomplete keys. valueText needs a record and gives empty text
        // when that record has none, while currentText needs a text and also finds one that has no
        // record.
        EXPECT_EQ(values.valueText(L"plain"), L"host text");
        EXPECT_EQ(values.valueText(L"no_text"), L"") << "a record without text";
        EXPECT_EQ(values.valueText(L"value_only"), std::nullopt) << "no record";
        EXPECT_EQ(values.valueText(L"unknown"), std::nullopt);
        EXPECT_EQ(values.currentText(L"plain"), L"host text");
        EXPECT_EQ(values.currentText(L"value_only"), L"just a value");
        EXPECT_EQ(values.currentText(L"no_text"), std::nullopt);
        EXPECT_EQ(values.currentText(L"unknown"), std::nullopt);

        // One map is split by key: plain is written to the host's table, and held goes to the
        // store, so the table keeps its old text.
        values.setValueMap({{L"plain", L"set"}, {L"held", L"kept"}}, false);
        EXPECT_EQ(table.value(L"plain"), L"set");
        EXPECT_EQ(table.value(L"held"), L"held text") << "the dialog holds it";
        EXPECT_EQ(values.currentText(L"held"), L"kept");

        // The reset is split in the same way. The held key's default shows up in currentText,
        // although the host's table was not asked to change it.
        values.setValueList({L"plain", L"held"});
        EXPECT_EQ(table.value(L"plain"), L"plain default");
        EXPECT_EQ(values.currentText(L"held"), L"held default");
    }
    store.reset();
    EXPECT_TRUE(table.allGivenBack());
    EXPECT_THROW(ScreenContextValues(nullptr), std::invalid_argument);
}

}  // namespace
