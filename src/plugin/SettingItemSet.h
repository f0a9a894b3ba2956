#pragma once
// The hook's settings: the items in the order the definitions produced them,
// the host's callback block and the value map the query fills. The hook
// object holds the one set it builds in event 100 (see createSettingItemSet).

#include "plugin/HostInterface.h"
#include "plugin/SettingItem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plugin {

struct SettingItemSet {
    std::vector<std::shared_ptr<SettingItem>> items;
    // Empty until event 100 stores the plug-in's copy of the host's block.
    std::shared_ptr<HostCallbacks> callbacks;
    // What conditions read; queryCallbacks is refreshed from callbacks at
    // each query.
    ValueContext context;
    std::uint32_t mode = 0;  // the hook mode; kept, not read
};

// No items give no set (so the hook offers no settings); otherwise a set with
// a copy of the list. Throws std::runtime_error "Bad Allocation" when the set
// cannot be allocated.
std::shared_ptr<SettingItemSet> createSettingItemSet(const std::vector<std::shared_ptr<SettingItem>>& items,
                                                     std::uint32_t mode);

// First item, in list order, whose name is exactly `name`; empty when none.
std::shared_ptr<SettingItem> findItem(const SettingItemSet& set, const std::wstring& name);
std::shared_ptr<ItemDefinition> findDefinition(const SettingItemSet& set, const std::wstring& name);

}  // namespace plugin
