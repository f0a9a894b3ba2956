// Text forms of a file's date and time, for display and for names.

#include "storage/TextUtils.h"

namespace storage {

namespace {

// Right-aligned decimal digits in at least `width` places; a wider value keeps
// all its digits.
void appendNumber(std::wstring& text, unsigned value, std::size_t width, wchar_t fill)
{
    wchar_t digits[8];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<wchar_t>(L'0' + value % 10);
        value /= 10;
    } while (value != 0);
    if (count < width) {
        text.append(width - count, fill);
    }
    while (count > 0) {
        text.push_back(digits[--count]);
    }
}

// The year is padded with spaces, not zeros: the year 0 of an unset time
// reads "   0".
std::wstring format(const FileDateTime& time, const wchar_t* separators)
{
    std::wstring text;
    text.reserve(20);
    const std::uint16_t fields[] = {time.year, time.month, time.day, time.hour, time.minute, time.second};
    for (std::size_t i = 0; i < 6; ++i) {
        if (i > 0 && separators[i - 1] != L'\0') {
            text.push_back(separators[i - 1]);
        }
        appendNumber(text, fields[i], i == 0 ? 4 : 2, i == 0 ? L' ' : L'0');
    }
    return text;
}

}  // namespace

std::wstring formatDateTime(const FileDateTime& time)
{
    return format(time, L"-- ::");
}

std::wstring formatDateTimeCompact(const FileDateTime& time)
{
    static const wchar_t none[5] = {};
    return format(time, none);
}

}  // namespace storage
