/*
 * Passes the presets' reads and writes straight to one shared ScreenContext and keeps no values of
 * its own. A missing record or an absent value becomes nullopt, which a caller can tell from an
 * empty text.
 */
#include "gui/framework/ScreenContextValues.h"

#include "gui/framework/HostText.h"
#include "gui/framework/ScreenContext.h"

#include <stdexcept>

namespace gui::framework {

ScreenContextValues::ScreenContextValues(std::shared_ptr<ScreenContext> context) : context_(std::move(context))
{
    // Checked once here, so the methods below use context_ without testing it.
    if (!context_) {
        throw std::invalid_argument("context is NULL");
    }
}

std::optional<std::wstring> ScreenContextValues::valueText(const std::wstring& key)
{
    // The record may be the value store's, valid only until the next read:
    // its text is copied at once.
    const HostItem* record = context_->getItem(key);
    if (!record) {
        return std::nullopt;
    }
    return copyHostText(record->value);
}

std::optional<std::wstring> ScreenContextValues::currentText(const std::wstring& key)
{
    ValueText value = context_->valueText(key);
    if (value.absent) {
        return std::nullopt;
    }
    // Moved explicitly: a member of a local is not moved by a plain return, so the text would be
    // copied.
    return std::move(value.text);
}

void ScreenContextValues::setValueMap(const gui::shortcut::ShortcutValues& values, bool flag)
{
    context_->setValueMap(values, flag);
}

void ScreenContextValues::setValueList(const std::vector<std::wstring>& keys)
{
    context_->resetValues(keys);
}

}  // namespace gui::framework
