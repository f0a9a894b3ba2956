#pragma once
// The presets of a screen opened as the printer's device properties. Before
// its dialog is shown, applyShortcutSettings reads the preset switches from
// the screen's values, decides the user's rights, opens the three preset
// stores, builds the model, the two lists and the current preset, and
// publishes in the local store's in-memory document (what the layout's
// "temp:" references read):
//   .shortcut_current_name      the display name of the configured preset
//   .shortcut_prohibited_names  the names a new preset may not take
// Afterwards the service answers display names and reserved names.
//
// Whoever offers presets on a screen makes the service; the plug-in's own
// dialogs make none.

#include "gui/framework/HostUi.h"
#include "gui/shortcut/ShortcutContext.h"
#include "gui/shortcut/ShortcutEntry.h"
#include "gui/shortcut/ShortcutManager.h"
#include "gui/shortcut/ShortcutValueContext.h"
#include "storage/DriverInfo.h"
#include "storage/LocalStorage.h"
#include "storage/PrinterDataStorage.h"

#include <memory>
#include <string>

namespace gui::shortcut {

// Paths in the local store's in-memory document.
inline constexpr const wchar_t* kCurrentShortcutNamePath = L".shortcut_current_name";
inline constexpr const wchar_t* kProhibitedShortcutNamesPath = L".shortcut_prohibited_names";
inline constexpr const wchar_t* kNewShortcutNamePath = L".shortcut_new_name";

class ShortcutService {
public:
    // host, localStorage and driverInfo may be null: display names are then
    // their wording keys, nothing is published, and the printer is unknown.
    // context (the screen's values) is required by the set-up.
    ShortcutService(framework::HostDialogContext* host, std::shared_ptr<Shortcut::ValueContext> context,
                    std::shared_ptr<storage::LocalStorage> localStorage,
                    std::shared_ptr<storage::DriverInfo> driverInfo, std::wstring mode);
    ShortcutService(const ShortcutService&) = delete;
    ShortcutService& operator=(const ShortcutService&) = delete;

    // The current preset and the entries by name; none until a set-up has
    // built them, and after one that found no factory presets.
    [[nodiscard]] const std::shared_ptr<ShortcutContext>& context() const noexcept { return shortcutContext_; }
    [[nodiscard]] const std::shared_ptr<ShortcutManager>& manager() const noexcept { return manager_; }
    // "deviceproperties" or "documentproperties"; screens run the set-up only
    // for the first.
    [[nodiscard]] std::wstring mode() const { return mode_; }
    [[nodiscard]] const std::shared_ptr<storage::LocalStorage>& localStorage() const noexcept { return localStorage_; }
    // The driver information's printer-data store; empty without one.
    [[nodiscard]] std::shared_ptr<storage::PrinterDataStorage> printerDataStore() const;

    [[nodiscard]] framework::HostDialogContext* host() const noexcept { return host_; }
    [[nodiscard]] const std::shared_ptr<Shortcut::ValueContext>& valueContext() const noexcept { return context_; }
    [[nodiscard]] const std::shared_ptr<storage::DriverInfo>& driverInfo() const noexcept { return driverInfo_; }
    [[nodiscard]] bool unregisteredHidden() const noexcept { return unregisteredHidden_; }
    [[nodiscard]] bool exportAll() const noexcept { return exportAll_; }
    // The result of the last set-up's registry write probe. Nothing in the
    // presets reads it.
    [[nodiscard]] bool registryWritable() const noexcept { return registryWritable_; }

private:
    friend bool applyShortcutSettings(ShortcutService& service);

    framework::HostDialogContext* host_;
    std::shared_ptr<Shortcut::ValueContext> context_;
    std::shared_ptr<storage::LocalStorage> localStorage_;
    std::shared_ptr<storage::DriverInfo> driverInfo_;
    std::wstring mode_;
    bool unregisteredHidden_ = false;
    bool exportAll_ = false;
    bool registryWritable_ = false;
    std::shared_ptr<ShortcutManager> manager_;
    std::shared_ptr<ShortcutContext> shortcutContext_;
};

// Sets the presets up. False, and no presets, when the factory presets are
// missing: no factory "shortcut_settings", or one without a feature key (the
// dialog opens without presets then). True when everything was set up.
// Throws std::invalid_argument for missing parts ("model is NULL" without
// the screen's values) and what the stores and lists throw when memory runs
// out; the screen then shows no dialog. A stored preset that cannot be read
// is left out of the lists and does not end the set-up.
bool applyShortcutSettings(ShortcutService& service);

// The text "shortcut_current" holds (empty included), else "untitled".
[[nodiscard]] std::wstring currentShortcutName(const ShortcutService& service);
// Publishes the display name of the named preset at .shortcut_current_name,
// unless it is there already. For "untitled" while it is hidden, the wording
// of "usersetting_name" stands in for it.
void setCurrentShortcutName(ShortcutService& service, const std::wstring& name);
// Publishes at .shortcut_prohibited_names the display names of "default",
// of "untitled" (or, while it is hidden, the wording of "usersetting_name")
// and of every listed personal preset.
void storeProhibitedShortcutNames(ShortcutService& service);

// The entry's "name" text; else the wording of the choice "shortcut" for its
// "name_id" text, else that text itself. Empty without an entry.
[[nodiscard]] std::wstring shortcutDisplayName(const ShortcutService& service, const Shortcut::Entry* entry);
// A new preset may not take the name: the display name of "default", of
// "untitled" (or, while it is hidden, the wording of "usersetting_name"),
// and, unless "shortcut_overwrite" is "on", of a listed personal preset.
// False before a set-up.
[[nodiscard]] bool isReservedShortcutName(const ShortcutService& service, const std::wstring& name);
// The driver information's registry write probe; when that fails, the same
// value written through the printer opened for administration.
[[nodiscard]] bool isRegistryWritable(const ShortcutService& service);

// The printer opens with full access (PRINTER_ALL_ACCESS): the current user
// administers it. False for an empty name.
[[nodiscard]] bool userAdministersPrinter(const std::wstring& printerName);

// The string at the path of the store's in-memory document; empty when there
// is none (or no store).
[[nodiscard]] std::wstring getStringAtPath(const std::shared_ptr<storage::LocalStorage>& localStorage,
                                           const std::wstring& path);

}  // namespace gui::shortcut
