/*
 * Turns a filter text into a character class and two exception lists, then judges single
 * characters against them. addFilterText splits the text, resolves the class word through
 * inputClassOf and sorts the tokens into the lists by prefix. refuses checks the refused list
 * first, then the accepted list and last the class, so a refused character stays refused even if
 * it is also accepted.
 */
#include "gui/controls/InputFilter.h"

#include "storage/TextUtils.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

namespace gui::controls {

namespace {

bool startsWithHexPrefix(const std::wstring& token, std::size_t at)
{
    return token.size() >= at + 2 && token[at] == L'0' && (token[at + 1] == L'x' || token[at + 1] == L'X');
}

// The reader takes the "0x" prefix itself; what is not a number reads as 0.
wchar_t characterOf(const std::wstring& digits)
{
    // Reading stops at the first character that is not a hexadecimal digit, and the mask keeps the
    // low 16 bits: "0x1002D" gives U+002D.
    return static_cast<wchar_t>(std::wcstoul(digits.c_str(), nullptr, 16) & 0xFFFF);
}

bool contains(const std::vector<wchar_t>& list, wchar_t c)
{
    return std::find(list.begin(), list.end(), c) != list.end();
}

bool classAccepts(InputClass inputClass, wchar_t c)
{
    // The wide character tests can accept letters beyond ASCII depending on the locale, so the
    // ASCII classes check this as well.
    const bool ascii = iswascii(c) != 0;
    switch (inputClass) {
    case InputClass::alphabet:
        return ascii && std::iswalpha(c);
    case InputClass::numeric:
        return ascii && std::iswdigit(c);
    case InputClass::alphanumeric:
        return ascii && (std::iswalpha(c) || std::iswdigit(c));
    case InputClass::printableAscii:
        return ascii && !std::iswcntrl(c);
    case InputClass::validPjl:
        // Has no ASCII test, so characters beyond ASCII pass unless they are control characters.
        return c != L'"' && (!std::iswcntrl(c) || c == L'\t');
    case InputClass::any:
        break;
    }
    return true;
}

}  // namespace

InputClass inputClassOf(const std::wstring& word)
{
    if (word == L"alphabet") {
        return InputClass::alphabet;
    }
    if (word == L"numeric") {
        return InputClass::numeric;
    }
    if (word == L"alphanumeric") {
        return InputClass::alphanumeric;
    }
    if (word == L"printableascii") {
        return InputClass::printableAscii;
    }
    if (word == L"validpjl") {
        return InputClass::validPjl;
    }
    return InputClass::any;
}

void InputFilter::addFilterText(const std::wstring& filterText)
{
    // "numeric;0x2D,^0x30" sets the numeric class, accepts the minus sign and refuses the digit 0.
    // Parts after a second semicolon are not read.
    const std::vector<std::wstring> parts = storage::splitText(filterText, L";", false);
    inputClass_ = inputClassOf(parts.empty() ? std::wstring() : parts.front());
    if (parts.size() < 2) {
        return;
    }
    for (const std::wstring& token : storage::splitText(parts[1], L",", false)) {
        if (startsWithHexPrefix(token, 0)) {
            allowedExtra_.push_back(characterOf(token));
        } else if (!token.empty() && token[0] == L'^' && startsWithHexPrefix(token, 1)) {
            // The caret is cut off so that the number starts at "0x".
            refusedExtra_.push_back(characterOf(token.substr(1)));
        }
    }
}

bool InputFilter::refuses(wchar_t c) const
{
    if (contains(refusedExtra_, c)) {
        return true;
    }
    return !contains(allowedExtra_, c) && !classAccepts(inputClass_, c);
}

}  // namespace gui::controls
