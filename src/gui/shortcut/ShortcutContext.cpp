/*
 * Settles which preset a screen starts with and looks entries up by name. createShortcutContext
 * checks its arguments, builds the object and runs initialise, which makes the two built-in
 * entries, picks the current name and gives the state its reference values. names needs those
 * entries, so it can be used only after initialise has made them.
 */
#include "gui/shortcut/ShortcutContext.h"

#include "plugin/CheckedShared.h"

namespace gui::shortcut {

ShortcutContext::ShortcutContext(std::wstring current, std::shared_ptr<ShortcutManager> manager,
                                 std::shared_ptr<Shortcut::State> state)
    : state_(std::move(state)), manager_(std::move(manager)), current_(std::move(current))
{
}

std::shared_ptr<Shortcut::Entry> ShortcutContext::getShortcut(const std::wstring& name) const
{
    // The built-in entries are compared first, so a stored preset of the same name cannot take
    // their place.
    if (defaultEntry_ && defaultEntry_->name() == name) {
        return defaultEntry_;
    }
    if (untitledEntry_ && untitledEntry_->name() == name) {
        return untitledEntry_;
    }
    return manager_->findShortcut(name);
}

ShortcutNames ShortcutContext::names() const
{
    ShortcutNames names{defaultEntry_->name()};
    const ShortcutNames listed = manager_->listShortcutNames();
    names.insert(names.end(), listed.begin(), listed.end());
    // With presets A and B listed, the result is default, A, B, and untitled follows only while it
    // is current.
    if (untitledEntry_->name() == current_) {
        names.push_back(untitledEntry_->name());
    }
    return names;
}

void ShortcutContext::initialise()
{
    defaultEntry_ = makeDefaultShortcutEntry(state_);
    untitledEntry_ = makeUntitledShortcutEntry();
    const std::wstring untitled = untitledEntry_->name();
    // names() itself depends on current_: a start name of "untitled" is therefore found and kept,
    // while an unlisted name is replaced.
    if (!containsShortcutName(names(), current_)) {
        current_ = untitled;
    }
    // A listed name may have no entry (a user's display order can name a
    // preset that no store lists): it is shown as "untitled" too.
    std::shared_ptr<Shortcut::Entry> entry = current_ != untitled ? getShortcut(current_) : nullptr;
    if (!entry) {
        current_ = untitled;
    }
    // Without an entry there are no preset values to compare with, so the state's own changed
    // values become the reference.
    state_->setReference(entry ? entry->values() : state_->changedValues());
    // Has to follow setReference, so that the chosen preset is what the state is compared with.
    // When they differ only the name changes to "untitled"; the reference keeps the preset's
    // values.
    if (state_->isModified()) {
        current_ = untitled;
    }
}

std::shared_ptr<ShortcutContext> createShortcutContext(const std::wstring& name,
                                                       const std::shared_ptr<ShortcutManager>& stored,
                                                       const std::shared_ptr<Shortcut::Model>& context)
{
    if (!stored) {
        throwShortcutArgumentIsNull("stored");
    }
    if (!context) {
        throwShortcutArgumentIsNull("context");
    }
    auto shortcutContext =
        plugin::makeCheckedShared<ShortcutContext>(name.empty() ? kDefaultEntryName : name, stored, context->state);
    shortcutContext->initialise();
    return shortcutContext;
}

}  // namespace gui::shortcut
