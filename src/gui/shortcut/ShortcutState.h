#pragma once
// The values side of the presets on one screen: which settings presets cover
// (the feature keys of the factory "shortcut_settings"), their values when
// the screen opened (base), and the values the current preset stands for
// (reference).

#include "gui/shortcut/ShortcutStorage.h"
#include "gui/shortcut/ShortcutValueContext.h"

#include <memory>
#include <string>
#include <vector>

namespace gui::shortcut {

namespace Shortcut {

class State {
public:
    // context must not be null (createShortcutState checks it).
    State(std::shared_ptr<ValueContext> context, bool exportAll);

    // Feature keys from the factory store, base values from the context
    // (keys it knows nothing of have none). True when there is a feature key.
    [[nodiscard]] bool load(Storage& factory);

    [[nodiscard]] ShortcutValues baseValues() const { return base_; }
    [[nodiscard]] const std::vector<std::wstring>& keys() const noexcept { return keys_; }
    [[nodiscard]] const ShortcutValues& reference() const noexcept { return reference_; }
    [[nodiscard]] bool exportAll() const noexcept { return exportAll_; }
    [[nodiscard]] const std::shared_ptr<ValueContext>& context() const noexcept { return context_; }

    // Sets every feature key to the preset's value, or back to its base value
    // where the preset has none (values of other keys are ignored); the
    // reference becomes what the context then holds. Gives the preset's keys
    // that did not take its value: a differing value, or, unless exportAll,
    // a feature key that cannot be read back as text.
    std::vector<std::wstring> apply(const ShortcutValues& values);
    // The base values that the context no longer holds, with the current text.
    [[nodiscard]] ShortcutValues changedValues() const;
    // The base values, overridden by the given ones for base keys.
    void setReference(const ShortcutValues& values);
    // The reference becomes the base values (the "default" entry).
    void resetReference() { reference_ = base_; }
    // The context's text of a reference key differs from the reference;
    // keys without text are passed over.
    [[nodiscard]] bool isModified() const;

private:
    // The base values, overridden by the given ones for base keys.
    [[nodiscard]] ShortcutValues overBase(const ShortcutValues& values) const;

    std::shared_ptr<ValueContext> context_;
    bool exportAll_;
    std::vector<std::wstring> keys_;
    ShortcutValues base_;
    ShortcutValues reference_;
};

}  // namespace Shortcut

// Throws std::invalid_argument "model is NULL" without a context and
// "factory is NULL" without a factory store; std::bad_alloc when the factory
// lists no feature key.
[[nodiscard]] std::shared_ptr<Shortcut::State>
createShortcutState(const std::shared_ptr<Shortcut::ValueContext>& context,
                    const std::shared_ptr<Shortcut::Storage>& factory, bool exportAll);

// std::invalid_argument with the text name + " is NULL".
[[noreturn]] void throwShortcutArgumentIsNull(const char* name);
// std::invalid_argument with the text name + " is empty".
[[noreturn]] void throwShortcutArgumentIsEmpty(const char* name);

}  // namespace gui::shortcut
