#include "platform/HtmlHelp.h"
#include "support/HtmlHelpScript.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

std::vector<HWND> processWindows()
{
    std::vector<HWND> windows;
    EnumWindows(
        [](HWND window, LPARAM found) -> BOOL {
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            if (process == GetCurrentProcessId()) {
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

TEST(HtmlHelpTest, ScriptRecordsEveryCallAndTheSystemFunctionComesBack)
{
    const HtmlHelpFunction before = setHtmlHelpFunction(nullptr);
    {
        testing_support::HtmlHelpScript script;
        const HWND owner = reinterpret_cast<HWND>(0x1234);
        EXPECT_EQ(showHtmlHelp(owner, L"C:\\help\\base_en.chm::a.htm", kHtmlHelpDisplayTopic, 0), nullptr);
        const auto calls = script.calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].owner, owner);
        EXPECT_EQ(calls[0].file, L"C:\\help\\base_en.chm::a.htm");
        EXPECT_EQ(calls[0].command, kHtmlHelpDisplayTopic);
        EXPECT_EQ(calls[0].data, 0u);
    }
    // The script put the system's function back; setting null does too.
    EXPECT_EQ(setHtmlHelpFunction(before), before);
}

// The real HtmlHelpW, loaded at run time: a help file that is not there gives
// no window and the call returns at once.
TEST(HtmlHelpTest, RealCallOnAMissingFileShowsNothing)
{
    testing_support::TempFolder folder;
    const std::vector<HWND> before = processWindows();
    EXPECT_EQ(showHtmlHelp(nullptr, folder / L"missing.chm::a.htm", kHtmlHelpDisplayTopic, 0), nullptr);
    EXPECT_EQ(processWindows(), before);
    // The library was found in the system folder and is now loaded.
    EXPECT_NE(GetModuleHandleW(L"hhctrl.ocx"), nullptr);
}

}  // namespace
}  // namespace platform
