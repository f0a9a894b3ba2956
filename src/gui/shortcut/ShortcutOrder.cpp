#include "gui/shortcut/ShortcutOrder.h"

#include <algorithm>

namespace gui::shortcut {

bool containsShortcutName(const ShortcutNames& list, const std::wstring& name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

ShortcutOrderMap makeOrderMap(const ShortcutNames& list)
{
    // Ranks of first occurrences rather than indices: a name listed twice
    // would otherwise leave the last name's index equal to the position
    // given to names the map lacks, and those must come after every mapped
    // name. The order of the mapped names is the same either way.
    ShortcutOrderMap map;
    for (const std::wstring& name : list) {
        map.emplace(name, map.size());
    }
    return map;
}

std::size_t orderPositionOf(const ShortcutOrderMap& map, const std::wstring& name)
{
    const auto found = map.find(name);
    return found != map.end() ? found->second : map.size();
}

void sortByOrder(ShortcutNames& list, const ShortcutNames& order)
{
    const ShortcutOrderMap map = makeOrderMap(order);
    std::stable_sort(list.begin(), list.end(), [&map](const std::wstring& a, const std::wstring& b) {
        return orderPositionOf(map, a) < orderPositionOf(map, b);
    });
}

void removeFirstOccurrences(ShortcutNames& list, const ShortcutNames& removals)
{
    for (const std::wstring& name : removals) {
        const auto found = std::find(list.begin(), list.end(), name);
        if (found != list.end()) {
            list.erase(found);
        }
    }
}

ShortcutNames mergeOrderLists(const ShortcutNames& first, const ShortcutNames& second)
{
    // Each name once, however often either list holds it.
    ShortcutNames removals;
    for (const std::wstring& name : second) {
        if (!containsShortcutName(removals, name)) {
            removals.push_back(name);
        }
    }
    ShortcutNames merged = first;
    removeFirstOccurrences(merged, removals);
    return merged;
}

bool lessByStorageKind(const std::shared_ptr<Shortcut::Storage>& a, const std::shared_ptr<Shortcut::Storage>& b)
{
    return a->kind < b->kind;
}

}  // namespace gui::shortcut
