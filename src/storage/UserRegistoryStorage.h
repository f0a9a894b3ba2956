#pragma once
// Per-user settings of one printer, kept as REG_BINARY values in the current
// user's hive under
//   HKEY_CURRENT_USER\SOFTWARE\TAVIK\TAVIK_DRV\<driver>\<printer folder>\<sub-path>
// where the printer folder is the printer's "PrinterDirectoryName". Reads
// fall back to a file of the user's local store when the registry has no
// value. The driver key records, per printer, which folder that printer uses
// ("printer_icon_code::<printer name>" = folder), so that a printer whose
// folder changed has the keys of its old folder cleaned up.
//
// These values are the user's settings and overlays: a write either stores
// the caller's bytes or reports false and leaves everything stored as it was.
// Names from outside become key names as they are; names that would reach a
// key other than their own are refused (see createUserRegistoryStorage and
// the sub-path rules below) rather than changed.
//
// Every operation gives false on any failure and never throws.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace storage {

// The driver keys' common parent, relative to HKEY_CURRENT_USER.
inline constexpr const wchar_t* kUserRegistryRoot = L"SOFTWARE\\TAVIK\\TAVIK_DRV\\";
// Start of the driver-key values that record each printer's folder.
inline constexpr const wchar_t* kPrinterFolderRecord = L"printer_icon_code";

// The user's folder of the local store for a driver and printer folder,
// ending with '\', or empty text when there is none; the file fallback of
// UserRegistoryStorage::read looks there.
using UserStoreFolderSource =
    std::function<std::wstring(const std::wstring& driverName, const std::wstring& printerFolderName)>;

class UserRegistoryStorage {
public:
    UserRegistoryStorage(std::wstring driverName, std::wstring printerName, std::wstring printerFolderName,
                         UserStoreFolderSource userStoreFolder);
    virtual ~UserRegistoryStorage();
    UserRegistoryStorage(const UserRegistoryStorage&) = delete;
    UserRegistoryStorage& operator=(const UserRegistoryStorage&) = delete;

    // A sub-path names keys below the printer key, cut at '\' (callers pass
    // texts such as "shortcut\"). Empty means the printer key itself; an
    // empty level other than the last, ".", ".." and a NUL character are
    // refused: the registry would alias such a path with another or take the
    // dots as key names of their own.

    // Refused (false, nothing written) for the Local System account, whose
    // hive is no user's, and when the current account cannot be told; also
    // for no bytes, which would read back as no value. After the bytes are
    // stored, the printer's folder is recorded in the driver key
    // (checkPrinterFolder); a failure there does not undo the write, and the
    // record is tried again by the next write.
    [[nodiscard]] bool write(const std::wstring& subPath, const std::wstring& valueName,
                             const std::vector<std::uint8_t>& bytes) noexcept;

    // The value's bytes, else the bytes of the file
    //   user store folder + fileFolder + "\" + valueName ["." + fileSuffix].
    // The file is only looked for when fileFolder is a relative folder of
    // plain levels and the file name is one plain level (PlainFileNames.h),
    // so that no name can reach a file outside the user's folder. out is left
    // as it was on failure.
    [[nodiscard]] bool read(const std::wstring& subPath, const std::wstring& valueName, std::vector<std::uint8_t>& out,
                            const std::wstring& fileFolder, const std::wstring& fileSuffix) noexcept;

    [[nodiscard]] bool deleteValue(const std::wstring& subPath, const std::wstring& valueName) noexcept;

    // Deletes the sub-path's key with everything below it; false when the key
    // itself remains.
    [[nodiscard]] bool deleteKey(const std::wstring& subPath) noexcept;

    // Records this printer's folder in the driver key, once per store. When
    // the record named another folder, that folder's key tree is deleted
    // unless another printer still records it, and other printers' records
    // of this folder are removed. Nothing is deleted unless this printer's
    // new record was written first, nor when any record that could name the
    // old folder cannot be read. Folder names compare as the registry
    // compares key names, without regard to case.
    [[nodiscard]] bool checkPrinterFolder() noexcept;

private:
    [[nodiscard]] std::wstring driverKey() const;
    [[nodiscard]] std::wstring printerKey() const;
    // Empty when the sub-path is refused.
    [[nodiscard]] std::wstring storeKey(const std::wstring& subPath) const;
    [[nodiscard]] std::wstring folderRecordName() const;
    [[nodiscard]] bool readFallbackFile(const std::wstring& valueName, std::vector<std::uint8_t>& out,
                                        const std::wstring& fileFolder, const std::wstring& fileSuffix) const;
    [[nodiscard]] bool checkPrinterFolderOrThrow();

    bool printerFolderChecked_ = false;
    std::wstring driverName_;
    std::wstring printerName_;
    std::wstring printerFolderName_;
    UserStoreFolderSource userStoreFolder_;
};

// A new store, or none when a name is empty or cannot name its key: a driver
// or printer folder name that holds '\' or NUL or is "." or "..", a printer
// name holding NUL. Without a userStoreFolder, reads have no file fallback.
// Throws std::runtime_error "Bad Allocation : UserRegistoryStorage" when the
// store cannot be made.
[[nodiscard]] std::unique_ptr<UserRegistoryStorage>
createUserRegistoryStorage(const std::wstring& driverName, const std::wstring& printerName,
                           const std::wstring& printerFolderName, UserStoreFolderSource userStoreFolder = {});

}  // namespace storage
