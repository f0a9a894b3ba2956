#pragma once
// Printer-data and driver queries on a PrinterHandle. Writes of printer data
// hold the host's lock record, so that the host and the plug-in never write
// the printer's data at the same time; reads, size queries, driver queries
// and deletion take no lock.
//
// The holder owns neither the printer object nor the lock record: the caller
// keeps both alive longer than the holder. The handle is taken from the
// printer object at each call. Every operation reports failure, whatever its
// cause, as false and never throws.

#include "storage/LockRecord.h"
#include "storage/PrinterHandle.h"

#include <memory>
#include <string>
#include <vector>

namespace storage {

// Deletes one printer-data value: (printer, key, value name), giving a
// Win32 error code, ERROR_SUCCESS when deleted.
using PrinterDataDeleter = DWORD (*)(HANDLE printer, const wchar_t* key, const wchar_t* valueName);

// Replaces, for the whole process, the function behind
// WinSpool::deletePrinterDataEx; null restores DeletePrinterDataExW. Gives the
// function used before. For tests: some spoolers cannot delete values.
PrinterDataDeleter setPrinterDataDeleter(PrinterDataDeleter deleter) noexcept;

// Called between the two spooler calls of a variable-size printer-data read,
// once the size is known; none by default. Replaces the function for the
// whole process and gives the one used before. For tests: a value that
// changes between the two calls cannot be timed otherwise.
using BetweenReadPasses = void (*)();
BetweenReadPasses setBetweenReadPasses(BetweenReadPasses between) noexcept;

class WinSpool {
public:
    WinSpool(PrinterHandle* printer, LockRecord* lock) noexcept : printer_(printer), lock_(lock) {}
    virtual ~WinSpool() = default;
    WinSpool(const WinSpool&) = delete;
    WinSpool& operator=(const WinSpool&) = delete;

    // DRIVER_INFO_3 of the printer's driver, in the spooler's own layout
    // (pointers into the same bytes).
    [[nodiscard]] bool getPrinterDriverInfo(std::vector<BYTE>& info) noexcept;

    // Variable-size reads ask the size first, then read the whole value, as
    // long as the second call gives it (a value that shrank in between comes
    // back at its new size, one that grew fails the read); a value of no
    // bytes counts as missing. The type must not be null.
    [[nodiscard]] bool getPrinterData(const std::wstring& valueName, DWORD* type, std::vector<BYTE>& data) noexcept;
    [[nodiscard]] bool getPrinterDataEx(const std::wstring& key, const std::wstring& valueName, DWORD* type,
                                        std::vector<BYTE>& data) noexcept;

    // One spooler call each, for fixed-size reads and size queries (a null
    // buffer with size 0); needed gets the value's size either way.
    [[nodiscard]] bool getPrinterDataRaw(const std::wstring& valueName, DWORD* type, BYTE* buffer, DWORD size,
                                         DWORD* needed) noexcept;
    [[nodiscard]] bool getPrinterDataExRaw(const std::wstring& key, const std::wstring& valueName, DWORD* type,
                                           BYTE* buffer, DWORD size, DWORD* needed) noexcept;

    // No data or a size of 0 writes nothing and gives false.
    [[nodiscard]] bool setPrinterData(const std::wstring& valueName, DWORD type, const BYTE* data, DWORD size) noexcept;
    [[nodiscard]] bool setPrinterDataEx(const std::wstring& key, const std::wstring& valueName, DWORD type,
                                        const BYTE* data, DWORD size) noexcept;

    // Deletes through the PrinterDataDeleter (DeletePrinterDataExW unless
    // replaced); DeletePrinterDataW is never used.
    [[nodiscard]] bool deletePrinterDataEx(const std::wstring& key, const std::wstring& valueName) noexcept;

private:
    // The printer object's handle at the time of the call, null without one.
    [[nodiscard]] HANDLE handle() const;

    PrinterHandle* printer_;
    LockRecord* lock_;
};

// A holder over the printer object and lock record (either may be null; a
// holder without a printer object fails every operation). Throws
// std::runtime_error "Bad Allocation : WinSpool." when it cannot be made.
[[nodiscard]] std::unique_ptr<WinSpool> createWinSpool(PrinterHandle* printer, LockRecord* lock);

}  // namespace storage
