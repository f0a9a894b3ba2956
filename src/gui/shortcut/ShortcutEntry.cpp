/*
 * Implements the entries behind preset lists: built-in ones that take their values from the
 * screen's state, and stored ones that read theirs from a preset document. A stored entry is
 * filled once by load and afterwards answers from its own maps, so later changes to the document
 * do not show in it. The factory functions check the arguments and run load before they hand an
 * entry out.
 */
#include "gui/shortcut/ShortcutEntry.h"

#include "gui/shortcut/ShortcutAccess.h"
#include "plugin/CheckedShared.h"

#include <new>

namespace gui::shortcut {

namespace {

const std::wstring kSettingsMember = L"settings";

}  // namespace

namespace Shortcut {

// The keys are built from name_, since the parameter has already been moved from. This relies on
// name_ being declared before them. "default" gives "default_name" and "default_comment".
KeyEntry::KeyEntry(std::wstring name, std::uint32_t type, std::shared_ptr<State> state)
    : Entry(std::move(state)), name_(std::move(name)), nameKey_(name_ + L"_name"), commentKey_(name_ + L"_comment"),
      type_(type)
{
}

std::wstring KeyEntry::text(const std::wstring& id) const
{
    if (id == L"name_id") {
        return nameKey_;
    }
    if (id == L"comment_id") {
        return commentKey_;
    }
    return {};
}

ShortcutValues KeyEntry::values() const
{
    return state() ? state()->baseValues() : ShortcutValues();
}

std::vector<std::wstring> KeyEntry::apply()
{
    // "untitled" is made without a state, so applying it changes nothing.
    if (state()) {
        state()->context()->setValueList(state()->keys());
        state()->resetReference();
    }
    return {};
}

ValueEntry::ValueEntry(std::wstring name, std::shared_ptr<Storage> storage, std::shared_ptr<State> state)
    : Entry(std::move(state)), name_(std::move(name)), storage_(std::move(storage))
{
}

// Reads in two passes: top-level members other than "settings" become texts, then the members of
// "settings" become values. emplace keeps what is already there, so a second call would not
// refresh anything.
bool ValueEntry::load()
{
    // Members are addressed through path arguments: their names come from
    // the document and may hold '.' or '['.
    for (const std::wstring& member : readShortcutMemberNames(*storage_, name_, L".")) {
        if (member != kSettingsMember) {
            // A member that is not a string is kept with an empty text, and still counts towards
            // the result of load.
            texts_.emplace(member, readShortcutString(*storage_, name_, L".%", {member}));
        }
    }
    for (const std::wstring& key : readShortcutMemberNames(*storage_, name_, L".%", {kSettingsMember})) {
        // The second "%" takes the key as one name: "a.b" addresses a single member of "settings",
        // not a member b inside a.
        values_.emplace(key, readShortcutString(*storage_, name_, L".%.%", {kSettingsMember, key}));
    }
    return !texts_.empty();
}

std::wstring ValueEntry::text(const std::wstring& id) const
{
    // The texts are already in memory, but the right is asked at each call, not only when they
    // were loaded.
    if (!storage_->permissions().read) {
        return {};
    }
    const auto found = texts_.find(id);
    return found != texts_.end() ? found->second : std::wstring();
}

std::vector<std::wstring> ValueEntry::apply()
{
    // Needs a state; loadValueEntry refuses to build an entry without one.
    return state()->apply(values_);
}

}  // namespace Shortcut

std::shared_ptr<Shortcut::KeyEntry> makeDefaultShortcutEntry(const std::shared_ptr<Shortcut::State>& state)
{
    if (!state) {
        throwShortcutArgumentIsNull("state");
    }
    return plugin::makeCheckedShared<Shortcut::KeyEntry>(kDefaultEntryName, kDefaultEntryType, state);
}

std::shared_ptr<Shortcut::KeyEntry> makeUntitledShortcutEntry()
{
    // The null state is what makes this entry's values empty and its apply do nothing.
    return plugin::makeCheckedShared<Shortcut::KeyEntry>(kUntitledEntryName, kUntitledEntryType, nullptr);
}

// These checks come before the entry is built because ValueEntry uses its storage and state
// without testing them.
std::shared_ptr<Shortcut::ValueEntry> loadValueEntry(const std::wstring& name,
                                                     const std::shared_ptr<Shortcut::Storage>& storage,
                                                     const std::shared_ptr<Shortcut::State>& state)
{
    if (!storage) {
        throwShortcutArgumentIsNull("storage");
    }
    if (!state) {
        throwShortcutArgumentIsNull("state");
    }
    auto entry = plugin::makeCheckedShared<Shortcut::ValueEntry>(name, storage, state);
    // What the parser made of a damaged text may still hold some members;
    // such a preset is not what was stored.
    if (!entry->load() || storage->isDamaged(name)) {
        return nullptr;
    }
    return entry;
}

std::shared_ptr<Shortcut::ValueEntry> createValueEntry(const std::wstring& name,
                                                       const std::shared_ptr<Shortcut::Storage>& storage,
                                                       const std::shared_ptr<Shortcut::State>& state)
{
    std::shared_ptr<Shortcut::ValueEntry> entry = loadValueEntry(name, storage, state);
    // loadValueEntry gives null for a damaged document as well as for one without texts, so both
    // end in the same exception here.
    if (!entry) {
        throw std::bad_alloc();
    }
    return entry;
}

}  // namespace gui::shortcut
