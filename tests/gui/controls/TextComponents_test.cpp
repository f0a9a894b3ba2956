// The separator line, the text component with its key handlers and the rich
// text in the dialog's font, as real controls of a dialog.

#include "gui/controls/ComponentHost.h"
#include "gui/controls/StaticComponent.h"
#include "gui/controls/TextComponent.h"
#include "gui/controls/TextEntryTesting.h"
#include "support/Screenshot.h"
#include "support/WindowDriving.h"

#include <gtest/gtest.h>

namespace {

using namespace gui::controls;
using namespace testing_support;

// These tests create single text controls on a host window, realize them and compare what the
// component reports with what the real window shows. They pin down when a label reaches the
// window, which window styles result from the layout style, and how key presses reach the
// handlers. The order matters throughout: a control has no window to inspect until realize(), and
// its text is set after that. The last test first checks the conversion from a LOGFONTW to a
// rich-text format by numbers, then checks that a live control uses it.
TEST(StaticComponent, ASeparatorShowsNoTextAndTakesNoFocus)
{
    ComponentHost host(L"separator");
    auto line = createStaticComponent(L"line", {10, 40, 200, 2}, host.window(), host.pool(), nullptr, L"some text");
    ASSERT_NE(line, nullptr);
    // The label given at creation is kept until realize(), which empties it along with the window
    // text.
    EXPECT_EQ(line->label(), L"some text");
    line->realize();
    EXPECT_EQ(windowText(line->getHwnd()), L"");
    EXPECT_EQ(line->label(), L"");
    EXPECT_FALSE(line->setFocus());
    const ChildWindow window = childWithId(host.window(), line->getControlId());
    EXPECT_EQ(window.className, L"Static");
    EXPECT_TRUE(window.style & SS_SUNKEN);
    EXPECT_EQ(window.extendedStyle & (WS_EX_STATICEDGE | WS_EX_NOPARENTNOTIFY),
              static_cast<DWORD>(WS_EX_STATICEDGE | WS_EX_NOPARENTNOTIFY));
    // Erasures recorded while the control was being created are dropped, so the one counted below
    // comes from setLabel.
    host.screen().clearRects();
    line->setLabel(L"later");
    EXPECT_EQ(host.screen().eraseRects().size(), 1u) << "its area is repainted";
}

TEST(TextComponent, ABorderBecomesAClientEdgeAndTheTextShowsOnceSet)
{
    ComponentHost host(L"text");
    // The fifth value of the rectangle is a window style that travels with the layout.
    auto text = createTextComponent(L"text", {10, 10, 200, 60, WS_BORDER | WS_VSCROLL}, host.window(), host.pool(),
                                    nullptr, nullptr, nullptr, L"first", nullptr);
    text->realize();
    EXPECT_EQ(windowText(text->getHwnd()), L"") << "realize shows no text";
    text->setLabel(L"line 1\r\nline 2");
    EXPECT_EQ(windowText(text->getHwnd()), L"line 1\r\nline 2");
    const ChildWindow window = childWithId(host.window(), text->getControlId());
    EXPECT_EQ(window.className, L"Edit");
    // The plain border is taken out of the style and replaced by the extended client edge; with
    // both, the control would have two frames.
    EXPECT_FALSE(window.style & WS_BORDER);
    EXPECT_TRUE(window.style & WS_VSCROLL) << "scroll bars come with the layout style";
    // Comparing the masked bits with the full set requires all three styles. A bare test of the
    // mask would pass with just one of them.
    EXPECT_EQ(window.style & (ES_READONLY | ES_MULTILINE | WS_TABSTOP),
              static_cast<DWORD>(ES_READONLY | ES_MULTILINE | WS_TABSTOP));
    EXPECT_TRUE(window.extendedStyle & WS_EX_CLIENTEDGE);

    auto plain = createTextComponent(L"plain", {10, 80, 200, 30}, host.window(), host.pool(), nullptr, nullptr,
                                     nullptr, L"", nullptr);
    plain->realize();
    EXPECT_FALSE(childWithId(host.window(), plain->getControlId()).extendedStyle & WS_EX_CLIENTEDGE);
    // The user data slot stays 0 when neither key has a handler.
    EXPECT_EQ(GetWindowLongPtrW(plain->getHwnd(), GWLP_USERDATA), 0) << "no handlers: not subclassed";
}

TEST(TextComponent, EnterAndEscapeRunTheirHandlersOncePerKeyPress)
{
    ComponentHost host(L"keys");
    // Both controls share this command, so its count runs on: two presses in the first control and
    // one in the second make 3.
    auto enter = std::make_shared<CountingCommand>();
    auto escape = std::make_shared<CountingCommand>();
    auto text = createTextComponent(L"text", {10, 10, 200, 60}, host.window(), host.pool(), nullptr,
                                    invokerOf(enter),
                                    invokerOf(escape), L"", nullptr);
    auto rich = createRichTextComponent(L"rich", {10, 80, 200, 60}, host.window(), host.pool(), nullptr,
                                        invokerOf(enter), nullptr, L"", nullptr);
    text->realize();
    rich->realize();
    text->setLabel(L"press Enter");
    // Key presses go to the window with the focus, so each control is focused before its keys are
    // sent.
    focusWindow(text->getHwnd());
    pressKey(VK_RETURN);
    pressKey(VK_RETURN);
    pressKey(VK_ESCAPE);
    EXPECT_EQ(enter->runs, 2);
    EXPECT_EQ(escape->runs, 1);
    focusWindow(rich->getHwnd());
    pressKey(VK_RETURN);
    pressKey(VK_ESCAPE);
    EXPECT_EQ(enter->runs, 3);
    EXPECT_EQ(escape->runs, 1) << "the rich text has no Escape handler";
    // A single press produces a key-down, a character and a key-up message. Enter and Escape have
    // the same code as a key and as a character (13 and 27), so the message has to be tested as
    // well, or one press could run a handler more than once.
    EXPECT_TRUE(isEnterKeyDown(WM_KEYDOWN, VK_RETURN, 0));
    EXPECT_FALSE(isEnterKeyDown(WM_KEYUP, VK_RETURN, 0));
    EXPECT_FALSE(isEscapeKeyDown(WM_CHAR, VK_ESCAPE, 0));
}

TEST(RichTextComponent, TakesTheDialogsFontWithItsHeightInTwips)
{
    LOGFONTW font{};
    // A negative height is the character height in pixels. At 96 dots per inch, MulDiv(-11, 72,
    // 96) rounds -8.25 to -8 points, and times -20 that gives 160 twips.
    font.lfHeight = -11;
    font.lfCharSet = SHIFTJIS_CHARSET;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    wcscpy(font.lfFaceName, L"Tahoma");
    const CHARFORMATW format = richTextFormatOf(font, 96);
    EXPECT_EQ(format.yHeight, 160) << "8 points";
    EXPECT_EQ(richTextFormatOf(font, 120).yHeight, 140) << "MulDiv rounds -6.6 to -7";
    EXPECT_EQ(format.cbSize, sizeof(CHARFORMATW));
    EXPECT_EQ(format.dwMask, 0xE800001Fu);
    // The font's weight is left at 0, so no bold effect may appear here; the automatic colour
    // makes the control use the system's text colour.
    EXPECT_EQ(format.dwEffects, static_cast<DWORD>(CFE_AUTOCOLOR));
    EXPECT_EQ(format.bCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(std::wstring(format.szFaceName), L"Tahoma");

    ComponentHost host(L"rich text");
    auto rich = createRichTextComponent(L"rich", {10, 10, 220, 80, WS_BORDER}, host.window(), host.pool(), nullptr,
                                        nullptr, nullptr, L"", nullptr);
    rich->realize();
    ASSERT_NE(rich->getHwnd(), nullptr);
    EXPECT_EQ(_wcsicmp(windowClass(rich->getHwnd()).c_str(), L"RICHEDIT50W"), 0) << "class names ignore case";
    EXPECT_TRUE(GetWindowLongPtrW(rich->getHwnd(), GWL_STYLE) & ES_SAVESEL);
    rich->setLabel(L"Rich text in the dialog's font");
    EXPECT_EQ(windowText(rich->getHwnd()), L"Rich text in the dialog's font");

    LOGFONTW dialogFont{};
    // The expected values come from the font the dialog really uses, so the test does not depend
    // on a particular face or size.
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(host.window(), WM_GETFONT, 0, 0)), sizeof dialogFont,
               &dialogFont);
    HDC dc = GetDC(rich->getHwnd());
    const int dotsPerInch = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(rich->getHwnd(), dc);
    // EM_GETCHARFORMAT is asked about the selection below, so the whole text is selected first (0
    // to -1).
    SendMessageW(rich->getHwnd(), EM_SETSEL, 0, -1);
    CHARFORMATW shown{};
    // The control reads cbSize to learn which version of the structure it was given, so it must be
    // set before the message is sent.
    shown.cbSize = sizeof shown;
    SendMessageW(rich->getHwnd(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&shown));
    // The same arithmetic as in richTextFormatOf: rounding to whole points comes first, then the
    // factor of -20 makes twips and turns the sign.
    EXPECT_EQ(shown.yHeight, MulDiv(dialogFont.lfHeight, 72, dotsPerInch) * -20);
    EXPECT_EQ(std::wstring(shown.szFaceName), dialogFont.lfFaceName);
    EXPECT_FALSE(shown.dwEffects & CFE_BOLD);

    rich->setMark();
    EXPECT_TRUE(rich->isMarked());
    rich->clearMark();
    EXPECT_FALSE(rich->isMarked());
    saveScreenshot(host.window(), L"rich_text");
}

}  // namespace
