#include "gui/framework/Theme.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using gui::framework::enableDialogTheme;
using gui::framework::getButtonThemeMargins;
using gui::framework::getCommonControlsVersion;
using gui::framework::setThemeLibraryNames;
using gui::framework::ThemeLibraryNames;

// Libraries built beside the test program (ThemeLibraryStandin.cpp).
const std::wstring kVersion6 = testing_support::programFolder() + L"comctl_v6_standin.dll";
const std::wstring kTheme = testing_support::programFolder() + L"uxtheme_standin.dll";
// Loads normally but lacks one export, which separates a missing function from a missing library.
const std::wstring kThemeWithoutMargins = testing_support::programFolder() + L"uxtheme_nomargins_standin.dll";
const std::wstring kMissing = testing_support::programFolder() + L"no_such_library.dll";

// Installs library names for one test and clears the stand-ins' log and
// switches; everything goes back afterwards.
class LibraryNames {
public:
    // The names are copied into members because setThemeLibraryNames is given bare pointers. The
    // arguments may be temporaries, while the members last as long as the names are installed.
    LibraryNames(const std::wstring& commonControls, const std::wstring& theme)
        : commonControls_(commonControls), theme_(theme)
    {
        previous_ = setThemeLibraryNames({commonControls_.c_str(), theme_.c_str()});
        for (const wchar_t* name : {L"THEME_STANDIN_LOG", L"THEME_STANDIN_NO_THEME", L"THEME_STANDIN_FAIL"}) {
            // A null value deletes the variable. This clears the switches too, so a test has to
            // call set after constructing the object.
            SetEnvironmentVariableW(name, nullptr);
        }
    }
    ~LibraryNames()
    {
        // Runs while the member strings still exist, so the installed pointers are replaced before
        // their text is destroyed.
        setThemeLibraryNames(previous_);
        for (const wchar_t* name : {L"THEME_STANDIN_LOG", L"THEME_STANDIN_NO_THEME", L"THEME_STANDIN_FAIL"}) {
            SetEnvironmentVariableW(name, nullptr);
        }
    }
    // A copy would put the previous names back a second time, and too early if it died first.
    LibraryNames(const LibraryNames&) = delete;
    LibraryNames& operator=(const LibraryNames&) = delete;

    static void set(const wchar_t* name) { SetEnvironmentVariableW(name, L"1"); }

    // What the stand-ins saw since the last call, ';'-separated.
    static std::wstring takeLog()
    {
        wchar_t text[4096] = {};
        const DWORD length = GetEnvironmentVariableW(L"THEME_STANDIN_LOG", text, 4096);
        SetEnvironmentVariableW(L"THEME_STANDIN_LOG", nullptr);
        // An unset variable gives length 0, and a text too long for the buffer gives the size it
        // needs, so both come back as an empty string.
        return length > 0 && length < 4096 ? std::wstring(text) : std::wstring();
    }

private:
    std::wstring commonControls_;
    std::wstring theme_;
    ThemeLibraryNames previous_;
};

// 20 is the record's cbSize: five DWORD fields of 4 bytes each.
const std::wstring kVersionQuery = L"load;DllGetVersion(20);free";

TEST(CommonControlsVersion, IsTheMajorVersionOrZero)
{
    const struct {
        std::wstring library;
        int version;
    } cases[] = {
        {L"comctl32.dll", 5},  // the system's, in a process without a manifest (and always under Wine)
        {kVersion6, 6},
        {L"kernel32.dll", 0},  // no DllGetVersion
        {kMissing, 0},
    };
    for (const auto& c : cases) {
        LibraryNames names(c.library, kTheme);
        EXPECT_EQ(getCommonControlsVersion(), c.version) << testing::PrintToString(c.library);
    }
    // A fresh object, so the log holds one query and nothing from the loop above.
    LibraryNames names(kVersion6, kTheme);
    (void)getCommonControlsVersion();
    EXPECT_EQ(LibraryNames::takeLog(), kVersionQuery);  // loaded, asked with a 20-byte record, freed
}

TEST(DialogTheme, BelowVersionSixNothingIsAskedOfTheThemeLibrary)
{
    for (const std::wstring& commonControls : {std::wstring(L"comctl32.dll"), kMissing}) {
        LibraryNames names(commonControls, kTheme);
        EXPECT_FALSE(enableDialogTheme(nullptr));
        MARGINS margins{-1, -1, -1, -1};
        EXPECT_EQ(getButtonThemeMargins(nullptr, L"Button", nullptr, 1, 1, 3602, nullptr, &margins), E_FAIL);
        EXPECT_EQ(margins.cxLeftWidth, -1);
        EXPECT_EQ(LibraryNames::takeLog(), L"") << "the theme library was loaded";
    }
}

TEST(DialogTheme, AtVersionSixSwitchesTheTabTextureOn)
{
    LibraryNames names(kVersion6, kTheme);
    EXPECT_TRUE(enableDialogTheme(nullptr));
    // The version library is freed before the theme library is loaded, and the latter is freed
    // again after its one call.
    EXPECT_EQ(LibraryNames::takeLog(), kVersionQuery + L";load;EnableThemeDialogTexture(6);free");

    LibraryNames::set(L"THEME_STANDIN_FAIL");
    EXPECT_FALSE(enableDialogTheme(nullptr));
}

TEST(DialogTheme, AMissingThemeLibraryOrFunctionGivesFalse)
{
    // The first library cannot be loaded; kernel32.dll loads but has no EnableThemeDialogTexture.
    for (const std::wstring& theme : {kMissing, std::wstring(L"kernel32.dll")}) {
        LibraryNames names(kVersion6, theme);
        EXPECT_FALSE(enableDialogTheme(nullptr)) << testing::PrintToString(theme);
    }
}

TEST(ButtonThemeMargins, AtVersionSixArePushButtonContentMarginsWhateverTheCallerNames)
{
    LibraryNames names(kVersion6, kTheme);
    MARGINS margins{};
    // The class Edit and the numbers 9, 8 and 7 must not reach the library: the log shows Button
    // with 1, 1 and 3602.
    EXPECT_EQ(getButtonThemeMargins(nullptr, L"Edit", nullptr, 9, 8, 7, nullptr, &margins), S_OK);
    EXPECT_EQ(LibraryNames::takeLog(), kVersionQuery + L";load;OpenThemeData(Button);GetThemeMargins(theme,1,1,3602);"
                                                       L"CloseThemeData;free");
    EXPECT_EQ(margins.cxLeftWidth, 3);
    EXPECT_EQ(margins.cyBottomHeight, 6);
}

TEST(ButtonThemeMargins, FailWithoutTouchingTheMargins)
{
    const struct {
        const char* label;
        std::wstring theme;
        const wchar_t* switchOn;
        // What follows the version query. Without GetThemeMargins no theme is opened at all, and a
        // theme that could not be opened is not closed, but a loaded library is freed in both
        // cases.
        std::wstring log;
    } cases[] = {
        {"no GetThemeMargins", kThemeWithoutMargins, nullptr, L";load;free"},
        {"no theme library", kMissing, nullptr, L""},
        {"no theme for the window", kTheme, L"THEME_STANDIN_NO_THEME", L";load;OpenThemeData(Button);free"},
    };
    for (const auto& c : cases) {
        LibraryNames names(kVersion6, c.theme);
        if (c.switchOn != nullptr) {
            LibraryNames::set(c.switchOn);
        }
        MARGINS margins{-1, -1, -1, -1};
        EXPECT_EQ(getButtonThemeMargins(nullptr, L"Button", nullptr, 1, 1, 3602, nullptr, &margins), E_FAIL) << c.label;
        EXPECT_EQ(margins.cxLeftWidth, -1) << c.label;
        EXPECT_EQ(margins.cyBottomHeight, -1) << c.label;
        EXPECT_EQ(LibraryNames::takeLog(), kVersionQuery + c.log) << c.label;
    }
}

}  // namespace
