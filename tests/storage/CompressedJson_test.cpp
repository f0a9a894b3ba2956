/*
 * Checks reading JSON from a blob made of a 4-byte little-endian length and a zlib stream.
 * openStreamAccess goes from bytes to text to parsed tree, and readStreamString then looks up
 * top-level string members in that tree, giving empty text for a missing name or a number.
 * Failures differ by stage: a blob that does not decompress gives null or false, while text that
 * decompresses but does not parse throws std::runtime_error. The helpers at the top build valid
 * blobs, which the tests then damage or label with a wrong length.
 */
#include "storage/CompressedJson.h"

#include "support/DebugOutputCapture.h"
#include "support/JsonDocuments.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <stdexcept>
#include <string>

using namespace storage;

namespace {

std::vector<std::uint8_t> zlibStream(const std::string& text)
{
    // compressBound gives the worst-case size for the output; compress replaces it with the size
    // really written, to which the vector is then cut.
    uLongf size = compressBound(uLong(text.size()));
    std::vector<std::uint8_t> stream(size);
    EXPECT_EQ(compress(stream.data(), &size, reinterpret_cast<const Bytef*>(text.data()), uLong(text.size())), Z_OK);
    stream.resize(size);
    return stream;
}

// The length field, then the zlib stream of text.
std::vector<std::uint8_t> blob(const std::string& text, std::uint32_t length)
{
    // Lowest byte first: a length of 0x0102 becomes 02 01 00 00. The length is a parameter of its
    // own so that it can disagree with the text.
    std::vector<std::uint8_t> bytes = {std::uint8_t(length), std::uint8_t(length >> 8), std::uint8_t(length >> 16),
                                       std::uint8_t(length >> 24)};
    const std::vector<std::uint8_t> stream = zlibStream(text);
    bytes.insert(bytes.end(), stream.begin(), stream.end());
    return bytes;
}

std::vector<std::uint8_t> blob(const std::string& text)
{
    return blob(text, std::uint32_t(text.size()));
}

const std::string deviceSettings =
    R"({"enable_sharedoverlaydata":"on","sharedoverlay_folderpath":"\\\\srv\\forms\\\u00e9","count":3})"
    "\n";

}  // namespace

TEST(StreamAccess, ReadsStringMembersOfTheTopLevelObject)
{
    const std::vector<std::uint8_t> bytes = blob(deviceSettings);
    const std::unique_ptr<StreamAccess> access = openStreamAccess(bytes);
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(readStreamString(*access, L"enable_sharedoverlaydata"), L"on");
    EXPECT_EQ(readStreamString(*access, L"sharedoverlay_folderpath"), L"\\\\srv\\forms\\\u00e9");
    EXPECT_EQ(readStreamString(*access, L"count"), L"");  // a number
    EXPECT_EQ(readStreamString(*access, L"missing"), L"");
    EXPECT_EQ(readStreamString(*access, L""), L"");
}

TEST(StreamAccess, ReadsTheSmallestBlobOfAnEmptyObject)
{
    const std::vector<std::uint8_t> stream = zlibStream("{}\n");
    std::vector<std::uint8_t> bytes = {0x03, 0x00, 0x00, 0x00};
    bytes.insert(bytes.end(), stream.begin(), stream.end());
    const std::unique_ptr<StreamAccess> access = openStreamAccess(bytes);
    ASSERT_NE(access, nullptr);
    ASSERT_NE(access->tree(), nullptr);
    EXPECT_EQ(access->tree()->value(), Json::Value(Json::objectValue));
}

TEST(StreamAccess, ALongerLengthFieldStillReadsTheTextUpToItsEnd)
{
    for (const std::uint32_t length :
         {std::uint32_t(deviceSettings.size() + 1), std::uint32_t(64 * 1024), std::uint32_t(0xFFFFFFFF)}) {
        const std::vector<std::uint8_t> bytes = blob(deviceSettings, length);
        const std::unique_ptr<StreamAccess> access = openStreamAccess(bytes);
        ASSERT_NE(access, nullptr) << length;
        EXPECT_EQ(readStreamString(*access, L"enable_sharedoverlaydata"), L"on") << length;
    }
}

TEST(StreamAccess, ALengthFieldFarBeyondTheDataAllocatesNoMoreThanTheStreamCanHold)
{
    const std::vector<std::uint8_t> bytes = blob(deviceSettings, 0xFFFFFFFF);
    std::vector<std::uint8_t> out;
    ASSERT_TRUE(uncompressBlob(bytes.data(), bytes.size(), out));
    // Deflate expands its input at most about 1032 times, so the bytes after the length field
    // bound the output whatever the length field claims.
    EXPECT_LE(out.size(), (bytes.size() - 4) * 1032);
    EXPECT_EQ(std::string(out.begin(), out.begin() + long(deviceSettings.size())), deviceSettings);
    EXPECT_EQ(out[deviceSettings.size()], 0);
}

TEST(StreamAccess, DamagedBlobsGiveNone)
{
    const std::vector<std::uint8_t> good = blob(deviceSettings);
    std::vector<std::uint8_t> flipped = good;
    flipped[good.size() / 2] ^= 0x55;
    std::vector<std::uint8_t> badChecksum = good;
    // The last four bytes of a zlib stream are its checksum, so here the data still inflates and
    // only the final comparison fails.
    badChecksum.back() ^= 0x01;
    const std::vector<std::uint8_t> truncated(good.begin(), good.end() - 6);
    const std::vector<std::uint8_t> notZlib = {0x10, 0, 0, 0, 'p', 'l', 'a', 'i', 'n'};

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"only a length field", {0x03, 0, 0, 0}},
        {"shorter than a length field", {0x03, 0}},
        {"length field shorter than the text", blob(deviceSettings, std::uint32_t(deviceSettings.size() - 1))},
        {"length field zero for a text", blob(deviceSettings, 0)},
        {"flipped byte", flipped},
        {"wrong checksum", badChecksum},
        {"truncated stream", truncated},
        {"no zlib stream", notZlib},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(openStreamAccess(c.bytes), nullptr) << c.what;
        std::vector<std::uint8_t> out;
        EXPECT_FALSE(uncompressBlob(c.bytes.data(), c.bytes.size(), out)) << c.what;
    }
}

TEST(StreamAccess, ABlobOfNoTextHasNoTreeAndReadsNothing)
{
    // A length of 0 is valid when the stream really holds nothing, unlike the zero length for a
    // text among the damaged blobs. The access exists but has no tree, and lookups must cope with
    // that.
    const std::vector<std::uint8_t> bytes = blob("");
    const std::unique_ptr<StreamAccess> access = openStreamAccess(bytes);
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->tree(), nullptr);
    EXPECT_EQ(readStreamString(*access, L"enable_sharedoverlaydata"), L"");
}

TEST(StreamAccess, TextThatDoesNotParseThrowsAfterReportingOnTheDebuggerOutput)
{
    const std::vector<std::uint8_t> bytes = blob("{\"enable_sharedoverlaydata\": on}");
    DebugOutputCapture debug;
    try {
        (void)openStreamAccess(bytes);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Bad Allocation : JsonHelper.");
    }
    // rfind with position 0 tests for a prefix, leaving the rest of the parser's message open. The
    // file name is empty because the text came from memory, and column 30 is the o of the unquoted
    // on.
    EXPECT_EQ(debug.text().rfind(L"Json File Parse error!\r\nFileName = \r\nMessage = * Line 1, Column 30", 0), 0u)
        << std::string(debug.text().begin(), debug.text().end());
}

TEST(StreamAccess, ReadsTheCallersBufferAgainAndKeepsItsTreeWhenARereadFails)
{
    // One buffer the access keeps reading; what follows a zlib stream is not
    // looked at, so blobs of any size up to the buffer's fit in it.
    std::vector<std::uint8_t> buffer(128, 0);
    const auto place = [&buffer](const std::vector<std::uint8_t>& bytes) {
        ASSERT_LE(bytes.size(), buffer.size());
        std::fill(buffer.begin(), buffer.end(), 0);
        std::copy(bytes.begin(), bytes.end(), buffer.begin());
    };
    StreamAccess access(buffer.data(), buffer.size());

    place(blob(R"({"k":"1"})"));
    ASSERT_TRUE(access.readCompressedJson());
    EXPECT_EQ(readStreamString(access, L"k"), L"1");

    place(blob(R"({"k":"2"})"));
    ASSERT_TRUE(access.readCompressedJson());
    EXPECT_EQ(readStreamString(access, L"k"), L"2");

    std::vector<std::uint8_t> damaged = blob(R"({"k":"3"})");
    damaged[damaged.size() / 2] ^= 0x55;
    place(damaged);
    EXPECT_FALSE(access.readCompressedJson());
    EXPECT_EQ(readStreamString(access, L"k"), L"2");

    // This blob inflates but its text lacks the closing brace, so the failure is an exception
    // instead of false. The tree may be replaced only after a successful parse, or k would no
    // longer read 2.
    place(blob(R"({"k":"3")"));
    EXPECT_THROW(access.readCompressedJson(), std::runtime_error);
    EXPECT_EQ(readStreamString(access, L"k"), L"2");
}
