#pragma once
// The common face of the preset stores: documents by entry name. An entry
// is "shortcut_settings" (a kind's name lists and order), the per-user
// display order "shortcut_settings_displayorder_peruser", or one preset,
// named by the preset's name.
//
// load hands out a pointer into the store's own cache: a caller changes the
// document in place and then saves it. Refusals and failed writes are
// answers (false, no document), never exceptions.

#include "gui/shortcut/ShortcutAuth.h"

#include <json/value.h>

#include <cstdint>
#include <memory>
#include <string>

namespace gui::shortcut {

inline constexpr const wchar_t* kShortcutSettingsEntry = L"shortcut_settings";

namespace Shortcut {

class Storage {
public:
    // A store without auth is granted nothing but loading.
    Storage(std::uint32_t kind, std::shared_ptr<Auth> auth) : kind(kind), auth(std::move(auth)) {}
    virtual ~Storage() = default;
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    // The entry is stored.
    [[nodiscard]] virtual bool exists(const std::wstring& name) = 0;
    // The cached document of the entry was written to the backing store.
    [[nodiscard]] virtual bool save(const std::wstring& name) = 0;
    // The stored entry was deleted.
    [[nodiscard]] virtual bool remove(const std::wstring& name) = 0;
    // The entry's document (a null value for one stored nowhere), or none.
    [[nodiscard]] virtual Json::Value* load(const std::wstring& name) = 0;
    // The entry's stored text was read and did not parse. Its document then
    // holds what the parser made of it, which save never writes back, so
    // that the stored text can still be mended by hand.
    [[nodiscard]] virtual bool isDamaged(const std::wstring& name)
    {
        (void)name;
        return false;
    }

    // What auth grants on this store's kind.
    [[nodiscard]] ShortcutPermissions permissions() const { return auth ? auth->get(kind) : ShortcutPermissions{}; }
    // change when the entry exists, else create.
    [[nodiscard]] bool mayWrite(const std::wstring& name)
    {
        const ShortcutPermissions granted = permissions();
        return exists(name) ? granted.change : granted.create;
    }

    const std::uint32_t kind;
    const std::shared_ptr<Auth> auth;
};

}  // namespace Shortcut

}  // namespace gui::shortcut
