// Installs the test printer in the current Wine prefix: a driver made of empty
// files and a printer on the port "FILE:". A new prefix has no printer; a
// prefix that already has them is left as it is, so every test run may call
// this. Exit code 0 when the printer is there afterwards.
//
//   make_test_printer [<printer name> [<store folder name>]]
//                     [--driver <name> <driver> <data> <config> <help> [<dependent>...]]
// installs a printer of another name on the same driver; with a store folder
// name it also records that name as the printer data the driver's installer
// leaves for the plug-in's stores, which the test printer goes without.
// With --driver the printer gets a driver of its own with those files: each a
// bare name, made as an empty file, or (a dependent file only) a path, whose
// file is copied into the driver folder.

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

struct DriverDescription {
    std::wstring name = kTestDriverName;
    std::wstring driverFile = L"stampsheet_test_drv.dll";
    std::wstring dataFile = L"stampsheet_test_data.gpd";
    std::wstring configFile = L"stampsheet_test_ui.dll";
    std::wstring helpFile;                    // none for the test driver
    std::vector<std::wstring> dependentFiles;  // names or paths
};

bool isPath(const std::wstring& file)
{
    return file.find_first_of(L"\\/:") != std::wstring::npos;
}

std::wstring fileNameOf(const std::wstring& file)
{
    const std::size_t slash = file.find_last_of(L"\\/");
    return slash == std::wstring::npos ? file : file.substr(slash + 1);
}

void report(const char* step, DWORD error)
{
    std::fprintf(stderr, "make_test_printer: %s failed, error %lu\n", step, error);
}

bool driverInstalled(const std::wstring& driverName)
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
        if (drivers[i].pName && drivers[i].pName == driverName) {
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
bool createDriverFiles(const std::wstring& folder, const DriverDescription& driver)
{
    CreateDirectoryW(folder.c_str(), nullptr);
    std::vector<std::wstring> files = {driver.driverFile, driver.dataFile, driver.configFile};
    if (!driver.helpFile.empty()) {
        files.push_back(driver.helpFile);
    }
    files.insert(files.end(), driver.dependentFiles.begin(), driver.dependentFiles.end());
    for (const std::wstring& file : files) {
        const std::wstring path = folder + L"\\" + fileNameOf(file);
        if (isPath(file)) {
            if (!CopyFileW(file.c_str(), path.c_str(), FALSE)) {
                report("copying a driver file", GetLastError());
                return false;
            }
            continue;
        }
        HANDLE handle =
            CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            report("creating a driver file", GetLastError());
            return false;
        }
        CloseHandle(handle);
    }
    return true;
}

bool installDriver(const DriverDescription& driver)
{
    wchar_t folder[MAX_PATH] = {};
    DWORD needed = 0;
    if (!GetPrinterDriverDirectoryW(nullptr, const_cast<wchar_t*>(kEnvironment), 1, reinterpret_cast<BYTE*>(folder),
                                    sizeof folder, &needed)) {
        report("GetPrinterDriverDirectoryW", GetLastError());
        return false;
    }
    if (!createDriverFiles(folder, driver)) {
        return false;
    }
    // Names, each ended by a NUL, and an empty name after the last.
    std::wstring dependents;
    for (const std::wstring& file : driver.dependentFiles) {
        dependents += fileNameOf(file);
        dependents += L'\0';
    }
    dependents += L'\0';
    std::wstring name = driver.name, driverFile = driver.driverFile, dataFile = driver.dataFile,
                 configFile = driver.configFile, helpFile = driver.helpFile;
    DRIVER_INFO_3W info{};
    info.cVersion = 3;
    info.pName = name.data();
    info.pEnvironment = const_cast<wchar_t*>(kEnvironment);
    info.pDriverPath = driverFile.data();
    info.pDataFile = dataFile.data();
    info.pConfigFile = configFile.data();
    if (!helpFile.empty()) {
        info.pHelpFile = helpFile.data();
    }
    if (!driver.dependentFiles.empty()) {
        info.pDependentFiles = dependents.data();
    }
    if (!AddPrinterDriverExW(nullptr, 3, reinterpret_cast<BYTE*>(&info), APD_COPY_NEW_FILES)) {
        report("AddPrinterDriverExW", GetLastError());
        return false;
    }
    return true;
}

bool installPrinter(const wchar_t* name, const std::wstring& driverName)
{
    PRINTER_INFO_2W info{};
    info.pPrinterName = const_cast<wchar_t*>(name);
    info.pPortName = const_cast<wchar_t*>(L"FILE:");
    info.pDriverName = const_cast<wchar_t*>(driverName.c_str());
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
    int positional = 1;
    while (positional < argc && std::wstring(argv[positional]) != L"--driver") {
        ++positional;
    }
    DriverDescription driver;
    if (positional < argc) {
        if (argc - positional < 6) {
            std::fprintf(stderr, "make_test_printer: --driver needs a name and four files\n");
            return 2;
        }
        driver.name = argv[positional + 1];
        driver.driverFile = argv[positional + 2];
        driver.dataFile = argv[positional + 3];
        driver.configFile = argv[positional + 4];
        driver.helpFile = argv[positional + 5];
        driver.dependentFiles.assign(argv + positional + 6, argv + argc);
    }
    if (positional > 3) {
        std::fprintf(stderr, "usage: make_test_printer [<printer name> [<store folder name>]] [--driver ...]\n");
        return 2;
    }
    const wchar_t* name = positional > 1 ? argv[1] : kTestPrinterName;
    if (!driverInstalled(driver.name) && !installDriver(driver)) {
        return 1;
    }
    if (!printerInstalled(name) && !installPrinter(name, driver.name)) {
        return 1;
    }
    if (positional > 2 && !recordStoreFolder(name, argv[2])) {
        return 1;
    }
    return printerInstalled(name) ? 0 : 1;
}
