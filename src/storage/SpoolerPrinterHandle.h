#pragma once
// The plug-in's own PrinterHandle: opens a printer by name with the spooler,
// closes what it opened, and caches the printer's names and driver name.

#include "platform/Unique.h"
#include "storage/ByteBuffer.h"
#include "storage/PrinterHandle.h"

#include <memory>
#include <string>

namespace storage {

// Access mode that opens the printer for administration (PRINTER_ALL_ACCESS).
inline constexpr DWORD kPrinterAdministration = 1;

class SpoolerPrinterHandle final : public PrinterHandle {
public:
    // Opens nothing yet; getHandle opens the printer by the given name.
    SpoolerPrinterHandle(const std::wstring& givenName, DWORD accessMode);
    ~SpoolerPrinterHandle() = default;
    SpoolerPrinterHandle(const SpoolerPrinterHandle&) = delete;
    SpoolerPrinterHandle& operator=(const SpoolerPrinterHandle&) = delete;

    void* destroy(unsigned int flags) override;
    // Opens the printer when no handle is held yet; a failed open is tried
    // again on the next call.
    HANDLE getHandle() override;
    DWORD getAccessMode() override { return access_; }
    BOOL isAdministrator() override { return access_ == kPrinterAdministration ? TRUE : FALSE; }
    // The printer's names and driver name are asked of the spooler until an
    // answer comes, then cached. Throw std::runtime_error when the spooler's
    // answer cannot be held in memory.
    const wchar_t* getPrinterName() override;
    const wchar_t* getGivenName() override { return givenName_.c_str(); }
    const wchar_t* getDriverName() override;
    // Only for an object that has never opened a printer itself: uses the
    // handle from then on (never closing it) and fetches the printer's names
    // again. Its driver name, if already cached, is kept.
    void attach(HANDLE handle) override;
    const wchar_t* getDsPrinterName() override;
    const wchar_t* getFullPrinterName() override;

private:
    platform::UniquePrinter opened_;  // what OpenPrinterW gave this object
    HANDLE attached_ = nullptr;       // someone else's, see attach
    DWORD access_;
    bool owns_ = false;  // OpenPrinterW has been called, whatever its outcome
    TextBuffer givenName_;
    TextBuffer printerName_;
    TextBuffer driverName_;
    TextBuffer dsPrinterName_;
    TextBuffer fullPrinterName_;
};

// An opened printer (the caller owns it), or none when the name is empty or
// the printer cannot be opened. Throws std::runtime_error
// "Bad Allocation : PrinterHandle." when the object cannot be made.
[[nodiscard]] std::unique_ptr<SpoolerPrinterHandle> createPrinterHandle(const std::wstring& name, DWORD accessMode);

}  // namespace storage
