#pragma once
// The factory presets delivered with the driver: read-only documents of the
// local store's archive under "gui/shortcut", with their extension documents
// merged in (LocalStorage::ReadOnly). Nothing is ever written or removed.
// A preset name becomes part of an archive entry name: only names that are
// one plain file level (storage/PlainFileNames.h) are looked for, as for the
// files of the personal presets.

#include "gui/shortcut/ShortcutStorage.h"
#include "storage/LocalStorage.h"

#include <map>
#include <memory>
#include <string>

namespace gui::shortcut {

inline constexpr const wchar_t* kShortcutDocumentFolder = L"gui/shortcut";

class SettingsShortcutStorage : public Shortcut::Storage {
public:
    // localStorage may be empty: nothing is then found.
    SettingsShortcutStorage(std::shared_ptr<Shortcut::Auth> auth, std::shared_ptr<storage::LocalStorage> localStorage);

    [[nodiscard]] bool exists(const std::wstring& name) override;
    [[nodiscard]] bool save(const std::wstring& name) override;
    [[nodiscard]] bool remove(const std::wstring& name) override;
    // A copy of the read-only store's document, made on first load: callers
    // may change what load gives, and the read-only store's own document is
    // shared with everything else that reads the archive. None when the
    // document is missing or does not parse (the read-only store reports that
    // itself).
    [[nodiscard]] Json::Value* load(const std::wstring& name) override;

private:
    std::shared_ptr<storage::LocalStorage> localStorage_;
    std::map<std::wstring, Json::Value> copies_;
};

}  // namespace gui::shortcut
