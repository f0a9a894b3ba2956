/*
 * Runs two name-resolving functions over tables of printer, server and share names. Each row
 * supplies the directory value that CountingReader hands out and the name that must come back. The
 * tests compare the number of lookups as well as the result, so a needless directory query fails a
 * row even when the name is right.
 */
#include "storage/PrinterNames.h"

#include <gtest/gtest.h>

using namespace storage;

namespace {

// A reader that counts its calls and gives the value, or fails when none.
struct CountingReader {
    std::optional<std::wstring> value;
    int calls = 0;

    DsPrinterNameReader reader()
    {
        // The lambda keeps a pointer to this object, so the CountingReader must stay alive and in
        // place while the reader is in use.
        return [this] {
            ++calls;
            return value;
        };
    }
};

struct NameCase {
    const wchar_t* printerName;
    const wchar_t* serverName;
    const wchar_t* shareName;  // full name only
    std::optional<std::wstring> dsValue;
    std::optional<std::wstring> expected;
    bool readsDsValue;
};

}  // namespace

TEST(DsPrinterName, ClientSidePrintersAreNamedByServerAndDirectoryValue)
{
    // The server part is what follows the six characters `\\CSR|`: `\\CSR|srv01` gives `srv01`,
    // hence `\\srv01\Office`. `\\x` has only three characters, so that part is empty and the
    // result is `\\\Office`.
    const NameCase cases[] = {
        {L"\\\\CSR|Office on srv01", L"\\\\CSR|srv01", nullptr, L"Office", L"\\\\srv01\\Office", true},
        {L"\\\\CSR|Office on srv01", L"\\\\CSR|srv01", nullptr, std::nullopt, std::nullopt, true},
        {L"\\\\CSR|Office on srv01", nullptr, nullptr, L"Office", std::nullopt, false},
        {L"\\\\CSR|x", L"\\\\x", nullptr, L"Office", L"\\\\\\Office", true},  // server name too short to cut
        {L"\\\\srv01\\Office", L"\\\\srv01", nullptr, L"Other", L"\\\\srv01\\Office", false},
        {L"Local Laser", nullptr, nullptr, L"Other", L"Local Laser", false},
        {nullptr, L"\\\\CSR|srv01", nullptr, L"Office", std::nullopt, false},
    };
    for (const NameCase& c : cases) {
        CountingReader ds{c.dsValue};
        EXPECT_EQ(resolveDsPrinterName(c.printerName, c.serverName, ds.reader()), c.expected)
            << (c.printerName ? c.printerName : L"(null)");
        EXPECT_EQ(ds.calls, c.readsDsValue ? 1 : 0) << (c.printerName ? c.printerName : L"(null)");
    }
}

TEST(FullPrinterName, SharedConnectionsAreNamedByServerAndDirectoryValue)
{
    // The directory is asked only when server, backslash and share together equal the printer
    // name: `\\srv` and `share` match `\\srv\share`, and `Laser` then replaces the share.
    const NameCase cases[] = {
        {L"\\\\srv\\share", L"\\\\srv", L"share", L"Laser", L"\\\\srv\\Laser", true},
        {L"\\\\srv\\share", L"\\\\srv", L"share", std::nullopt, std::nullopt, true},
        {L"\\\\srv\\other", L"\\\\srv", L"share", L"Laser", L"\\\\srv\\other", false},
        {L"\\\\srv\\share", nullptr, L"share", L"Laser", L"\\\\srv\\share", false},
        {L"\\\\srv\\share", L"\\\\srv", nullptr, L"Laser", L"\\\\srv\\share", false},
        {L"Local Laser", nullptr, nullptr, L"Laser", L"Local Laser", false},
        {nullptr, L"\\\\srv", L"share", L"Laser", std::nullopt, false},
    };
    for (const NameCase& c : cases) {
        CountingReader ds{c.dsValue};
        EXPECT_EQ(resolveFullPrinterName(c.printerName, c.serverName, c.shareName, ds.reader()), c.expected)
            << (c.printerName ? c.printerName : L"(null)");
        EXPECT_EQ(ds.calls, c.readsDsValue ? 1 : 0) << (c.printerName ? c.printerName : L"(null)");
    }
}
