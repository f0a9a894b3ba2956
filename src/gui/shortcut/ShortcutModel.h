#pragma once
// The presets of one screen together: the user's permissions, the values
// state and the names of every preset offered.

#include "gui/shortcut/ShortcutAuth.h"
#include "gui/shortcut/ShortcutNameList.h"
#include "gui/shortcut/ShortcutState.h"
#include "gui/shortcut/ShortcutStorage.h"

#include <memory>

namespace gui::shortcut {

namespace Shortcut {

struct Model {
    std::shared_ptr<Auth> auth;
    std::shared_ptr<State> state;
    std::shared_ptr<NameList> names;
};

}  // namespace Shortcut

// Checks "_auth", "model" (the context), "factory", "shared", "personal", in
// that order (std::invalid_argument name + " is NULL"); makes the state
// (createShortcutState), then the name list with the auth's override set, so
// that the renaming of colliding personal presets is not held back by the
// user's restriction. The override is cleared again however the build ends.
[[nodiscard]] std::shared_ptr<Shortcut::Model>
createShortcutModel(const std::shared_ptr<Shortcut::Auth>& auth, const std::shared_ptr<Shortcut::ValueContext>& context,
                    const std::shared_ptr<Shortcut::Storage>& factory, const std::shared_ptr<Shortcut::Storage>& shared,
                    const std::shared_ptr<Shortcut::Storage>& personal, bool exportAll,
                    const ShortcutIdSource& idSource = {});

}  // namespace gui::shortcut
