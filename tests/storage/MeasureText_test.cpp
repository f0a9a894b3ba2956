#include "storage/TextUtils.h"

#include <gtest/gtest.h>

#include <string>

using namespace storage;

namespace {

// A static control in a large font, and that font measured on a memory
// context of its own for comparison.
class MeasureTextInWindow : public testing::Test {
protected:
    void SetUp() override
    {
        window_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(window_, nullptr);
        font_ = CreateFontW(-40, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma");
        ASSERT_NE(font_, nullptr);
        SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        reference_ = CreateCompatibleDC(nullptr);
        ASSERT_NE(reference_, nullptr);
        SelectObject(reference_, font_);
    }
    void TearDown() override
    {
        if (reference_) {
            DeleteDC(reference_);
        }
        if (window_) {
            DestroyWindow(window_);
        }
        if (font_) {
            DeleteObject(font_);
        }
    }

    SIZE extent(const std::wstring& line) const
    {
        SIZE size{};
        GetTextExtentPoint32W(reference_, line.c_str(), static_cast<int>(line.size()), &size);
        return size;
    }

    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    HDC reference_ = nullptr;
};

}  // namespace

TEST_F(MeasureTextInWindow, MeasuresInTheWindowsFont)
{
    const SIZE expected = extent(L"Overlay");
    // The font is far larger than the system font, so using the wrong one shows.
    ASSERT_GE(expected.cy, 40);
    const SIZE size = measureText(L"Overlay", window_, false);
    EXPECT_EQ(size.cx, expected.cx);
    EXPECT_EQ(size.cy, expected.cy);
}

TEST_F(MeasureTextInWindow, WidestLineAndSumOfHeights)
{
    const LONG lineHeight = extent(L"a").cy;
    const LONG widest = extent(L"a longer line").cx;

    SIZE size = measureText(L"ab\na longer line\nc", window_, true);
    EXPECT_EQ(size.cx, widest);
    EXPECT_EQ(size.cy, 3 * lineHeight);

    // Empty lines, inside or trailing, add no height.
    size = measureText(L"ab\n\na longer line\n", window_, true);
    EXPECT_EQ(size.cx, widest);
    EXPECT_EQ(size.cy, 2 * lineHeight);

    // Unsplit, the text is one line however many line feeds it holds.
    size = measureText(L"ab\na longer line", window_, false);
    EXPECT_EQ(size.cy, lineHeight);
    EXPECT_GE(size.cx, widest);
}

TEST_F(MeasureTextInWindow, NothingToMeasure)
{
    for (bool split : {false, true}) {
        const SIZE size = measureText(L"", window_, split);
        EXPECT_EQ(size.cx, 0);
        EXPECT_EQ(size.cy, 0);
    }
    const SIZE size = measureText(L"\n\n", window_, true);
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(size.cy, 0);
}

namespace {

HFONT g_ownDcFont = nullptr;

LRESULT CALLBACK ownDcProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETFONT) {
        return reinterpret_cast<LRESULT>(g_ownDcFont);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

// A window with a context of its own keeps whatever is selected into it, so
// the font measured with must be taken out again.
TEST_F(MeasureTextInWindow, LeavesAnOwnContextAsItWas)
{
    WNDCLASSW windowClass{};
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = ownDcProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"MeasureTextOwnDc";
    ASSERT_NE(RegisterClassW(&windowClass), 0);
    g_ownDcFont = font_;
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);

    HDC dc = GetDC(window);
    const HGDIOBJ before = GetCurrentObject(dc, OBJ_FONT);
    ReleaseDC(window, dc);
    ASSERT_NE(before, font_);

    const SIZE size = measureText(L"Overlay", window, false);
    EXPECT_EQ(size.cx, extent(L"Overlay").cx);

    dc = GetDC(window);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), before);
    ReleaseDC(window, dc);

    DestroyWindow(window);
    UnregisterClassW(windowClass.lpszClassName, windowClass.hInstance);
    g_ownDcFont = nullptr;
}
