/*
 * Buffers text settings between a dialog and the host. Values enter the map through setString,
 * resetToDefault or the first record call for a key, and reach the host when commit sends them as
 * one JSON object. Lookups that end within a method go through FoundItem, while record keeps its
 * host item in hostItem_ until the next record call or destruction. The set of held keys is
 * separate: it marks keys but neither adds nor removes values.
 */
#include "gui/framework/ContextValueStore.h"

#include "gui/framework/FoundItem.h"
#include "gui/framework/HostText.h"
#include "storage/FlatJson.h"

#include <cwchar>
#include <utility>

namespace gui::framework {

bool hasType(const HostItem& item, const wchar_t* type) noexcept
{
    return item.type && std::wcscmp(item.type, type) == 0;
}

bool isStringItem(const HostItem& item) noexcept
{
    return hasType(item, L"string");
}

ContextValueStore::~ContextValueStore()
{
    releaseHeldRecord();
}

HostFeatures* ContextValueStore::features() const
{
    return uiHost_ ? uiHost_->features() : nullptr;
}

// The pointer is cleared before the host is called, so a second call finds nothing to release.
// Without a feature table the pointer is just dropped.
void ContextValueStore::releaseHeldRecord() noexcept
{
    if (hostItem_) {
        HostItem* item = std::exchange(hostItem_, nullptr);
        if (HostFeatures* table = features()) {
            table->releaseItem(item);
        }
    }
}

bool ContextValueStore::setString(const std::wstring& key, const std::wstring& value)
{
    FoundItem item(features(), key);
    if (!item.get() || !isStringItem(*item.get())) {
        return false;
    }
    values_[key] = value;
    return true;
}

bool ContextValueStore::resetToDefault(const std::wstring& key)
{
    HostFeatures* table = features();
    FoundItem item(table, key);
    if (!item.get() || !isStringItem(*item.get())) {
        return false;
    }
    // The default text is copied before the host resets the item, while the record is still as it
    // was found.
    values_[key] = copyHostText(item.get()->defaultValue);
    table->resetItem(key.c_str());
    return true;
}

std::map<std::wstring, std::wstring> ContextValueStore::setStrings(const std::map<std::wstring, std::wstring>& values)
{
    std::map<std::wstring, std::wstring> refused;
    for (const auto& [key, value] : values) {
        if (!setString(key, value)) {
            refused.emplace(key, value);
        }
    }
    return refused;
}

std::vector<std::wstring> ContextValueStore::resetAllToDefault(const std::vector<std::wstring>& keys)
{
    std::vector<std::wstring> refused;
    for (const std::wstring& key : keys) {
        if (!resetToDefault(key)) {
            refused.push_back(key);
        }
    }
    return refused;
}

// Returns the address of a member, so every caller shares one record and each successful call
// overwrites the last. Its other fields are copied from the host's record; only the value pointer
// may be redirected to the dialog's text.
const HostItem* ContextValueStore::record(const std::wstring& key)
{
    releaseHeldRecord();
    HostFeatures* table = features();
    hostItem_ = table ? table->findItem(key.c_str()) : nullptr;
    // A record of another type stays held until the next call, as a string
    // record does.
    if (!hostItem_ || !isStringItem(*hostItem_)) {
        return nullptr;
    }
    recordCopy_ = *hostItem_;
    auto kept = values_.find(key);
    // Suppose the dialog keeps "A" and the host has "B": the caller sees "A" and the host's text
    // is not read. With hostValueWins set, "B" replaces "A" in the map and is returned.
    if (kept == values_.end() || hostItem_->hostValueWins) {
        std::wstring hostValue = copyHostText(hostItem_->value);
        if (kept == values_.end()) {
            values_[copyHostText(hostItem_->name)] = std::move(hostValue);
        } else {
            kept->second = std::move(hostValue);
        }
        recordCopy_.value = hostItem_->value;
    } else {
        // This points into the map's own string, so assigning to that entry can leave the pointer
        // dangling.
        recordCopy_.value = kept->second.c_str();
    }
    return &recordCopy_;
}

void ContextValueStore::refresh(const std::vector<std::wstring>& keys)
{
    for (const std::wstring& key : keys) {
        auto kept = values_.find(key);
        // Keys without a kept value are skipped, so a refresh cannot make the dialog start keeping
        // a setting.
        if (kept == values_.end()) {
            continue;
        }
        FoundItem item(features(), key);
        if (item.get()) {
            kept->second = copyHostText(item.get()->value);
        }
    }
}

bool ContextValueStore::commit(const std::vector<std::wstring>& keys)
{
    // The values are copied, so they stay in the store after the commit. Listed keys without a
    // kept value are left out of the object.
    std::map<std::wstring, std::wstring> kept;
    for (const std::wstring& key : keys) {
        if (auto found = values_.find(key); found != values_.end()) {
            kept.emplace(key, found->second);
        }
    }
    if (HostFeatures* table = features()) {
        table->setValues(storage::toJsonObjectText(std::move(kept)).c_str());
    }
    return true;
}

void ContextValueStore::hold(const std::wstring& key)
{
    heldKeys_.insert(key);
}

bool ContextValueStore::isHeld(const std::wstring& key) const
{
    return heldKeys_.count(key) != 0;
}

std::vector<std::wstring> ContextValueStore::heldKeysList() const
{
    return {heldKeys_.begin(), heldKeys_.end()};
}

const std::wstring* ContextValueStore::keptValue(const std::wstring& key) const
{
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

}  // namespace gui::framework
