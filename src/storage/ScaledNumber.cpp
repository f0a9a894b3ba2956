// Numbers with fractions travel through the settings as signed 32-bit
// integers scaled by 10^decimals; only their text carries a decimal point,
// and that point is the user's decimal separator.

#include "storage/TextUtils.h"

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <iterator>
#include <limits>
#include <locale>
#include <sstream>

namespace storage {

namespace {

// A double has at most 1074 binary places, so every digit beyond this many
// decimal places is a zero. They are appended here: the stream would size a
// buffer on the stack by the precision asked for.
constexpr std::uint32_t kExactFractionDigits = 1100;

}  // namespace

wchar_t localeDecimalSeparator()
{
    try {
        const LCID locale = GetUserDefaultLCID();
        const int size = GetLocaleInfoW(locale, LOCALE_SDECIMAL, nullptr, 0);
        if (size <= 0) {
            return L'.';
        }
        std::wstring separator(static_cast<std::size_t>(size), L'\0');
        if (GetLocaleInfoW(locale, LOCALE_SDECIMAL, separator.data(), size) <= 0 || separator[0] == L'\0') {
            return L'.';
        }
        return separator[0];
    } catch (...) {
        return L'.';
    }
}

std::wstring formatScaledNumber(std::int32_t value, std::uint32_t decimals)
{
    std::wstring text;
    try {
        if (decimals == 0) {
            text = std::to_wstring(value);
            return text;
        }
        // Divided by ten at a time, as these texts have always been made: one
        // division by 10^decimals can round the last digit differently. A
        // quotient that reached zero stays zero, so the loop may stop there.
        double number = value;
        for (std::uint32_t i = 0; i < decimals && number != 0.0; ++i) {
            number /= 10.0;
        }
        const std::uint32_t digits = decimals < kExactFractionDigits ? decimals : kExactFractionDigits;
        std::wostringstream stream;
        stream.imbue(std::locale::classic());
        stream << std::fixed << std::setprecision(static_cast<int>(digits)) << number;
        text = stream.str();
        text.append(decimals - digits, L'0');
        const std::size_t point = text.find(L'.');
        if (point != std::wstring::npos) {
            text[point] = localeDecimalSeparator();
        }
    } catch (...) {
        text.clear();
    }
    return text;
}

std::int32_t parseScaledNumber(const std::wstring& text, std::uint32_t decimals)
{
    try {
        std::wstring classic = text;
        const std::size_t separator = classic.find(localeDecimalSeparator());
        if (separator != std::wstring::npos) {
            classic[separator] = L'.';
        }
        double number = _wtof(classic.c_str());
        for (std::uint32_t i = 0; i < decimals && std::isfinite(number) && number != 0.0; ++i) {
            number *= 10.0;
        }
        number += number > 0.0 ? 0.5 : -0.5;
        // Out of range the conversion would be undefined: clamp instead, and
        // read a text that is not a number at all as 0.
        if (std::isnan(number)) {
            return 0;
        }
        if (number >= 2147483648.0) {
            return std::numeric_limits<std::int32_t>::max();
        }
        if (number <= -2147483649.0) {
            return std::numeric_limits<std::int32_t>::min();
        }
        return static_cast<std::int32_t>(number);
    } catch (...) {
        return 0;
    }
}

std::wstring toBase36(std::uint32_t value)
{
    static const wchar_t digits[] = L"0123456789abcdefghijklmnopqrstuvwxyz";
    wchar_t reversed[8];  // 36^7 > 2^32: seven digits at most
    std::size_t count = 0;
    for (; value != 0; value /= 36) {
        reversed[count++] = digits[value % 36];
    }
    std::wstring text;
    try {
        text.assign(std::make_reverse_iterator(reversed + count), std::make_reverse_iterator(reversed));
    } catch (...) {
        text.clear();
    }
    return text;
}

}  // namespace storage
