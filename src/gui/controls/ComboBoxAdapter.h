#pragma once
// A list setting shown in a combo box: every available choice is an entry,
// an unavailable one is left out.

#include "gui/controls/ValueAdapter.h"

#include <memory>

namespace gui::controls {

class ComboBoxComponent;

class ComboBoxAdapter final : public ValueAdapter {
public:
    explicit ComboBoxAdapter(std::shared_ptr<ComboBoxComponent> box) : box_(std::move(box)) {}

    void clearChoices() override;
    void addChoice(const std::wstring& value, const std::wstring& displayText, bool unavailable) override;
    void addChoiceByKey(const std::wstring& value, bool unavailable) override;
    void selectValue(const std::wstring& value) override;
    [[nodiscard]] std::wstring getValue() override;
    void selectNext() override;

private:
    std::shared_ptr<ComboBoxComponent> box_;
};

}  // namespace gui::controls
