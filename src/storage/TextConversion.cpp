// Conversions between wide text and 8-bit text: UTF-8 (coded here, so that
// a bad sequence empties the whole result rather than becoming U+FFFD), code
// pages through the system, and the code page of the user's UI language.

#include "storage/TextUtils.h"

#include <climits>

namespace storage {

namespace {

// The high half of a UTF-16 pair, carrying the upper ten bits of the code point's offset from
// 0x10000; the low half below carries the other ten.
bool isHighSurrogate(std::uint32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(std::uint32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
// Tests for the form 10xxxxxx, that is 80..BF; the mask drops the six payload bits.
bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// A row matches the whole LANGID, sublanguage included, so each variant needs a row of its own, as
// 0x0419 and 0x0819 have.
struct LanguageCodePage {
    LANGID language;
    int codePage;
};

// Hebrew is given the DOS code page 862 rather than 1255 on purpose, and
// Romanian UTF-8. Languages not listed use 1252.
constexpr LanguageCodePage kUiCodePages[] = {
    {0x0411, 932},  {0x0804, 936},  {0x1004, 936},   {0x0412, 949},   {0x0404, 950},  {0x0C04, 950},  {0x1404, 950},
    {0x041E, 874},  {0x040D, 862},  {0x0405, 1250},  {0x040E, 1250},  {0x0415, 1250}, {0x041B, 1250}, {0x0419, 1251},
    {0x0422, 1251}, {0x0819, 1251}, {0x0408, 1253},  {0x041F, 1254},  {0x0401, 1256}, {0x0429, 1256}, {0x0801, 1256},
    {0x0C01, 1256}, {0x1001, 1256}, {0x1401, 1256},  {0x1801, 1256},  {0x1C01, 1256}, {0x2001, 1256}, {0x2401, 1256},
    {0x2801, 1256}, {0x2C01, 1256}, {0x3001, 1256},  {0x3401, 1256},  {0x3801, 1256}, {0x3C01, 1256}, {0x4001, 1256},
    {0x0425, 1257}, {0x042A, 1258}, {0x0418, 65001}, {0x0818, 65001},
};

// The length the system functions are given: the text up to its first zero.
template <typename Char>
int lengthToFirstZero(const std::basic_string<Char>& text)
{
    std::size_t length = 0;
    while (length < text.size() && text[length] != Char()) {
        ++length;
    }
    // The system functions take the length as an int. A longer text is cut at INT_MAX, as a plain
    // cast could turn negative, and they read -1 as "zero-terminated".
    return length > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(length);
}

}  // namespace

// Strict: one unpaired surrogate empties the whole result, so a caller can't tell a refused text
// from an empty one. A zero unit is kept as a zero byte.
std::string wideToUtf8(const std::wstring& text)
{
    std::string utf8;
    try {
        // Only a lower bound, since a single unit can take up to three bytes.
        utf8.reserve(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            std::uint32_t code = static_cast<std::uint16_t>(text[i]);
            // A low half met here has no high half before it: a valid pair is consumed whole by
            // the extra ++i below.
            if (isLowSurrogate(code)) {
                return {};
            }
            if (isHighSurrogate(code)) {
                // At the end of the text 0 stands in for the absent unit; it is no low surrogate,
                // so the check below refuses this case too.
                const std::uint32_t low = i + 1 < text.size() ? static_cast<std::uint16_t>(text[i + 1]) : 0;
                if (!isLowSurrogate(low)) {
                    return {};
                }
                // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written below
                // as F0 9F 98 80.
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
            // The shortest form that holds the code is chosen, as utf8ToWide refuses overlong
            // ones. 0x20AC falls in the three-byte range and becomes E2 82 AC.
            if (code < 0x80) {
                utf8.push_back(static_cast<char>(code));
            } else if (code < 0x800) {
                utf8.push_back(static_cast<char>(0xC0 | (code >> 6)));
                utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
            } else if (code < 0x10000) {
                utf8.push_back(static_cast<char>(0xE0 | (code >> 12)));
                utf8.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
                utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
            } else {
                utf8.push_back(static_cast<char>(0xF0 | (code >> 18)));
                utf8.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
                utf8.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
                utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
            }
        }
    } catch (...) {
        return {};
    }
    return utf8;
}

// Lead bytes F5..F7 (beyond U+10FFFF) and three-byte forms of surrogates are
// decoded, not rejected, so the result may hold units that wideToUtf8 would
// refuse. Zero bytes are characters like any other.
std::wstring utf8ToWide(const std::string& text)
{
    std::wstring wide;
    try {
        // Enough for any input: a sequence never gives more units than it has bytes, four bytes
        // giving two.
        wide.reserve(text.size());
        const std::size_t size = text.size();
        for (std::size_t i = 0; i < size;) {
            const auto lead = static_cast<unsigned char>(text[i]);
            std::size_t extra;
            std::uint32_t code;
            // The lead byte settles how many continuation bytes follow and supplies the top bits
            // of the code.
            if (lead < 0x80) {
                extra = 0;
                code = lead;
            } else if (lead >= 0xC2 && lead <= 0xDF) {
                extra = 1;
                code = lead & 0x1F;
            } else if (lead >= 0xE0 && lead <= 0xEF) {
                extra = 2;
                code = lead & 0x0F;
            } else if (lead >= 0xF0 && lead <= 0xF7) {
                extra = 3;
                code = lead & 0x07;
            } else {
                return {};  // a continuation byte, C0, C1 or F8..FF where a sequence starts
            }
            // Written as a subtraction that can't wrap, since i < size. Past this check text[i +
            // 1] to text[i + extra] exist, which the reads below rely on.
            if (extra > size - i - 1) {
                return {};
            }
            // Only leads E0 and F0 need the second byte checked for overlong forms: E0 80 AF would
            // otherwise decode to 0x2F, a '/'. Overlong two-byte forms already fell out with C0
            // and C1.
            const auto second = static_cast<unsigned char>(extra ? text[i + 1] : 0);
            if ((lead == 0xE0 && second < 0xA0) || (lead == 0xF0 && second < 0x90)) {
                return {};  // an overlong form
            }
            for (std::size_t k = 1; k <= extra; ++k) {
                const auto byte = static_cast<unsigned char>(text[i + k]);
                if (!isContinuation(byte)) {
                    return {};
                }
                // Each byte appends six bits: for E2 82 AC the code goes 0x2, 0x82, 0x20AC.
                code = (code << 6) | (byte & 0x3F);
            }
            i += extra + 1;
            if (code < 0x10000) {
                wide.push_back(static_cast<wchar_t>(code));
            } else {
                code -= 0x10000;
                wide.push_back(static_cast<wchar_t>(0xD800 + (code >> 10)));
                wide.push_back(static_cast<wchar_t>(0xDC00 + (code & 0x3FF)));
            }
        }
    } catch (...) {
        return {};
    }
    return wide;
}

// Unlike utf8ToWide this is lenient: with flags 0, bytes invalid in the code page don't make the
// call fail. The text ends at its first zero.
std::wstring multiByteToWide(const std::string& text, UINT codePage)
{
    std::wstring wide;
    try {
        const int length = lengthToFirstZero(text);
        // The system function treats a length of 0 as an error, so empty text is answered here.
        if (length == 0) {
            return wide;
        }
        // The first call only measures. As the length is explicit, neither the size nor the output
        // includes a terminating zero.
        const int size = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
        if (size <= 0) {
            return wide;
        }
        wide.resize(static_cast<std::size_t>(size));
        const int written = MultiByteToWideChar(codePage, 0, text.data(), length, wide.data(), size);
        // A failed second call gives empty text rather than a run of zeros.
        wide.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    } catch (...) {
        wide.clear();
    }
    return wide;
}

// The reverse of multiByteToWide, with the same two passes. Characters the code page lacks are
// replaced without notice, so the result may not convert back to the same text.
std::string wideToMultiByte(const std::wstring& text, UINT codePage)
{
    std::string narrow;
    try {
        const int length = lengthToFirstZero(text);
        if (length == 0) {
            return narrow;
        }
        // The last two arguments must be null for UTF-8 (65001), which the language table can
        // yield.
        const int size = WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
        if (size <= 0) {
            return narrow;
        }
        narrow.resize(static_cast<std::size_t>(size));
        const int written =
            WideCharToMultiByte(codePage, 0, text.data(), length, narrow.data(), size, nullptr, nullptr);
        narrow.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    } catch (...) {
        narrow.clear();
    }
    return narrow;
}

// A linear search; 0x0409, for example, has no row and gives 1252.
int codePageOfLanguage(LANGID language)
{
    for (const LanguageCodePage& entry : kUiCodePages) {
        if (entry.language == language) {
            return entry.codePage;
        }
    }
    return 1252;
}

// Asks the system on each call and keeps nothing. It follows the user's display language, which
// may differ from the system's ANSI code page.
int uiLanguageCodePage()
{
    return codePageOfLanguage(GetUserDefaultUILanguage());
}

}  // namespace storage
