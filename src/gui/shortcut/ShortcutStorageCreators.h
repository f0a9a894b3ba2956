#pragma once
// The three preset stores of a printer, as the set-up of a settings screen
// makes them. Each throws std::runtime_error "Bad Allocation" when its
// objects cannot be had; empty stores and names give stores that find
// nothing.

#include "gui/shortcut/ShortcutStorage.h"
#include "storage/LocalStorage.h"
#include "storage/PrinterDataStorage.h"

#include <memory>
#include <string>

namespace gui::shortcut {

// Selects the registry store for personal presets; any other location,
// whatever its letter case, the file store.
inline constexpr const wchar_t* kCurrentUserLocation = L"currentuser";

[[nodiscard]] std::shared_ptr<Shortcut::Storage>
createFactoryShortcutStorage(const std::shared_ptr<Shortcut::Auth>& auth,
                             const std::shared_ptr<storage::LocalStorage>& localStorage,
                             const std::shared_ptr<storage::PrinterDataStorage>& printerDataStore,
                             const std::wstring& printerName);

[[nodiscard]] std::shared_ptr<Shortcut::Storage>
createSharedShortcutStorage(const std::shared_ptr<Shortcut::Auth>& auth,
                            const std::shared_ptr<storage::PrinterDataStorage>& printerDataStore,
                            const std::wstring& printerName);

// The registry of the printer's folder ("PrinterDirectoryName" of
// "common_scope" in the printer data) for "currentuser", else one file per
// preset in the local store folder's "gui\shortcut\"; either reads presets
// kept by the other form. Registry reads fall back to the local store
// folder's files.
[[nodiscard]] std::shared_ptr<Shortcut::Storage>
createPersonalShortcutStorage(const std::shared_ptr<Shortcut::Auth>& auth,
                              const std::shared_ptr<storage::LocalStorage>& localStorage,
                              const std::wstring& location, const std::wstring& driverName,
                              const std::wstring& printerName,
                              const std::shared_ptr<storage::PrinterDataStorage>& printerDataStore);

}  // namespace gui::shortcut
