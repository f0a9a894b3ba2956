// DriverInfo without a printer object: the facts come from .\DriverInfo.json
// in the current directory. (With the test printer: spooler/DriverInfoOnPrinter_test.cpp.)

#include "storage/DriverInfo.h"

#include "storage/StoreLocations.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>

using namespace storage;
using namespace testing_support;

namespace {

// Makes a fresh folder the current directory, holding DriverInfo.json with
// the given text (none for no file), and restores the old current directory.
class CurrentDirectoryWithFile {
public:
    // Notes the old directory before changing it. A failed change is kept in entered_ and not
    // thrown, so a test has to assert entered() first; otherwise it would look for DriverInfo.json
    // in the old directory.
    explicit CurrentDirectoryWithFile(const std::optional<std::string>& content)
    {
        wchar_t old[MAX_PATH] = {};
        GetCurrentDirectoryW(MAX_PATH, old);
        old_ = old;
        if (content) {
            writeFileRaw(folder_ / L"DriverInfo.json", *content);
        }
        entered_ = SetCurrentDirectoryW(folder_.path().c_str()) != FALSE;
    }
    // The body runs before the members are destroyed, so the process has left the folder by the
    // time folder_ goes.
    ~CurrentDirectoryWithFile() { SetCurrentDirectoryW(old_.c_str()); }
    CurrentDirectoryWithFile(const CurrentDirectoryWithFile&) = delete;
    CurrentDirectoryWithFile& operator=(const CurrentDirectoryWithFile&) = delete;

    [[nodiscard]] bool entered() const { return entered_; }
    [[nodiscard]] std::wstring file() const { return folder_ / L"DriverInfo.json"; }

private:
    TempFolder folder_;  // outlives the change of directory: a current directory cannot be removed
    std::wstring old_;
    bool entered_ = false;
};

const char* const kFullFile = R"({
    "drivername": "Test Driver \u00e9",
    "printername": "Test Printer",
    "registory": { "common_scope": { "DriverProductVersion": "1.2.3" } }
})";

}  // namespace

TEST(DriverInfoFromFile, TakesNamesAndValuesFromTheFileInTheCurrentDirectory)
{
    CurrentDirectoryWithFile directory{std::string(kFullFile)};
    ASSERT_TRUE(directory.entered());
    // Three null arguments mean there is no printer to ask, which makes the file the source of the
    // facts.
    std::unique_ptr<DriverInfo> info = createDriverInfo(nullptr, nullptr, nullptr);
    ASSERT_TRUE(info);

    EXPECT_EQ(getDriverName(*info), L"Test Driver \u00e9");
    EXPECT_EQ(getPrinterName(*info), L"Test Printer");
    EXPECT_TRUE(info->isRegistryWritable());
    std::wstring text = L"stale";
    info->readJsonString(makeRegistoryKeyName(L"common_scope", L"DriverProductVersion"), text);
    EXPECT_EQ(text, L"1.2.3");
    info->readJsonString(L"registory.common_scope.Missing", text);
    EXPECT_EQ(text, L"");
    // Printer data is not taken from the file: without a printer the read fails, and there is
    // neither a printer data object nor a spooler.
    EXPECT_FALSE(info->readPrinterDataString(L"PrinterDirectoryName", text, kCommonScope));
    EXPECT_FALSE(info->printerData());
    EXPECT_FALSE(info->spooler());

    // Read once, when made.
    ASSERT_TRUE(DeleteFileW(directory.file().c_str()));
    EXPECT_EQ(getDriverName(*info), L"Test Driver \u00e9");
}

TEST(DriverInfoFromFile, AMissingOrUnusableFileLeavesTheFactsEmpty)
{
    // document tells whether a parsed document is expected, which is what isRegistryWritable()
    // reports here. An object left unclosed gives none, while an empty file counts as a document
    // without content and a top-level array as one without names.
    const struct {
        const char* what;
        std::optional<std::string> content;
        bool document;
    } cases[] = {
        {"no file", std::nullopt, false},
        {"not JSON", std::string("{\"drivername\": \"D\""), false},
        {"names of the wrong type", std::string(R"({"drivername": 5, "printername": ["P"]})"), true},
        {"not an object", std::string(R"(["drivername"])"), true},
        {"empty file", std::string(), true},
    };
    for (const auto& c : cases) {
        CurrentDirectoryWithFile directory(c.content);
        ASSERT_TRUE(directory.entered()) << c.what;
        std::unique_ptr<DriverInfo> info = createDriverInfo(nullptr, nullptr, nullptr);
        ASSERT_TRUE(info) << c.what;
        EXPECT_EQ(getDriverName(*info), L"") << c.what;
        EXPECT_EQ(getPrinterName(*info), L"") << c.what;
        EXPECT_EQ(info->isRegistryWritable(), c.document) << c.what;
        // The old content must go even when the lookup finds no text; where drivername is the
        // number 5 the result is empty too, not "5".
        std::wstring text = L"stale";
        info->readJsonString(L".drivername", text);
        EXPECT_EQ(text, L"") << c.what;
    }
}
