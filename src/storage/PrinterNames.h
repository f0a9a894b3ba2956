#pragma once
// How the printer's directory-service name and full name are derived from its
// PRINTER_INFO_2 names, apart from the spooler so that the client-side and
// shared-connection forms, which a test spooler cannot make, can be checked.

#include <functional>
#include <optional>
#include <string>

namespace storage {

// Reads the printer's "dsspooler"/"printerName" value; none when unreadable.
using DsPrinterNameReader = std::function<std::optional<std::wstring>()>;

// The prefix of the names that the spooler gives client-side printers.
inline constexpr const wchar_t* kClientSidePrefix = L"\\\\CSR|";

// A client-side printer ("\\CSR|...") with a server name: "\\", the server
// name after its first 6 characters, "\" and the value read; none when the
// value cannot be read or there is no server name. Any other printer name is
// given unchanged. Null names count as missing.
[[nodiscard]] std::optional<std::wstring> resolveDsPrinterName(const wchar_t* printerName, const wchar_t* serverName,
                                                               const DsPrinterNameReader& readDsName);

// A shared connection (printer name = server "\" share): server "\" the
// value read, none when it cannot be read. Without server or share name, or
// for any other printer name, the printer name unchanged.
[[nodiscard]] std::optional<std::wstring> resolveFullPrinterName(const wchar_t* printerName, const wchar_t* serverName,
                                                                 const wchar_t* shareName,
                                                                 const DsPrinterNameReader& readDsName);

}  // namespace storage
