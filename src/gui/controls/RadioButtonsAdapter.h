#pragma once
// A list setting shown as a radio-button group: every value has its member;
// an unavailable choice disables the member instead of leaving it out.

#include "gui/controls/ValueAdapter.h"

#include <memory>

namespace gui::controls {

class RadioButtonContainer;

class RadioButtonsAdapter final : public ValueAdapter {
public:
    explicit RadioButtonsAdapter(std::shared_ptr<RadioButtonContainer> group) : group_(std::move(group)) {}

    // The members stay: they are the layout's.
    void clearChoices() override {}
    // The display text is not used: a member's caption is its own.
    void addChoice(const std::wstring& value, const std::wstring& displayText, bool unavailable) override;
    void addChoiceByKey(const std::wstring& value, bool unavailable) override;
    void selectValue(const std::wstring& value) override;
    [[nodiscard]] std::wstring getValue() override;
    void selectNext() override;

private:
    std::shared_ptr<RadioButtonContainer> group_;
};

}  // namespace gui::controls
