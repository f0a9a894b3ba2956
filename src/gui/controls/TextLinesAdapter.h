#pragma once
// A list setting shown as lines of text in a text component: every available
// choice is one line ending in CR LF. Nothing can be chosen, so the value is
// always empty.

#include "gui/controls/ValueAdapter.h"

#include <memory>

namespace gui::controls {

class Component;

class TextLinesAdapter final : public ValueAdapter {
public:
    explicit TextLinesAdapter(std::shared_ptr<Component> text) : component_(std::move(text)) {}

    // Empties the text and shows it.
    void clearChoices() override;
    // Unless unavailable: the display text as a new line, then the whole
    // text shown.
    void addChoice(const std::wstring& value, const std::wstring& displayText, bool unavailable) override;
    // Unless unavailable: the value itself as a new line.
    void addChoiceByKey(const std::wstring& value, bool unavailable) override;
    void selectValue(const std::wstring&) override {}
    [[nodiscard]] std::wstring getValue() override { return std::wstring(); }
    void selectNext() override {}

    [[nodiscard]] const std::wstring& text() const noexcept { return text_; }

private:
    void appendLine(const std::wstring& line);

    std::shared_ptr<Component> component_;
    std::wstring text_;
};

}  // namespace gui::controls
