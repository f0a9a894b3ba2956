/*
 * Makes and checks names so that Windows takes them literally as files and folders.
 * escapeStoreFolderName rewrites what Windows would drop, refuse or treat as a device, whereas
 * isContainedStorePath changes nothing and only accepts or rejects a whole relative path. Both
 * rely on the same tests for dropped endings and device names.
 */
#include "storage/StoreNames.h"

#include "storage/TextUtils.h"

#include <cwchar>

namespace storage {

namespace {

const wchar_t kHexDigits[] = L"0123456789ABCDEF";

// Writes two hex digits, enough for the control characters, dots and spaces passed here: a tab
// becomes _09, a dot _2E.
void appendEscaped(std::wstring& out, wchar_t c)
{
    out.push_back(L'_');
    out.push_back(kHexDigits[(c >> 4) & 0xF]);
    out.push_back(kHexDigits[c & 0xF]);
}

bool isControl(wchar_t c)
{
    return c < 0x20;
}

bool isDroppedAtEnd(wchar_t c)
{
    return c == L'.' || c == L' ';
}

// A trailing digit of COMn and LPTn as Windows counts it: 0 to 9 and the
// superscripts one, two and three.
bool isPortDigit(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || c == 0x00B9 || c == 0x00B2 || c == 0x00B3;
}

bool isSeparator(wchar_t c)
{
    return c == L'\\' || c == L'/';
}

bool isContainedLevel(const std::wstring& level)
{
    // An empty level or a single dot leads no further; two dots need no test of their own, as they
    // end in a dot.
    if (level.empty() || level == L".") {
        return true;
    }
    return !isDroppedAtEnd(level.back()) && !isDeviceName(level);
}

}  // namespace

std::wstring jsonFileName(const std::wstring& key)
{
    return key.find(L'.') != std::wstring::npos ? key : key + L".json";
}

bool isDeviceName(const std::wstring& name)
{
    // Windows ignores the extension and the spaces before it, so "COM1 .txt" is cut to com1 and
    // still counts as a device.
    std::wstring base = toLowerText(name.substr(0, name.find(L'.')));
    while (!base.empty() && base.back() == L' ') {
        base.pop_back();
    }
    if (base == L"con" || base == L"prn" || base == L"aux" || base == L"nul" || base == L"conin$" ||
        base == L"conout$") {
        return true;
    }
    return base.size() == 4 && (base.compare(0, 3, L"com") == 0 || base.compare(0, 3, L"lpt") == 0) &&
           isPortDigit(base[3]);
}

std::wstring escapeStoreFolderName(const std::wstring& name)
{
    const std::wstring escaped = escapeFileName(name);
    // keep is the length without the trailing dots and spaces; those from keep on are escaped, so
    // "ab. " becomes ab_2E_20.
    std::size_t keep = escaped.size();
    while (keep > 0 && isDroppedAtEnd(escaped[keep - 1])) {
        --keep;
    }
    std::wstring result;
    result.reserve(escaped.size() + 8);
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        const wchar_t c = escaped[i];
        if (isControl(c) || i >= keep) {
            appendEscaped(result, c);
        } else {
            result.push_back(c);
        }
    }
    // Checked last, on the final text: "nul.txt" becomes _nul.txt, while "nul." is already nul_2E
    // and needs no prefix.
    if (isDeviceName(result)) {
        result.insert(result.begin(), L'_');
    }
    return result;
}

bool isContainedStorePath(const std::wstring& relativePath)
{
    std::size_t start = 0;
    // Runs one step past the end so that the last level, which no separator follows, is checked
    // too.
    for (std::size_t i = 0; i <= relativePath.size(); ++i) {
        if (i < relativePath.size()) {
            const wchar_t c = relativePath[i];
            if (c == L':' || isControl(c)) {
                return false;
            }
            if (!isSeparator(c)) {
                continue;
            }
        }
        if (!isContainedLevel(relativePath.substr(start, i - start))) {
            return false;
        }
        start = i + 1;
    }
    return true;
}

}  // namespace storage
