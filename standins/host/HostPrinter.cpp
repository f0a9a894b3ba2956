/*
 * Opens a printer by name when its handle is first needed, and looks up its names through that
 * handle. A name found is kept; an empty one counts as not yet known, so a failed lookup is tried
 * again on the next call. The object closes a handle it opened itself, but not one given to it
 * through attach.
 */
#include "host/HostPrinter.h"

#include <winspool.h>

#include <vector>

namespace standin {

namespace {

// One GetPrinterW or GetPrinterDriverW of the given level into a buffer of
// the size the spooler asks for; empty on failure.
template <typename Query>
std::vector<BYTE> queryInfo(Query query)
{
    // The first call has no buffer and is expected to fail; it just reports the size needed, and 0
    // means there is nothing to fetch. The strings of the record lie in the same buffer, so
    // callers copy a name out before they let the buffer go.
    DWORD needed = 0;
    query(nullptr, 0, &needed);
    if (needed == 0) {
        return {};
    }
    std::vector<BYTE> buffer(needed);
    if (!query(buffer.data(), needed, &needed)) {
        return {};
    }
    return buffer;
}

}  // namespace

HostPrinter::HostPrinter(std::wstring printerName, DWORD accessMode)
    : givenName_(std::move(printerName)), accessMode_(accessMode)
{
}

HostPrinter::~HostPrinter()
{
    closeOwned();
}

void* HostPrinter::destroy(unsigned int)
{
    ++destroyCalls_;
    return this;
}

HANDLE HostPrinter::getHandle()
{
    // A failed opening leaves the handle null, so the next call tries again. An attached handle is
    // returned as it is.
    if (handle_ || givenName_.empty()) {
        return handle_;
    }
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE opened = nullptr;
    if (OpenPrinterW(const_cast<wchar_t*>(givenName_.c_str()), &opened, accessMode_ == 1 ? &defaults : nullptr)) {
        handle_ = opened;
        owns_ = true;
    }
    return handle_;
}

void HostPrinter::attach(HANDLE handle)
{
    // Replacing a handle opened here would lose the last reference to it, and it could no longer
    // be closed.
    if (owns_) {
        return;
    }
    handle_ = handle;
    // The names kept so far belong to the previous handle; once emptied, they are looked up again
    // through the new one.
    printerName_.clear();
    driverName_.clear();
    dsName_.clear();
    fullName_.clear();
}

void HostPrinter::closeOwned()
{
    // An attached handle is merely forgotten here, since closing it is up to whoever opened it.
    if (owns_ && handle_) {
        ClosePrinter(handle_);
    }
    handle_ = nullptr;
    owns_ = false;
}

const wchar_t* HostPrinter::getPrinterName()
{
    if (printerName_.empty() && getHandle()) {
        const auto info = queryInfo(
            [this](BYTE* buffer, DWORD size, DWORD* needed) { return GetPrinterW(handle_, 4, buffer, size, needed); });
        if (!info.empty()) {
            const auto* record = reinterpret_cast<const PRINTER_INFO_4W*>(info.data());
            printerName_ = record->pPrinterName ? record->pPrinterName : L"";
        }
    }
    return printerName_.c_str();
}

const wchar_t* HostPrinter::getDriverName()
{
    if (driverName_.empty() && getHandle()) {
        const auto info = queryInfo([this](BYTE* buffer, DWORD size, DWORD* needed) {
            return GetPrinterDriverW(handle_, nullptr, 2, buffer, size, needed);
        });
        if (!info.empty()) {
            const auto* record = reinterpret_cast<const DRIVER_INFO_2W*>(info.data());
            driverName_ = record->pName ? record->pName : L"";
        }
    }
    return driverName_.c_str();
}

std::wstring HostPrinter::infoName()
{
    if (!getHandle()) {
        return {};
    }
    const auto info = queryInfo(
        [this](BYTE* buffer, DWORD size, DWORD* needed) { return GetPrinterW(handle_, 2, buffer, size, needed); });
    if (info.empty()) {
        return {};
    }
    const auto* record = reinterpret_cast<const PRINTER_INFO_2W*>(info.data());
    return record->pPrinterName ? record->pPrinterName : L"";
}

// The host's printers are all local, so the directory-service and full names
// are the spooler's printer name as it stands.
const wchar_t* HostPrinter::getDsPrinterName()
{
    if (dsName_.empty()) {
        dsName_ = infoName();
    }
    return dsName_.c_str();
}

const wchar_t* HostPrinter::getFullPrinterName()
{
    if (fullName_.empty()) {
        fullName_ = infoName();
    }
    return fullName_.c_str();
}

}  // namespace standin
