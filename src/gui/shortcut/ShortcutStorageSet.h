#pragma once
// One preset list of a screen: the names it shows, in their display order,
// and an entry for each stored preset it lists. The list is put together
// from the kind lists of its stores, filtered and ordered by the "order" of
// its target store ("shortcut_settings"), or, in document properties whose
// order the user may change, by the user's own display order over all kinds
// ("shortcut_settings_displayorder_peruser" of the personal store).
//
// Building the list may rewrite the target store's order documents: the
// user's display order gets the presets added since and loses those gone;
// outside that mode a user's display order is folded into the personal
// "order" and its document removed. A document whose stored text does not
// parse is never written over or removed.
//
// A listed preset that cannot be read (its text does not parse, or it has no
// document or no text) is left out of the list and said so on the debugger
// output; it stays stored as it is.

#include "gui/shortcut/ShortcutEntry.h"
#include "gui/shortcut/ShortcutModel.h"
#include "gui/shortcut/ShortcutOrder.h"
#include "gui/shortcut/ShortcutStorage.h"
#include "gui/shortcut/ShortcutValueContext.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gui::shortcut {

inline constexpr const wchar_t* kPerUserOrderEntry = L"shortcut_settings_displayorder_peruser";
inline constexpr const wchar_t* kDevicePropertiesMode = L"deviceproperties";
inline constexpr const wchar_t* kDocumentPropertiesMode = L"documentproperties";
inline constexpr const wchar_t* kProhibitOrderChangingKey = L"shortcut_prohibitdisplayorderchanging";

// The screen's "shortcut_prohibitdisplayorderchanging": "off" lets the user
// keep a display order of their own; "on" when the screen holds no text.
[[nodiscard]] std::wstring displayOrderProhibition(Shortcut::ValueContext& model);

using ShortcutStorages = std::vector<std::shared_ptr<Shortcut::Storage>>;

class ShortcutStorageSet {
public:
    // storage is the target store, one of the three.
    ShortcutStorageSet(std::shared_ptr<Shortcut::Storage> storage, std::shared_ptr<Shortcut::Storage> factory,
                       std::shared_ptr<Shortcut::Storage> shared, std::shared_ptr<Shortcut::Storage> personal,
                       std::shared_ptr<Shortcut::Model> context);
    ShortcutStorageSet(const ShortcutStorageSet&) = delete;
    ShortcutStorageSet& operator=(const ShortcutStorageSet&) = delete;

    // The list from the presets of inStorages (any order); called once, by
    // createShortcutStorageSet.
    void build(const ShortcutStorages& inStorages, Shortcut::ValueContext& model, const std::wstring& mode);

    [[nodiscard]] ShortcutNames names() const { return names_; }
    // The entry of a listed name; none for a name not listed, and for a
    // listed name that no store of the set has an entry for (a user's
    // display order may name such a preset).
    [[nodiscard]] std::shared_ptr<Shortcut::Entry> find(const std::wstring& name) const;
    [[nodiscard]] const std::shared_ptr<Shortcut::Storage>& storage() const noexcept { return storage_; }

private:
    void mergeUserOrder();
    void foldUserOrder();
    [[nodiscard]] ShortcutNames collectEntries(const ShortcutStorages& stores);

    std::map<std::wstring, std::shared_ptr<Shortcut::Entry>> entries_;
    ShortcutNames names_;
    ShortcutNames leftOut_;  // listed presets that could not be read
    std::shared_ptr<Shortcut::Storage> storage_;
    std::shared_ptr<Shortcut::Model> context_;
    std::shared_ptr<Shortcut::Storage> factory_;
    std::shared_ptr<Shortcut::Storage> shared_;
    std::shared_ptr<Shortcut::Storage> personal_;
};

// Throws std::invalid_argument, in this order: "storage is NULL",
// "storage_factory is NULL", "storage_shared is NULL", "storage_personal is
// NULL", "in_storages is empty" (or "in_storages is NULL" for a missing
// store in it), "context is NULL" (no model), "model is NULL" (no value
// context). Throws what reading the presets throws when memory runs out.
[[nodiscard]] std::shared_ptr<ShortcutStorageSet> createShortcutStorageSet(
    const std::shared_ptr<Shortcut::Storage>& storage, const std::shared_ptr<Shortcut::Storage>& factory,
    const std::shared_ptr<Shortcut::Storage>& shared, const std::shared_ptr<Shortcut::Storage>& personal,
    const ShortcutStorages& inStorages, const std::shared_ptr<Shortcut::Model>& context,
    const std::shared_ptr<Shortcut::ValueContext>& model, const std::wstring& mode);

}  // namespace gui::shortcut
