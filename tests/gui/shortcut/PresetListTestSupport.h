#pragma once
// Shared by the tests of the preset lists, the current preset and the
// set-up: presets of all three kinds on the real stores, and a check of a
// list's order that leaves names of equal position in any order.
//
// Factory (the archive): Eco and Draft, factory order Draft, Eco.
// Shared (the preset printer's data): Team and Night, shared order Night,
// Eco, Team; its "shortcut_settings" is written only when a test asks.
// Personal (files): Mine and Yours, personal order Yours, Mine.

#include "gui/shortcut/ShortcutModel.h"
#include "gui/shortcut/ShortcutStorage.h"

#include "PresetTestSupport.h"
#include "host/ui/WordingTableStandin.h"
#include "support/JsonDocuments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace presettest {

using Names = std::vector<std::wstring>;
// Names in the order of the groups; within a group, in any order.
using NameGroups = std::vector<Names>;

inline ::testing::AssertionResult listedInGroups(const Names& names, const NameGroups& groups)
{
    std::size_t at = 0;
    for (const Names& group : groups) {
        if (names.size() < at + group.size()) {
            return ::testing::AssertionFailure() << "too few names: " << ::testing::PrintToString(names);
        }
        Names got(names.begin() + at, names.begin() + at + group.size());
        Names want = group;
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        if (got != want) {
            return ::testing::AssertionFailure() << ::testing::PrintToString(names) << " does not list "
                                                 << ::testing::PrintToString(group) << " at " << at;
        }
        at += group.size();
    }
    if (at != names.size()) {
        return ::testing::AssertionFailure() << "more names than expected: " << ::testing::PrintToString(names);
    }
    return ::testing::AssertionSuccess();
}

inline const std::string kSharedSettings = R"({"shared_shortcuts":["Team","Night"],"order":["Night","Eco","Team"]})";
inline const std::string kPersonalSettings = R"({"personal_shortcuts":["Mine","Yours"],"order":["Yours","Mine"]})";
inline const std::string kMinePreset = R"({"name":"My preset","settings":{"duplex":"on"}})";
inline const std::string kYoursPreset = R"({"name_id":"yours_name","settings":{"copies":"2"}})";

// The wordings of the choice "shortcut" that name these presets: "default"
// is "Standard", "untitled" "Unsaved" (while hidden, "My settings"), and
// Yours, stored with a wording key only, "Your preset".
inline void addPresetNameWordings(standin::WordingTableStandin& wordings)
{
    wordings.addChoiceText(L"shortcut", L"default_name", L"Standard");
    wordings.addChoiceText(L"shortcut", L"untitled_name", L"Unsaved");
    wordings.addChoiceText(L"shortcut", L"usersetting_name", L"My settings");
    wordings.addChoiceText(L"shortcut", L"yours_name", L"Your preset");
}

struct PresetStores {
    std::shared_ptr<gui::shortcut::Shortcut::Storage> factory;
    std::shared_ptr<gui::shortcut::Shortcut::Storage> shared;
    std::shared_ptr<gui::shortcut::Shortcut::Storage> personal;
};

class PresetListsTest : public PresetStoresTest {
protected:
    void SetUp() override
    {
        PresetStoresTest::SetUp();
        printer_.write(L"shared_shortcut::Team", R"({"name":"Team","settings":{"copies":"3"}})");
        printer_.write(L"shared_shortcut::Night", R"({"name":"Night","settings":{"color":"mono"}})");
        writePresetFile(L"shortcut_settings", kPersonalSettings);
        writePresetFile(L"Mine", kMinePreset);
        writePresetFile(L"Yours", kYoursPreset);
    }

    void writeSharedSettings(const std::string& text = kSharedSettings) const
    {
        printer_.write(L"shared_shortcut::shortcut_settings", text);
    }

    [[nodiscard]] PresetStores stores(const std::shared_ptr<gui::shortcut::Shortcut::Auth>& auth) const
    {
        return {factory(auth), shared(auth), personal(auth)};
    }
    [[nodiscard]] std::shared_ptr<gui::shortcut::Shortcut::Model> modelOf(const PresetStores& s) const
    {
        return gui::shortcut::createShortcutModel(s.factory->auth, values_, s.factory, s.shared, s.personal, false);
    }
    // The stored document of a personal entry; null when there is no file.
    [[nodiscard]] Json::Value storedPersonal(const std::wstring& name) const
    {
        const std::optional<std::string> text = readPresetFile(name);
        return text ? jsontest::parse(*text) : Json::Value();
    }

    // The screen: the three feature keys, and the switches each test sets.
    std::shared_ptr<MapValueContext> values_ =
        std::make_shared<MapValueContext>(ShortcutValues{{L"copies", L"1"}, {L"duplex", L"off"}, {L"color", L"color"}});
};

}  // namespace presettest
