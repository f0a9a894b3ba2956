#include "storage/UserRegistoryStorage.h"

#include "storage/CurrentUser.h"
#include "storage/LockedFile.h"
#include "storage/PathHelpers.h"
#include "storage/PlainFileNames.h"
#include "storage/RegistryAccess.h"
#include "storage/TextUtils.h"

#include <windows.h>

#include <new>
#include <stdexcept>
#include <utility>

namespace storage {

namespace {

// One key level as the registry takes it. The registry gives "." and ".."
// no meaning of their own, but they are refused all the same: such a name is
// never a real driver or folder name, and a key of that name is no one's.
bool isKeyLevel(const std::wstring& name)
{
    return !name.empty() && name != L"." && name != L".." &&
           name.find_first_of(std::wstring(L"\\\0", 2)) == std::wstring::npos;
}

// The sub-path's levels joined with '\', without the one trailing separator
// that callers give; false when a level is refused.
bool joinSubPath(const std::wstring& subPath, std::wstring& joined)
{
    std::wstring path = subPath;
    if (!path.empty() && path.back() == L'\\') {
        path.pop_back();
        if (path.empty()) {
            return false;  // a lone separator is an empty level
        }
    }
    for (std::size_t start = 0; start < path.size();) {
        const std::size_t end = path.find(L'\\', start);
        const std::size_t stop = end == std::wstring::npos ? path.size() : end;
        if (!isKeyLevel(path.substr(start, stop - start)) || stop + 1 == path.size()) {
            return false;
        }
        start = stop + 1;
    }
    joined = std::move(path);
    return true;
}

bool isLocalSystemOrUnknown()
{
    const std::wstring user = toLowerText(getUserNameAsClient(true));
    const std::wstring system = getWellKnownAccountName(WinLocalSystemSid);
    return user.empty() || system.empty() || user == system;
}

}  // namespace

UserRegistoryStorage::UserRegistoryStorage(std::wstring driverName, std::wstring printerName,
                                           std::wstring printerFolderName, UserStoreFolderSource userStoreFolder)
    : driverName_(std::move(driverName)), printerName_(std::move(printerName)),
      printerFolderName_(std::move(printerFolderName)), userStoreFolder_(std::move(userStoreFolder))
{
}

UserRegistoryStorage::~UserRegistoryStorage() = default;

std::wstring UserRegistoryStorage::driverKey() const
{
    return kUserRegistryRoot + driverName_;
}

std::wstring UserRegistoryStorage::printerKey() const
{
    return driverKey() + L"\\" + printerFolderName_;
}

std::wstring UserRegistoryStorage::storeKey(const std::wstring& subPath) const
{
    std::wstring joined;
    if (!joinSubPath(subPath, joined)) {
        return {};
    }
    return joined.empty() ? printerKey() : printerKey() + L"\\" + joined;
}

std::wstring UserRegistoryStorage::folderRecordName() const
{
    return std::wstring(kPrinterFolderRecord) + L"::" + printerName_;
}

bool UserRegistoryStorage::write(const std::wstring& subPath, const std::wstring& valueName,
                                 const std::vector<std::uint8_t>& bytes) noexcept
{
    try {
        if (bytes.empty() || isLocalSystemOrUnknown()) {
            return false;
        }
        const std::wstring key = storeKey(subPath);
        if (key.empty() || !writeRegistryBinary(key, valueName, bytes.data(), bytes.size())) {
            return false;
        }
        // After the value, not before it: the check may delete an old
        // folder's keys, which must not happen for a write that then fails.
        (void)checkPrinterFolder();
        return true;
    } catch (...) {
        return false;
    }
}

bool UserRegistoryStorage::read(const std::wstring& subPath, const std::wstring& valueName,
                                std::vector<std::uint8_t>& out, const std::wstring& fileFolder,
                                const std::wstring& fileSuffix) noexcept
{
    try {
        const std::wstring key = storeKey(subPath);
        if (!key.empty() && readRegistryBinary(key, valueName, out)) {
            return true;
        }
        return readFallbackFile(valueName, out, fileFolder, fileSuffix);
    } catch (...) {
        return false;
    }
}

bool UserRegistoryStorage::readFallbackFile(const std::wstring& valueName, std::vector<std::uint8_t>& out,
                                            const std::wstring& fileFolder, const std::wstring& fileSuffix) const
{
    const std::wstring fileName = fileSuffix.empty() ? valueName : valueName + L"." + fileSuffix;
    if (!userStoreFolder_ || !isPlainFileLevel(fileName) || !isPlainRelativeFolder(fileFolder)) {
        return false;
    }
    const std::wstring folder = userStoreFolder_(driverName_, printerFolderName_);
    if (folder.empty()) {
        return false;
    }
    // Spelt as the local store spells its own paths (folder with '\' and one
    // trailing separator, then the name), so that both take the same file lock.
    std::vector<std::uint8_t> bytes;
    if (!lockedReadFile(addTrailingChar(folder, L'\\') + toFolderPath(fileFolder) + fileName, bytes)) {
        return false;
    }
    out = std::move(bytes);
    return true;
}

bool UserRegistoryStorage::deleteValue(const std::wstring& subPath, const std::wstring& valueName) noexcept
{
    try {
        const std::wstring key = storeKey(subPath);
        return !key.empty() && deleteRegistryValue(key, valueName);
    } catch (...) {
        return false;
    }
}

bool UserRegistoryStorage::deleteKey(const std::wstring& subPath) noexcept
{
    try {
        const std::wstring key = storeKey(subPath);
        return !key.empty() && deleteRegistryTree(key);
    } catch (...) {
        return false;
    }
}

bool UserRegistoryStorage::checkPrinterFolder() noexcept
{
    try {
        return checkPrinterFolderOrThrow();
    } catch (...) {
        return false;
    }
}

bool UserRegistoryStorage::checkPrinterFolderOrThrow()
{
    if (printerFolderChecked_) {
        return true;
    }
    const std::wstring driver = driverKey();
    const std::wstring ownRecord = folderRecordName();
    std::wstring oldFolder;
    if (!readRegistryString(driver, ownRecord, oldFolder)) {
        oldFolder.clear();
    }
    if (sameNameIgnoringCase(oldFolder, printerFolderName_)) {
        printerFolderChecked_ = true;
        return true;
    }

    // The new record first: until it is written nothing may be deleted, or
    // a failure would leave this printer's record naming a folder whose keys
    // are gone.
    if (!writeRegistryValue(driver, ownRecord, printerFolderName_)) {
        return false;
    }
    printerFolderChecked_ = true;

    // A record naming something that is no single key level (a '\' in it
    // would reach a sub-key of some folder) is never followed.
    bool removeOld = isKeyLevel(oldFolder);
    std::vector<std::wstring> names;
    if (!enumRegistryValues(driver, names)) {
        return true;  // with records unseen, the old folder may still be in use
    }
    const std::wstring prefix = kPrinterFolderRecord;
    for (const std::wstring& name : names) {
        if (!startsWithIgnoringCase(name, prefix) || sameNameIgnoringCase(name, ownRecord)) {
            continue;
        }
        std::wstring folder;
        if (!readRegistryString(driver, name, folder)) {
            removeOld = false;  // it may name the old folder
            continue;
        }
        if (removeOld && sameNameIgnoringCase(folder, oldFolder)) {
            removeOld = false;  // another printer still uses the old folder
        }
        if (sameNameIgnoringCase(folder, printerFolderName_)) {
            (void)deleteRegistryValue(driver, name);  // the folder now belongs to this printer
        }
    }
    if (removeOld) {
        (void)deleteRegistryTree(driver + L"\\" + oldFolder);
    }
    return true;
}

std::unique_ptr<UserRegistoryStorage> createUserRegistoryStorage(const std::wstring& driverName,
                                                                 const std::wstring& printerName,
                                                                 const std::wstring& printerFolderName,
                                                                 UserStoreFolderSource userStoreFolder)
{
    if (!isKeyLevel(driverName) || !isKeyLevel(printerFolderName) || printerName.empty() ||
        printerName.find(L'\0') != std::wstring::npos) {
        return nullptr;
    }
    try {
        return std::make_unique<UserRegistoryStorage>(driverName, printerName, printerFolderName,
                                                      std::move(userStoreFolder));
    } catch (const std::bad_alloc&) {
        throw std::runtime_error("Bad Allocation : UserRegistoryStorage");
    }
}

}  // namespace storage
