/*
 * Puts together the preset names and entries of one list from several stores.
 * createShortcutStorageSet checks its arguments, makes the set and runs build once, so a caller
 * gets only a finished list. build first settles names_ as the order to go by, from the target
 * store or from the user's own display order, then collectEntries uses names_ both as filter and
 * as sort key while it fills entries_ and leftOut_. The order step may already have saved or
 * removed documents in the target store before the first preset is loaded, so a later exception
 * does not undo those changes.
 */
#include "gui/shortcut/ShortcutStorageSet.h"

#include "gui/shortcut/ShortcutAccess.h"
#include "plugin/CheckedShared.h"

#include <windows.h>

#include <algorithm>

namespace gui::shortcut {

namespace {

// The line ends in its own line break because OutputDebugStringW adds none. The kind is named
// since the same preset name may be listed by more than one store.
void reportLeftOut(const Shortcut::Storage& store, const std::wstring& name)
{
    const std::wstring line = L"Preset left out of the list: the " + shortcutKindName(store.kind) + L" preset \"" +
                              name + L"\" cannot be read.\r\n";
    OutputDebugStringW(line.c_str());
}

}  // namespace

std::wstring displayOrderProhibition(Shortcut::ValueContext& model)
{
    return model.currentText(kProhibitOrderChangingKey).value_or(L"on");
}

ShortcutStorageSet::ShortcutStorageSet(std::shared_ptr<Shortcut::Storage> storage,
                                       std::shared_ptr<Shortcut::Storage> factory,
                                       std::shared_ptr<Shortcut::Storage> shared,
                                       std::shared_ptr<Shortcut::Storage> personal,
                                       std::shared_ptr<Shortcut::Model> context)
    : storage_(std::move(storage)), context_(std::move(context)), factory_(std::move(factory)),
      shared_(std::move(shared)), personal_(std::move(personal))
{
}

std::shared_ptr<Shortcut::Entry> ShortcutStorageSet::find(const std::wstring& name) const
{
    // The list decides, not the map: with a user's display order and no shared
    // "shortcut_settings", entries_ is filled unfiltered and can hold presets that names_ does not
    // show.
    if (!containsShortcutName(names_, name)) {
        return nullptr;
    }
    const auto found = entries_.find(name);
    return found != entries_.end() ? found->second : nullptr;
}

void ShortcutStorageSet::build(const ShortcutStorages& inStorages, Shortcut::ValueContext& model,
                               const std::wstring& mode)
{
    ShortcutStorages stores = inStorages;
    // The order of kinds decides which store provides the entry when two list the same name, since
    // collectEntries keeps the first one. Being stable, the sort leaves stores of equal kind in
    // the caller's order.
    std::stable_sort(stores.begin(), stores.end(), lessByStorageKind);
    names_ = readShortcutStrings(*storage_, kShortcutSettingsEntry, kShortcutOrderPath);

    const std::wstring prohibition = displayOrderProhibition(model);
    const bool perUser = mode == kDocumentPropertiesMode && prohibition == L"off";
    if (perUser) {
        names_ = readShortcutStrings(*storage_, kPerUserOrderEntry, kShortcutOrderPath);
        if (storage_->kind == ePERSONAL) {
            // Needs names_ to hold the user's order already, and runs before collectEntries so
            // that presets added since pass its filter.
            mergeUserOrder();
        }
    } else if (!(mode == kDevicePropertiesMode && prohibition == L"off") && storage_->kind == ePERSONAL) {
        // Reached for a personal target in every case but two: document properties with "off",
        // where the user's order is in use, and device properties with "off", where it is left
        // stored for later use. Device properties with "on", for example, fold it away.
        foldUserOrder();
    }

    ShortcutNames all = collectEntries(stores);
    // With a user's display order this sorted list is dropped; collectEntries was then called for
    // what it puts into entries_ and leftOut_.
    sortByOrder(all, names_);
    if (!perUser) {
        names_ = std::move(all);
        return;
    }
    // The user's order stays as it is, but without the presets that could
    // not be read.
    names_.erase(std::remove_if(names_.begin(), names_.end(),
                                [this](const std::wstring& name) {
                                    // Both tests are needed. A name that failed in one store but
                                    // loaded from another has an entry and stays; a name that no
                                    // store lists was never tried, is not in leftOut_ and stays as
                                    // well, and find then answers null for it.
                                    return entries_.count(name) == 0 && containsShortcutName(leftOut_, name);
                                }),
                 names_.end());
}

// Brings the user's order in names_ up to date. With names_ = C, A and available = A, B, the name
// C is gone and B is new, so names_ becomes A, B; B also joins the stored kind list, from which C
// is taken.
void ShortcutStorageSet::mergeUserOrder()
{
    // The presets the user may order: the shared order (the factory presets
    // when there is no shared "shortcut_settings"), then the personal order.
    ShortcutNames available = readShortcutStrings(*shared_, kShortcutSettingsEntry, kShortcutOrderPath);
    // Only a missing shared document brings in the factory list. One that exists with an empty
    // order counts as an answer and adds nothing.
    if (available.empty() && !shared_->exists(kShortcutSettingsEntry)) {
        available = readShortcutStrings(*factory_, kShortcutSettingsEntry, shortcutKindListPath(eFACTORY));
    }
    const ShortcutNames personalOrder = readShortcutStrings(*personal_, kShortcutSettingsEntry, kShortcutOrderPath);
    available.insert(available.end(), personalOrder.begin(), personalOrder.end());
    // A user without an order of their own gets the available presets as they come, and nothing is
    // written: the document first appears by other means.
    if (names_.empty()) {
        names_ = std::move(available);
        return;
    }

    ShortcutNames known = readShortcutStrings(*storage_, kPerUserOrderEntry, shortcutKindListPath(storage_->kind));
    ShortcutNames gone;
    for (const std::wstring& name : names_) {
        if (!containsShortcutName(available, name)) {
            gone.push_back(name);
        }
    }
    removeFirstOccurrences(names_, gone);
    removeFirstOccurrences(known, gone);
    for (const std::wstring& name : available) {
        // Looking in names_ as it grows keeps a name that is in both the shared and the personal
        // order from being appended twice.
        if (!containsShortcutName(names_, name)) {
            names_.push_back(name);
            known.push_back(name);
        }
    }
    // Refused writes leave the stored order as it was; so does a save of a
    // document whose stored text does not parse.
    (void)writeShortcutStrings(*storage_, kPerUserOrderEntry, kShortcutOrderPath, names_);
    (void)writeShortcutStrings(*storage_, kPerUserOrderEntry, shortcutKindListPath(storage_->kind), known);
    (void)storage_->save(kPerUserOrderEntry);
}

// Expects names_ to hold the personal "order", as build has just read it, and reorders it by the
// user's display order before saving it.
void ShortcutStorageSet::foldUserOrder()
{
    ShortcutNames userOrder = readShortcutStrings(*storage_, kPerUserOrderEntry, kShortcutOrderPath);
    // A damaged document is left alone here because the last step below would remove it.
    if (userOrder.empty() || storage_->isDamaged(kPerUserOrderEntry)) {
        return;
    }
    // What stays of the user's order are the personal presets.
    userOrder = mergeOrderLists(userOrder, readShortcutStrings(*shared_, kShortcutSettingsEntry, kShortcutOrderPath));
    userOrder = mergeOrderLists(userOrder,
                                readShortcutStrings(*factory_, kShortcutSettingsEntry, shortcutKindListPath(eFACTORY)));
    sortByOrder(names_, userOrder);
    // The user's document goes only once the personal order holds what it
    // said: removed after a refused or failed save, the user's order would be
    // lost.
    if (writeShortcutStrings(*storage_, kShortcutSettingsEntry, kShortcutOrderPath, names_) &&
        storage_->save(kShortcutSettingsEntry)) {
        (void)storage_->remove(kPerUserOrderEntry);
    }
}

ShortcutNames ShortcutStorageSet::collectEntries(const ShortcutStorages& stores)
{
    // Without a shared "shortcut_settings" no order filters the presets.
    const bool filtered = shared_->exists(kShortcutSettingsEntry);
    ShortcutNames all;
    for (const std::shared_ptr<Shortcut::Storage>& store : stores) {
        ShortcutNames listed = listKindShortcutNames(*store);
        ShortcutNames dropped;
        for (const std::wstring& name : listed) {
            // In document properties with a user's order, names_ is that order, so a preset
            // missing from it gets no entry.
            if (filtered && !containsShortcutName(names_, name)) {
                dropped.push_back(name);
                continue;
            }
            std::shared_ptr<Shortcut::ValueEntry> entry = loadValueEntry(name, store, context_->state);
            if (!entry) {
                reportLeftOut(*store, name);
                leftOut_.push_back(name);
                dropped.push_back(name);
                continue;
            }
            // emplace leaves an entry that is already there, so for a name found in two stores the
            // one sorted first wins.
            entries_.emplace(name, std::move(entry));
        }
        removeFirstOccurrences(listed, dropped);
        all.insert(all.end(), listed.begin(), listed.end());
    }
    return all;
}

std::shared_ptr<ShortcutStorageSet> createShortcutStorageSet(
    const std::shared_ptr<Shortcut::Storage>& storage, const std::shared_ptr<Shortcut::Storage>& factory,
    const std::shared_ptr<Shortcut::Storage>& shared, const std::shared_ptr<Shortcut::Storage>& personal,
    const ShortcutStorages& inStorages, const std::shared_ptr<Shortcut::Model>& context,
    const std::shared_ptr<Shortcut::ValueContext>& model, const std::wstring& mode)
{
    if (!storage) {
        throwShortcutArgumentIsNull("storage");
    }
    if (!factory) {
        throwShortcutArgumentIsNull("storage_factory");
    }
    if (!shared) {
        throwShortcutArgumentIsNull("storage_shared");
    }
    if (!personal) {
        throwShortcutArgumentIsNull("storage_personal");
    }
    if (inStorages.empty()) {
        throwShortcutArgumentIsEmpty("in_storages");
    }
    // build and its helpers use each store without a further check, so a single empty pointer has
    // to be caught here.
    if (std::find(inStorages.begin(), inStorages.end(), nullptr) != inStorages.end()) {
        throwShortcutArgumentIsNull("in_storages");
    }
    if (!context) {
        throwShortcutArgumentIsNull("context");
    }
    if (!model) {
        throwShortcutArgumentIsNull("model");
    }
    auto set = plugin::makeCheckedShared<ShortcutStorageSet>(storage, factory, shared, personal, context);
    set->build(inStorages, *model, mode);
    return set;
}

}  // namespace gui::shortcut
