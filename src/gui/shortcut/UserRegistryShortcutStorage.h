#pragma once
// Personal presets in the current user's registry: entry e is the REG_BINARY
// value e under the printer's key "shortcut\" (storage/UserRegistoryStorage.h).
// Reads of a value that is missing fall back to the user's file
// "gui\shortcut\" + e + ".json" in the local store folder.

#include "gui/shortcut/CachedShortcutStorage.h"
#include "storage/UserRegistoryStorage.h"

#include <memory>
#include <string>

namespace gui::shortcut {

inline constexpr const wchar_t* kShortcutRegistryKey = L"shortcut\\";
inline constexpr const wchar_t* kShortcutFolder = L"gui\\shortcut";

// The registry value of the entry, else its file; false without a registry
// store.
[[nodiscard]] bool readRegistryShortcut(storage::UserRegistoryStorage* registry, const std::wstring& name,
                                        std::vector<std::uint8_t>& bytes);

class UserRegistryShortcutStorage : public CachedShortcutStorage {
public:
    // registry may be empty (the printer's names cannot name a key): nothing
    // is then stored or found.
    UserRegistryShortcutStorage(std::shared_ptr<Shortcut::Auth> auth,
                                std::shared_ptr<storage::UserRegistoryStorage> registry);

    [[nodiscard]] bool exists(const std::wstring& name) override;
    [[nodiscard]] bool save(const std::wstring& name) override;
    // The cached document becomes null, as in the other stores.
    [[nodiscard]] bool remove(const std::wstring& name) override;

protected:
    [[nodiscard]] bool readStored(const std::wstring& name, std::vector<std::uint8_t>& bytes) override;

private:
    std::shared_ptr<storage::UserRegistoryStorage> registry_;
};

}  // namespace gui::shortcut
