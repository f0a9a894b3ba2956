// The window test helpers on a real modal dialog: a step inside its loop,
// keys and characters as a user types them, and what the dialog holds.

#include "support/DialogTemplate.h"
#include "support/Screenshot.h"
#include "support/WindowDriving.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace testing_support;

constexpr int editId = 100;

// A modal dialog with one edit box, from an in-memory template.
INT_PTR runEditDialog(std::wstring& typed)
{
    // WS_VISIBLE matters here, as the step looks the dialog up as a window on screen and takes a
    // picture of it.
    DialogTemplate dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME, 0, 10, 10, 160, 60, L"modal",
                          8, L"Tahoma");
    // 0x0081 is the predefined class atom for an Edit control in a dialog template, which is why
    // the test can expect the class name "Edit" later.
    dialog.addItem(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 10, 10, 100, 14, editId, 0x0081,
                   L"");
    return DialogBoxIndirectParamW(
        GetModuleHandleW(nullptr), dialog.get(), nullptr,
        [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> INT_PTR {
            if (message == WM_INITDIALOG) {
                // A dialog procedure is a plain function pointer, so the lambda cannot capture the
                // string. Its address comes in as the init parameter and waits in the window's
                // user data.
                SetWindowLongPtrW(window, GWLP_USERDATA, lParam);
                return TRUE;
            }
            if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
                // The text has to be copied now, because the edit box is gone once the modal call
                // returns.
                auto* text = reinterpret_cast<std::wstring*>(GetWindowLongPtrW(window, GWLP_USERDATA));
                *text = windowText(GetDlgItem(window, editId));
                // The button id given here becomes the return value of runEditDialog.
                EndDialog(window, LOWORD(wParam));
                return TRUE;
            }
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&typed));
}

TEST(DrivingHelpers, AStepInsideTheModalLoopTypesAndCloses)
{
    std::vector<ChildWindow> seen;
    HWND shown = nullptr;
    // The step must exist before the modal call, which does not return until the dialog closes. It
    // runs from inside that loop.
    InsideLoop step([&] {
        shown = findThreadWindow();
        if (!shown) {
            return;
        }
        seen = childWindows(shown);
        // typeText names no window, so its keys go wherever the focus is. postCharacters is given
        // the edit box itself, and together they make "abc".
        SetFocus(GetDlgItem(shown, editId));
        typeText(L"ab");
        postCharacters(GetDlgItem(shown, editId), L"c");
        saveScreenshot(shown, L"driving_modal_typed");
        // The dialog manager turns Escape into a WM_COMMAND with IDCANCEL, so the handler copies
        // the text and ends the dialog.
        pressKey(VK_ESCAPE);
    });
    // Should a step fail to close the dialog, the test still ends.
    InsideLoop safety([] { EndDialog(findThreadWindow(), -2); }, 5000);
    std::wstring typed;
    // IDCANCEL shows that the step closed the dialog. Had the safety timer done it, the result
    // would be -2.
    EXPECT_EQ(runEditDialog(typed), IDCANCEL);
    // An exception from the step surfaces here, once the modal loop is over.
    step.rethrowFailure();
    EXPECT_TRUE(step.ran());
    EXPECT_EQ(typed, L"abc");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].className, L"Edit");
    EXPECT_EQ(seen[0].id, editId);
    EXPECT_TRUE(seen[0].visible);
    EXPECT_FALSE(IsWindow(shown));
}

TEST(DrivingHelpers, ScreenshotsLandInTheBuildFolder)
{
    HWND window =
        CreateWindowExW(0, L"Static", L"shot", WS_POPUP | WS_VISIBLE, 0, 0, 40, 20, nullptr, nullptr, nullptr, nullptr);
    const std::wstring path = saveScreenshot(window, L"driving_static");
    DestroyWindow(window);
    EXPECT_EQ(path, screenshotFolder() + L"driving_static.png");
    EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
    // Without a window there is nothing to capture, and the empty path reports that.
    EXPECT_EQ(saveScreenshot(nullptr, L"none"), L"");
}

}  // namespace
