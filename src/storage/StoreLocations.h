#pragma once
// The start-up queries that name the stores' files, folders and keys. None of
// them throws; what cannot be found is empty text.

#include "storage/LockRecord.h"
#include "storage/PrinterHandle.h"

#include <windows.h>

#include <string>

namespace storage {

// Which file getStoreFileNames names.
enum class StoreFile : int {
    archive = 0,           // "Archive_FileName" of "common_scope"
    pluginRepository = 1,  // "Plugin_Repository_Filename" of "common_scope"
    machineImage = 2,      // "MachineImage_FileName" of "ui_scope"
};

// The path that the module's ini file gives for the file (readIniPath: the
// module folder followed by the value, the folder alone when the key is
// missing). Any other number gives empty text.
[[nodiscard]] std::wstring getStoreFileNames(HMODULE module, int which) noexcept;

// The printer-data text "PrinterDirectoryName" of "common_scope": the
// printer's folder name in the stores. Empty without a printer object or
// value.
[[nodiscard]] std::wstring getPrinterDirectoryName(PrinterHandle* printer, LockRecord* lock) noexcept;

// The spooler's driver folder + "\TAVIK_DRV\", then, for a name, its
// escapeFileName form + "\". Empty when the spooler names no driver folder
// (the rest would be a path from the drive's root), and for a name whose
// escaped form Windows would not take as one plain folder level (".." and
// other trailing dots or spaces, device names, control characters): such a
// name has no folder rather than someone else's.
[[nodiscard]] std::wstring getDriverFolder(const std::wstring& name) noexcept;

// "registory", "." + each non-empty piece of the sub-path cut at '\', then
// "." + the value name: how the driver-information file and report name a
// registry value (shortcut\ and settings: "registory.shortcut.settings").
[[nodiscard]] std::wstring makeRegistoryKeyName(const std::wstring& subPath, const std::wstring& valueName);

}  // namespace storage
