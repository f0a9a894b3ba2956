/*
 * Copies single archive entries to disk and hands out the path of a copy only after checking it
 * against the archive. getModulePath first lets openRepositoryFile set up the folder and store,
 * then reads the entry, and writes a file only when the present copy does not match.
 */
#include "storage/PluginRepository.h"

#include "platform/HostText.h"
#include "storage/LocalStorageReadOnly.h"
#include "storage/LockedFile.h"
#include "storage/PathHelpers.h"
#include "storage/PlainFileNames.h"
#include "storage/StoreLocations.h"
#include "storage/StoreNames.h"

#include <cstdint>
#include <vector>

namespace storage {

namespace {

// Whether the file on disk holds exactly the entry's bytes.
bool holdsEntry(const std::wstring& path, const std::vector<std::uint8_t>& entry)
{
    std::vector<std::uint8_t> copy;
    return lockedReadFile(path, copy) && copy == entry;
}

}  // namespace

PluginRepository::PluginRepository(LockRecord* hostContext, HMODULE module, PrinterHandle* hostPrinter,
                                   std::wstring repositoryPath, std::wstring tag)
    : hostContext_(hostContext), module_(module), hostPrinter_(hostPrinter), repositoryPath_(std::move(repositoryPath)),
      tag_(std::move(tag))
{
}

void PluginRepository::openRepositoryFile()
{
    // Both members are tested because the folder is set before the store is made: if making the
    // store throws, the next call tries again.
    if (hostContext_ == nullptr || hostPrinter_ == nullptr || (!extractionFolder_.empty() && store_)) {
        return;
    }
    // The tag names a folder level of its own.
    if (!isPlainFileLevel(tag_)) {
        return;
    }
    const std::wstring driverName = platform::copyHostText(hostPrinter_->getDriverName());
    const std::wstring commonFolder = getLocalStoreFolder(driverName, L"_common", true);
    if (commonFolder.empty()) {
        return;
    }
    // Joined without a separator, so the common folder must already end with one.
    extractionFolder_ = commonFolder + tag_ + L"\\";
    store_ =
        createLocalStorage(driverName, getPrinterDirectoryName(hostPrinter_, hostContext_), repositoryPath_, {}, tag_);
}

std::wstring PluginRepository::getModulePath(const std::wstring& folder, const std::wstring& fileName,
                                             const std::wstring& localName)
{
    openRepositoryFile();
    if (!store_ || fileName.empty()) {
        return {};
    }
    // The local name may come from the host (a language text): it must not
    // lead out of the extraction folder.
    const std::wstring relative = toFolderPath(folder) + (localName.empty() ? fileName : localName);
    if (!isContainedStorePath(relative)) {
        return {};
    }
    const std::wstring target = extractionFolder_ + relative;
    LocalStorage::ReadOnly& archive = *store_->readOnly();
    const FileDateTime archiveTime = archive.archiveTime();

    std::vector<std::uint8_t> entry;
    // The entry is read before the disk is looked at, so a name absent from the archive gives an
    // empty path even if an old copy exists.
    if (!archive.read(entry, folder, fileName, LocalStorage::ReadOnly::kBaseDocumentOnly)) {
        return {};
    }
    // The time is compared before the content, which spares reading a copy that is already known
    // to be stale.
    if (lockedFileExists(target) && lockedFileTime(target) == archiveTime && holdsEntry(target, entry)) {
        return target;
    }
    // The stamp must follow the write, since writing changes the file's time and the copy would
    // then never match on later calls.
    if (!lockedWriteFile(target, entry) || !lockedSetFileTime(target, archiveTime)) {
        return {};
    }
    return target;
}

}  // namespace storage
