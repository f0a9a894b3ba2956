#pragma once
// The basic facts about the driver and printer the plug-in serves: names,
// whether the printer's data may be written, and values of that data. They
// come from the host's printer object and the printer's driver data; when
// the host gives no printer object (the plug-in runs outside a printer
// context) they come from the file ".\DriverInfo.json" in the current
// directory instead, read once when the object is made.
//
// Neither the printer object nor the host's lock record is owned; the host
// keeps both alive longer than this object. Missing facts give empty text or
// false; nothing here throws after construction.

#include "storage/LockRecord.h"
#include "storage/FileAccess.h"
#include "storage/JsonHelper.h"
#include "storage/PrinterDataStorage.h"
#include "storage/PrinterHandle.h"
#include "storage/WinSpool.h"

#include <windows.h>

#include <memory>
#include <string>

namespace storage {

// Taken relative to whatever the current directory is when a DriverInfo is made.
inline constexpr const wchar_t* kDriverInfoFile = L".\\DriverInfo.json";

class DriverInfo {
public:
    // With a printer object: the spooler holder and a printer-data store on
    // "PrinterDriverData", both on the host's lock. Without one: the file,
    // loaded now; a missing or invalid file leaves no document. Throws what
    // those makers throw when memory runs out.
    DriverInfo(LockRecord* lock, HMODULE module, PrinterHandle* printer);
    ~DriverInfo();
    DriverInfo(const DriverInfo&) = delete;
    DriverInfo& operator=(const DriverInfo&) = delete;

    // With a printer-data store: whether the probe value "Registry_Writable"
    // = 1 (REG_DWORD, "ui_scope") could be written. Without one: whether the
    // file gave a document.
    [[nodiscard]] bool isRegistryWritable() noexcept;

    // The printer-data text scope + "::" + name; false without a printer.
    [[nodiscard]] bool readPrinterDataString(const std::wstring& name, std::wstring& text,
                                             const std::wstring& scope) noexcept;

    // The text at the JSON path in the file's document; empty without one.
    void readJsonString(const std::wstring& pathText, std::wstring& text) const noexcept;

    [[nodiscard]] LockRecord* lock() const noexcept { return lock_; }
    [[nodiscard]] HMODULE module() const noexcept { return module_; }
    [[nodiscard]] PrinterHandle* printer() const noexcept { return printer_; }
    // Empty without a printer object.
    [[nodiscard]] const std::shared_ptr<WinSpool>& spooler() const noexcept { return spooler_; }
    [[nodiscard]] const std::shared_ptr<PrinterDataStorage>& printerData() const noexcept { return printerData_; }
    // Empty with a printer object, or when the file gave no document.
    [[nodiscard]] const std::shared_ptr<JsonHelper>& document() const noexcept { return document_; }

private:
    LockRecord* lock_;
    HMODULE module_;
    PrinterHandle* printer_;
    std::shared_ptr<WinSpool> spooler_;
    std::shared_ptr<PrinterDataStorage> printerData_;
    std::shared_ptr<JsonHelper> document_;
    std::shared_ptr<LockedFileAccess> fileAccess_;
};

// Throws std::runtime_error "Bad Allocation : DriverInfo" when the object
// cannot be made.
[[nodiscard]] std::unique_ptr<DriverInfo> createDriverInfo(LockRecord* lock, HMODULE module,
                                                           PrinterHandle* printer);

// The printer object's driver name (DRIVER_INFO_2) or printer name
// (PRINTER_INFO_4); without a printer object, "drivername" or "printername"
// of the file's document; else empty.
[[nodiscard]] std::wstring getDriverName(const DriverInfo& info) noexcept;
[[nodiscard]] std::wstring getPrinterName(const DriverInfo& info) noexcept;

}  // namespace storage
