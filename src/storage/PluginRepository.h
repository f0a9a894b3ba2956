#pragma once
// The plugin repository: an archive beside the driver (ini key
// "Plugin_Repository_Filename") holding files that the dialogs need as real
// files on disk, such as the help files that HTML Help opens. It is read as
// the read-only part of a local store, and single files are copied out of it
// into the driver's common folder:
//   <application data>\TAVIK_DRV\<driver>\_common\<tag>\<archive folder>\<name>
//
// That folder is shared by every user of the machine, and what is taken from
// it may be run (a help file can hold scripts). A copy found there is used
// only while it bears the archive's time and holds exactly the archive
// entry's bytes; any other copy is replaced, and a copy that cannot be
// replaced is not used at all.
//
// Not thread-safe: used on the dialog's thread.

#include "storage/LocalStorage.h"
#include "storage/LockRecord.h"
#include "storage/PrinterHandle.h"

#include <windows.h>

#include <memory>
#include <string>

namespace storage {

// The tag of the repository's store (its index file "dlz_index.dat") and the
// name of its extraction folder.
inline constexpr const wchar_t* kPluginRepositoryTag = L"dlz";

class PluginRepository {
public:
    // Neither the lock record nor the printer object is owned; the host keeps
    // them alive longer. Nothing is opened yet.
    PluginRepository(LockRecord* hostContext, HMODULE module, PrinterHandle* hostPrinter, std::wstring repositoryPath,
                     std::wstring tag);
    PluginRepository(const PluginRepository&) = delete;
    PluginRepository& operator=(const PluginRepository&) = delete;

    // Prepares the extraction folder and the store once. Does nothing without
    // a host context or a printer object. Throws std::runtime_error
    // ("Bad Allocation : ...") when memory runs out.
    void openRepositoryFile();

    // The path of the archive's file (folder, fileName) copied to disk under
    // localName (fileName when empty), copied now when the copy there is
    // missing, older or not the entry's content. Empty when there is no
    // repository or entry, when the names would lead out of the extraction
    // folder, and when the copy cannot be written or stamped.
    [[nodiscard]] std::wstring getModulePath(const std::wstring& folder, const std::wstring& fileName,
                                             const std::wstring& localName);

    // Empty until prepared.
    [[nodiscard]] const std::wstring& extractionFolder() const noexcept { return extractionFolder_; }
    [[nodiscard]] HMODULE module() const noexcept { return module_; }

private:
    LockRecord* hostContext_;
    HMODULE module_;
    PrinterHandle* hostPrinter_;
    std::wstring repositoryPath_;
    std::wstring tag_;
    std::wstring extractionFolder_;
    std::shared_ptr<LocalStorage> store_;
};

}  // namespace storage
