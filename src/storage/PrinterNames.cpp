/*
 * Builds printer names from text passed in and calls the reader only once the name is known to
 * need the directory value. Names of other forms come back as they are.
 */
#include "storage/PrinterNames.h"

#include <cwchar>

namespace storage {

std::optional<std::wstring> resolveDsPrinterName(const wchar_t* printerName, const wchar_t* serverName,
                                                 const DsPrinterNameReader& readDsName)
{
    if (!printerName) {
        return std::nullopt;
    }
    std::wstring name = printerName;
    // The comparison is case-sensitive and covers just the prefix, 6 characters long.
    if (name.compare(0, std::wcslen(kClientSidePrefix), kClientSidePrefix) != 0) {
        return name;
    }
    if (!serverName) {
        return std::nullopt;
    }
    std::optional<std::wstring> value = readDsName();
    if (!value) {
        return std::nullopt;
    }
    std::wstring server = serverName;
    // For server "\\CSR|SRV1" the rest is "SRV1", so a value of "Office" gives "\\SRV1\Office". A
    // server name of 6 characters or fewer leaves this part empty.
    std::wstring rest = server.size() > 6 ? server.substr(6) : std::wstring();
    return L"\\\\" + rest + L"\\" + *value;
}

std::optional<std::wstring> resolveFullPrinterName(const wchar_t* printerName, const wchar_t* serverName,
                                                   const wchar_t* shareName, const DsPrinterNameReader& readDsName)
{
    if (!printerName) {
        return std::nullopt;
    }
    std::wstring name = printerName;
    if (!serverName || !shareName) {
        return name;
    }
    std::wstring server = serverName;
    // The whole name must match exactly, including case: "\\SRV1\Laser" fits server "\\SRV1" with
    // share "Laser".
    if (name != server + L"\\" + shareName) {
        return name;
    }
    std::optional<std::wstring> value = readDsName();
    if (!value) {
        return std::nullopt;
    }
    return server + L"\\" + *value;
}

}  // namespace storage
