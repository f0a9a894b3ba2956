/*
 * Reads, writes and deletes a printer's spooler data, and reads its driver information, through a
 * handle obtained anew for each call. Win32 errors and exceptions alike come out as false, so
 * callers learn that a call failed but not why. Reads of a whole value ask for the size first and
 * then fetch, while the raw reads make one call into the caller's buffer. Only the writes take the
 * lock. The delete function and a hook run between the two read passes are replaceable and shared
 * by all instances, hence atomic.
 */
#include "storage/WinSpool.h"

#include <winspool.h>

#include <atomic>
#include <new>
#include <stdexcept>

namespace storage {

namespace {

DWORD deleteWithSpooler(HANDLE printer, const wchar_t* key, const wchar_t* valueName)
{
    return DeletePrinterDataExW(printer, key, valueName);
}

// Never null: it starts with the spooler call and setPrinterDataDeleter turns null back into it,
// so deletePrinterDataEx calls it unchecked.
std::atomic<PrinterDataDeleter> currentDeleter{&deleteWithSpooler};

std::atomic<BetweenReadPasses> currentBetweenPasses{nullptr};

// The two-pass read shared by the two printer-data forms: query(buffer, size,
// needed) is one spooler call giving a Win32 error code. The value may change
// between the two calls: the second call's size is the value's. One that grew
// meanwhile does not fit and fails the read.
template <typename Query>
bool readWhole(std::vector<BYTE>& data, Query query)
{
    // The size call is expected to fail for want of a buffer, so its result is ignored and needed
    // alone decides. It stays 0 when nothing was reported, and data is then left untouched.
    DWORD needed = 0;
    query(nullptr, 0, &needed);
    if (needed == 0) {
        return false;
    }
    // Loaded once into a local, so that an exchange to null after the test can't lead to a call
    // through null.
    if (const BetweenReadPasses between = currentBetweenPasses.load()) {
        between();
    }
    data.resize(needed);
    // The second call overwrites needed, so the buffer's size is kept apart for the comparison. If
    // 10 bytes were measured and the value now has 6, data is cut to 6; if it has 20, the read
    // fails and data stays 10 bytes long with no usable content.
    const DWORD size = needed;
    if (query(data.data(), size, &needed) != ERROR_SUCCESS || needed > size) {
        return false;
    }
    data.resize(needed);
    return true;
}

}  // namespace

// Gives back the previous deleter so that the caller can restore it; null selects the spooler call
// again.
PrinterDataDeleter setPrinterDataDeleter(PrinterDataDeleter deleter) noexcept
{
    return currentDeleter.exchange(deleter ? deleter : &deleteWithSpooler);
}

// Null switches the hook off; the previous hook is returned for restoring.
BetweenReadPasses setBetweenReadPasses(BetweenReadPasses between) noexcept
{
    return currentBetweenPasses.exchange(between);
}

// Not noexcept, as getHandle may throw; the callers therefore call it inside their try blocks.
HANDLE WinSpool::handle() const
{
    return printer_ ? printer_->getHandle() : nullptr;
}

// On success info starts with a DRIVER_INFO_3 whose string pointers lead into the same buffer, so
// they hold only as long as that buffer lives. After a failure info may already be resized: go by
// the result, not by its size.
bool WinSpool::getPrinterDriverInfo(std::vector<BYTE>& info) noexcept
{
    try {
        HANDLE printer = handle();
        if (!printer) {
            return false;
        }
        DWORD needed = 0;
        GetPrinterDriverW(printer, nullptr, 3, nullptr, 0, &needed);
        if (needed == 0) {
            return false;
        }
        info.resize(needed);
        // One attempt only: if the information outgrew the buffer since the size call, the result
        // is false.
        return GetPrinterDriverW(printer, nullptr, 3, info.data(), needed, &needed) == TRUE;
    } catch (...) {
        return false;
    }
}

// An empty value gives false just as a missing one does, since readWhole stops at size 0.
bool WinSpool::getPrinterData(const std::wstring& valueName, DWORD* type, std::vector<BYTE>& data) noexcept
{
    try {
        HANDLE printer = handle();
        if (!type || !printer) {
            return false;
        }
        // Capturing by reference is fine, as readWhole runs the query before it returns. The
        // const_cast is there because the API declares the name non-const.
        return readWhole(data, [&](BYTE* buffer, DWORD size, DWORD* needed) {
            return GetPrinterDataW(printer, const_cast<wchar_t*>(valueName.c_str()), type, buffer, size, needed);
        });
    } catch (...) {
        return false;
    }
}

bool WinSpool::getPrinterDataEx(const std::wstring& key, const std::wstring& valueName, DWORD* type,
                                std::vector<BYTE>& data) noexcept
{
    try {
        HANDLE printer = handle();
        if (!type || !printer) {
            return false;
        }
        return readWhole(data, [&](BYTE* buffer, DWORD size, DWORD* needed) {
            return GetPrinterDataExW(printer, key.c_str(), valueName.c_str(), type, buffer, size, needed);
        });
    } catch (...) {
        return false;
    }
}

// For callers with their own buffer: false with needed above size means that the buffer was too
// short, and needed is the size to retry with.
bool WinSpool::getPrinterDataRaw(const std::wstring& valueName, DWORD* type, BYTE* buffer, DWORD size,
                                 DWORD* needed) noexcept
{
    try {
        HANDLE printer = handle();
        if (!type || !needed || !printer) {
            return false;
        }
        return GetPrinterDataW(printer, const_cast<wchar_t*>(valueName.c_str()), type, buffer, size, needed) ==
               ERROR_SUCCESS;
    } catch (...) {
        return false;
    }
}

bool WinSpool::getPrinterDataExRaw(const std::wstring& key, const std::wstring& valueName, DWORD* type, BYTE* buffer,
                                   DWORD size, DWORD* needed) noexcept
{
    try {
        HANDLE printer = handle();
        if (!type || !needed || !printer) {
            return false;
        }
        return GetPrinterDataExW(printer, key.c_str(), valueName.c_str(), type, buffer, size, needed) == ERROR_SUCCESS;
    } catch (...) {
        return false;
    }
}

// Empty data is refused before the lock is taken.
bool WinSpool::setPrinterData(const std::wstring& valueName, DWORD type, const BYTE* data, DWORD size) noexcept
{
    if (!data || size == 0 || !printer_) {
        return false;
    }
    // The hold ends with the scope, also when getHandle throws.
    try {
        // Taken before the handle is fetched, so that fetching and writing fall under one hold.
        LockHold hold(lock_);
        HANDLE printer = printer_->getHandle();
        return SetPrinterDataW(printer, const_cast<wchar_t*>(valueName.c_str()), type, const_cast<BYTE*>(data), size) ==
               ERROR_SUCCESS;
    } catch (...) {
        return false;
    }
}

bool WinSpool::setPrinterDataEx(const std::wstring& key, const std::wstring& valueName, DWORD type, const BYTE* data,
                                DWORD size) noexcept
{
    if (!data || size == 0 || !printer_) {
        return false;
    }
    try {
        // The same order as in setPrinterData: lock first, then handle.
        LockHold hold(lock_);
        HANDLE printer = printer_->getHandle();
        return SetPrinterDataExW(printer, key.c_str(), valueName.c_str(), type, const_cast<BYTE*>(data), size) ==
               ERROR_SUCCESS;
    } catch (...) {
        return false;
    }
}

// Takes no lock. A value that doesn't exist also gives false, so false doesn't prove that it is
// still there.
bool WinSpool::deletePrinterDataEx(const std::wstring& key, const std::wstring& valueName) noexcept
{
    try {
        HANDLE printer = handle();
        if (!printer) {
            return false;
        }
        return currentDeleter.load()(printer, key.c_str(), valueName.c_str()) == ERROR_SUCCESS;
    } catch (...) {
        return false;
    }
}

std::unique_ptr<WinSpool> createWinSpool(PrinterHandle* printer, LockRecord* lock)
{
    // The nothrow form gives null when memory runs out, which is turned into this module's own
    // error text below.
    std::unique_ptr<WinSpool> holder(new (std::nothrow) WinSpool(printer, lock));
    if (!holder) {
        throw std::runtime_error("Bad Allocation : WinSpool.");
    }
    return holder;
}

}  // namespace storage
