/*
 * Stores each personal preset in a file while still honouring copies in the registry. Reading and
 * the existence check ask the registry first, so a copy there hides the file of the same name.
 * Saving therefore has to delete the registry copy after writing, or the next fresh read would
 * bring the old preset back.
 */
#include "gui/shortcut/JsonFileShortcutStorage.h"

#include "gui/shortcut/UserRegistryShortcutStorage.h"
#include "storage/LockedFile.h"
#include "storage/PlainFileNames.h"

namespace gui::shortcut {

// The base is initialised first and gets a copy of folder as its label; only then is folder moved
// into the member.
JsonFileShortcutStorage::JsonFileShortcutStorage(std::shared_ptr<Shortcut::Auth> auth, std::wstring folder,
                                                 std::shared_ptr<storage::UserRegistoryStorage> registry)
    : CachedShortcutStorage(ePERSONAL, std::move(auth), folder), folder_(std::move(folder)),
      registry_(std::move(registry))
{
}

std::wstring JsonFileShortcutStorage::filePath(const std::wstring& name) const
{
    // An empty path tells the callers to leave the file system alone.
    if (folder_.empty() || !storage::isPlainFileLevel(name)) {
        return {};
    }
    return folder_ + name + L".json";
}

bool JsonFileShortcutStorage::exists(const std::wstring& name)
{
    std::vector<std::uint8_t> bytes;
    if (readRegistryShortcut(registry_.get(), name, bytes)) {
        return true;
    }
    const std::wstring path = filePath(name);
    return !path.empty() && storage::lockedFileExists(path);
}

bool JsonFileShortcutStorage::readStored(const std::wstring& name, std::vector<std::uint8_t>& bytes)
{
    if (readRegistryShortcut(registry_.get(), name, bytes)) {
        return true;
    }
    const std::wstring path = filePath(name);
    return !path.empty() && storage::lockedReadFile(path, bytes);
}

bool JsonFileShortcutStorage::save(const std::wstring& name)
{
    std::vector<std::uint8_t> bytes;
    const std::wstring path = filePath(name);
    // The order matters: nothing is written unless the name has a file and prepareSave has filled
    // bytes.
    if (path.empty() || !prepareSave(name, bytes) || !storage::lockedWriteFile(path, bytes)) {
        return false;
    }
    if (registry_) {
        (void)registry_->deleteValue(kShortcutRegistryKey, name);
    }
    return true;
}

bool JsonFileShortcutStorage::remove(const std::wstring& name)
{
    if (!permissions().remove && exists(name)) {
        return false;
    }
    // Both deletions are tried whatever the other gives, since a preset may be in both places.
    const bool registryDeleted = registry_ && registry_->deleteValue(kShortcutRegistryKey, name);
    const std::wstring path = filePath(name);
    const bool fileDeleted = !path.empty() && storage::lockedDeleteFile(path);
    // A preset kept only in the registry has no file to delete: what counts
    // is that something was deleted and nothing of the preset is left.
    const bool gone = !exists(name);
    // The cached document is emptied even if a stored copy is left; only the damage mark depends
    // on gone.
    forgetDocument(name, gone);
    return (registryDeleted || fileDeleted) && gone;
}

}  // namespace gui::shortcut
