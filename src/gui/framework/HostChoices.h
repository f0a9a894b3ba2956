#pragma once
// The choices of a "pickone" item record: its kind record is the first of a
// null-terminated list.

#include "gui/framework/ContextValueStore.h"
#include "gui/framework/HostUi.h"

#include <vector>

namespace gui::framework {

// In list order; none for an item of another type or without a list.
[[nodiscard]] inline std::vector<const HostChoice*> choicesOf(const HostItem& item)
{
    std::vector<const HostChoice*> choices;
    if (!hasType(item, L"pickone")) {
        return choices;
    }
    for (auto* choice = static_cast<const HostChoice*>(item.kindRecord); choice; choice = choice->next) {
        choices.push_back(choice);
    }
    return choices;
}

}  // namespace gui::framework
