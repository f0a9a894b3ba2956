/*
 * Collects the available choices into one growing text and hands the whole of it to the
 * component's setLabel after each change; without a component nothing is collected.
 */
#include "gui/controls/TextLinesAdapter.h"

#include "gui/controls/Component.h"

namespace gui::controls {

void TextLinesAdapter::clearChoices()
{
    if (!component_) {
        return;
    }
    text_.clear();
    component_->setLabel(text_);
}

void TextLinesAdapter::addChoice(const std::wstring&, const std::wstring& displayText, bool unavailable)
{
    if (!unavailable) {
        appendLine(displayText);
    }
}

void TextLinesAdapter::addChoiceByKey(const std::wstring& value, bool unavailable)
{
    if (!unavailable) {
        appendLine(value);
    }
}

void TextLinesAdapter::appendLine(const std::wstring& line)
{
    if (!component_) {
        return;
    }
    // The lines "A" and "B" give "A\r\nB\r\n", so the text ends in a line break.
    text_ += line;
    text_ += L"\r\n";
    component_->setLabel(text_);
}

}  // namespace gui::controls
