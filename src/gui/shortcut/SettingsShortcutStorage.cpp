/*
 * Serves presets from the read-only side of the local store and refuses every save and remove.
 * load puts a copy of a document into copies_ and gives the same copy on later calls, so a
 * caller's changes stay visible within this object without reaching the source. exists asks the
 * source alone.
 */
#include "gui/shortcut/SettingsShortcutStorage.h"

#include "storage/LocalStorageReadOnly.h"
#include "storage/PlainFileNames.h"

#include <new>

namespace gui::shortcut {

SettingsShortcutStorage::SettingsShortcutStorage(std::shared_ptr<Shortcut::Auth> auth,
                                                 std::shared_ptr<storage::LocalStorage> localStorage)
    : Storage(eFACTORY, std::move(auth)), localStorage_(std::move(localStorage))
{
}

bool SettingsShortcutStorage::exists(const std::wstring& name)
{
    try {
        return localStorage_ && localStorage_->readOnly() && storage::isPlainFileLevel(name) &&
               localStorage_->readOnly()->findEntry(kShortcutDocumentFolder, name, L"").has_value();
    } catch (...) {
        // A lookup that throws counts as a missing preset.
        return false;
    }
}

bool SettingsShortcutStorage::save(const std::wstring&)
{
    return false;
}

bool SettingsShortcutStorage::remove(const std::wstring&)
{
    return false;
}

Json::Value* SettingsShortcutStorage::load(const std::wstring& name)
{
    try {
        const auto found = copies_.find(name);
        if (found != copies_.end()) {
            return &found->second;
        }
        if (!localStorage_ || !localStorage_->readOnly() || !storage::isPlainFileLevel(name)) {
            return nullptr;
        }
        const Json::Value* document = localStorage_->readOnly()->load(kShortcutDocumentFolder, name);
        if (!document) {
            return nullptr;
        }
        // Elements of a std::map do not move when others are added, so pointers given out earlier
        // stay valid while this object lives. Missing documents are not remembered and are looked
        // up again next time.
        return &copies_.emplace(name, *document).first->second;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace gui::shortcut
