// The driver-information report on the report printer, whose driver has a
// help file and dependent files (one with a version resource, one that these
// tests remove), with the stand-in host's settings and wording and the
// private names of the help archives' read-only store.

#include "gui/framework/DriverReport.h"

#include "gui/framework/ContextValueStore.h"
#include "gui/framework/ScreenContext.h"
#include "host/ui/DialogContextStandin.h"
#include "storage/DriverInfo.h"
#include "storage/LocalStorage.h"
#include "storage/SpoolerPrinterHandle.h"
#include "storage/spooler/SpoolerTestSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <winspool.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using gui::framework::DriverReportSources;
using gui::framework::writeDriverInformation;
using standin::pickOneItem;
using standin::rangeItem;
using standin::stringItem;
using standin::tableItem;
using testing_support::programFolder;
using testing_support::readFileRaw;
using testing_support::TempFolder;

// The tests need this printer installed with its driver; SetUpTestSuite stops the suite if it
// cannot be opened.
const wchar_t* const kReportPrinter = L"StampSheet Report Test Printer";
// TearDown removes this whole tree. Its last part is the driver name given to createLocalStorage
// below, so the two must be changed together.
const std::wstring kReportStores = L"C:\\ProgramData\\TAVIK_DRV\\StampSheet Report Test Driver\\";
const std::wstring kDefaults = programFolder() + L"..\\testdata\\help\\defaults.zip";

// No UTF-16 unit needs more than three UTF-8 bytes, so four per unit always fit. The extra byte
// keeps the buffer non-empty for an empty text, for which the conversion returns 0 and the result
// is an empty string.
std::string utf8(const std::wstring& text)
{
    std::string bytes(static_cast<std::size_t>(text.size() * 4 + 1), '\0');
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(),
                                           static_cast<int>(bytes.size()), nullptr, nullptr);
    bytes.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return bytes;
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, as an empty one is found at every
// position.
void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// The golden report with this system's Windows version and decimal separator.
std::string expectedReport()
{
    std::string text;
    EXPECT_TRUE(readFileRaw(programFolder() + L"..\\testdata\\report\\driver_report.golden", text));
    OSVERSIONINFOEXW version{};
    // The size has to be set before the call: it tells GetVersionExW that the longer EX record was
    // passed, which holds the service pack, suite and product fields.
    version.dwOSVersionInfoSize = sizeof version;
    EXPECT_TRUE(GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&version)));
    // Two characters of prefix, eight digits and the NUL take 11 of the 16. A mask of 0x100 is
    // printed as 0x00000100.
    char mask[16];
    std::snprintf(mask, sizeof mask, "0x%08lx", static_cast<unsigned long>(version.wSuiteMask));
    // Zeroed, so a failed locale query leaves a NUL in front and the field below falls back to a
    // full stop. Only the first character of the separator is used.
    wchar_t decimal[8] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal, 8);
    const std::pair<std::string, std::string> fields[] = {
        {"<<dwMajorVersion>>", std::to_string(version.dwMajorVersion)},
        {"<<dwMinorVersion>>", std::to_string(version.dwMinorVersion)},
        {"<<dwBuildNumber>>", std::to_string(version.dwBuildNumber)},
        {"<<dwPlatformId>>", std::to_string(version.dwPlatformId)},
        {"<<szCSDVersion>>", utf8(version.szCSDVersion)},
        {"<<wServicePackMajor>>", std::to_string(version.wServicePackMajor)},
        {"<<wServicePackMinor>>", std::to_string(version.wServicePackMinor)},
        {"<<wSuiteMask>>", mask},
        {"<<wProductType>>", std::to_string(version.wProductType)},
        {"<<decimal>>", utf8(std::wstring(1, decimal[0] != 0 ? decimal[0] : L'.'))},
    };
    for (const auto& [from, to] : fields) {
        replaceAll(text, from, to);
    }
    return text;
}

// The driver's files as the spooler lists them, read here with plain calls.
std::vector<std::wstring> driverFilePaths(HANDLE printer)
{
    // The first call has no buffer and only asks for the size; the second fills it. A size of 0
    // means that even the question failed, and the caller gets an empty list.
    DWORD needed = 0;
    GetPrinterDriverW(printer, nullptr, 3, nullptr, 0, &needed);
    std::vector<BYTE> bytes(needed);
    if (needed == 0 || !GetPrinterDriverW(printer, nullptr, 3, bytes.data(), needed, &needed)) {
        return {};
    }
    const auto& info = *reinterpret_cast<const DRIVER_INFO_3W*>(bytes.data());
    // The record's pointers lead into the byte buffer, so the names are copied into strings before
    // it goes. All four members must be set: this helper is for a driver that has a help file.
    std::vector<std::wstring> paths = {info.pDriverPath, info.pDataFile, info.pConfigFile, info.pHelpFile};
    // The dependent files are one block of NUL-terminated names closed by an empty name: a.dll,
    // NUL, b.dll, NUL, NUL gives two paths. A null pointer gives none.
    for (const wchar_t* name = info.pDependentFiles; name && *name; name += wcslen(name) + 1) {
        paths.emplace_back(name);
    }
    return paths;
}

// The length is compared first because the subtraction would wrap around for a tail longer than
// the text. The comparison is case-sensitive.
bool endsWith(const std::wstring& text, const std::wstring& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// 2024-01-15 09:30:00 local time, the date the golden report shows.
void setFixedLocalTime(const std::wstring& path)
{
    // The third member is the day of the week, not the day: 1 is Monday, and 15 is the day of the
    // month.
    const SYSTEMTIME local{2024, 1, 1, 15, 9, 30, 0, 0};
    FILETIME localTime{}, utcTime{};
    SystemTimeToFileTime(&local, &localTime);
    // This conversion uses the time-zone offset in force now, not the one of January, so
    // FileTimeToLocalFileTime under the same offset gives 09:30 back in summer too.
    LocalFileTimeToFileTime(&localTime, &utcTime);
    // The right to write attributes is all that SetFileTime needs. OPEN_EXISTING makes a missing
    // driver file fail the assertion instead of creating an empty one.
    HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << testing::PrintToString(path);
    SetFileTime(file, &utcTime, &utcTime, &utcTime);
    CloseHandle(file);
}

// The substitute text keeps a missing file apart from an empty report, and shows up readably when
// a comparison fails.
std::string reportAt(const std::wstring& path)
{
    std::string text;
    return readFileRaw(path, text) ? text : std::string("(no file)");
}

// The driver's files and version value are prepared once for the suite, while host, context and
// storages are built anew for each test. The constructor body runs after the member initialisers,
// so the context and the local storage already exist when the tables are filled.
class DriverReportTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        PRINTER_DEFAULTSW defaults{};
        // Opening without a requested access would give a handle for printing only, and the write
        // of the driver value below needs more.
        defaults.DesiredAccess = PRINTER_ALL_ACCESS;
        HANDLE printer = nullptr;
        ASSERT_TRUE(OpenPrinterW(const_cast<wchar_t*>(kReportPrinter), &printer, &defaults));
        // The length of 6 counts the five characters and the NUL, so the registry string is stored
        // with its terminator.
        EXPECT_EQ(spooler_test::rawWrite(printer, L"PrinterDriverData", L"common_scope::DriverProductVersion", REG_SZ,
                                         spooler_test::wideBytes(std::wstring(L"4.5.6\0", 6))),
                  static_cast<DWORD>(ERROR_SUCCESS));
        const std::vector<std::wstring> files = driverFilePaths(printer);
        ClosePrinter(printer);
        // Driver, data, configuration and help file plus two dependent ones. With another count
        // the suite stops before a file is deleted or given a new date.
        ASSERT_EQ(files.size(), 6u);
        for (const std::wstring& file : files) {
            if (endsWith(file, L"\\stampsheet_report_res.dll")) {
                // The result is not checked, because the file is already gone when the tests run a
                // second time.
                DeleteFileW(file.c_str());  // listed by the driver, not there
            } else {
                setFixedLocalTime(file);
            }
        }
    }

    DriverReportTest()
    {
        auto& table = host.valueTable();
        // stm_editbtn and stm_absent stand in both lists. stm_absent later gets a value but no
        // item, so a listed name without a description is covered as well.
        table.setNameLists({L"stm_print", L"stm_size", L"stm_rate", L"stm_caption", L"stm_empty", L"stm_table",
                            L"stm_editbtn", L"stm_password", L"stm_attr", L"stm_multi", L"stm_kind", L"stm_absent"},
                           {L"stm_copies", L"stm_editbtn", L"stm_pin", L"stm_absent"});
        table.addItem(L"stm_print", pickOneItem(L"on", {L"on", L"off"}));
        table.addItem(L"stm_size", rangeItem(L"1250", {0, 100000, 2}));
        // A range item whose value is no number.
        table.addItem(L"stm_rate", rangeItem(L"abc", {0, 10, 1}));
        table.addItem(L"stm_caption", stringItem(L"Hello"));
        table.addItem(L"stm_empty", stringItem(L""));
        // The second row has three cells under two column names. The wording below has texts for
        // size_a, b and extra but none for c and x, so cells with and without wording both occur.
        table.addItem(L"stm_table", tableItem(L"a:b;c:x:extra;", {0, 0, L"size:colour"}));
        table.addItem(L"stm_editbtn", stringItem(L"button"));
        table.addItem(L"stm_password", stringItem(L"secret"));
        table.addItem(L"stm_pin", stringItem(L"1234"));
        standin::ItemDescription attribute;
        attribute.value = L"read-only";
        attribute.type = L"attribute";
        table.addItem(L"stm_attr", attribute);
        table.addItem(L"stm_multi", pickOneItem(L"two", {L"one", L"two"}));
        // A type set by hand, since the item helpers used here build none of this name.
        standin::ItemDescription unknown;
        unknown.value = L"yes";
        unknown.type = L"boolean";
        table.addItem(L"stm_kind", unknown);
        table.addValue(L"stm_absent", L"no item");
        table.addItem(L"stm_copies", rangeItem(L"3", {1, 99, 0}));

        // stm_rate, stm_empty, stm_attr and stm_absent get no wording on purpose. The other texts
        // bring in colons, a line feed and letters outside ASCII, which the report has to put into
        // its label form and into UTF-8.
        auto& wording = host.wordingTable();
        wording.addText(L"stm_print", L"Print:");
        wording.addText(L"stm_print_on", L"Print overlay");
        wording.addText(L"stm_size", L"Size");
        wording.addText(L"stm_caption", L":Caption");
        wording.addText(L"stm_table", L"Table");
        wording.addText(L"size_a", L"A");
        wording.addText(L"b", L"B");
        wording.addText(L"extra", L"Extra");
        wording.addText(L"stm_multi", L"First line\nSecond line");
        wording.addText(L"two", L"Two: the second");
        wording.addText(L"stm_kind", L"Gr\u00f6\u00dfe");
        wording.addText(L"stm_copies", L"Copies");
        wording.addText(L"stm_editbtn", L"Edit");
        wording.addText(L"stm_password", L"Password");
        wording.addText(L"stm_pin", L"PIN");
    }
    void TearDown() override
    {
        // The context goes first, so that whatever it took from the value table can be returned
        // before the check. The local storage is released before its folder tree is deleted, as an
        // open file there would block the removal.
        context.reset();
        EXPECT_TRUE(host.valueTable().allGivenBack());
        localStorage.reset();
        testing_support::removeTreeRaw(kReportStores);
    }
    // The host and the lock record are passed as addresses of fixture members, so the result must
    // not outlive the test.
    [[nodiscard]] DriverReportSources sources(storage::PrinterHandle* printer)
    {
        return DriverReportSources(printer, &host, &lock.record, driverInfo, context, localStorage);
    }

    // Members are built in this order: the driver information takes the addresses of lock and
    // printer, and the context takes the host and the driver information. Keep each one below what
    // it uses.
    TempFolder folder;
    standin::DialogContextStandin host;
    spooler_test::TestLockRecord lock;
    storage::SpoolerPrinterHandle printer{kReportPrinter, 0};
    std::shared_ptr<storage::DriverInfo> driverInfo = storage::createDriverInfo(&lock.record, nullptr, &printer);
    std::shared_ptr<gui::framework::ScreenContext> context = gui::framework::actCreateScreenContext(
        &host, driverInfo, std::make_shared<gui::framework::ContextValueStore>(&host), nullptr);
    std::shared_ptr<storage::LocalStorage> localStorage =
        storage::createLocalStorage(L"StampSheet Report Test Driver", L"ReportTest", kDefaults, {}, L"reporttest");
};

TEST_F(DriverReportTest, ReportOfAScreenMatchesTheGoldenFileByteForByte)
{
    const std::wstring path = folder / L"driver_info.txt";
    writeDriverInformation(sources(&printer), path);
    const std::string report = reportAt(path);
    EXPECT_EQ(report, expectedReport());
    EXPECT_NE(report.substr(0, 3), "\xEF\xBB\xBF") << "no byte-order mark";
    // The masked inputs are nowhere, neither their names nor their values.
    for (const char* hidden : {"stm_password", "secret", "stm_pin", "1234"}) {
        // The whole report is searched, so the same digits inside a version number or a path would
        // fail this too.
        EXPECT_EQ(report.find(hidden), std::string::npos) << hidden;
    }
}

// The test printer's driver has no help file and no dependent files.
TEST_F(DriverReportTest, ADriverWithoutAllItsFileListsGivesNoFileLines)
{
    storage::SpoolerPrinterHandle plain{testing_support::kTestPrinterName, 0};
    const std::wstring path = folder / L"plain.txt";
    // Without driver information the version stays empty, and without a context and local storage
    // the three sections keep their headings but have no lines.
    writeDriverInformation(DriverReportSources(&plain, &host, &lock.record, nullptr, nullptr, nullptr), path);
    const std::string report = reportAt(path);
    // Each line ends in CR CR LF, and the comparison is by bytes, so the doubled CR is part of the
    // expected format.
    const std::string tail = "DriverVersion : \r\r\n\r\r\nPlatform : x64\r\r\n\r\r\n[Options]\r\r\n\r\r\n"
                             "[Features]\r\r\n\r\r\n[Extensions]\r\r\n";
    // With a shorter report the subtraction below would wrap around and substr would throw.
    ASSERT_GE(report.size(), tail.size());
    EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
}

// Outside a printer context the driver version comes from the
// driver-information file of the current folder.
TEST_F(DriverReportTest, WithoutAPrinterTheDriverVersionComesFromTheDriverInformationFile)
{
    // The value lies under common_scope, the same scope that is passed to readDriverValue below.
    testing_support::writeFileRaw(
        folder / L"DriverInfo.json",
        R"({"drivername": "D", "registory": {"common_scope": {"DriverProductVersion": "7.8"}}})");
    wchar_t previous[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(folder.path().c_str()));
    std::shared_ptr<storage::DriverInfo> fromFile = storage::createDriverInfo(nullptr, nullptr, nullptr);
    // The current folder belongs to the whole process, so it is put back before the first check.
    // Windows also cannot remove a folder that is still the current one.
    SetCurrentDirectoryW(previous);

    // The old text shows that the output is overwritten, and the null call below that it is
    // emptied and does not keep 7.8.
    std::wstring text = L"stale";
    gui::framework::readDriverValue(fromFile.get(), L"DriverProductVersion", text, L"common_scope");
    EXPECT_EQ(text, L"7.8");
    gui::framework::readDriverValue(nullptr, L"DriverProductVersion", text, L"common_scope");
    EXPECT_EQ(text, L"");
    gui::framework::readDriverValue(driverInfo.get(), L"NeverWritten", text, L"common_scope");
    EXPECT_EQ(text, L"");

    const std::wstring path = folder / L"no_printer.txt";
    writeDriverInformation(DriverReportSources(nullptr, nullptr, nullptr, fromFile, nullptr, nullptr), path);
    EXPECT_NE(reportAt(path).find("DriverVersion : 7.8\r\r\n\r\r\nPlatform : x64\r\r\n\r\r\n[Options]\r\r\n"),
              std::string::npos);
}

// A wording text that is no valid UTF-16 cannot be written as UTF-8: the
// report is not written rather than written empty, and a target that cannot
// be made leaves nothing behind.
TEST_F(DriverReportTest, AReportThatCannotBeMadeWritesNothing)
{
    const std::wstring path = folder / L"kept.txt";
    testing_support::writeFileRaw(path, "kept");
    // 0xD800 is the first half of a surrogate pair and needs a second half behind it; the letter b
    // is none.
    host.wordingTable().addText(L"stm_caption", std::wstring(1, wchar_t(0xD800)) + L"broken");
    writeDriverInformation(sources(&printer), path);
    // The earlier content must survive, so the target may not be opened for writing before the
    // text has been converted.
    EXPECT_EQ(reportAt(path), "kept");

    // This path uses the file kept.txt as if it were a folder, so the target cannot be created.
    writeDriverInformation(sources(&printer), folder / L"kept.txt\\under a file.txt");
    EXPECT_EQ(reportAt(path), "kept");
}

TEST_F(DriverReportTest, LabelTexts)
{
    auto& wording = host.wordingTable();
    wording.addText(L"cut", L"Name: with more: text");
    wording.addText(L"lines", L"one\ntwo\r\nthree");
    // The first case has two colons and is cut at the first one. An unknown key and an empty key
    // both give an empty label.
    struct Case {
        const wchar_t* key;
        const wchar_t* label;
    } cases[] = {
        {L"cut", L"Name"},
        {L"lines", L"one\r\ntwo\r\r\nthree"},  // every LF, also one after a CR
        {L"stm_caption", L":Caption"},         // a colon in front is kept
        {L"unknown", L""},
        {L"", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gui::framework::reportLabelText(&host, c.key), c.label) << testing::PrintToString(c.key);
    }
    EXPECT_EQ(gui::framework::reportLabelText(nullptr, L"cut"), L"");
    // From here the host is present but has no wording table, which must give the same empty label
    // as no host at all.
    host.withdraw(standin::HostObject::wordingTable);
    EXPECT_EQ(gui::framework::reportLabelText(&host, L"cut"), L"");
    // The angle brackets stay even when there is nothing to put between them.
    EXPECT_EQ(gui::framework::formatReportLabel(L"a", L""), L"a <>");
}

}  // namespace
