// Installs the test printer in the current Wine prefix: a driver made of empty
// files and a printer on the port "FILE:". A new prefix has no printer; a
// prefix that already has them is left as it is, so every test run may call
// this. Exit code 0 when the printer is there afterwards.

#include "support/TestPrinter.h"

#include <windows.h>
#include <winspool.h>

#include <cstdio>
#include <string>
#include <vector>

using testing_support::kTestDriverName;
using testing_support::kTestPrinterName;

namespace {

const wchar_t* const kEnvironment = L"Windows x64";
const wchar_t* const kDriverFile = L"stampsheet_test_drv.dll";
const wchar_t* const kDataFile = L"stampsheet_test_data.gpd";
const wchar_t* const kConfigFile = L"stampsheet_test_ui.dll";

void report(const char* step, DWORD error)
{
    std::fprintf(stderr, "make_test_printer: %s failed, error %lu\n", step, error);
}

bool driverInstalled()
{
    DWORD needed = 0;
    DWORD count = 0;
    EnumPrinterDriversW(nullptr, const_cast<wchar_t*>(kEnvironment), 1, nullptr, 0, &needed, &count);
    if (needed == 0) {
        return false;
    }
    std::vector<BYTE> buffer(needed);
    if (!EnumPrinterDriversW(nullptr, const_cast<wchar_t*>(kEnvironment), 1, buffer.data(), needed, &needed, &count)) {
        return false;
    }
    const auto* drivers = reinterpret_cast<const DRIVER_INFO_1W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) {
        if (drivers[i].pName && std::wstring(drivers[i].pName) == kTestDriverName) {
            return true;
        }
    }
    return false;
}

bool printerInstalled()
{
    HANDLE printer = nullptr;
    if (!OpenPrinterW(const_cast<wchar_t*>(kTestPrinterName), &printer, nullptr)) {
        return false;
    }
    ClosePrinter(printer);
    return true;
}

// The spooler only checks that the files exist; their content is never loaded.
bool createDriverFiles(const std::wstring& folder)
{
    CreateDirectoryW(folder.c_str(), nullptr);
    for (const wchar_t* name : {kDriverFile, kDataFile, kConfigFile}) {
        std::wstring path = folder + L"\\" + name;
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            report("creating a driver file", GetLastError());
            return false;
        }
        CloseHandle(file);
    }
    return true;
}

bool installDriver()
{
    wchar_t folder[MAX_PATH] = {};
    DWORD needed = 0;
    if (!GetPrinterDriverDirectoryW(nullptr, const_cast<wchar_t*>(kEnvironment), 1, reinterpret_cast<BYTE*>(folder),
                                    sizeof folder, &needed)) {
        report("GetPrinterDriverDirectoryW", GetLastError());
        return false;
    }
    if (!createDriverFiles(folder)) {
        return false;
    }
    DRIVER_INFO_3W info{};
    info.cVersion = 3;
    info.pName = const_cast<wchar_t*>(kTestDriverName);
    info.pEnvironment = const_cast<wchar_t*>(kEnvironment);
    info.pDriverPath = const_cast<wchar_t*>(kDriverFile);
    info.pDataFile = const_cast<wchar_t*>(kDataFile);
    info.pConfigFile = const_cast<wchar_t*>(kConfigFile);
    if (!AddPrinterDriverExW(nullptr, 3, reinterpret_cast<BYTE*>(&info), APD_COPY_NEW_FILES)) {
        report("AddPrinterDriverExW", GetLastError());
        return false;
    }
    return true;
}

bool installPrinter()
{
    PRINTER_INFO_2W info{};
    info.pPrinterName = const_cast<wchar_t*>(kTestPrinterName);
    info.pPortName = const_cast<wchar_t*>(L"FILE:");
    info.pDriverName = const_cast<wchar_t*>(kTestDriverName);
    info.pPrintProcessor = const_cast<wchar_t*>(L"WinPrint");
    info.pDatatype = const_cast<wchar_t*>(L"RAW");
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&info));
    if (!printer) {
        report("AddPrinterW", GetLastError());
        return false;
    }
    ClosePrinter(printer);
    return true;
}

}  // namespace

int main()
{
    if (!driverInstalled() && !installDriver()) {
        return 1;
    }
    if (!printerInstalled() && !installPrinter()) {
        return 1;
    }
    return printerInstalled() ? 0 : 1;
}
