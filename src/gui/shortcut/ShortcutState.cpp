/*
 * Tracks the settings that presets cover by comparing three sets of texts: the base values, the
 * reference of the current preset, and what the value context holds now. load must run before the
 * rest, as it fills the keys and base values the other methods work from; createShortcutState does
 * this and hands out only a state that has feature keys.
 */
#include "gui/shortcut/ShortcutState.h"

#include "gui/shortcut/ShortcutAccess.h"
#include "plugin/CheckedShared.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace gui::shortcut {

namespace Shortcut {

State::State(std::shared_ptr<ValueContext> context, bool exportAll)
    : context_(std::move(context)), exportAll_(exportAll)
{
}

bool State::load(Storage& factory)
{
    keys_ = readShortcutStrings(factory, kShortcutSettingsEntry, L".features");
    for (const std::wstring& key : keys_) {
        // A key without text stays in keys_ but gets no base value, so overBase later drops a
        // preset's value for it.
        if (std::optional<std::wstring> text = context_->valueText(key)) {
            base_.emplace(key, std::move(*text));
        }
    }
    return !keys_.empty();
}

std::vector<std::wstring> State::apply(const ShortcutValues& values)
{
    // With base A=1, B=2 and a preset A=3, the context is given A=3, B=2. If it then reports A=1,
    // the reference keeps A=1 and A is returned as refused.
    context_->setValueMap(overBase(values), true);

    reference_.clear();
    for (const std::wstring& key : keys_) {
        if (std::optional<std::wstring> text = context_->currentText(key)) {
            reference_.emplace(key, std::move(*text));
        }
    }

    std::vector<std::wstring> refused;
    for (const auto& [key, value] : values) {
        const auto found = reference_.find(key);
        if (found == reference_.end()) {
            // A preset key that is no feature key is skipped without being reported.
            if (!exportAll_ && std::find(keys_.begin(), keys_.end(), key) != keys_.end()) {
                refused.push_back(key);
            }
        } else if (found->second != value) {
            refused.push_back(key);
        }
    }
    return refused;
}

ShortcutValues State::changedValues() const
{
    ShortcutValues changed;
    for (const auto& [key, base] : base_) {
        std::optional<std::wstring> text = context_->currentText(key);
        if (text && *text != base) {
            changed.emplace(key, std::move(*text));
        }
    }
    return changed;
}

ShortcutValues State::overBase(const ShortcutValues& values) const
{
    ShortcutValues result = base_;
    for (const auto& [key, value] : values) {
        const auto found = result.find(key);
        if (found != result.end()) {
            found->second = value;
        }
    }
    return result;
}

void State::setReference(const ShortcutValues& values)
{
    reference_ = overBase(values);
}

// While the reference is empty, as it is straight after load, the answer is false.
bool State::isModified() const
{
    for (const auto& [key, reference] : reference_) {
        const std::optional<std::wstring> text = context_->currentText(key);
        if (text && *text != reference) {
            return true;
        }
    }
    return false;
}

}  // namespace Shortcut

void throwShortcutArgumentIsNull(const char* name)
{
    throw std::invalid_argument(std::string(name) + " is NULL");
}

void throwShortcutArgumentIsEmpty(const char* name)
{
    throw std::invalid_argument(std::string(name) + " is empty");
}

std::shared_ptr<Shortcut::State> createShortcutState(const std::shared_ptr<Shortcut::ValueContext>& context,
                                                     const std::shared_ptr<Shortcut::Storage>& factory, bool exportAll)
{
    if (!context) {
        throwShortcutArgumentIsNull("model");
    }
    if (!factory) {
        throwShortcutArgumentIsNull("factory");
    }
    auto state = plugin::makeCheckedShared<Shortcut::State>(context, exportAll);
    // applyShortcutSettings checks the same feature list before it builds the model, and answers
    // an empty one with false instead of this exception.
    if (!state->load(*factory)) {
        throw std::bad_alloc();
    }
    return state;
}

}  // namespace gui::shortcut
