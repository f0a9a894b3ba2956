/*
 * Numbers texts in the order they are first asked for, with one counter and one map shared by both
 * lookups.
 */
#include "gui/controls/ValueRange.h"

namespace gui::controls {

std::int32_t ValueRange::indexOf(const std::wstring& value)
{
    if (const auto known = numbers_.find(value); known != numbers_.end()) {
        return known->second;
    }
    if (next_ > last_) {
        return none_;
    }
    const auto number = static_cast<std::int32_t>(next_++);
    numbers_.emplace(value, number);
    return number;
}

std::wstring ValueRange::valueOf(std::int32_t number) const
{
    // The map is keyed by text, so finding a number means a linear search.
    for (const auto& [value, own] : numbers_) {
        if (own == number) {
            return value;
        }
    }
    return std::wstring();
}

void ValueRange::clear()
{
    // Numbers handed out earlier may afterwards stand for other values.
    numbers_.clear();
    next_ = first_;
}

}  // namespace gui::controls
