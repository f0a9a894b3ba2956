#pragma once
// The numbering of the values a list control shows: each value keeps the
// number it was first given, counted up from 0. The number is what the
// control stores as an entry's item data, so that entries are found by it
// whatever their position.

#include <cstdint>
#include <map>
#include <string>

namespace gui::controls {

class ValueRange {
public:
    static constexpr std::int32_t firstNumber = 0;
    static constexpr std::int32_t lastNumber = 0x7FFFFFFF;
    static constexpr std::int32_t noNumber = -1;

    // The value's number; a value not numbered yet gets the next one (and
    // keeps it), unless the numbers are used up: then noNumber, and nothing
    // is kept.
    [[nodiscard]] std::int32_t indexOf(const std::wstring& value);
    // The value with that number; empty when none has it.
    [[nodiscard]] std::wstring valueOf(std::int32_t number) const;
    // Forgets every value; numbering starts again at firstNumber.
    void clear();

private:
    std::int32_t first_ = firstNumber;
    std::int32_t last_ = lastNumber;
    std::int32_t none_ = noNumber;
    // 64 bits, so that handing out last does not wrap the counter round.
    std::int64_t next_ = firstNumber;
    std::map<std::wstring, std::int32_t> numbers_;
};

}  // namespace gui::controls
