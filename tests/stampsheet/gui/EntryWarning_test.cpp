// The warnings of a refused add or update, composed from the findings of
// the store's check: one table of findings to text per flow.

#include "stampsheet/gui/EntryWarning.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using plugin::EntryValidation;
using stampsheet::gui::composeEntryWarning;
using stampsheet::gui::kAddWarningKeys;
using stampsheet::gui::kUpdateWarningKeys;

// Checks how composeEntryWarning() turns the findings in an EntryValidation into the text of a
// warning box. A row sets its findings through flags() and is composed twice, once with the update
// keys and once with the add keys. bracketed() takes the place of the wording lookup and returns
// the key in brackets, so the result shows which key was picked and that it went through the
// lookup.
std::wstring bracketed(const wchar_t* key)
{
    return std::wstring(L"[") + key + L"]";
}

// Starts from a default EntryValidation, in which nothing is found, so a row names only the
// findings it is about.
EntryValidation flags(std::function<void(EntryValidation&)> set)
{
    EntryValidation found;
    set(found);
    return found;
}

struct Case {
    const char* what;
    EntryValidation found;
    std::wstring update;
    std::wstring add;
};

TEST(EntryWarning, FindingsComposeTheNameLineThenTheFileLine)
{
    // At most one name line and one file line come out. For the name, blank goes before a preset's
    // name, and that before a used one; for the file, blank goes before missing. With presetEntry,
    // nameBlank and fileMissing set, the update text is the preset line alone, while the add text
    // ignores presetEntry and has two lines.
    const std::vector<Case> cases{
        {"nothing listed", {}, L"", L""},
        {"blank name and blank path", flags([](EntryValidation& f) { f.nameBlank = f.fileBlank = true; }),
         L"[stm_updatewarncommentnameblank]\n[stm_updatewarncommenttextblank]",
         L"[stm_addwarncommentnameblank]\n[stm_addwarncommenttextblank]"},
        {"name used alone", flags([](EntryValidation& f) { f.nameUsed = true; }), L"[stm_updatewarncommentoverlap]",
         L"[stm_addwarncommentoverlap]"},
        {"a preset's name", flags([](EntryValidation& f) { f.nameUsedByPreset = true; }),
         L"[stm_updatewarncommentoverlap_preset]", L"[stm_addwarncommentoverlap_preset]"},
        {"missing file alone", flags([](EntryValidation& f) { f.fileMissing = true; }),
         L"[stm_updatewarncommentfilenotexist]", L"[stm_addwarncommentfilenotexist]"},
        {"the first name finding wins",
         flags([](EntryValidation& f) { f.nameBlank = f.nameUsedByPreset = f.nameUsed = true; }),
         L"[stm_updatewarncommentnameblank]", L"[stm_addwarncommentnameblank]"},
        {"a preset's name before a used one", flags([](EntryValidation& f) { f.nameUsedByPreset = f.nameUsed = true; }),
         L"[stm_updatewarncommentoverlap_preset]", L"[stm_addwarncommentoverlap_preset]"},
        {"blank path before missing file",
         flags([](EntryValidation& f) { f.nameUsed = f.fileBlank = f.fileMissing = true; }),
         L"[stm_updatewarncommentoverlap]\n[stm_updatewarncommenttextblank]",
         L"[stm_addwarncommentoverlap]\n[stm_addwarncommenttextblank]"},
        {"a preset entry says only that",
         flags([](EntryValidation& f) { f.presetEntry = f.nameBlank = f.fileMissing = true; }),
         L"[stm_updatewarncommentpreset]", L"[stm_addwarncommentnameblank]\n[stm_addwarncommentfilenotexist]"},
        {"the findings no flow lists", flags([](EntryValidation& f) { f.noEntrySelected = f.reserved = true; }), L"",
         L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(composeEntryWarning(c.found, kUpdateWarningKeys, bracketed), c.update) << c.what;
        EXPECT_EQ(composeEntryWarning(c.found, kAddWarningKeys, bracketed), c.add) << c.what;
    }
}

TEST(EntryWarning, TextsAreUsedAsTheHostGivesThem)
{
    // An empty name text is no line of its own: the file text stands alone.
    const auto emptyNameTexts = [](const wchar_t* key) {
        // Matches the blank-name key by a part of it and gives it an empty text; other keys still
        // come back in brackets.
        return std::wstring(key).find(L"nameblank") != std::wstring::npos ? std::wstring() : bracketed(key);
    };
    EntryValidation found;
    found.nameBlank = found.fileMissing = true;
    EXPECT_EQ(composeEntryWarning(found, kAddWarningKeys, emptyNameTexts), L"[stm_addwarncommentfilenotexist]");
    // Now the blank name is the only finding, and its text is empty, so the whole warning is empty
    // too.
    found.fileMissing = false;
    EXPECT_EQ(composeEntryWarning(found, kAddWarningKeys, emptyNameTexts), L"") << "no key in place of a text";
}

}  // namespace
