#pragma once
// Presets in the printer's driver data, held by the spooler: the shared
// presets ("shared_shortcut") and the factory presets the driver's installer
// left there ("factory_shortcut"). Entry e lives in the value
// valueName + "::" + e of "PrinterDriverData", as REG_BINARY.

#include "gui/shortcut/CachedShortcutStorage.h"
#include "storage/PrinterDataStorage.h"

#include <memory>
#include <string>

namespace gui::shortcut {

inline constexpr const wchar_t* kSharedShortcutValue = L"shared_shortcut";
inline constexpr const wchar_t* kFactoryShortcutValue = L"factory_shortcut";

class PrinterDataShortcutStorage : public CachedShortcutStorage {
public:
    // printerData may be empty: nothing is then stored or found.
    PrinterDataShortcutStorage(std::uint32_t kind, std::shared_ptr<Shortcut::Auth> auth,
                               std::shared_ptr<storage::PrinterDataStorage> printerData, std::wstring printerName,
                               std::wstring valueName);

    [[nodiscard]] bool exists(const std::wstring& name) override;
    // A shared preset whose write through the printer data's own printer
    // object fails (a printer opened without the right to change its data)
    // is written once more through the printer opened by its name for
    // administration; that write's result is then the result.
    [[nodiscard]] bool save(const std::wstring& name) override;
    // Refused when remove is not granted and the entry exists; a missing
    // entry is still asked of the spooler, whose answer is the result.
    [[nodiscard]] bool remove(const std::wstring& name) override;

protected:
    [[nodiscard]] bool readStored(const std::wstring& name, std::vector<std::uint8_t>& bytes) override;

private:
    [[nodiscard]] bool writeAsAdministrator(const std::wstring& name, const std::vector<std::uint8_t>& bytes);

    std::shared_ptr<storage::PrinterDataStorage> printerData_;
    std::wstring printerName_;
    std::wstring valueName_;
};

}  // namespace gui::shortcut
