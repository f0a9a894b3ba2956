/*
 * Answers where the stores keep things, drawing on the module's ini file, the printer's data and
 * the spooler's driver folder. The noexcept queries turn a failure into empty text, so callers
 * must test for that before they build a path on the result. The registry key name is composed
 * from its arguments alone.
 */
#include "storage/StoreLocations.h"

#include "storage/CurrentUser.h"
#include "storage/ModuleIni.h"
#include "storage/PlainFileNames.h"
#include "storage/PrinterDataStorage.h"
#include "storage/TextUtils.h"

namespace storage {

std::wstring getStoreFileNames(HMODULE module, int which) noexcept
{
    switch (static_cast<StoreFile>(which)) {
    case StoreFile::archive:
        return readIniPath(module, L"Archive_FileName", kCommonScope);
    case StoreFile::pluginRepository:
        return readIniPath(module, L"Plugin_Repository_Filename", kCommonScope);
    case StoreFile::machineImage:
        return readIniPath(module, L"MachineImage_FileName", kUiScope);
    }
    // A number outside the enum matches no case and ends up here.
    return {};
}

std::wstring getPrinterDirectoryName(PrinterHandle* printer, LockRecord* lock) noexcept
{
    try {
        PrinterDataStorage store(printer, lock, kPrinterDriverDataKey);
        std::wstring name;
        if (!store.readString(L"PrinterDirectoryName", name, kCommonScope)) {
            name.clear();
        }
        return name;
    } catch (...) {
        return {};
    }
}

std::wstring getDriverFolder(const std::wstring& name) noexcept
{
    try {
        const std::wstring root = getPrinterDriverFolder();
        if (root.empty()) {
            return {};
        }
        std::wstring folder = root + L"\\TAVIK_DRV\\";
        if (name.empty()) {
            return folder;
        }
        const std::wstring level = escapeFileName(name);
        // Tests the escaped form, not the given name, because that is what becomes the folder
        // level.
        if (!isPlainFileLevel(level)) {
            return {};
        }
        return folder + level + L"\\";
    } catch (...) {
        return {};
    }
}

std::wstring makeRegistoryKeyName(const std::wstring& subPath, const std::wstring& valueName)
{
    std::wstring name = L"registory";
    for (const std::wstring& piece : splitText(subPath, L"\\", false)) {
        if (!piece.empty()) {
            name += L"." + piece;
        }
    }
    return name + L"." + valueName;
}

}  // namespace storage
