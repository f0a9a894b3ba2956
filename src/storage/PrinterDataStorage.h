#pragma once
// Named values in the printer's driver data, kept by the spooler under the
// value name scope + "::" + name. Writes hold the host's lock record.
//
// Every operation gives false on any failure (a missing value, a spooler
// error, an exception inside) and never throws. A store without a printer
// object fails every operation.

#include "storage/LockRecord.h"
#include "storage/PrinterHandle.h"
#include "storage/WinSpool.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace storage {

// The key of every store of this program; SetPrinterDataW and GetPrinterDataW
// address it by themselves.
inline constexpr const wchar_t* kPrinterDriverDataKey = L"PrinterDriverData";
inline constexpr const wchar_t* kUiScope = L"ui_scope";
inline constexpr const wchar_t* kCommonScope = L"common_scope";

// scope + "::" + name, or the bare name for an empty scope.
[[nodiscard]] std::wstring makeScopedValueName(const std::wstring& scope, const std::wstring& name);

class PrinterDataStorage {
public:
    // Neither the printer object nor the lock record is owned; both must
    // outlive the store.
    PrinterDataStorage(PrinterHandle* printer, LockRecord* lock, std::wstring keyName);
    virtual ~PrinterDataStorage();
    PrinterDataStorage(const PrinterDataStorage&) = delete;
    PrinterDataStorage& operator=(const PrinterDataStorage&) = delete;

    [[nodiscard]] bool writeDword(const std::wstring& name, std::uint32_t value, const std::wstring& scope) noexcept;
    [[nodiscard]] bool writeBinary(const std::wstring& name, const BYTE* data, DWORD size,
                                   const std::wstring& scope) noexcept;
    // An empty vector writes nothing.
    [[nodiscard]] bool writeBytes(const std::wstring& name, const std::vector<std::uint8_t>& bytes,
                                  const std::wstring& scope) noexcept;

    // The reads of readValue, readBytes and readString follow an earlier
    // driver upgrade: when "Upgrade_Bidi_Worked" of "common_scope" is 1,
    // "Device_Settings" is read from "Upgrade_Bidi_Settings" and
    // "PrinterModelName" from "Upgrade_Bidi_ModelName" in the same scope.

    // The value's bytes and registry type; false when type is null.
    [[nodiscard]] bool readValue(const std::wstring& name, std::vector<std::uint8_t>& bytes, DWORD* type,
                                 const std::wstring& scope) noexcept;
    // Exactly the name asked (no upgrade redirection); a value longer than 4
    // bytes fails.
    [[nodiscard]] bool readDword(const std::wstring& name, std::uint32_t& value, const std::wstring& scope) noexcept;
    // The value's bytes, whatever its type.
    [[nodiscard]] bool readBytes(const std::wstring& name, std::vector<std::uint8_t>& bytes,
                                 const std::wstring& scope) noexcept;
    // The data up to its first 0 character; data of less than one character
    // succeeds and leaves text as it was.
    [[nodiscard]] bool readString(const std::wstring& name, std::wstring& text, const std::wstring& scope) noexcept;

    // Always by key and value name (DeletePrinterDataExW), whatever the key.
    [[nodiscard]] bool deleteValue(const std::wstring& name, const std::wstring& scope) noexcept;
    // True when the spooler reports a non-zero size for the value.
    [[nodiscard]] bool hasValue(const std::wstring& name, const std::wstring& scope) noexcept;

    // The lock record the writes hold (not owned), for a second store that
    // must write under the same lock.
    [[nodiscard]] LockRecord* lock() const noexcept { return lock_; }

private:
    // The spooler holder, made on first use; null without a printer object.
    WinSpool* spooler();
    [[nodiscard]] bool usesDriverDataCalls() const { return keyName_ == kPrinterDriverDataKey; }
    [[nodiscard]] bool write(const std::wstring& valueName, DWORD type, const BYTE* data, DWORD size);
    [[nodiscard]] bool read(const std::wstring& valueName, DWORD* type, std::vector<std::uint8_t>& bytes);
    [[nodiscard]] bool readRaw(const std::wstring& valueName, DWORD* type, BYTE* buffer, DWORD size, DWORD* needed);
    [[nodiscard]] std::wstring mapBidiUpgradeName(const std::wstring& name);

    PrinterHandle* printer_;
    LockRecord* lock_;
    std::unique_ptr<WinSpool> spooler_;
    std::wstring keyName_;
};

}  // namespace storage
