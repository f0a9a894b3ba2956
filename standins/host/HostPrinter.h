#pragma once
// The host's printer object, handed to ActivateHook as its printer word. It
// answers through the plug-in's declaration of the host's printer interface,
// slot for slot, and opens the named printer through the spooler itself.

#include "storage/PrinterHandle.h"

#include <windows.h>

#include <string>

namespace standin {

class HostPrinter final : public storage::PrinterHandle {
public:
    // Opens nothing yet: the printer is opened on the first getHandle. Access
    // mode 1 asks the spooler for full access, any other mode for the default.
    HostPrinter(std::wstring printerName, DWORD accessMode);
    ~HostPrinter();
    HostPrinter(const HostPrinter&) = delete;
    HostPrinter& operator=(const HostPrinter&) = delete;

    // The object as the plug-in receives it.
    [[nodiscard]] void* word() { return static_cast<storage::PrinterHandle*>(this); }

    // Slot 0; the plug-in must never call it on the host's object, so a call
    // is counted and otherwise ignored.
    void* destroy(unsigned int flags) override;
    HANDLE getHandle() override;
    DWORD getAccessMode() override { return accessMode_; }
    BOOL isAdministrator() override { return accessMode_ == 1 ? TRUE : FALSE; }
    const wchar_t* getPrinterName() override;
    const wchar_t* getGivenName() override { return givenName_.c_str(); }
    const wchar_t* getDriverName() override;
    void attach(HANDLE handle) override;
    const wchar_t* getDsPrinterName() override;
    const wchar_t* getFullPrinterName() override;

    [[nodiscard]] int destroyCalls() const { return destroyCalls_; }

private:
    // PRINTER_INFO_2's printer name, or empty.
    [[nodiscard]] std::wstring infoName();
    void closeOwned();

    std::wstring givenName_;
    DWORD accessMode_;
    HANDLE handle_ = nullptr;
    bool owns_ = false;
    std::wstring printerName_;
    std::wstring driverName_;
    std::wstring dsName_;
    std::wstring fullName_;
    int destroyCalls_ = 0;
};

}  // namespace standin
