#pragma once
// Personal presets as one JSON file each, folder + e + ".json", in the user's
// local store folder. Presets that an older set-up kept in the registry are
// still found there first, and move to their file when next saved.
//
// Only names that are one plain file level (storage/PlainFileNames.h) have a
// file: a preset name comes from the user, and no name may lead out of the
// folder or address a device.

#include "gui/shortcut/CachedShortcutStorage.h"
#include "storage/UserRegistoryStorage.h"

#include <memory>
#include <string>

namespace gui::shortcut {

class JsonFileShortcutStorage : public CachedShortcutStorage {
public:
    // folder ends with '\'; an empty folder (no local store folder) has no
    // files. registry may be empty.
    JsonFileShortcutStorage(std::shared_ptr<Shortcut::Auth> auth, std::wstring folder,
                            std::shared_ptr<storage::UserRegistoryStorage> registry);

    [[nodiscard]] bool exists(const std::wstring& name) override;
    // Writes the file; only once it is written is the registry copy deleted,
    // so that a failed write keeps the preset where it was.
    [[nodiscard]] bool save(const std::wstring& name) override;
    // Deletes the registry copy and the file; true when either was deleted
    // and neither is left (a preset kept only in the registry has no file).
    [[nodiscard]] bool remove(const std::wstring& name) override;

    // The entry's file; empty when the name has none.
    [[nodiscard]] std::wstring filePath(const std::wstring& name) const;

protected:
    [[nodiscard]] bool readStored(const std::wstring& name, std::vector<std::uint8_t>& bytes) override;

private:
    std::wstring folder_;
    std::shared_ptr<storage::UserRegistoryStorage> registry_;
};

}  // namespace gui::shortcut
