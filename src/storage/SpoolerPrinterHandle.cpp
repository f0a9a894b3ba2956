/*
 * Supplies a printer's handle and names on demand, asking the spooler when a value is first needed
 * and keeping the answer. The getters that query the spooler get their handle from getHandle,
 * which opens the printer only when it holds neither an opened nor an attached one. An empty
 * cached text means not known yet, so a query that failed runs again on the next call. The text
 * pointers handed out belong to the object's buffers, which attach refills, so they should not be
 * kept across that call.
 */
#include "storage/SpoolerPrinterHandle.h"

#include "storage/PrinterNames.h"

#include <winspool.h>

#include <new>
#include <stdexcept>
#include <vector>

namespace storage {

namespace {

std::unique_ptr<BYTE[]> allocateInfo(DWORD size, const char* failureText)
{
    std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[size]);
    if (!buffer) {
        throw std::runtime_error(failureText);
    }
    return buffer;
}

// PRINTER_INFO_2 of the printer, empty when the spooler gives none.
std::vector<BYTE> printerInfo2(HANDLE printer)
{
    DWORD needed = 0;
    // Asks for the size only, so the result is ignored; a size left at 0 counts as no answer.
    GetPrinterW(printer, 2, nullptr, 0, &needed);
    if (needed == 0) {
        return {};
    }
    // The strings of PRINTER_INFO_2 lie in this same block and its pointers lead into it, so the
    // vector must outlive every use of them.
    std::vector<BYTE> info(needed);
    if (!GetPrinterW(printer, 2, info.data(), needed, &needed)) {
        return {};
    }
    return info;
}

const wchar_t* const kDsKey = L"dsspooler";
const wchar_t* const kDsPrinterName = L"printerName";

std::optional<std::wstring> dsNameFromFixedBuffer(HANDLE printer)
{
    // 1024 bytes for the spooler, one character more so that a value filling
    // them still ends in a terminator.
    std::vector<wchar_t> value(1024 / sizeof(wchar_t) + 1, L'\0');
    DWORD type = 0;
    DWORD needed = 0;
    // The spooler is told 1024 bytes although the buffer has 1026, which keeps the last character
    // 0. A longer value makes the call fail and gives no name rather than a cut one.
    if (GetPrinterDataExW(printer, kDsKey, kDsPrinterName, &type, reinterpret_cast<BYTE*>(value.data()), 1024,
                          &needed) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::wstring(value.data());
}

std::optional<std::wstring> dsNameAskingSize(HANDLE printer)
{
    DWORD type = 0;
    DWORD needed = 0;
    GetPrinterDataExW(printer, kDsKey, kDsPrinterName, &type, nullptr, 0, &needed);
    if (needed == 0) {
        return std::nullopt;
    }
    // The extra character ends the text even when the stored value has no terminator: 10 bytes
    // give 5 + 1 = 6 characters.
    std::vector<wchar_t> value(needed / sizeof(wchar_t) + 1, L'\0');
    if (GetPrinterDataExW(printer, kDsKey, kDsPrinterName, &type, reinterpret_cast<BYTE*>(value.data()), needed,
                          &needed) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::wstring(value.data());
}

}  // namespace

SpoolerPrinterHandle::SpoolerPrinterHandle(const std::wstring& givenName, DWORD accessMode) : access_(accessMode)
{
    givenName_.assign(givenName.c_str());
}

// Bit 0 of flags also frees the memory, so it may be set only for an object made with new. The
// returned address no longer refers to a living object in either case.
void* SpoolerPrinterHandle::destroy(unsigned int flags)
{
    this->~SpoolerPrinterHandle();
    if (flags & 1) {
        ::operator delete(this);
    }
    return this;
}

HANDLE SpoolerPrinterHandle::getHandle()
{
    // At most one of opened_ and attached_ is set: an attached handle is returned before any open,
    // and attach refuses once an open was tried.
    if (opened_) {
        return opened_.get();
    }
    if (attached_) {
        return attached_;
    }
    // Leaves before owns_ is set, so an object without a name can still receive a handle through
    // attach.
    if (givenName_.empty()) {
        return nullptr;
    }
    // Used for administration only; other access modes pass null and leave the access to the
    // spooler's default.
    PRINTER_DEFAULTSW administration{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE handle = nullptr;
    BOOL opened = OpenPrinterW(const_cast<wchar_t*>(givenName_.c_str()), &handle,
                               access_ == kPrinterAdministration ? &administration : nullptr);
    // Set even after a failed open: attach is refused from here on, while getHandle keeps trying.
    owns_ = true;
    if (opened && handle) {
        opened_.reset(handle);
    }
    return opened_.get();
}

const wchar_t* SpoolerPrinterHandle::getPrinterName()
{
    if (printerName_.empty()) {
        HANDLE printer = getHandle();
        DWORD needed = 0;
        GetPrinterW(printer, 4, nullptr, 0, &needed);
        if (needed > 0) {
            std::unique_ptr<BYTE[]> info = allocateInfo(needed, "Bad Allocation : PRINTER_INFO_4.");
            if (GetPrinterW(printer, 4, info.get(), needed, &needed)) {
                // pPrinterName points into info, so the name must be taken over before that block
                // is freed at the end of this scope.
                const auto* names = reinterpret_cast<const PRINTER_INFO_4W*>(info.get());
                if (names->pPrinterName) {
                    printerName_.assign(names->pPrinterName);
                }
            }
        }
    }
    return printerName_.c_str();
}

const wchar_t* SpoolerPrinterHandle::getDriverName()
{
    if (driverName_.empty()) {
        HANDLE printer = getHandle();
        DWORD needed = 0;
        // The null environment stands for that of the calling program.
        GetPrinterDriverW(printer, nullptr, 2, nullptr, 0, &needed);
        if (needed > 0) {
            std::unique_ptr<BYTE[]> info = allocateInfo(needed, "Bad Allocation : DRIVER_INFO_2.");
            if (GetPrinterDriverW(printer, nullptr, 2, info.get(), needed, &needed)) {
                const auto* driver = reinterpret_cast<const DRIVER_INFO_2W*>(info.get());
                if (driver->pName) {
                    driverName_.assign(driver->pName);
                }
            }
        }
    }
    return driverName_.c_str();
}

void SpoolerPrinterHandle::attach(HANDLE handle)
{
    if (!handle || owns_) {
        return;
    }
    attached_ = handle;
    // The getters ask the spooler only while their text is empty, so without clearing they would
    // go on returning the names of before. attached_ is already set, so they query the new handle.
    printerName_.clear();
    dsPrinterName_.clear();
    fullPrinterName_.clear();
    getPrinterName();
    getDsPrinterName();
    getFullPrinterName();
}

const wchar_t* SpoolerPrinterHandle::getDsPrinterName()
{
    if (dsPrinterName_.empty()) {
        HANDLE printer = getHandle();
        std::vector<BYTE> buffer = printerInfo2(printer);
        if (!buffer.empty()) {
            const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
            // The name lookup is passed as a callback, so this extra spooler query runs only if
            // resolveDsPrinterName calls it. buffer has to stay alive during the call, because the
            // info pointers lead into it.
            std::optional<std::wstring> name = resolveDsPrinterName(
                info->pPrinterName, info->pServerName, [printer] { return dsNameFromFixedBuffer(printer); });
            if (name) {
                dsPrinterName_.assign(name->c_str());
            }
        }
    }
    return dsPrinterName_.c_str();
}

const wchar_t* SpoolerPrinterHandle::getFullPrinterName()
{
    if (fullPrinterName_.empty()) {
        HANDLE printer = getHandle();
        std::vector<BYTE> buffer = printerInfo2(printer);
        if (!buffer.empty()) {
            const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
            // Differs from getDsPrinterName in also passing the share name and in a callback that
            // sizes its buffer by the value, so a name of more than 1024 bytes can still be read.
            std::optional<std::wstring> name =
                resolveFullPrinterName(info->pPrinterName, info->pServerName, info->pShareName,
                                       [printer] { return dsNameAskingSize(printer); });
            if (name) {
                fullPrinterName_.assign(name->c_str());
            }
        }
    }
    return fullPrinterName_.c_str();
}

std::unique_ptr<SpoolerPrinterHandle> createPrinterHandle(const std::wstring& name, DWORD accessMode)
{
    if (name.empty()) {
        return nullptr;
    }
    std::unique_ptr<SpoolerPrinterHandle> printer;
    try {
        printer.reset(new SpoolerPrinterHandle(name, accessMode));
    } catch (const std::bad_alloc&) {
        throw std::runtime_error("Bad Allocation : PrinterHandle.");
    }
    // Opens the printer at once, so the caller learns of a failure here; the unusable object is
    // destroyed on return.
    if (!printer->getHandle()) {
        return nullptr;
    }
    return printer;
}

}  // namespace storage
