// Measuring a text as a window would draw it, for sizing controls to their
// content.

#include "platform/Unique.h"
#include "storage/TextUtils.h"

#include <algorithm>

namespace storage {

SIZE measureText(const std::wstring& text, HWND window, bool splitIntoLines)
{
    SIZE total{0, 0};
    // A null window measures on the screen's context in the system font.
    HDC dc = GetDC(window);
    if (!dc) {
        return total;
    }
    platform::ScopeExit releaseDc([&] { ReleaseDC(window, dc); });

    // Without a font of its own (WM_GETFONT gives none) the window draws in
    // the system font, which is what the fresh context already holds.
    const auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
    platform::ScopeExit restoreFont([&] {
        if (oldFont) {
            SelectObject(dc, oldFont);
        }
    });

    try {
        const std::vector<std::wstring> lines =
            splitIntoLines ? splitText(text, L"\n", true) : std::vector<std::wstring>{text};
        for (const std::wstring& line : lines) {
            SIZE extent{0, 0};
            if (!GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &extent)) {
                continue;
            }
            // An empty line has the font's height but no width: it adds nothing.
            if (extent.cx > 0 && extent.cy > 0) {
                total.cx = std::max(total.cx, extent.cx);
                total.cy += extent.cy;
            }
        }
    } catch (...) {
    }
    return total;
}

}  // namespace storage
