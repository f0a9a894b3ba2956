#pragma once
// The two preset lists of a screen: the shared list (factory and shared
// presets, in the shared order) and the personal list (the personal presets;
// in document properties whose order the user may change, every preset in
// the user's own order).

#include "gui/shortcut/ShortcutStorageSet.h"

#include <memory>
#include <string>

namespace gui::shortcut {

class ShortcutManager {
public:
    ShortcutManager(std::shared_ptr<ShortcutStorageSet> sharedSet, std::shared_ptr<ShortcutStorageSet> personalSet,
                    std::shared_ptr<Shortcut::Model> context, std::wstring mode);
    ShortcutManager(const ShortcutManager&) = delete;
    ShortcutManager& operator=(const ShortcutManager&) = delete;

    // The shared list's names, then the personal list's.
    [[nodiscard]] ShortcutNames listShortcutNames() const;
    // The shared list's entry of the name, else the personal list's; none
    // when neither has one.
    [[nodiscard]] std::shared_ptr<Shortcut::Entry> findShortcut(const std::wstring& name) const;

    [[nodiscard]] const std::shared_ptr<ShortcutStorageSet>& sharedSet() const noexcept { return sharedSet_; }
    [[nodiscard]] const std::shared_ptr<ShortcutStorageSet>& personalSet() const noexcept { return personalSet_; }
    [[nodiscard]] const std::shared_ptr<Shortcut::Model>& context() const noexcept { return context_; }
    [[nodiscard]] const std::wstring& mode() const noexcept { return mode_; }

private:
    std::shared_ptr<ShortcutStorageSet> sharedSet_;
    std::shared_ptr<ShortcutStorageSet> personalSet_;
    std::shared_ptr<Shortcut::Model> context_;
    std::wstring mode_;
};

// Throws std::invalid_argument "factory is NULL", "shared is NULL",
// "personal is NULL", "context is NULL" (no model), "model is NULL" (no
// value context), in that order; then builds the two lists
// (createShortcutStorageSet), which may rewrite the stored order documents.
[[nodiscard]] std::shared_ptr<ShortcutManager> createShortcutManager(
    const std::shared_ptr<Shortcut::Storage>& factory, const std::shared_ptr<Shortcut::Storage>& shared,
    const std::shared_ptr<Shortcut::Storage>& personal, const std::shared_ptr<Shortcut::Model>& context,
    const std::shared_ptr<Shortcut::ValueContext>& model, const std::wstring& mode);

}  // namespace gui::shortcut
