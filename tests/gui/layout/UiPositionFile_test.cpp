// The UI position documents of the layout archive (gui/uiposition): the
// index names a common document and one per model; the model's entries win.

#include "gui/layout/UiPositionFile.h"

#include "LayoutTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gui::layout;
using namespace layouttest;
using storetest::StoreRoot;
using Names = std::vector<std::wstring>;

TEST(UiPositionFile, TakesTheModelsEntriesOverTheCommonOnesAndKeepsTheHiddenNamesOfBoth)
{
    const StoreRoot root{L"uiposition"};
    const auto store = makeLayoutStore(root);
    const Names common = {L"dialog_gallery", L"common_tab"};
    const Names commonHidden = {L"print_group", L"hidden_twice"};
    const struct {
        std::wstring model;
        Names shared;
        Names hidden;
        std::wstring otherParent;
        bool modelOnly;
    } cases[] = {
        // One member name, dot and all; the split path would find
        // "X 2" -> "0" -> "model_split".
        {L"X 2.0",
         {L"dialog_gallery", L"model_tab"},
         {L"hidden_twice", L"model_hidden", L"print_group", L"hidden_twice"},
         L"model_root",
         true},
        {L"", common, commonHidden, L"dialog_gallery", false},
        {L"X 2", common, commonHidden, L"dialog_gallery", false},       // its entry is no text
        {L"Number", common, commonHidden, L"dialog_gallery", false},    // likewise
        {L"Ghost", common, commonHidden, L"dialog_gallery", false},     // its document is missing
        {L"Unlisted", common, commonHidden, L"dialog_gallery", false},
        {L"x 2.0", common, commonHidden, L"dialog_gallery", false},     // names are compared exactly
    };
    for (const auto& entry : cases) {
        const UiPositions positions = readUiPositions(*store, entry.model);
        const std::string what(entry.model.begin(), entry.model.end());
        EXPECT_EQ(findFeaturePosition(positions, L"stm_shared"), entry.shared) << what;
        EXPECT_EQ(positions.hiddenUiNames, entry.hidden) << what;
        EXPECT_EQ(findSubstituteParent(positions, L"dialog_other"), entry.otherParent) << what;
        EXPECT_EQ(findFeaturePosition(positions, L"stm_model").empty(), !entry.modelOnly) << what;
        // Common entries the model does not name stay.
        EXPECT_EQ(findFeaturePosition(positions, L"stm_print"),
                  (Names{L"dialog_gallery", L"layout_tab", L"print_group", L"stm_print"}))
            << what;
    }

    UiPositionTable table;
    readUiPositionHeader(table, *store, L"X 2.0");
    EXPECT_EQ(table.commonName, L"common_position");
    EXPECT_EQ(table.modelDocumentName, L"model_x20");
}

TEST(UiPositionFile, ReadsWhatIsThereAndLeavesOutWhatIsNot)
{
    const StoreRoot root{L"uiposition_values"};
    const auto store = makeLayoutStore(root);
    const UiPositions positions = readUiPositions(*store, L"");
    EXPECT_EQ(findFeaturePosition(positions, L"stm_plain"), Names{}) << "a text is no path";
    EXPECT_EQ(findFeaturePosition(positions, L"stm_mixed"), (Names{L"dialog_gallery", L"mixed_tab"}));
    EXPECT_EQ(findFeaturePosition(positions, L"nobody"), Names{});
    EXPECT_EQ(findSubstituteParent(positions, L"odd"), L"") << "a parent that is no text";
    EXPECT_EQ(findSubstituteParent(positions, L"nobody"), L"nobody");

    // Without an index (a store whose read-only part has nothing) all stays
    // empty.
    const StoreRoot bare{L"uiposition_bare"};
    const auto empty = storage::createLocalStorage(bare.driver(), kPrinter, L"C:\\no-such-archive.zip", {}, L"bare");
    UiPositionTable table;
    readUiPositionHeader(table, *empty, L"X 2.0");
    loadUiPositionTable(table, *empty);
    EXPECT_TRUE(table.commonName.empty() && table.modelDocumentName.empty());
    EXPECT_TRUE(table.featurePositions.empty() && table.substituteParents.empty() && table.hiddenUiNames.empty());
}
