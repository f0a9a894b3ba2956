#pragma once
// Which preset a screen shows, and the entries by name: the built-in
// "default" and "untitled", then those of the two lists. The screen shows a
// stored preset only while its values still match the screen's; otherwise,
// and for a name that is no longer listed or has no entry, it shows
// "untitled".

#include "gui/shortcut/ShortcutEntry.h"
#include "gui/shortcut/ShortcutManager.h"

#include <memory>
#include <string>

namespace gui::shortcut {

class ShortcutContext {
public:
    ShortcutContext(std::wstring current, std::shared_ptr<ShortcutManager> manager,
                    std::shared_ptr<Shortcut::State> state);
    ShortcutContext(const ShortcutContext&) = delete;
    ShortcutContext& operator=(const ShortcutContext&) = delete;

    // Decides the current preset and sets the state's reference to its
    // values; called once, by createShortcutContext.
    void initialise();

    // "default", "untitled", else the manager's entry; none when there is no
    // entry of the name.
    [[nodiscard]] std::shared_ptr<Shortcut::Entry> getShortcut(const std::wstring& name) const;
    // "default", the manager's names, then "untitled" while it is current.
    [[nodiscard]] ShortcutNames names() const;

    [[nodiscard]] const std::wstring& current() const noexcept { return current_; }
    [[nodiscard]] const std::shared_ptr<Shortcut::State>& state() const noexcept { return state_; }
    [[nodiscard]] const std::shared_ptr<ShortcutManager>& manager() const noexcept { return manager_; }

private:
    std::shared_ptr<Shortcut::State> state_;
    std::shared_ptr<ShortcutManager> manager_;
    std::wstring current_;
    std::shared_ptr<Shortcut::Entry> defaultEntry_;
    std::shared_ptr<Shortcut::Entry> untitledEntry_;
};

// Starts from the name, or "default" for an empty one. Throws
// std::invalid_argument "stored is NULL" (no manager), then "context is
// NULL" (no model).
[[nodiscard]] std::shared_ptr<ShortcutContext> createShortcutContext(const std::wstring& name,
                                                                     const std::shared_ptr<ShortcutManager>& stored,
                                                                     const std::shared_ptr<Shortcut::Model>& context);

}  // namespace gui::shortcut
