#pragma once
// Helpers for the tests on the test printer (ctest fixture "printer"): a
// handle opened with plain spooler calls, a stand-in for the host's printer
// object, an initialised lock record, and direct reads and writes of printer
// data that bypass the code under test.

#include "platform/Unique.h"
#include "plugin/PluginLock.h"
#include "storage/PrinterHandle.h"
#include "support/TestPrinter.h"

#include <windows.h>
#include <winspool.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace spooler_test {

// Scope of the values that the tests write into the test printer's
// "PrinterDriverData", so that they never meet the plug-in's own values.
inline constexpr const wchar_t* kTestScope = L"test_scope";

inline platform::UniquePrinter openTestPrinter()
{
    platform::UniquePrinter printer;
    HANDLE handle = nullptr;
    if (OpenPrinterW(const_cast<wchar_t*>(testing_support::kTestPrinterName), &handle, nullptr)) {
        printer.reset(handle);
    }
    return printer;
}

// Stands for the printer object that the host hands over: it answers with a
// handle that someone else opened and owns (which may be none), and fixed
// names: the test printer's, and the test driver's unless told another.
class HostPrinter : public storage::PrinterHandle {
public:
    explicit HostPrinter(HANDLE handle, std::wstring driver = testing_support::kTestDriverName)
        : handle_(handle), driver_(std::move(driver))
    {
    }
    ~HostPrinter() = default;

    void* destroy(unsigned int) override { throw std::logic_error("the plug-in must not destroy a host object"); }
    HANDLE getHandle() override
    {
        if (throwOnGetHandle) {
            throw std::runtime_error("getHandle");
        }
        return handle_;
    }
    DWORD getAccessMode() override { return 0; }
    BOOL isAdministrator() override { return FALSE; }
    const wchar_t* getPrinterName() override { return testing_support::kTestPrinterName; }
    const wchar_t* getGivenName() override { return testing_support::kTestPrinterName; }
    const wchar_t* getDriverName() override { return driver_.c_str(); }
    void attach(HANDLE handle) override { handle_ = handle; }
    const wchar_t* getDsPrinterName() override { return testing_support::kTestPrinterName; }
    const wchar_t* getFullPrinterName() override { return testing_support::kTestPrinterName; }

    bool throwOnGetHandle = false;

private:
    HANDLE handle_;
    std::wstring driver_;
};

// A lock record as the host hands it in, initialised and marked so.
struct TestLockRecord {
    TestLockRecord()
    {
        InitializeCriticalSection(&record.section);
        record.made = 1;
    }
    ~TestLockRecord() { DeleteCriticalSection(&record.section); }
    TestLockRecord(const TestLockRecord&) = delete;
    TestLockRecord& operator=(const TestLockRecord&) = delete;

    // Another thread waits in EnterCriticalSection: Wine counts each thread
    // that tries to enter in LockCount, which is 0 while only the owner is in.
    [[nodiscard]] bool hasWaiter() const { return record.section.LockCount > 0; }

    plugin::LockRecord record{};
};

inline DWORD rawWrite(HANDLE printer, const std::wstring& key, const std::wstring& name, DWORD type,
                      const std::vector<std::uint8_t>& bytes)
{
    return SetPrinterDataExW(printer, key.c_str(), name.c_str(), type, const_cast<BYTE*>(bytes.data()),
                             static_cast<DWORD>(bytes.size()));
}

inline DWORD rawWriteDword(HANDLE printer, const std::wstring& key, const std::wstring& name, DWORD value)
{
    return SetPrinterDataExW(printer, key.c_str(), name.c_str(), REG_DWORD, reinterpret_cast<BYTE*>(&value),
                             sizeof value);
}

// The value's bytes, none when the spooler has no such value.
inline std::optional<std::vector<std::uint8_t>> rawRead(HANDLE printer, const std::wstring& key,
                                                        const std::wstring& name)
{
    DWORD type = 0;
    DWORD needed = 0;
    GetPrinterDataExW(printer, key.c_str(), name.c_str(), &type, nullptr, 0, &needed);
    std::vector<std::uint8_t> bytes(needed);
    if (GetPrinterDataExW(printer, key.c_str(), name.c_str(), &type, bytes.data(), needed, &needed) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return bytes;
}

inline std::vector<std::uint8_t> bytesOf(const std::string& text)
{
    return {text.begin(), text.end()};
}

inline std::vector<std::uint8_t> dwordBytes(DWORD value)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
    return {p, p + sizeof value};
}

inline std::vector<std::uint8_t> wideBytes(const std::wstring& text)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
    return {p, p + text.size() * sizeof(wchar_t)};
}

}  // namespace spooler_test
