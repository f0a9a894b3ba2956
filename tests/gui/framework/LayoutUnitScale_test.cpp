/*
 * Checks how lengths in dialog units become pixels with a horizontal multiplier over 6 and a
 * vertical one over 13, and when those multipliers are taken from a dialog's font. Real dialogs
 * are made from in-memory templates, their base units are measured separately through GDI, and the
 * results are compared with what the scale stores. The order of calls matters throughout: the
 * first compute call settles the factors, so each test builds its own scale, and the process-wide
 * one is exercised in a child process.
 */
#include "gui/framework/LayoutUnitScale.h"

#include "support/DialogTemplate.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using gui::framework::LayoutFactors;
using gui::framework::LayoutUnitScale;

// A modeless dialog from an in-memory template whose font gives the dialog's
// base units.
class TemplateDialog {
public:
    TemplateDialog(const wchar_t* face, WORD points)
    {
        // The template only has to live through the call that creates the window. The style lacks
        // WS_VISIBLE, so no dialog appears on screen during the run.
        const testing_support::DialogTemplate dialog(WS_POPUP, 0, 0, 0, 200, 100, L"", points, face);
        window_ =
            CreateDialogIndirectParamW(GetModuleHandleW(nullptr), dialog.get(), nullptr, &TemplateDialog::procedure, 0);
    }
    // The destructor destroys the window, so a copy would destroy the same handle a second time.
    TemplateDialog(const TemplateDialog&) = delete;
    TemplateDialog& operator=(const TemplateDialog&) = delete;
    ~TemplateDialog() { DestroyWindow(window_); }

    HWND window() const noexcept { return window_; }

    // The dialog font's base units, measured the way the system defines
    // them: the average width of the 52 Latin letters and the font's height.
    SIZE fontBaseUnits() const
    {
        HDC dc = GetDC(window_);
        // The dialog's own font must be selected before measuring, as a fresh device context
        // starts with the system font.
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window_, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SIZE letters{};
        GetTextExtentPoint32W(dc, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
        // The font belongs to the dialog, so it is taken out of the device context again before
        // that is released.
        SelectObject(dc, old);
        ReleaseDC(window_, dc);
        // Dividing by 26 and then halving with 1 added rounds the average of 52 letters to the
        // nearest unit. A width of 338 gives 13, then 14 / 2 = 7, where a plain 338 / 52 would cut
        // 6.5 down to 6.
        return SIZE{(letters.cx / 26 + 1) / 2, metrics.tmHeight};
    }

private:
    static INT_PTR CALLBACK procedure(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

    HWND window_ = nullptr;
};

TEST(LayoutFactors, ConvertWithMulDivRounding)
{
    struct Case {
        LayoutFactors factors;
        int length, horizontal, vertical;
    };
    // The expected values are length * multiplier / divisor. Default factors are 6 and 13, equal
    // to the divisors, so they cancel out.
    const Case cases[] = {
        {{}, 100, 100, 100},          // identity until computed
        {{}, -37, -37, -37},          // identity for any length
        {{7, 16}, 100, 117, 123},     // 116.67 rounds up; 123.08 down
        {{7, 16}, 26, 30, 32},        // 30.33 down; 32 exactly
        {{7, 16}, -100, -117, -123},  // rounds away from zero, not toward it
        {{7, 16}, 3, 4, 4},           // 3.5 and 3.69 both round up
        {{7, 16}, 0, 0, 0},           // zero stays zero
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.factors.horizontalToPixels(c.length), c.horizontal)
            << c.factors.horizontalMultiplier << "/6 of " << c.length;
        EXPECT_EQ(c.factors.verticalToPixels(c.length), c.vertical)
            << c.factors.verticalMultiplier << "/13 of " << c.length;
    }
}

TEST(LayoutUnitScale, IsTheIdentityUntilComputed)
{
    LayoutUnitScale scale;
    EXPECT_FALSE(scale.computed());
    EXPECT_EQ(scale.factors().horizontalMultiplier, 6);
    EXPECT_EQ(scale.factors().verticalMultiplier, 13);
}

TEST(LayoutUnitScale, TakesTheFirstDialogsFontAndKeepsIt)
{
    TemplateDialog large(L"Tahoma", 16);
    TemplateDialog small(L"Tahoma", 8);
    ASSERT_NE(large.window(), nullptr);
    SIZE base = large.fontBaseUnits();
    // If the large font happened to measure 6 by 13, a scale that was never computed would pass
    // too. The height check on the small dialog likewise makes sure that a wrongly repeated
    // computation would show.
    ASSERT_NE(base.cx, 6);
    ASSERT_NE(base.cy, 13);
    ASSERT_NE(small.fontBaseUnits().cy, base.cy);

    LayoutUnitScale scale;
    scale.computeOnce(large.window());
    EXPECT_TRUE(scale.computed());
    EXPECT_EQ(scale.factors().horizontalMultiplier, base.cx);
    EXPECT_EQ(scale.factors().verticalMultiplier, base.cy);

    // Neither another dialog nor a null window may disturb factors that are already computed.
    scale.computeOnce(small.window());
    scale.computeOnce(nullptr);
    EXPECT_EQ(scale.factors().horizontalMultiplier, base.cx);
    EXPECT_EQ(scale.factors().verticalMultiplier, base.cy);
}

TEST(LayoutUnitScale, AFirstCallWithoutUsableWindowKeepsTheIdentityForGood)
{
    TemplateDialog dialog(L"Tahoma", 16);
    // A static control is a valid window but not a dialog, so MapDialogRect refuses it. The
    // assertion below confirms that before the scale is given the window.
    HWND plain = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(plain, nullptr);
    RECT probe{0, 0, 100, 100};
    ASSERT_FALSE(MapDialogRect(plain, &probe)) << "a window that is no dialog has no dialog units";

    // A failed first call still counts as the computation: the usable dialog passed next is
    // ignored, and the factors stay at 6 and 13. Each candidate needs a fresh scale, because one
    // scale can show this only once.
    for (HWND first : {HWND{nullptr}, plain}) {
        LayoutUnitScale scale;
        scale.computeOnce(first);
        scale.computeOnce(dialog.window());
        EXPECT_TRUE(scale.computed());
        EXPECT_EQ(scale.factors().horizontalMultiplier, 6);
        EXPECT_EQ(scale.factors().verticalMultiplier, 13);
    }
    DestroyWindow(plain);
}

// The process-wide scale, in a process of its own so that no other test can
// have computed it first.
TEST(ProcessLayoutScaleDeathTest, IsComputedOnceForTheWholeProcess)
{
    // This runs in the child process, where a failed EXPECT would not reach the parent's results.
    // Problems are therefore reported as text on stderr and exit code 1.
    auto check = [] {
        auto fail = [](const char* what) {
            std::fputs(what, stderr);
            std::_Exit(1);
        };
        // Converting before any dialog is known must work and must not itself fix the factors, or
        // the check after the first dialog would fail.
        if (gui::framework::horizontalToPixels(100) != 100 || gui::framework::verticalToPixels(26) != 26) {
            fail("not the identity before the first call");
        }
        TemplateDialog dialog(L"Tahoma", 16);
        TemplateDialog other(L"Tahoma", 8);
        SIZE base = dialog.fontBaseUnits();
        gui::framework::dialogUnitsToPixels(dialog.window());
        gui::framework::dialogUnitsToPixels(other.window());
        // With base units of 7 by 16, for example, this expects 117 and 32. The second dialog has
        // a smaller font and must not change either number.
        if (gui::framework::horizontalToPixels(100) != MulDiv(100, base.cx, 6) ||
            gui::framework::verticalToPixels(26) != MulDiv(26, base.cy, 13)) {
            fail("not the first dialog's font");
        }
        std::_Exit(0);
    };
    EXPECT_EXIT(check(), testing::ExitedWithCode(0), "");
}

}  // namespace
