/*
 * Cleans typed number text in place and works out how long such text can be. filterNumberText runs
 * a small state machine over the characters, erases those that cannot stand where they are and
 * reports whether the rest is a complete number. It uses the minimum and maximum only for their
 * signs, so a result of true does not mean the value is in range.
 */
#include "gui/controls/NumberText.h"

#include <algorithm>
#include <cstdlib>

namespace gui::controls {

namespace {

enum class State { start, afterMinus, leadingZero, integer, afterSeparator, fraction, tooManyDecimals };

std::uint32_t digitCount(std::int64_t value)
{
    std::uint32_t digits = 1;
    // The 64-bit parameter lets the lowest 32-bit value be negated without overflow.
    for (value = value < 0 ? -value : value; value >= 10; value /= 10) {
        ++digits;
    }
    return digits;
}

}  // namespace

// With two decimals and "." as separator, "12.345" becomes "12.34", calls refused once and returns
// true; "12.3" is left alone but returns false as still incomplete.
bool filterNumberText(std::wstring& text, const NumberFormat& format, const std::function<void()>& refused)
{
    const bool withDecimals = format.decimals > 0;
    State state = State::start;
    bool negative = false;
    bool integerMissing = false;
    std::int32_t fractionDigits = 0;
    auto erase = [&](std::size_t at) {
        text.erase(at, 1);
        if (refused) {
            refused();
        }
    };
    // The index moves on only past a kept character; after an erasure the next one has slid into
    // the same place.
    for (std::size_t i = 0; i < text.size();) {
        const wchar_t c = text[i];
        const bool digit = c >= L'0' && c <= L'9';
        const bool zero = c == L'0';
        const bool minus = c == L'-';
        const bool separator = withDecimals && c == format.separator;
        bool keep = false;
        switch (state) {
        case State::start:
        case State::afterMinus:
            // After a minus, zero is allowed even when the maximum is negative, since "-0.5" may
            // follow.
            if (zero && (state == State::afterMinus || format.maximum >= 0)) {
                state = State::leadingZero, keep = true;
            } else if (digit && !zero) {
                state = State::integer, keep = true;
            } else if (minus && state == State::start && format.minimum < 0) {
                state = State::afterMinus, negative = true, keep = true;
            } else if (separator) {
                // A text such as ".5" is kept while being typed, but integerMissing makes the
                // final result false.
                state = State::afterSeparator, integerMissing = true, keep = true;
            }
            break;
        case State::leadingZero:
            if (digit && !zero) {
                // The zero in front goes; the digit takes its place.
                erase(i - 1);
                state = State::integer;
                continue;
            }
            if (separator) {
                state = State::afterSeparator, keep = true;
            }
            break;
        case State::integer:
            if (digit) {
                keep = true;
            } else if (separator) {
                state = State::afterSeparator, keep = true;
            }
            break;
        case State::afterSeparator:
            if (digit) {
                state = State::fraction, fractionDigits = 1, keep = true;
            }
            break;
        case State::fraction:
            if (digit) {
                if (fractionDigits < format.decimals) {
                    ++fractionDigits, keep = true;
                } else {
                    state = State::tooManyDecimals;
                }
            }
            break;
        case State::tooManyDecimals:
            break;
        }
        if (keep) {
            ++i;
        } else {
            erase(i);
        }
    }
    if (!withDecimals) {
        // "-0" and a lone "-" are not complete whole numbers.
        return state == State::integer || (state == State::leadingZero && !negative);
    }
    return fractionDigits == format.decimals && !integerMissing;
}

TextLengthLimits numberTextLimits(std::int32_t minimum, std::int32_t maximum, std::int32_t decimals)
{
    const bool withDecimals = decimals > 0;
    // With decimals, values count in units of the last place, so the shortest text needs a zero
    // and the separator too: at two decimals 5 is "0.05", four characters, and 1234 is "12.34",
    // five.
    const std::uint32_t base = withDecimals ? static_cast<std::uint32_t>(decimals) + 2 : 1;
    auto width = [&](std::int32_t value) {
        const std::uint32_t digits = digitCount(value) + (withDecimals ? 1 : 0);
        return std::max(digits, base) + (value < 0 ? 1 : 0);
    };
    TextLengthLimits limits;
    limits.longest = std::max(width(minimum), width(maximum));
    limits.shortest = std::min(width(minimum), width(maximum));
    // A range that spans the sign change contains 0, which can be shorter than both ends: -5 to
    // 100 without decimals gives 2 and 3, but "0" needs only 1.
    if ((minimum < 0) != (maximum < 0)) {
        limits.shortest = std::min(limits.shortest, base);
    }
    return limits;
}

}  // namespace gui::controls
