#include "storage/PlainFileNames.h"

#include "storage/TextUtils.h"

#include <cwchar>

namespace storage {

namespace {

bool isDeviceName(const std::wstring& name)
{
    std::wstring base = toLowerText(name.substr(0, name.find(L'.')));
    while (!base.empty() && base.back() == L' ') {
        base.pop_back();
    }
    if (base == L"con" || base == L"prn" || base == L"aux" || base == L"nul" || base == L"conin$" ||
        base == L"conout$") {
        return true;
    }
    // Windows counts the superscript digits one, two and three as port numbers too.
    const auto isPortDigit = [](wchar_t c) {
        return (c >= L'0' && c <= L'9') || c == 0x00B9 || c == 0x00B2 || c == 0x00B3;
    };
    return base.size() == 4 && (base.compare(0, 3, L"com") == 0 || base.compare(0, 3, L"lpt") == 0) &&
           isPortDigit(base[3]);
}

}  // namespace

bool isPlainFileLevel(const std::wstring& name)
{
    if (name.empty() || name.back() == L'.' || name.back() == L' ') {
        return false;
    }
    for (wchar_t c : name) {
        if (c < 0x20 || std::wcschr(L"\\/:*?\"<>|", c) != nullptr) {
            return false;
        }
    }
    return !isDeviceName(name);
}

bool isPlainRelativeFolder(const std::wstring& folder)
{
    std::size_t start = 0;
    while (start < folder.size()) {
        const std::size_t end = folder.find_first_of(L"\\/", start);
        const std::size_t stop = end == std::wstring::npos ? folder.size() : end;
        if (!isPlainFileLevel(folder.substr(start, stop - start))) {
            return false;
        }
        start = stop + 1;
    }
    return true;
}

}  // namespace storage
