#pragma once
// The list operations of the preset display order. Names compare as whole
// texts, 16-bit unit by unit.

#include "gui/shortcut/ShortcutStorage.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gui::shortcut {

using ShortcutNames = std::vector<std::wstring>;
// Each name of a list to the position of its first occurrence among the
// list's distinct names (from 0).
using ShortcutOrderMap = std::map<std::wstring, std::size_t>;

[[nodiscard]] bool containsShortcutName(const ShortcutNames& list, const std::wstring& name);

[[nodiscard]] ShortcutOrderMap makeOrderMap(const ShortcutNames& list);

// The mapped position; a name that is not mapped comes after every mapped
// one: the number of names in the map.
[[nodiscard]] std::size_t orderPositionOf(const ShortcutOrderMap& map, const std::wstring& name);

// Sorts the list by the position of each name in order; names of equal
// position (names that order lacks, or a name listed twice) keep no
// particular order among themselves.
void sortByOrder(ShortcutNames& list, const ShortcutNames& order);

// For each name of removals in turn, the first element of list equal to it
// goes, if there is one.
void removeFirstOccurrences(ShortcutNames& list, const ShortcutNames& removals);

// first without the first occurrence of each name that second holds; empty
// for an empty first.
[[nodiscard]] ShortcutNames mergeOrderLists(const ShortcutNames& first, const ShortcutNames& second);

// Factory before shared before personal.
[[nodiscard]] bool lessByStorageKind(const std::shared_ptr<Shortcut::Storage>& a,
                                     const std::shared_ptr<Shortcut::Storage>& b);

}  // namespace gui::shortcut
