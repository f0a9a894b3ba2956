/*
 * Stores and fetches named values through a WinSpool holder that is created at the first operation
 * needing it. The public methods build the scoped name and turn exceptions into false; the private
 * write, read and readRaw then choose between the two spooler call families by key name. Only
 * readValue and the readBytes path, which readString shares, apply the upgrade redirection.
 * Writes, deletion, hasValue and readDword use the exact name given.
 */
#include "storage/PrinterDataStorage.h"

#include <cstring>
#include <utility>

namespace storage {

namespace {

const wchar_t* const kUpgradeFlag = L"Upgrade_Bidi_Worked";

}  // namespace

std::wstring makeScopedValueName(const std::wstring& scope, const std::wstring& name)
{
    return scope.empty() ? name : scope + L"::" + name;
}

PrinterDataStorage::PrinterDataStorage(PrinterHandle* printer, LockRecord* lock, std::wstring keyName)
    : printer_(printer), lock_(lock), keyName_(std::move(keyName))
{
}

PrinterDataStorage::~PrinterDataStorage() = default;

WinSpool* PrinterDataStorage::spooler()
{
    // A holder that could not be made is not remembered as a failure: the pointer stays null and
    // the next operation tries again.
    if (!spooler_ && printer_) {
        spooler_ = createWinSpool(printer_, lock_);
    }
    return spooler_.get();
}

bool PrinterDataStorage::write(const std::wstring& valueName, DWORD type, const BYTE* data, DWORD size)
{
    WinSpool* holder = spooler();
    if (!holder) {
        return false;
    }
    // The calls without a key name address the driver data key implicitly, so keyName_ is passed
    // only on the other route. read and readRaw must make the same choice, or values would be
    // looked up elsewhere than they were written.
    return usesDriverDataCalls() ? holder->setPrinterData(valueName, type, data, size)
                                 : holder->setPrinterDataEx(keyName_, valueName, type, data, size);
}

bool PrinterDataStorage::read(const std::wstring& valueName, DWORD* type, std::vector<std::uint8_t>& bytes)
{
    WinSpool* holder = spooler();
    if (!holder) {
        return false;
    }
    return usesDriverDataCalls() ? holder->getPrinterData(valueName, type, bytes)
                                 : holder->getPrinterDataEx(keyName_, valueName, type, bytes);
}

// Fills a buffer of the caller's instead of a vector, which gives readDword its fixed size of 4
// bytes and hasValue its query without a buffer.
bool PrinterDataStorage::readRaw(const std::wstring& valueName, DWORD* type, BYTE* buffer, DWORD size, DWORD* needed)
{
    WinSpool* holder = spooler();
    if (!holder) {
        return false;
    }
    return usesDriverDataCalls() ? holder->getPrinterDataRaw(valueName, type, buffer, size, needed)
                                 : holder->getPrinterDataExRaw(keyName_, valueName, type, buffer, size, needed);
}

std::wstring PrinterDataStorage::mapBidiUpgradeName(const std::wstring& name)
{
    // Other names leave here without a spooler call, so only these two cost the extra read of the
    // flag.
    if (name != L"Device_Settings" && name != L"PrinterModelName") {
        return name;
    }
    std::uint32_t upgraded = 0;
    // The flag is looked up in the common scope whatever scope the caller reads. With the flag at
    // 1, "Device_Settings" in "ui_scope" is read as "ui_scope::Upgrade_Bidi_Settings". readDword
    // does no mapping itself, so this call cannot recurse.
    if (!readDword(kUpgradeFlag, upgraded, kCommonScope) || upgraded != 1) {
        return name;
    }
    return name == L"Device_Settings" ? L"Upgrade_Bidi_Settings" : L"Upgrade_Bidi_ModelName";
}

bool PrinterDataStorage::writeDword(const std::wstring& name, std::uint32_t value, const std::wstring& scope) noexcept
{
    try {
        DWORD data = value;
        return write(makeScopedValueName(scope, name), REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
    } catch (...) {
        return false;
    }
}

bool PrinterDataStorage::writeBinary(const std::wstring& name, const BYTE* data, DWORD size,
                                     const std::wstring& scope) noexcept
{
    try {
        return write(makeScopedValueName(scope, name), REG_BINARY, data, size);
    } catch (...) {
        return false;
    }
}

bool PrinterDataStorage::writeBytes(const std::wstring& name, const std::vector<std::uint8_t>& bytes,
                                    const std::wstring& scope) noexcept
{
    // The upper bound keeps the cast to DWORD below from cutting the size short and storing only
    // part of the data.
    if (bytes.empty() || bytes.size() > MAXDWORD) {
        return false;
    }
    return writeBinary(name, bytes.data(), static_cast<DWORD>(bytes.size()), scope);
}

bool PrinterDataStorage::readValue(const std::wstring& name, std::vector<std::uint8_t>& bytes, DWORD* type,
                                   const std::wstring& scope) noexcept
{
    if (!type) {
        return false;
    }
    try {
        // The mapping comes before the scope is added, because it compares bare names; a name
        // already carrying "ui_scope::" would not match.
        return read(makeScopedValueName(scope, mapBidiUpgradeName(name)), type, bytes);
    } catch (...) {
        return false;
    }
}

bool PrinterDataStorage::readDword(const std::wstring& name, std::uint32_t& value, const std::wstring& scope) noexcept
{
    try {
        // Starts at 0 so that a value shorter than 4 bytes leaves the remaining bytes zero; the
        // caller's value is touched only on success.
        DWORD data = 0;
        DWORD type = 0;
        DWORD needed = 0;
        if (!readRaw(makeScopedValueName(scope, name), &type, reinterpret_cast<BYTE*>(&data), sizeof data, &needed)) {
            return false;
        }
        value = data;
        return true;
    } catch (...) {
        return false;
    }
}

bool PrinterDataStorage::readBytes(const std::wstring& name, std::vector<std::uint8_t>& bytes,
                                   const std::wstring& scope) noexcept
{
    try {
        DWORD type = 0;
        return read(makeScopedValueName(scope, mapBidiUpgradeName(name)), &type, bytes);
    } catch (...) {
        return false;
    }
}

bool PrinterDataStorage::readString(const std::wstring& name, std::wstring& text, const std::wstring& scope) noexcept
{
    try {
        std::vector<std::uint8_t> bytes;
        if (!readBytes(name, bytes, scope)) {
            return false;
        }
        // The division drops an odd last byte: 7 bytes give 3 characters.
        std::size_t characters = bytes.size() / sizeof(wchar_t);
        if (characters == 0) {
            return true;
        }
        // The spooler's bytes need not be aligned for wchar_t.
        std::wstring data(characters, L'\0');
        std::memcpy(data.data(), bytes.data(), characters * sizeof(wchar_t));
        // Going through c_str() ends the text at the first 0, so a stored terminator does not
        // become part of the string's length.
        text.assign(data.c_str());
        return true;
    } catch (...) {
        return false;
    }
}

bool PrinterDataStorage::deleteValue(const std::wstring& name, const std::wstring& scope) noexcept
{
    // An empty name is refused before the value name is built, since it would otherwise address
    // just the scope followed by "::".
    if (name.empty() || !printer_) {
        return false;
    }
    try {
        WinSpool* holder = spooler();
        return holder && holder->deletePrinterDataEx(keyName_, makeScopedValueName(scope, name));
    } catch (...) {
        return false;
    }
}

bool PrinterDataStorage::hasValue(const std::wstring& name, const std::wstring& scope) noexcept
{
    try {
        DWORD type = 0;
        DWORD needed = 0;
        // The size query itself fails (the value does not fit no buffer); the
        // size it reports is the answer.
        (void)readRaw(makeScopedValueName(scope, name), &type, nullptr, 0, &needed);
        // The size starts at 0 and stays so when no holder exists, which makes that case false. A
        // value that exists with no data counts as absent too.
        return needed != 0;
    } catch (...) {
        return false;
    }
}

}  // namespace storage
