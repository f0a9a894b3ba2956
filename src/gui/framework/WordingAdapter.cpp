/*
 * Looks up display texts in the host's wording table, from the most specific text down to the key.
 * An empty text counts as missing at each step, so the result is empty only when the key is.
 */
#include "gui/framework/WordingAdapter.h"

#include "gui/framework/HostText.h"

namespace gui::framework {

HostWordingTable* WordingAdapter::table() const
{
    return source_ != nullptr ? source_->wording() : nullptr;
}

std::wstring WordingAdapter::translate(const std::wstring& section, const std::wstring& key, std::uint32_t mode)
{
    if (HostWordingTable* wording = table()) {
        std::wstring text = copyHostText(wording->text(section.c_str(), key.c_str(), mode));
        // The pair of section and key had no text, so the key is tried alone.
        if (text.empty()) {
            text = copyHostText(wording->text(key.c_str(), mode));
        }
        if (!text.empty()) {
            return text;
        }
    }
    return key;
}

std::wstring WordingAdapter::translate(const std::wstring& key, std::uint32_t mode)
{
    if (HostWordingTable* wording = table()) {
        std::wstring text = copyHostText(wording->text(key.c_str(), mode));
        if (!text.empty()) {
            return text;
        }
    }
    return key;
}

}  // namespace gui::framework
