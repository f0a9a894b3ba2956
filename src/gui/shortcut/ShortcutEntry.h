#pragma once
// The entries that preset lists and the screen work with: the built-in
// "default" (the values the screen opened with) and "untitled" (the screen's
// values match no preset), and one entry per stored preset.

#include "gui/shortcut/ShortcutState.h"
#include "gui/shortcut/ShortcutStorage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gui::shortcut {

// Entry types beyond the three preset kinds (ShortcutKind).
inline constexpr std::uint32_t kDefaultEntryType = 3;
inline constexpr std::uint32_t kUntitledEntryType = 4;

inline constexpr const wchar_t* kDefaultEntryName = L"default";
inline constexpr const wchar_t* kUntitledEntryName = L"untitled";

namespace Shortcut {

class Entry {
public:
    explicit Entry(std::shared_ptr<State> state) : state_(std::move(state)) {}
    virtual ~Entry() = default;
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    [[nodiscard]] virtual std::wstring name() const = 0;
    [[nodiscard]] virtual std::uint32_t type() const = 0;
    // A text of the entry; empty when it has none under the id.
    [[nodiscard]] virtual std::wstring text(const std::wstring& id) const = 0;
    [[nodiscard]] virtual ShortcutValues values() const = 0;
    // Applies the entry to the screen; gives the feature keys that did not
    // take its value.
    virtual std::vector<std::wstring> apply() = 0;

    // Empty for "untitled".
    [[nodiscard]] const std::shared_ptr<State>& state() const noexcept { return state_; }

private:
    std::shared_ptr<State> state_;
};

// "default" and "untitled": their texts are the wording keys name + "_name"
// ("name_id") and name + "_comment" ("comment_id").
class KeyEntry : public Entry {
public:
    KeyEntry(std::wstring name, std::uint32_t type, std::shared_ptr<State> state);

    [[nodiscard]] std::wstring name() const override { return name_; }
    [[nodiscard]] std::uint32_t type() const override { return type_; }
    [[nodiscard]] std::wstring text(const std::wstring& id) const override;
    // The base values; none without a state.
    [[nodiscard]] ShortcutValues values() const override;
    // With a state: the context sets the feature keys back and the reference
    // becomes the base values. Always gives an empty list.
    std::vector<std::wstring> apply() override;

private:
    std::wstring name_;
    std::wstring nameKey_;
    std::wstring commentKey_;
    std::uint32_t type_;
};

// A stored preset: its setting values (the document's "settings" object) and
// its texts (every other top-level member).
class ValueEntry : public Entry {
public:
    ValueEntry(std::wstring name, std::shared_ptr<Storage> storage, std::shared_ptr<State> state);

    // Reads the preset from its store; true when it has a text.
    [[nodiscard]] bool load();

    [[nodiscard]] std::wstring name() const override { return name_; }
    // The kind of the store it came from.
    [[nodiscard]] std::uint32_t type() const override { return storage_->kind; }
    // Empty unless the store grants read.
    [[nodiscard]] std::wstring text(const std::wstring& id) const override;
    [[nodiscard]] ShortcutValues values() const override { return values_; }
    std::vector<std::wstring> apply() override;

    [[nodiscard]] const std::shared_ptr<Storage>& storage() const noexcept { return storage_; }

private:
    std::wstring name_;
    std::shared_ptr<Storage> storage_;
    ShortcutValues values_;
    ShortcutValues texts_;
};

}  // namespace Shortcut

// Throws std::invalid_argument "state is NULL" without a state.
[[nodiscard]] std::shared_ptr<Shortcut::KeyEntry>
makeDefaultShortcutEntry(const std::shared_ptr<Shortcut::State>& state);
[[nodiscard]] std::shared_ptr<Shortcut::KeyEntry> makeUntitledShortcutEntry();

// Throws std::invalid_argument "storage is NULL", then "state is NULL";
// std::bad_alloc when the preset has no text (a missing or unreadable
// document, a document of "settings" alone, or no right to read it).
[[nodiscard]] std::shared_ptr<Shortcut::ValueEntry> createValueEntry(const std::wstring& name,
                                                                     const std::shared_ptr<Shortcut::Storage>& storage,
                                                                     const std::shared_ptr<Shortcut::State>& state);

// As createValueEntry, but a preset that cannot be loaded that way, or whose
// stored text does not parse, gives none: lists leave such a preset out
// rather than fail as a whole.
[[nodiscard]] std::shared_ptr<Shortcut::ValueEntry> loadValueEntry(const std::wstring& name,
                                                                   const std::shared_ptr<Shortcut::Storage>& storage,
                                                                   const std::shared_ptr<Shortcut::State>& state);

}  // namespace gui::shortcut
