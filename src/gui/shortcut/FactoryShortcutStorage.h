#pragma once
// The factory presets: those the driver's installer left in the printer's
// data ("factory_shortcut", part A) before those delivered in the archive
// (part B). Nothing is ever written or removed.

#include "gui/shortcut/PrinterDataShortcutStorage.h"
#include "gui/shortcut/SettingsShortcutStorage.h"

#include <memory>
#include <string>

namespace gui::shortcut {

class FactoryShortcutStorage : public Shortcut::Storage {
public:
    FactoryShortcutStorage(std::shared_ptr<Shortcut::Auth> auth,
                           std::shared_ptr<PrinterDataShortcutStorage> printerData,
                           std::shared_ptr<SettingsShortcutStorage> delivered);

    [[nodiscard]] bool exists(const std::wstring& name) override;
    [[nodiscard]] bool save(const std::wstring& name) override;
    [[nodiscard]] bool remove(const std::wstring& name) override;
    // "shortcut_settings": the printer data's document, each top-level member
    // that it lacks (or holds as null) filled in from the delivered one; a
    // member present in both is the printer data's, whole. The merge happens
    // in part A's cache. When either is no object, the printer data's wins
    // whole. Any other entry: part A's document unless missing or null, then
    // part B's unless missing or null, else none.
    [[nodiscard]] Json::Value* load(const std::wstring& name) override;
    // Part A's text of the entry does not parse and load gives what the
    // parser made of it.
    [[nodiscard]] bool isDamaged(const std::wstring& name) override;

private:
    std::shared_ptr<PrinterDataShortcutStorage> printerData_;
    std::shared_ptr<SettingsShortcutStorage> delivered_;
};

}  // namespace gui::shortcut
