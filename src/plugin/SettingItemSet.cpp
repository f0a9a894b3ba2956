/*
 * Builds the hook's set of setting items and looks items up in it by exact name, scanning the list
 * from the front.
 */
#include "plugin/SettingItemSet.h"

#include <new>
#include <stdexcept>

namespace plugin {

std::shared_ptr<SettingItemSet> createSettingItemSet(const std::vector<std::shared_ptr<SettingItem>>& items,
                                                     std::uint32_t mode)
{
    if (items.empty()) {
        return nullptr;
    }
    std::shared_ptr<SettingItemSet> set;
    try {
        set = std::make_shared<SettingItemSet>();
        // Inside the try because copying the list allocates, just as making the set does.
        set->items = items;
    } catch (const std::bad_alloc&) {
        throw std::runtime_error("Bad Allocation");
    }
    set->mode = mode;
    return set;
}

std::shared_ptr<SettingItem> findItem(const SettingItemSet& set, const std::wstring& name)
{
    for (const auto& item : set.items) {
        // List entries may be null and are stepped over.
        if (item && item->getName() == name) {
            return item;
        }
    }
    return nullptr;
}

std::shared_ptr<ItemDefinition> findDefinition(const SettingItemSet& set, const std::wstring& name)
{
    const auto item = findItem(set, name);
    return item ? item->getDefinition() : nullptr;
}

}  // namespace plugin
