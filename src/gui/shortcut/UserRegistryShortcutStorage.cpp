/*
 * Keeps personal presets as registry values and leaves the document cache to its base class.
 * Reading and the existence test share one function, so both also find a preset that is kept only
 * as a file, while saving and removing go to the registry alone.
 */
#include "gui/shortcut/UserRegistryShortcutStorage.h"

namespace gui::shortcut {

bool readRegistryShortcut(storage::UserRegistoryStorage* registry, const std::wstring& name,
                          std::vector<std::uint8_t>& bytes)
{
    return registry && registry->read(kShortcutRegistryKey, name, bytes, kShortcutFolder, L"json");
}

UserRegistryShortcutStorage::UserRegistryShortcutStorage(std::shared_ptr<Shortcut::Auth> auth,
                                                         std::shared_ptr<storage::UserRegistoryStorage> registry)
    : CachedShortcutStorage(ePERSONAL, std::move(auth), kShortcutRegistryKey), registry_(std::move(registry))
{
}

bool UserRegistryShortcutStorage::exists(const std::wstring& name)
{
    // Asks the store and not the cache: a document that was changed but not yet saved does not
    // make its name exist.
    std::vector<std::uint8_t> bytes;
    return readRegistryShortcut(registry_.get(), name, bytes);
}

bool UserRegistryShortcutStorage::readStored(const std::wstring& name, std::vector<std::uint8_t>& bytes)
{
    return readRegistryShortcut(registry_.get(), name, bytes);
}

bool UserRegistryShortcutStorage::save(const std::wstring& name)
{
    std::vector<std::uint8_t> bytes;
    return registry_ && prepareSave(name, bytes) && registry_->write(kShortcutRegistryKey, name, bytes);
}

bool UserRegistryShortcutStorage::remove(const std::wstring& name)
{
    // Without the right to remove, only a name that exists is refused.
    if (!registry_ || (!permissions().remove && exists(name))) {
        return false;
    }
    const bool removed = registry_->deleteValue(kShortcutRegistryKey, name);
    // The cached document goes with the value: kept, a later save of the
    // name would write the removed preset back.
    forgetDocument(name, !exists(name));
    return removed;
}

}  // namespace gui::shortcut
