/*
 * Checks the translation between the two shapes of an overlay entry: the host's values under stm_
 * keys and the stored fields such as type, name and name_id. The entry names are tested on their
 * own; the two directions, toStored and fromStored, run once for level "1" and once for level "2",
 * since only the latter carries the page options.
 */
#include "plugin/OverlayEntryFormat.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace plugin;

namespace {

TEST(EntryNames, CarryTheTypePrefix)
{
    EXPECT_EQ(OverlayEntryFormat::makeEntryName(L"preset", L"Logo"), L"preset_Logo");
    EXPECT_EQ(OverlayEntryFormat::makeEntryName(L"users", L"Logo"), L"users__Logo");
    EXPECT_EQ(OverlayEntryFormat::makeEntryName(L"shared", L"a.ppo"), L"shared_a.ppo");
    EXPECT_EQ(OverlayEntryFormat::makeEntryName(L"other", L"Logo"), L"Logo");

    // The prefixes preset_, users__ and shared_ are each seven characters long, so cutting seven
    // is enough. A text of exactly seven, such as "users__", comes back whole, and "abcdefgh"
    // leaves "h".
    EXPECT_EQ(OverlayEntryFormat::displayNameOf(L"users__Logo"), L"Logo");
    EXPECT_EQ(OverlayEntryFormat::displayNameOf(L"users__"), L"users__");
    EXPECT_EQ(OverlayEntryFormat::displayNameOf(L"abcdefgh"), L"h") << "the prefix is not checked";
}

class EntryFormatTest : public testing::TestWithParam<std::wstring> {
protected:
    // Level "1" has no firstpageonly and bringtofront fields, so the expected maps gain them only
    // at the other level.
    bool pageOptions() const { return GetParam() != L"1"; }
    OverlayEntryFormat format{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(SupportLevels, EntryFormatTest, testing::Values(L"1", L"2"),
                         [](const testing::TestParamInfo<std::wstring>& info) {
                             return "Level" + std::string(info.param.begin(), info.param.end());
                         });

TEST_P(EntryFormatTest, StoresAnIdInPlaceOfItsText)
{
    EntryValues values{{L"stm_namelist", L"users__Logo"},
                       {L"stm_namestring", L"Logo"},
                       {L"stm_filepath", L"C:\\l.ppo"},
                       {L"stm_firstpageonly", L"on"},
                       {L"stm_bringtofront", L"maybe"},
                       {L"stm_type", L"users"},
                       {L"stm_nameid", L""},
                       {L"stm_textid", L"id_path"}};

    // The empty name id leaves the name as text, while the filled text id takes the place of the
    // path. The second half of the test swaps the two.
    StoredEntry expected{{L"type", L"users"}, {L"name", L"Logo"}, {L"text_id", L"id_path"}};
    if (pageOptions()) {
        expected[L"firstpageonly"] = L"on";
        expected[L"bringtofront"] = L"";  // no word the host knows
    }
    EXPECT_EQ(format.toStored(values), expected);

    values[L"stm_nameid"] = L"id_name";
    values[L"stm_textid"] = L"";
    expected.erase(L"name");
    expected.erase(L"text_id");
    expected[L"name_id"] = L"id_name";
    expected[L"filepath"] = L"C:\\l.ppo";
    EXPECT_EQ(format.toStored(values), expected);
}

TEST_P(EntryFormatTest, ReadsIdsThroughTheHost)
{
    const TextResolver host = [](const std::wstring& id) { return id == L"id_name" ? L"Urgent" : L""; };
    const StoredEntry stored{{L"type", L"preset"},        {L"name", L"ignored"},     {L"name_id", L"id_name"},
                             {L"text_id", L"id_unknown"}, {L"filepath", L"ignored"}, {L"firstpageonly", L"off"}};

    // A known id wins over the stored name. An id the host answers with an empty text is shown
    // itself, here as the path, and the stored filepath is not used.
    EntryValues expected{{L"stm_namelist", L"preset_Urgent"}, {L"stm_namestring", L"Urgent"},
                         {L"stm_filepath", L"id_unknown"},    {L"stm_type", L"preset"},
                         {L"stm_nameid", L"id_name"},         {L"stm_textid", L"id_unknown"}};
    if (pageOptions()) {
        expected[L"stm_firstpageonly"] = L"off";
        expected[L"stm_bringtofront"] = L"";
    }
    EXPECT_EQ(format.fromStored(stored, host, false), expected);
}

TEST_P(EntryFormatTest, ASharedEntryNeedsASharedFolder)
{
    const StoredEntry stored{{L"type", L"shared"}, {L"filepath", L"\\\\server\\forms\\a.ppo"}};

    // Without a shared folder the whole entry is dropped, not just its path. The null resolver
    // does no harm because this entry has no ids.
    EXPECT_TRUE(format.fromStored(stored, nullptr, false).empty());
    EXPECT_EQ(format.fromStored(stored, nullptr, true).at(L"stm_type"), L"shared");
}

}  // namespace
