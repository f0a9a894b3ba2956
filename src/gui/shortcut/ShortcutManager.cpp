/*
 * Pairs two storage sets and answers name queries by going to the shared set first and the
 * personal set second. createShortcutManager checks every argument, builds the shared set, decides
 * from the mode and the order setting which stores the personal set covers, builds that set too
 * and hands both to the manager. The manager never replaces either set afterwards, and its queries
 * read from the sets on each call instead of keeping a merged copy.
 */
#include "gui/shortcut/ShortcutManager.h"

#include "gui/shortcut/ShortcutNameList.h"
#include "plugin/CheckedShared.h"

namespace gui::shortcut {

ShortcutManager::ShortcutManager(std::shared_ptr<ShortcutStorageSet> sharedSet,
                                 std::shared_ptr<ShortcutStorageSet> personalSet,
                                 std::shared_ptr<Shortcut::Model> context, std::wstring mode)
    : sharedSet_(std::move(sharedSet)), personalSet_(std::move(personalSet)), context_(std::move(context)),
      mode_(std::move(mode))
{
}

ShortcutNames ShortcutManager::listShortcutNames() const
{
    ShortcutNames names = sharedSet_->names();
    const ShortcutNames personal = personalSet_->names();
    // Plain concatenation: nothing is sorted or dropped, so a name held by both sets appears twice
    // in the result.
    names.insert(names.end(), personal.begin(), personal.end());
    return names;
}

std::shared_ptr<Shortcut::Entry> ShortcutManager::findShortcut(const std::wstring& name) const
{
    // A name held by both sets resolves to the shared set's entry; the personal set is asked only
    // after a miss.
    if (std::shared_ptr<Shortcut::Entry> entry = sharedSet_->find(name)) {
        return entry;
    }
    return personalSet_->find(name);
}

std::shared_ptr<ShortcutManager> createShortcutManager(const std::shared_ptr<Shortcut::Storage>& factory,
                                                       const std::shared_ptr<Shortcut::Storage>& shared,
                                                       const std::shared_ptr<Shortcut::Storage>& personal,
                                                       const std::shared_ptr<Shortcut::Model>& context,
                                                       const std::shared_ptr<Shortcut::ValueContext>& model,
                                                       const std::wstring& mode)
{
    // All checks come before the first set is built, so a missing argument is reported before any
    // stored order can be rewritten.
    requireShortcutStores(factory, shared, personal);
    if (!context) {
        throwShortcutArgumentIsNull("context");
    }
    if (!model) {
        throwShortcutArgumentIsNull("model");
    }
    auto sharedSet =
        createShortcutStorageSet(shared, factory, shared, personal, {factory, shared}, context, model, mode);
    // Both conditions must hold. The mode is compared first, so the order setting is read in
    // document properties only; in other modes the personal set covers the personal store alone.
    const bool userOrder = mode == kDocumentPropertiesMode && displayOrderProhibition(*model) == L"off";
    const ShortcutStorages personalStores =
        userOrder ? ShortcutStorages{factory, shared, personal} : ShortcutStorages{personal};
    auto personalSet =
        createShortcutStorageSet(personal, factory, shared, personal, personalStores, context, model, mode);
    return plugin::makeCheckedShared<ShortcutManager>(std::move(sharedSet), std::move(personalSet), context, mode);
}

}  // namespace gui::shortcut
