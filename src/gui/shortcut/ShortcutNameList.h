#pragma once
// The names of all presets a screen offers: "default", "untitled", the
// factory and shared names as their lists give them, then the personal names.
// A personal preset whose name is taken already (by a factory or shared
// preset, a built-in entry, or an earlier personal entry) is renamed, in its
// store, to a new random name.

#include "gui/shortcut/ShortcutStorage.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gui::shortcut {

// Gives a random identifier of digits and letters each time it is called.
using ShortcutIdSource = std::function<std::wstring()>;

namespace Shortcut {

struct NameList {
    std::vector<std::wstring> names;
};

}  // namespace Shortcut

// A name not yet in the list: one identifier, lengthened by the first
// character of further identifiers while it is taken; appended to the list
// and given back. Without a source, identifiers come from makeRandomId with a
// generator made for this call.
std::wstring makeUniqueShortcutName(std::vector<std::wstring>& list, const ShortcutIdSource& source = {});

// Throws std::invalid_argument "factory is NULL", "shared is NULL" or
// "personal is NULL", in that order, for a missing store.
void requireShortcutStores(const std::shared_ptr<Shortcut::Storage>& factory,
                           const std::shared_ptr<Shortcut::Storage>& shared,
                           const std::shared_ptr<Shortcut::Storage>& personal);

// Renaming a colliding personal preset c to n writes n's copy first; c's
// document is removed only when n was saved, the personal "shortcut_settings"
// that lists n in c's place was saved too, and c is no longer listed (a name
// listed twice keeps its document for the first). A rename that cannot be
// completed leaves c as it was, and n out of the names. Nothing is renamed
// while the personal "shortcut_settings" or c's own document is damaged (see
// Shortcut::Storage::isDamaged), so that no such text is written over.
// Checks the stores with requireShortcutStores first.
[[nodiscard]] std::shared_ptr<Shortcut::NameList>
createShortcutNameList(const std::shared_ptr<Shortcut::Storage>& factory,
                       const std::shared_ptr<Shortcut::Storage>& shared,
                       const std::shared_ptr<Shortcut::Storage>& personal, const ShortcutIdSource& idSource = {});

}  // namespace gui::shortcut
