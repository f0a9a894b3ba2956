/*
 * Checks loading JSON into a JsonHelper from a file, read through a FileAccess, or from bytes in
 * memory. Both ways end in a parse whose text stops at the first zero byte. A parse error is
 * reported on the debugger output under the source's name and gives null; a missing file, access
 * or name gives null without a report. Text without content is not an error but a null JSON value.
 */
#include "storage/JsonHelper.h"

#include "support/DebugOutputCapture.h"
#include "support/JsonDocuments.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace storage;
using jsontest::parse;

namespace {

// Gives each test a folder of its own and the access to read from it. write returns the full path
// for handing on.
class JsonHelperFileTest : public testing::Test {
protected:
    std::wstring write(const std::wstring& name, const std::string& bytes)
    {
        const std::wstring path = folder_ / name;
        testing_support::writeFileRaw(path, bytes);
        return path;
    }

    testing_support::TempFolder folder_;
    LockedFileAccess disk_;
    FileAccess* files_ = &disk_;
};

}  // namespace

TEST_F(JsonHelperFileTest, ParsesAFileThroughTheAccess)
{
    const std::wstring path = write(L"DriverInfo.json", "// comment\n{\"drivername\": \"D\", \"n\": [1, 2]}\n");
    DebugOutputCapture debug;
    const std::unique_ptr<JsonHelper> helper = createJsonHelperFromFile(files_, path);
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->value(), parse(R"({"drivername": "D", "n": [1, 2]})"));
    EXPECT_EQ(debug.text(), L"");
}

TEST_F(JsonHelperFileTest, AnEmptyFileGivesANullDocument)
{
    const std::unique_ptr<JsonHelper> helper = createJsonHelperFromFile(files_, write(L"empty.json", ""));
    ASSERT_NE(helper, nullptr);
    EXPECT_TRUE(helper->value().isNull());
}

TEST_F(JsonHelperFileTest, TextEndsAtTheFirstZeroByte)
{
    // sizeof counts the literal's own terminator, hence the minus 1 below; the zero in the middle
    // stays in the file, with text behind it that would not parse.
    const char bytes[] = "{\"a\": 1}\0{{{ not json";
    const std::unique_ptr<JsonHelper> helper =
        createJsonHelperFromFile(files_, write(L"zero.json", std::string(bytes, sizeof bytes - 1)));
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->value(), parse(R"({"a": 1})"));
}

TEST_F(JsonHelperFileTest, MissingFileOrAccessOrNameGivesNoneSilently)
{
    DebugOutputCapture debug;
    EXPECT_EQ(createJsonHelperFromFile(files_, folder_ / L"missing.json"), nullptr);
    EXPECT_EQ(createJsonHelperFromFile(nullptr, write(L"a.json", "{}")), nullptr);
    EXPECT_EQ(createJsonHelperFromFile(files_, L""), nullptr);
    EXPECT_EQ(debug.text(), L"");

    std::string text = "left as it was";
    // The target is emptied even when the read fails, so old text can't pass for the file's
    // content.
    EXPECT_FALSE(readFileText(disk_, folder_ / L"missing.json", text));
    EXPECT_EQ(text, "");
}

TEST_F(JsonHelperFileTest, ABrokenFileIsReportedOnTheDebuggerOutputAndGivesNone)
{
    // Column 7 in the expected message is the closing brace, found where a value should be.
    const std::wstring path = write(L"broken.json", "{\"a\": }");
    DebugOutputCapture debug;
    EXPECT_EQ(createJsonHelperFromFile(files_, path), nullptr);
    EXPECT_EQ(debug.text(), L"Json File Parse error!\r\nFileName = " + path +
                                L"\r\nMessage = * Line 1, Column 7\n  Syntax error: value, object or array expected.\n"
                                L"\r\n");
}

TEST(LoadJsonFile, EmptyTextIsASuccessThatLeavesTheValueNull)
{
    Json::Value value;
    EXPECT_TRUE(loadJsonFile(value, "", L"n"));
    EXPECT_TRUE(value.isNull());
}

TEST(LoadJsonFile, NestingTooDeepForTheParserFailsWithoutEscaping)
{
    Json::Value value;
    // The parser gives up on nesting this deep by throwing; loadJsonFile has to turn that into
    // false.
    EXPECT_FALSE(loadJsonFile(value, std::string(100000, '['), L"deep"));
}

TEST(CreateJsonHelperFromBytes, ParsesBytesAndReportsBrokenOnesUnderTheirName)
{
    // No bytes at all give no helper, unlike an empty file, which gives one with a null value.
    EXPECT_EQ(createJsonHelperFromBytes({}, L"none"), nullptr);

    const std::string good = "[true]";
    const std::unique_ptr<JsonHelper> helper =
        createJsonHelperFromBytes(std::vector<std::uint8_t>(good.begin(), good.end()), L"good");
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->value(), parse("[true]"));

    // Only zero bytes: no text, which parses as nothing.
    const std::unique_ptr<JsonHelper> blank = createJsonHelperFromBytes({0, 0}, L"blank");
    ASSERT_NE(blank, nullptr);
    EXPECT_TRUE(blank->value().isNull());

    const std::string bad = "{\"a\" 1}";
    DebugOutputCapture debug;
    EXPECT_EQ(createJsonHelperFromBytes(std::vector<std::uint8_t>(bad.begin(), bad.end()), L"memory"), nullptr);
    EXPECT_EQ(debug.text().rfind(L"Json File Parse error!\r\nFileName = memory\r\nMessage = * Line 1, Column 6", 0), 0u)
        << std::string(debug.text().begin(), debug.text().end());
}
