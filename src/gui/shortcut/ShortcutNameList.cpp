/*
 * Collects the preset names of the built-in entries and the three stores into one list, and gives
 * personal presets with an already taken name a new one. createShortcutNameList first gathers
 * every name and notes the colliding positions, then CollisionRenaming works through those
 * positions against the personal store. It copies each document to a new name, saves the settings
 * that list the new names, and only then removes the old documents; if the settings cannot be
 * saved, the copies are removed instead. The names vector is shared by all these steps, so each
 * new name is checked against everything gathered so far.
 */
#include "gui/shortcut/ShortcutNameList.h"

#include "gui/shortcut/ShortcutAccess.h"
#include "gui/shortcut/ShortcutEntry.h"
#include "gui/shortcut/ShortcutOrder.h"
#include "gui/shortcut/ShortcutState.h"
#include "plugin/CheckedShared.h"
#include "storage/TextUtils.h"

#include <algorithm>

namespace gui::shortcut {

namespace {

using Names = std::vector<std::wstring>;

// Searches from the back because makeUniqueShortcutName appends, so the newest entry is the one to
// take out again.
void eraseLast(Names& list, const std::wstring& name)
{
    const auto found = std::find(list.rbegin(), list.rend(), name);
    if (found != list.rend()) {
        // A reverse iterator's base() points one past its element, hence the step with std::next.
        // For {a, b, a} and a, found.base() is the end and next(found).base() is index 2, the last
        // a.
        list.erase(std::next(found).base());
    }
}

// A name that is not in the list leaves it unchanged, which is normal for a preset the stored
// order does not mention.
void replaceFirst(Names& list, const std::wstring& from, const std::wstring& to)
{
    const auto found = std::find(list.begin(), list.end(), from);
    if (found != list.end()) {
        *found = to;
    }
}

// Renames the personal presets at the colliding positions of the personal
// list, in its store, together with their places in the list and the order.
class CollisionRenaming {
public:
    CollisionRenaming(Shortcut::Storage& personal, Names& names, const ShortcutIdSource& idSource)
        : personal_(personal), names_(names), idSource_(idSource)
    {
    }

    // Takes list by value and edits the copy. Entries are replaced in place and never inserted or
    // erased, so the positions in colliding stay valid throughout.
    void run(Names list, const std::vector<std::size_t>& colliding)
    {
        // A rename is only kept once the list naming it is stored, so the
        // list must be writable before any preset is touched.
        const Json::Value* settings = personal_.load(kShortcutSettingsEntry);
        if (!settings || personal_.isDamaged(kShortcutSettingsEntry) || !personal_.mayWrite(kShortcutSettingsEntry)) {
            return;
        }
        // A full copy, not the pointer, because writeLists may change the loaded document before
        // its save fails, and the undo below needs the earlier content.
        const Json::Value settingsBefore = *settings;
        Names order = readShortcutStrings(personal_, kShortcutSettingsEntry, kShortcutOrderPath);
        for (std::size_t position : colliding) {
            const std::wstring from = list[position];
            std::wstring to;
            if (copyToNewName(from, to)) {
                replaceFirst(order, from, to);
                list[position] = to;
                renamed_.emplace_back(from, to);
            }
        }
        // With no copy made, the settings are left unsaved.
        if (renamed_.empty()) {
            return;
        }
        if (writeLists(order, list)) {
            for (const auto& [from, to] : renamed_) {
                // Example: personal {x, x} with x used nowhere else. Only position 1 collides, the
                // list becomes {x, n}, and x keeps its document. Were x a factory name too, both
                // positions would be renamed and the document removed.
                if (!containsShortcutName(list, from)) {
                    (void)personal_.remove(from);
                }
            }
            return;
        }
        // The stored list still names the old presets: the copies go again.
        if (Json::Value* document = personal_.load(kShortcutSettingsEntry)) {
            *document = settingsBefore;
        }
        // The new names leave names_ as well, so the result offers only presets that still exist.
        // The old names need no restoring, since they were never taken out.
        for (const auto& [from, to] : renamed_) {
            (void)personal_.remove(to);
            eraseLast(names_, to);
        }
    }

private:
    // Saves the document of from under a new name (added to the names); false,
    // the new name taken out again, when that cannot be done.
    bool copyToNewName(const std::wstring& from, std::wstring& to)
    {
        if (!personal_.load(from) || personal_.isDamaged(from)) {
            return false;
        }
        // This already appends the new name to names_, so the failure path below has to take it
        // out again.
        to = makeUniqueShortcutName(names_, idSource_);
        Json::Value* target = personal_.mayWrite(to) && personal_.permissions().read ? personal_.load(to) : nullptr;
        // Fetched again after the target was loaded, so the copy does not depend on a pointer
        // obtained before another load.
        const Json::Value* source = personal_.load(from);
        const Json::Value targetBefore = target ? *target : Json::Value();
        if (target && source) {
            *target = *source;
        }
        if (personal_.save(to)) {
            return true;
        }
        // Puts the in-memory document of the new name back to what it held before the failed save.
        if (target) {
            *target = targetBefore;
        }
        eraseLast(names_, to);
        return false;
    }

    bool writeLists(const Names& order, const Names& list)
    {
        // The chain stops at the first failure, so the document is saved only when both the order
        // and the list were written into it.
        return writeShortcutStrings(personal_, kShortcutSettingsEntry, kShortcutOrderPath, order) &&
               writeShortcutStrings(personal_, kShortcutSettingsEntry, shortcutKindListPath(personal_.kind), list) &&
               personal_.save(kShortcutSettingsEntry);
    }

    // Held by reference: the store, the names and the id source must outlive this object, which
    // createShortcutNameList uses as a temporary within one statement.
    Shortcut::Storage& personal_;
    Names& names_;
    const ShortcutIdSource& idSource_;
    std::vector<std::pair<std::wstring, std::wstring>> renamed_;
};

}  // namespace

std::wstring makeUniqueShortcutName(std::vector<std::wstring>& list, const ShortcutIdSource& source)
{
    storage::RandomIdHolder generator;
    const auto nextId = [&]() {
        if (source) {
            return source();
        }
        std::wstring id;
        storage::makeRandomId(generator, id);
        return id;
    };
    std::wstring name = nextId();
    // Example: if the first identifier is k7 and that is taken, a further identifier q2 makes it
    // k7q, which is tested again. An empty identifier adds nothing, so a source must sooner or
    // later give text or the loop does not end.
    while (name.empty() || containsShortcutName(list, name)) {
        const std::wstring further = nextId();
        if (!further.empty()) {
            name += further.front();
        }
    }
    list.push_back(name);
    return name;
}

void requireShortcutStores(const std::shared_ptr<Shortcut::Storage>& factory,
                           const std::shared_ptr<Shortcut::Storage>& shared,
                           const std::shared_ptr<Shortcut::Storage>& personal)
{
    if (!factory) {
        throwShortcutArgumentIsNull("factory");
    }
    if (!shared) {
        throwShortcutArgumentIsNull("shared");
    }
    if (!personal) {
        throwShortcutArgumentIsNull("personal");
    }
}

std::shared_ptr<Shortcut::NameList> createShortcutNameList(const std::shared_ptr<Shortcut::Storage>& factory,
                                                           const std::shared_ptr<Shortcut::Storage>& shared,
                                                           const std::shared_ptr<Shortcut::Storage>& personal,
                                                           const ShortcutIdSource& idSource)
{
    requireShortcutStores(factory, shared, personal);
    auto list = plugin::makeCheckedShared<Shortcut::NameList>();
    Names& names = list->names;
    // The built-in names go in first, so a personal preset called like one of them counts as
    // colliding.
    names = {kDefaultEntryName, kUntitledEntryName};
    // Names from these two stores are added without a collision test; a name that both list stays
    // in twice.
    for (const auto& store : {factory, shared}) {
        const Names kindNames = listKindShortcutNames(*store);
        names.insert(names.end(), kindNames.begin(), kindNames.end());
    }
    const Names personalNames = listKindShortcutNames(*personal);
    std::vector<std::size_t> colliding;
    for (std::size_t i = 0; i < personalNames.size(); ++i) {
        // names grows during the loop, so a repeat within the personal list collides with its own
        // first occurrence.
        if (containsShortcutName(names, personalNames[i])) {
            colliding.push_back(i);
        } else {
            names.push_back(personalNames[i]);
        }
    }
    // Renaming waits until all personal names are gathered, so a new name cannot equal a later
    // personal one. If it gives up, names is still complete, because every colliding name is in it
    // already through its other holder.
    if (!colliding.empty()) {
        CollisionRenaming(*personal, names, idSource).run(personalNames, colliding);
    }
    return list;
}

}  // namespace gui::shortcut
