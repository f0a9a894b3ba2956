#pragma once
// The text rules of the number box, without a window: the automaton that
// corrects a number as it is typed, and the character limits that a range
// gives. Numbers are 32-bit integers scaled by 10^decimals.

#include <cstdint>
#include <functional>
#include <string>

namespace gui::controls {

struct NumberFormat {
    std::int32_t decimals = 0;  // digits after the separator; 0 or less: none
    std::int32_t minimum = 0;   // scaled
    std::int32_t maximum = 100; // scaled
    wchar_t separator = L'.';
};

// Walks the text once and erases in place every character that cannot
// continue a number of the format (a second minus, a letter, a digit too
// many, a leading zero once another digit follows it, a minus while no
// negative number is allowed, a zero while only negative ones are), calling
// refused once per erased character. ASCII digits only: other scripts'
// digits would not read back as the number shown. Answers whether the text
// is a complete number: without decimals an integer ("-0" is not one); with
// decimals an integer part and exactly that many fraction digits.
bool filterNumberText(std::wstring& text, const NumberFormat& format, const std::function<void()>& refused);

struct TextLengthLimits {
    std::uint32_t shortest = 0;
    std::uint32_t longest = 0;
};

// The lengths of the shortest and the longest text of a number in the range:
// sign, digits and separator, at least "0" with its decimals; where the range
// spans zero, the shortest is at most that of "0".
[[nodiscard]] TextLengthLimits numberTextLimits(std::int32_t minimum, std::int32_t maximum, std::int32_t decimals);

}  // namespace gui::controls
