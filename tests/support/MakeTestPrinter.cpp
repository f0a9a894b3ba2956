// Installs the test printer in the current Wine prefix: a driver made of empty
// files and a printer on the port "FILE:". A new prefix has no printer; a
// prefix that already has them is left as it is, so every test run may call
// this. Exit code 0 when the printer is there afterwards.
//
//   make_test_printer [<printer name> [<store folder name>]]
// installs a printer of another name on the same driver; with a store folder
// name it also records that name as the printer data the driver's installer
// leaves for the plug-in's stores, which the test printer goes without.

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

bool printerInstalled(const wchar_t* name)
{
    HANDLE printer = nullptr;
    if (!OpenPrinterW(const_cast<wchar_t*>(name), &printer, nullptr)) {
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

bool installPrinter(const wchar_t* name)
{
    PRINTER_INFO_2W info{};
    info.pPrinterName = const_cast<wchar_t*>(name);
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

bool recordStoreFolder(const wchar_t* printerName, const std::wstring& folder)
{
    PRINTER_DEFAULTSW defaults{};
    defaults.DesiredAccess = PRINTER_ALL_ACCESS;
    HANDLE printer = nullptr;
    if (!OpenPrinterW(const_cast<wchar_t*>(printerName), &printer, &defaults)) {
        report("OpenPrinterW for administration", GetLastError());
        return false;
    }
    const DWORD size = static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t));
    const DWORD error = SetPrinterDataExW(printer, L"PrinterDriverData", L"common_scope::PrinterDirectoryName", REG_SZ,
                                          reinterpret_cast<BYTE*>(const_cast<wchar_t*>(folder.c_str())), size);
    ClosePrinter(printer);
    if (error != ERROR_SUCCESS) {
        report("SetPrinterDataExW", error);
        return false;
    }
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc > 3) {
        std::fprintf(stderr, "usage: make_test_printer [<printer name> [<store folder name>]]\n");
        return 2;
    }
    const wchar_t* name = argc > 1 ? argv[1] : kTestPrinterName;
    if (!driverInstalled() && !installDriver()) {
        return 1;
    }
    if (!printerInstalled(name) && !installPrinter(name)) {
        return 1;
    }
    if (argc > 2 && !recordStoreFolder(name, argv[2])) {
        return 1;
    }
    return printerInstalled(name) ? 0 : 1;
}
