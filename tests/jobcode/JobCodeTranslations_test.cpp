#include "jobcode/JobCodeTranslator.h"

#include "jobcode/PluginFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace jobcode;
using namespace jobcode_testing;
using storage::ByteBuffer8;

namespace {

// Sealed output is this much longer than its input: the 4 bytes of "text" come out as 16.
constexpr std::uint32_t kSealOverhead = 12;  // "JCS1" and the IV
// Written into lastInfoType before a call; if it is still there afterwards, no info record was
// set.
constexpr std::int32_t kNoInfo = -1;
// Serves both as the expected value for an operation the generation lacks and as the marker put
// into lastKind before a call.
constexpr std::int32_t kNotAsked = -2;  // the generation lacks the operation

// The usual setting for a Bench. It spells the same record as testFirstPart() and testSecondPart()
// together, which lets a test compare the built-in record with one given in parts.
const std::string kInfoLine = std::string("JobCode_TranslationInfo=") + kTestInfoHex + "\r\n";

// A plug-in folder whose ini names a stand-in copy (jc.dll) of the build
// given, a translator on it and the copy's state.
struct Bench {
    // The library and the ini file have to be in place before the first translation, since that is
    // when the translator looks for them. A test that needs another info setting, or none, passes
    // its own line.
    explicit Bench(const wchar_t* built, const std::string& infoLine = kInfoLine)
    {
        folder.placeLibrary(built, L"jc.dll");
        folder.writeCommonScope("JobCode_DllName=jc.dll\r\n" + infoLine);
        state = &folder.state(L"jc.dll");
    }
    // Every handle the library made was given back.
    void expectNoOpenHandles() const { EXPECT_EQ(state->translatorsCreated, state->translatorsDisposed); }

    // Declared before the translator because the translator's initialiser calls folder.module().
    PluginFolder folder;
    JobCodeTranslator translator{folder.module()};  // ends before the folder
    standin::StandInState* state = nullptr;
};

const ByteBuffer8& testFirstPart()
{
    static const ByteBuffer8 part = bufferOf(kTestFirstPart, sizeof kTestFirstPart);
    return part;
}

const ByteBuffer8& testSecondPart()
{
    static const ByteBuffer8 part = bufferOf(kTestSecondPart, sizeof kTestSecondPart);
    return part;
}

// Takes the length from the array type, so zero bytes inside the record are kept; building the
// string from a bare pointer would stop at the first one.
template <std::size_t N>
std::string bytesOf(const std::uint8_t (&bytes)[N])
{
    return std::string(reinterpret_cast<const char*>(bytes), N);
}

// Uses the recorded size for the same reason: info records contain zero bytes.
std::string lastInfo(const standin::StandInState& state)
{
    return std::string(reinterpret_cast<const char*>(state.lastInfo), state.lastInfoSize);
}

}  // namespace

// --- the device settings

TEST(BuiltInInfo103, DeciphersWhatTheLibrarySealed)
{
    // 33 characters of JSON, three bytes that are not text, and the literal's own closing zero
    // make 37. The zeros show that lengths are carried along and nothing is treated as a C string.
    const std::string plain = std::string("{\"enable_sharedoverlaydata\":\"on\"}\0\x01\xff", 37);
    for (const wchar_t* built : {kStandIn, kStandInOlder}) {
        SCOPED_TRACE(testing::PrintToString(built));
        Bench bench(built);
        const std::string sealed = sealedByStandIn(bench.folder, L"jc.dll", plain);
        ASSERT_EQ(sealed.size(), plain.size() + kSealOverhead);
        // Makes sure that the input is really enciphered; otherwise a translator that passed bytes
        // through unchanged would pass as well.
        ASSERT_EQ(sealed.find("enable"), std::string::npos);

        EXPECT_EQ(textOf(bench.translator.translateWithBuiltInInfo103(bufferOf(sealed))), plain);
        EXPECT_EQ(bench.state->lastKind, 0x103);

        // The second overload fills a given buffer and returns a bool; the earlier content must be
        // replaced, not added to.
        ByteBuffer8 output = bufferOf("earlier");
        EXPECT_TRUE(bench.translator.translateWithBuiltInInfo103(output, bufferOf(sealed)));
        EXPECT_EQ(textOf(output), plain);
        bench.expectNoOpenHandles();
    }
}

// A usable setting is exactly 30 hex digits, which is 15 bytes: eight for the first part and seven
// for the second. Anything else is turned down before the library is loaded. A well-formed but
// different record gets as far as the library, and the deciphering fails there.
TEST(BuiltInInfo103, AWrongOrUnusableInfoSettingGivesNothing)
{
    const struct {
        const char* what;
        std::string infoLine;
        bool libraryAsked;
    } cases[] = {
        {"another record", "JobCode_TranslationInfo=0123456789abcdefFEDCBA98765433\r\n", true},
        {"no setting", "", false},
        {"empty", "JobCode_TranslationInfo=\r\n", false},
        {"29 digits", "JobCode_TranslationInfo=0123456789abcdefFEDCBA9876543\r\n", false},
        {"31 digits", "JobCode_TranslationInfo=0123456789abcdefFEDCBA987654321\r\n", false},
        {"not a digit", "JobCode_TranslationInfo=0123456789abcdefgEDCBA98765432\r\n", false},
        {"a space inside", "JobCode_TranslationInfo=01234567 9abcdefFEDCBA98765432\r\n", false},
        {"a prefix", "JobCode_TranslationInfo=0x23456789abcdefFEDCBA98765432\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bench bench(kStandIn, c.infoLine);
        const std::string sealed = sealedByStandIn(bench.folder, L"jc.dll", "settings");
        // Sealing the input may itself have made handles, so later counts are compared with this
        // one and not with zero.
        const int before = bench.state->translatorsCreated;

        EXPECT_TRUE(bench.translator.translateWithBuiltInInfo103(bufferOf(sealed)).empty());
        ByteBuffer8 output = bufferOf("earlier");
        EXPECT_FALSE(bench.translator.translateWithBuiltInInfo103(output, bufferOf(sealed)));
        EXPECT_TRUE(output.empty());
        // Sealing works with any well-formed record, so the result is non-empty exactly where the
        // library is asked: for "another record" empty() is false against true, for the other rows
        // true against false.
        EXPECT_TRUE(bench.translator.translateWithBuiltInInfo3(bufferOf("settings")).empty() != c.libraryAsked);

        // No holder exists when the setting is unusable, so the setting is checked before the
        // library is looked for.
        EXPECT_EQ(bench.translator.library() != nullptr, c.libraryAsked);
        EXPECT_EQ(bench.state->translatorsCreated > before, c.libraryAsked);
        bench.expectNoOpenHandles();
    }
}

// The two generations have to be interchangeable: the same plain text and record give the same
// bytes, and what one seals the other opens.
TEST(BuiltInInfo3, SealsWithTheSettingsRecordInEitherGeneration)
{
    Bench newer(kStandIn);
    Bench older(kStandInOlder);
    const ByteBuffer8 plain = bufferOf("device settings");

    const ByteBuffer8 byNewer = newer.translator.translateWithBuiltInInfo3(plain);
    const ByteBuffer8 byOlder = older.translator.translateWithBuiltInInfo3(plain);
    ASSERT_EQ(byNewer.size(), plain.size() + kSealOverhead);
    EXPECT_EQ(textOf(byNewer), textOf(byOlder));
    // The record read from the ini file must equal the one built from its two parts.
    EXPECT_EQ(textOf(byNewer), textOf(newer.translator.translateWithInfo3(plain, testFirstPart(), testSecondPart())));

    // Opens each output with the other generation, once with the built-in record and once with the
    // parts.
    EXPECT_EQ(textOf(older.translator.translateWithBuiltInInfo103(byNewer)), "device settings");
    EXPECT_EQ(textOf(newer.translator.translateWithInfo103(byOlder, testFirstPart(), testSecondPart())),
              "device settings");
    newer.expectNoOpenHandles();
    older.expectNoOpenHandles();
}

// --- kinds and records

TEST(Translations, EachGenerationIsAskedForItsOwnKindAndInfo)
{
    // Static, so that the lambdas without a capture can use them.
    static const std::uint8_t firstBytes[] = {1, 2, 3};
    static const std::uint8_t secondBytes[] = {4, 5};
    const ByteBuffer8 key = bufferOf("key");
    const ByteBuffer8 plain = bufferOf("plain");
    // Each row gives the kind and the info type for the newer build, then for the older one.
    // "info3", for example, uses kind 3 in both, but info type 0x101 in the newer and 3 in the
    // older. The "info103" row seals first and then opens, so the kind recorded last is that of
    // the opening.
    const struct {
        const char* name;
        std::function<bool(JobCodeTranslator&)> call;  // true when it gave output
        std::int32_t jcKind, jcInfo, ddtKind, ddtInfo;
    } rows[] = {
        {"record",
         [](JobCodeTranslator& t) {
             ByteBuffer8 out;
             return t.translateRecord(bufferOf("ab"), out);
         },
         1, kNoInfo, 4, kNoInfo},
        {"bytes",
         [](JobCodeTranslator& t) {
             ByteBuffer8 out;
             return t.translateBytes("00ff", out);
         },
         4, kNoInfo, 2, kNoInfo},
        {"des04a",
         [](JobCodeTranslator& t) {
             ByteBuffer8 out;
             return t.translateDes04a(L"user", "text", L"key", out);
         },
         2, 0x100, 1, 2},
        {"two parts",
         [](JobCodeTranslator& t) {
             ByteBuffer8 out;
             return t.translateWithTwoParts(firstBytes, 3, "text", secondBytes, 2, out);
         },
         8, 0x104, kNotAsked, kNotAsked},
        {"aes11a",
         [](JobCodeTranslator& t) {
             ByteBuffer8 out;
             return t.translateAes11a(L"user", "text", L"key", out);
         },
         8, 0x103, kNotAsked, kNotAsked},
        {"info3", [&](JobCodeTranslator& t) { return !t.translateWithInfo3(plain, key, key).empty(); }, 3, 0x101, 3, 3},
        {"info103",
         [&](JobCodeTranslator& t) {
             return textOf(t.translateWithInfo103(t.translateWithInfo3(plain, key, key), key, key)) == "plain";
         },
         0x103, 0x101, 0x103, 3},
        {"info102",
         [&](JobCodeTranslator& t) { return !t.translateWithInfo102(plain.data(), plain.size(), key, key).empty(); }, 7,
         0x102, kNotAsked, kNotAsked},
        {"info102b", [&](JobCodeTranslator& t) { return !t.translateWithInfo102b(plain, key, key).empty(); }, 7, 0x102,
         kNotAsked, kNotAsked},
        {"kind6",
         [](JobCodeTranslator& t) {
             ByteBuffer8 out;
             return t.translateKind6("text", out);
         },
         6, kNoInfo, kNotAsked, kNotAsked},
    };
    for (const wchar_t* built : {kStandIn, kStandInOlder}) {
        Bench bench(built);
        const bool newer = built == kStandIn;
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (newer ? ", newer" : ", older"));
            // Both markers are set again for each row; otherwise the values of the row before
            // could make this one pass.
            bench.state->lastKind = kNotAsked;
            bench.state->lastInfoType = kNoInfo;
            const int before = bench.state->translatorsCreated;
            const std::int32_t kind = newer ? row.jcKind : row.ddtKind;
            const std::int32_t info = newer ? row.jcInfo : row.ddtInfo;

            // The call gives output exactly when this generation has the operation. Otherwise the
            // markers stay as set and no handle is made.
            EXPECT_EQ(row.call(bench.translator), kind != kNotAsked);
            EXPECT_EQ(bench.state->lastKind, kind);
            EXPECT_EQ(bench.state->lastInfoType, kind == kNotAsked ? kNoInfo : info);
            EXPECT_EQ(bench.state->translatorsCreated > before, kind != kNotAsked);
        }
        bench.expectNoOpenHandles();
    }
}

// The record is a fixed 15 bytes, eight from the first part and seven from the second, whatever
// lengths the caller passes.
TEST(Translations, TwoPartRecordsAreCutOrPaddedToEightAndSeven)
{
    Bench bench(kStandIn);
    const ByteBuffer8 plain = bufferOf("x");
    const std::uint8_t longFirst[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const std::uint8_t longSecond[] = {11, 12, 13, 14, 15, 16, 17, 18, 19};
    // Bytes 9 and 10 of the first part and 18 and 19 of the second are dropped.
    const std::uint8_t cut[15] = {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17};
    // Each part is padded within its own field, so the second still starts at offset 8 although
    // the first has just three bytes.
    const std::uint8_t padded[15] = {1, 2, 3, 0, 0, 0, 0, 0, 11, 12, 0, 0, 0, 0, 0};

    EXPECT_FALSE(
        bench.translator
            .translateWithInfo3(plain, bufferOf(longFirst, sizeof longFirst), bufferOf(longSecond, sizeof longSecond))
            .empty());
    EXPECT_EQ(lastInfo(*bench.state), bytesOf(cut));

    EXPECT_FALSE(bench.translator.translateWithInfo3(plain, bufferOf(longFirst, 3), bufferOf(longSecond, 2)).empty());
    EXPECT_EQ(lastInfo(*bench.state), bytesOf(padded));

    // Two empty parts are no error here: they give a record of fifteen zeros.
    EXPECT_FALSE(bench.translator.translateWithInfo3(plain, ByteBuffer8(), ByteBuffer8()).empty());
    EXPECT_EQ(lastInfo(*bench.state), std::string(15, '\0'));
}

TEST(Translations, UserNameAndKeyArePassedAsCopies)
{
    const std::wstring userName = L"Jane Doe";
    const std::wstring key = L"s3cret";
    // Member pointers let one loop cover both operations, which share a signature. There is no
    // aes11a row for the older build, because that generation lacks the operation.
    const struct {
        const wchar_t* built;
        bool (JobCodeTranslator::*call)(const wchar_t*, const char*, const wchar_t*, ByteBuffer8&) noexcept;
    } cases[] = {
        {kStandIn, &JobCodeTranslator::translateDes04a},
        {kStandInOlder, &JobCodeTranslator::translateDes04a},
        {kStandIn, &JobCodeTranslator::translateAes11a},
    };
    for (const auto& c : cases) {
        Bench bench(c.built);
        ByteBuffer8 output;
        ASSERT_TRUE((bench.translator.*c.call)(userName.c_str(), "text", key.c_str(), output));
        EXPECT_EQ(output.size(), 4 + kSealOverhead);
        // The record is two 8-byte pointers, to the user name and to the key.
        EXPECT_EQ(bench.state->lastInfoSize, 16u);
        EXPECT_EQ(std::wstring(bench.state->lastUserName), userName);
        EXPECT_EQ(std::wstring(bench.state->lastKey), key);
        // The state keeps the record as raw bytes, so the pointers are copied out with memcpy and
        // not read through a cast.
        const wchar_t* pointers[2];
        std::memcpy(pointers, bench.state->lastInfo, sizeof pointers);
        // The texts are equal but the addresses differ, so the library works on copies and cannot
        // reach the caller's own strings.
        EXPECT_NE(pointers[0], userName.c_str());
        EXPECT_NE(pointers[1], key.c_str());
    }
}

// Covers both ways of passing keys: the two-part record points to byte strings with their lengths,
// while the info102 record holds the key bytes themselves, 16 and 32 of them.
TEST(Translations, ByteStringsAndWideKeysAsTheLibraryReadsThem)
{
    Bench bench(kStandIn);
    ByteBuffer8 output;
    const std::uint8_t first[] = {1, 2, 3};
    const std::uint8_t second[] = {9, 8};
    ASSERT_TRUE(bench.translator.translateWithTwoParts(first, 3, "text", second, 2, output));
    EXPECT_EQ(bench.state->lastInfoSize, 32u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bench.state->lastFirstBytes), bench.state->lastFirstLength),
              bytesOf(first));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bench.state->lastSecondBytes), bench.state->lastSecondLength),
              bytesOf(second));
    // The record starts with the pointer to the first bytes; as with the user name, it must point
    // to a copy.
    const std::uint8_t* passedFirst = nullptr;
    std::memcpy(&passedFirst, bench.state->lastInfo, sizeof passedFirst);
    EXPECT_NE(passedFirst, first);

    std::string longFirst(20, '\0');
    std::string longSecond(40, '\0');
    // Fills the first key with 1 to 20 and the second with 100 to 139, so no value occurs in both
    // and a byte taken from the wrong key would show. From index 20 on, the second assignment
    // replaces what the first one wrote to longSecond.
    for (std::size_t i = 0; i < longSecond.size(); ++i) {
        (i < longFirst.size() ? longFirst[i] : longSecond[i]) = static_cast<char>(i + 1);
        longSecond[i] = static_cast<char>(100 + i);
    }
    const ByteBuffer8 plain = bufferOf("plain");
    ASSERT_FALSE(bench.translator.translateWithInfo102b(plain, bufferOf(longFirst), bufferOf(longSecond)).empty());
    // The keys of 20 and 40 bytes are cut to 16 and 32, a record of 48 bytes.
    EXPECT_EQ(lastInfo(*bench.state), longFirst.substr(0, 16) + longSecond.substr(0, 32));

    // The variant that takes a pointer and a size builds the same 48-byte layout; short keys are
    // padded with zeros inside their own fields.
    ASSERT_FALSE(
        bench.translator.translateWithInfo102(plain.data(), plain.size(), bufferOf("ab"), bufferOf("c")).empty());
    EXPECT_EQ(lastInfo(*bench.state), "ab" + std::string(14, '\0') + "c" + std::string(31, '\0'));
}

// The limits are 128 for the name or first part and 32 for the key or second part, both inclusive:
// 128 with 32 passes, 129 or 33 does not. Over-long input is refused, not cut, unlike the keys of
// the info3 and info102 operations.
TEST(Translations, LengthLimitsAreCheckedBeforeATranslatorIsMade)
{
    const std::wstring name128(128, L'n');
    const std::wstring name129(129, L'n');
    const std::wstring key32(32, L'k');
    const std::wstring key33(33, L'k');
    const std::string bytes129(129, 'b');
    // One run of 129 bytes serves for both parts; the lengths passed decide how much of it counts.
    const auto* b = reinterpret_cast<const std::uint8_t*>(bytes129.data());
    const struct {
        const char* what;
        const wchar_t* built;
        std::function<bool(JobCodeTranslator&, ByteBuffer8&)> call;
        bool accepted;
    } cases[] = {
        {"des04a 128/32", kStandIn,
         [&](auto& t, auto& out) { return t.translateDes04a(name128.c_str(), "t", key32.c_str(), out); }, true},
        {"des04a 129", kStandIn,
         [&](auto& t, auto& out) { return t.translateDes04a(name129.c_str(), "t", key32.c_str(), out); }, false},
        {"des04a key 33", kStandIn,
         [&](auto& t, auto& out) { return t.translateDes04a(name128.c_str(), "t", key33.c_str(), out); }, false},
        {"older des04a 128/32", kStandInOlder,
         [&](auto& t, auto& out) { return t.translateDes04a(name128.c_str(), "t", key32.c_str(), out); }, true},
        {"older des04a 129", kStandInOlder,
         [&](auto& t, auto& out) { return t.translateDes04a(name129.c_str(), "t", key32.c_str(), out); }, false},
        {"older des04a key 33", kStandInOlder,
         [&](auto& t, auto& out) { return t.translateDes04a(name128.c_str(), "t", key33.c_str(), out); }, false},
        {"aes11a 128/32", kStandIn,
         [&](auto& t, auto& out) { return t.translateAes11a(name128.c_str(), "t", key32.c_str(), out); }, true},
        {"aes11a 129", kStandIn,
         [&](auto& t, auto& out) { return t.translateAes11a(name129.c_str(), "t", key32.c_str(), out); }, false},
        {"aes11a key 33", kStandIn,
         [&](auto& t, auto& out) { return t.translateAes11a(name128.c_str(), "t", key33.c_str(), out); }, false},
        {"two parts 128/32", kStandIn,
         [&](auto& t, auto& out) { return t.translateWithTwoParts(b, 128, "t", b, 32, out); }, true},
        {"two parts 129", kStandIn,
         [&](auto& t, auto& out) { return t.translateWithTwoParts(b, 129, "t", b, 32, out); }, false},
        {"two parts second 33", kStandIn,
         [&](auto& t, auto& out) { return t.translateWithTwoParts(b, 128, "t", b, 33, out); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bench bench(c.built);
        ByteBuffer8 output = bufferOf("earlier");
        EXPECT_EQ(c.call(bench.translator, output), c.accepted);
        // A fresh Bench per case lets the count be exact: one handle for an accepted call, none
        // for a refused one.
        EXPECT_EQ(bench.state->translatorsCreated, c.accepted ? 1 : 0);
        if (!c.accepted) {
            // A refusal on length leaves the caller's output alone.
            EXPECT_EQ(textOf(output), "earlier");
        }
        bench.expectNoOpenHandles();
    }
}

// --- the call sequence

TEST(Translations, EveryFailingCallStillDisposesTheHandle)
{
    // Breaks the sequence at one step at a time. A fault before the translation itself means no
    // call with an output area, and once a handle exists it must be disposed whatever fails later.
    // A reported size of 0 stands apart: the call returns false, but the output keeps its earlier
    // content, whereas real failures empty it.
    const struct {
        const char* what;
        std::uint32_t fault;
        bool handleMade;
        bool outputEmptied;
        std::uint32_t translateCalls;  // with an output area
    } faults[] = {
        {"no fault", 0, true, false, 1},
        {"create", standin::kFailCreate, false, true, 0},
        {"set info", standin::kFailSetInfo, true, true, 0},
        {"size query", standin::kFailSizeQuery, true, true, 0},
        {"translate", standin::kFailTranslate, true, true, 1},
        {"size 0", standin::kReportNoOutput, true, false, 0},
    };
    // Static, so that the lambdas below can use it without a capture.
    static const std::uint8_t part[] = {1, 2, 3, 4};
    // Each gives 4 + kSealOverhead bytes when nothing fails.
    const struct {
        const char* name;
        const wchar_t* built;
        std::function<bool(JobCodeTranslator&, ByteBuffer8&)> call;
    } operations[] = {
        {"des04a, newer", kStandIn, [](auto& t, auto& out) { return t.translateDes04a(L"u", "text", L"k", out); }},
        {"des04a, older", kStandInOlder, [](auto& t, auto& out) { return t.translateDes04a(L"u", "text", L"k", out); }},
        {"aes11a", kStandIn, [](auto& t, auto& out) { return t.translateAes11a(L"u", "text", L"k", out); }},
        {"two parts", kStandIn,
         [](auto& t, auto& out) { return t.translateWithTwoParts(part, 4, "text", part, 4, out); }},
    };
    for (const auto& operation : operations) {
        for (const auto& c : faults) {
            SCOPED_TRACE(std::string(operation.name) + ", " + c.what);
            Bench bench(operation.built);
            // Set before the first translation, so the fault is in force through the whole
            // sequence, from creating the handle on.
            bench.state->faults = c.fault;
            ByteBuffer8 output = bufferOf("earlier");
            const bool ok = operation.call(bench.translator, output);

            EXPECT_EQ(ok, c.fault == 0);
            EXPECT_EQ(bench.state->translatorsCreated, c.handleMade ? 1 : 0);
            bench.expectNoOpenHandles();
            EXPECT_EQ(bench.state->translateCalls, c.translateCalls);
            if (ok) {
                // The size is asked for once, and the translation follows with a buffer of that
                // size.
                EXPECT_EQ(bench.state->sizeQueries, 1u);
                EXPECT_EQ(bench.state->lastCapacity, 4 + kSealOverhead);  // as much as the size query said
                EXPECT_EQ(output.size(), 4 + kSealOverhead);
            } else if (c.outputEmptied) {
                EXPECT_TRUE(output.empty());
                // The buffer has given up its memory as well, not just set its size to 0.
                EXPECT_EQ(output.data(), nullptr);
            } else {
                EXPECT_EQ(textOf(output), "earlier");
            }

            // Runs the path that returns a buffer under the same fault. It has no earlier output
            // to keep, so each fault, size 0 included, shows as an empty result.
            EXPECT_EQ(bench.translator.translateWithInfo3(bufferOf("text"), testFirstPart(), testSecondPart()).empty(),
                      c.fault != 0);
            bench.expectNoOpenHandles();
        }
    }
}

TEST(Translations, ATableWithoutAnEntryPointTranslatesNothing)
{
    Bench bench(kStandIn);
    bench.state->faults = standin::kTableWithoutTranslate;
    // Loading succeeds, because a gap in the table is not noticed until a translation needs the
    // entry.
    ASSERT_TRUE(bench.translator.load());
    ByteBuffer8 output = bufferOf("earlier");
    EXPECT_FALSE(bench.translator.translateBytes("00", output));
    EXPECT_EQ(textOf(output), "earlier");
    EXPECT_TRUE(bench.translator.translateWithInfo3(bufferOf("x"), testFirstPart(), testSecondPart()).empty());
    // The gap is found before a handle is made, so there is nothing to dispose.
    EXPECT_EQ(bench.state->translatorsCreated, 0);
}

// Arguments are checked before the library is loaded, so a useless call costs no load and can fail
// without a library being present.
TEST(Translations, RefusedArgumentsLeaveTheLibraryUnloaded)
{
    const std::uint8_t bytes[] = {1};
    const ByteBuffer8 some = bufferOf("k");
    const ByteBuffer8 none;
    // Each entry returns true when the call answers as it should for bad input, which lets one
    // loop check operations with a bool result and those that return a buffer.
    const std::function<bool(JobCodeTranslator&, ByteBuffer8&)> refusals[] = {
        [](auto& t, auto& out) { return !t.translateBytes(nullptr, out); },
        [](auto& t, auto& out) { return !t.translateDes04a(nullptr, "t", L"k", out); },
        [](auto& t, auto& out) { return !t.translateDes04a(L"u", nullptr, L"k", out); },
        [](auto& t, auto& out) { return !t.translateDes04a(L"u", "t", nullptr, out); },
        [](auto& t, auto& out) { return !t.translateAes11a(nullptr, "t", L"k", out); },
        [](auto& t, auto& out) { return !t.translateAes11a(L"u", nullptr, L"k", out); },
        [](auto& t, auto& out) { return !t.translateAes11a(L"u", "t", nullptr, out); },
        [&](auto& t, auto& out) { return !t.translateWithTwoParts(nullptr, 1, "t", bytes, 1, out); },
        [&](auto& t, auto& out) { return !t.translateWithTwoParts(bytes, 0, "t", bytes, 1, out); },
        [&](auto& t, auto& out) { return !t.translateWithTwoParts(bytes, 1, nullptr, bytes, 1, out); },
        [&](auto& t, auto& out) { return !t.translateWithTwoParts(bytes, 1, "t", nullptr, 1, out); },
        [](auto& t, auto& out) { return !t.translateKind6(nullptr, out); },
        // An empty record is translated at once, into nothing.
        [&](auto& t, auto& out) { return t.translateRecord(none, out); },
        [&](auto& t, auto&) { return t.translateWithInfo103(none, some, some).empty(); },
        [&](auto& t, auto&) { return t.translateWithInfo102(nullptr, 1, some, some).empty(); },
        [&](auto& t, auto&) { return t.translateWithInfo102(bytes, 0, some, some).empty(); },
        [&](auto& t, auto&) { return t.translateWithInfo102(bytes, 1, none, some).empty(); },
        [&](auto& t, auto&) { return t.translateWithInfo102(bytes, 1, some, none).empty(); },
        [&](auto& t, auto&) { return t.translateWithInfo102b(none, some, some).empty(); },
        [&](auto& t, auto&) { return t.translateWithInfo102b(some, none, some).empty(); },
        [&](auto& t, auto&) { return t.translateWithInfo102b(some, some, none).empty(); },
    };
    // One Bench for the whole list: the translator has to stay without a library from the first
    // entry to the last.
    Bench bench(kStandIn);
    int index = 0;
    for (const auto& refused : refusals) {
        // The trace shows the position in the list, counted from 0, since the entries have no
        // names.
        SCOPED_TRACE(index++);
        ByteBuffer8 output = bufferOf("earlier");
        EXPECT_TRUE(refused(bench.translator, output));
        EXPECT_EQ(textOf(output), "earlier");
        EXPECT_EQ(bench.translator.library(), nullptr);
    }
}

// Whether empty input is allowed depends on the generation, so the library has to be loaded before
// the question can be settled. That is why the newer translator ends up loaded although it made no
// handle.
TEST(Translations, AnEmptyInputToInfo3ReachesOnlyTheOlderGeneration)
{
    const ByteBuffer8 empty;
    Bench newer(kStandIn);
    EXPECT_TRUE(newer.translator.translateWithInfo3(empty, testFirstPart(), testSecondPart()).empty());
    EXPECT_TRUE(newer.translator.loaded());
    EXPECT_EQ(newer.state->translatorsCreated, 0);

    Bench older(kStandInOlder);
    // Nothing sealed still gives the 12 bytes of overhead.
    EXPECT_EQ(older.translator.translateWithInfo3(empty, testFirstPart(), testSecondPart()).size(), kSealOverhead);
    EXPECT_EQ(older.state->lastInputLength, 0u);
    older.expectNoOpenHandles();
}

TEST(Translations, OutputsTakeTheSizeTheLibraryReported)
{
    Bench bench(kStandIn);
    ByteBuffer8 output = bufferOf("a longer earlier output");
    // Two bytes become four hex digits, and the size reported by the library counts one zero more,
    // so the output is 5 bytes long and keeps that zero.
    ASSERT_TRUE(bench.translator.translateRecord(bufferOf("\x01\xab"), output));
    EXPECT_EQ(textOf(output), std::string("01ab\0", 5));  // and one zero byte more

    // The opposite direction, with digits in mixed case. The output shrinks from 5 bytes to 2, so
    // nothing of the earlier result may remain.
    ASSERT_TRUE(bench.translator.translateBytes("0aFF", output));
    EXPECT_EQ(textOf(output), "\x0a\xff");
    ASSERT_TRUE(bench.translator.translateKind6("text", output));
    EXPECT_EQ(output.size(), 16u);

    // The library itself reports no output for no text, and refuses a
    // text that is not hex.
    output = bufferOf("earlier");
    EXPECT_FALSE(bench.translator.translateBytes("", output));
    EXPECT_EQ(textOf(output), "earlier");
    // A failure in the library, so the output is emptied, while the missing output just before
    // left it alone.
    EXPECT_FALSE(bench.translator.translateBytes("0g", output));
    EXPECT_TRUE(output.empty());

    // A library claiming more than the room it was given is not believed.
    bench.state->faults = standin::kOverstateOutput;
    ASSERT_TRUE(bench.translator.translateBytes("0aFF", output));
    EXPECT_EQ(textOf(output), "\x0a\xff");
    // The same overstated size on the path that returns a buffer; here the check is that a result
    // still comes back and that the handles balance.
    EXPECT_FALSE(bench.translator.translateWithInfo102b(bufferOf("plain"), bufferOf("k"), bufferOf("k")).empty());
    bench.expectNoOpenHandles();
}
