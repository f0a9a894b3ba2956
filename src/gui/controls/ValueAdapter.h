#pragma once
// The only way coordinators read and write a control's value. An adapter
// holds its control; one whose control is gone does nothing and answers
// empty texts, false or 0.

#include <cstdint>
#include <string>
#include <vector>

namespace gui::controls {

// For settings chosen from a list.
class ValueAdapter {
public:
    virtual ~ValueAdapter() = default;
    virtual void clearChoices() = 0;
    virtual void addChoice(const std::wstring& value, const std::wstring& displayText, bool unavailable) = 0;
    // The display text is looked up from the value.
    virtual void addChoiceByKey(const std::wstring& value, bool unavailable) = 0;
    virtual void selectValue(const std::wstring& value) = 0;
    [[nodiscard]] virtual std::wstring getValue() = 0;
    // Advances to the next choice (keyboard or icon activation).
    virtual void selectNext() = 0;
};

// For "string" settings shown in an edit box.
class StringValueAdapter {
public:
    virtual ~StringValueAdapter() = default;
    [[nodiscard]] virtual std::wstring getValue() = 0;
    virtual void setText(const std::wstring& text) = 0;
    virtual void setTextLimit(std::uint32_t minimum, std::uint32_t maximum) = 0;
    virtual void setInputFilter(const std::wstring& filterText) = 0;
    virtual void setOption(bool option) = 0;
    virtual void setForbiddenValues(const std::vector<std::wstring>& values) = 0;
    [[nodiscard]] virtual bool getOption() = 0;
    [[nodiscard]] virtual std::uint32_t getMaxLength() = 0;
    [[nodiscard]] virtual std::uint32_t getMinLength() = 0;
};

}  // namespace gui::controls
