/*
 * Stores and finds the members of the two parameter sets, one by key and one by position. Each
 * makes its container on the first set, before checking the value.
 */
#include "gui/layout/DiValue.h"

#include <limits>

namespace gui::layout::DI {

void Set::Hash::set(std::shared_ptr<Value> value, const std::wstring& key)
{
    if (!members_) {
        members_ = std::make_shared<Map>();
    }
    if (!value || key.empty()) {
        return;
    }
    members_->emplace(key, std::move(value));  // an existing key keeps its value
}

std::shared_ptr<Value> Set::Hash::get(const std::wstring& key) const
{
    if (!members_) {
        return nullptr;
    }
    const auto found = members_->find(key);
    return found != members_->end() ? found->second : nullptr;
}

std::vector<std::wstring> Set::Hash::keys() const
{
    std::vector<std::wstring> names;
    if (members_) {
        names.reserve(members_->size());
        for (const auto& member : *members_) {
            names.push_back(member.first);
        }
    }
    return names;
}

void Set::Array::set(std::shared_ptr<Value> value, const std::wstring& key)
{
    if (!list_) {
        list_ = std::make_shared<List>();
    }
    if (!value) {
        return;
    }
    // Reached only with a value, so an empty one does not use up its key. Values without a key are
    // always added.
    if (!key.empty() && !usedKeys_.insert(key).second) {
        return;
    }
    list_->push_back(std::move(value));
}

std::shared_ptr<Value> Set::Array::get(const std::wstring& key) const
{
    if (key.empty() || !list_) {
        return nullptr;
    }
    std::uint64_t position = 0;
    for (const wchar_t c : key) {
        // The bound is tested before the digit is added, so position * 10 + 9 still fits; a longer
        // number throws instead of wrapping. "12" goes from 0 to 1 to 12.
        if (c < L'0' || c > L'9' || position > (std::numeric_limits<std::uint64_t>::max() - 9) / 10) {
            throw BadCast();
        }
        position = position * 10 + static_cast<std::uint64_t>(c - L'0');
    }
    return position < list_->size() ? (*list_)[static_cast<std::size_t>(position)] : nullptr;
}

}  // namespace gui::layout::DI
