// For edit boxes whose content is limited to a number of bytes in the UI
// language's code page: an edit that makes the text too long is shortened
// where the user has just typed or pasted, never in the part left unchanged.

#include "storage/TextUtils.h"

namespace storage {

namespace {

bool isHighSurrogate(wchar_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(wchar_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool fits(const std::wstring& text, UINT codePage, std::size_t limit)
{
    return wideToMultiByte(text, codePage).size() <= limit;
}

}  // namespace

std::size_t fitToByteLength(std::wstring& text, const std::wstring& previous, std::size_t limit)
{
    const std::size_t lengthBefore = text.size();
    try {
        const UINT codePage = static_cast<UINT>(uiLanguageCodePage());
        if (fits(text, codePage, limit)) {
            return 0;
        }
        // The tail the edit left unchanged; what was typed ends at p.
        std::size_t tail = 0;
        while (tail < text.size() && tail < previous.size() &&
               text[text.size() - 1 - tail] == previous[previous.size() - 1 - tail]) {
            ++tail;
        }
        std::size_t p = text.size() - tail;
        // A tail that starts inside a surrogate pair would leave half of it.
        if (p > 0 && p < text.size() && isLowSurrogate(text[p]) && isHighSurrogate(text[p - 1])) {
            ++p;
        }
        while (p > 0) {
            // CR LF and surrogate pairs go as one, so no half of either is left.
            std::size_t count = 1;
            if (p >= 2 && ((text[p - 1] == L'\n' && text[p - 2] == L'\r') ||
                           (isLowSurrogate(text[p - 1]) && isHighSurrogate(text[p - 2])))) {
                count = 2;
            }
            text.erase(p - count, count);
            p -= count;
            if (fits(text, codePage, limit)) {
                break;
            }
        }
    } catch (...) {
    }
    return lengthBefore - text.size();
}

}  // namespace storage
