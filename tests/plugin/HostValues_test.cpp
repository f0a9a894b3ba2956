/*
 * Tests the two ways the plug-in asks the host for a value. queryHostValue gets a text from a
 * callback, copies it and must give it back through releaseValue; readHostJobValue calls
 * getJobValue once without a buffer for the length and again with one for the text. Both leave the
 * output string alone when there is no value. The fake hosts count calls, track the texts handed
 * out and break the protocol on purpose, while standin::PrintJob plays a job that notes contract
 * breaches.
 */
#include "plugin/HostValues.h"

#include "host/PrintJob.h"
#include "plugin/StructuredException.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <string>

using namespace plugin;
using testing::IsEmpty;

namespace {

//--- a callback block whose texts must all come back

// releaseValue gets no context, so the texts handed out are tracked here.
std::set<const wchar_t*> outstandingTexts;

struct CallbackHost {
    std::map<std::wstring, std::wstring> values;
};

const wchar_t* hostGetValue(void* context, const wchar_t* key)
{
    const auto& values = static_cast<CallbackHost*>(context)->values;
    const auto found = values.find(key);
    if (found == values.end()) {
        return nullptr;
    }
    // Each answer is a new block, so a text that is not handed back stays in outstandingTexts and
    // fails the IsEmpty check.
    auto* text = new wchar_t[found->second.size() + 1];
    std::memcpy(text, found->second.c_str(), (found->second.size() + 1) * sizeof(wchar_t));
    outstandingTexts.insert(text);
    return text;
}

void hostReleaseValue(const wchar_t* text)
{
    // ASSERT_EQ leaves the function when it fails, so a pointer this host did not give out, or one
    // released twice, does not reach delete[].
    ASSERT_EQ(outstandingTexts.erase(text), 1u) << "released a text the host did not hand out";
    delete[] text;
}

//--- a job whose getJobValue misbehaves as told

struct FakeJob {
    std::uint32_t firstAnswer = 1;
    std::uint64_t reportedLength = 0;
    std::uint32_t secondAnswer = 1;
    std::wstring fill;       // written into the buffer in pass 2
    bool fillWhole = false;  // fill every character of the buffer, leaving no NUL
    int calls = 0;
    std::uint64_t capacity = 0;  // what pass 2 offered
    bool bufferWasZeroed = false;
};

// Plays getJobValue in both passes and tells them apart by the buffer: null asks for the length,
// anything else for the text. The size goes out in the first pass and comes in as the capacity in
// the second.
std::uint32_t fakeGetJobValue(void* context, const wchar_t*, wchar_t* buffer, std::uint64_t* size, std::uint32_t)
{
    auto& job = *static_cast<FakeJob*>(context);
    ++job.calls;
    if (!buffer) {
        *size = job.reportedLength;
        return job.firstAnswer;
    }
    job.capacity = *size;
    // Looked at before anything is written, since afterwards the reader's zeroing could no longer
    // be seen.
    job.bufferWasZeroed = std::all_of(buffer, buffer + *size, [](wchar_t c) { return c == L'\0'; });
    if (job.fillWhole) {
        std::fill(buffer, buffer + *size, L'x');
    } else {
        // Copies no terminator, so the end of the text has to come from the zeroed buffer.
        std::copy_n(job.fill.c_str(), std::min<std::uint64_t>(job.fill.size(), *size), buffer);
    }
    return job.secondAnswer;
}

}  // namespace

TEST(QueryHostValue, CopiesTheAnswerAndHandsItBackAtOnce)
{
    CallbackHost host{{{L"stampsheetsupport", L"on"}, {L"usersetting_repository", L""}}};
    const HostCallbacks callbacks{&host, &hostGetValue, &hostReleaseValue, nullptr, nullptr};

    std::wstring out;
    ASSERT_TRUE(queryHostValue(&callbacks, L"stampsheetsupport", out));
    EXPECT_EQ(out, L"on");
    EXPECT_THAT(outstandingTexts, IsEmpty());

    // An empty text is a value; only null is none.
    ASSERT_TRUE(queryHostValue(&callbacks, L"usersetting_repository", out));
    EXPECT_EQ(out, L"");
    EXPECT_THAT(outstandingTexts, IsEmpty());
}

TEST(QueryHostValue, MissingFunctionsAndNullAnswersGiveNoValue)
{
    CallbackHost host{{{L"stampsheetsupport", L"on"}}};
    // Without releaseValue the text could not be given back, so the query must fail and leave no
    // text outstanding, although the host does have the value.
    const struct {
        const char* label;
        HostCallbacks callbacks;
        const wchar_t* key;
    } cases[] = {
        {"no getValue", {&host, nullptr, &hostReleaseValue, nullptr, nullptr}, L"stampsheetsupport"},
        {"no releaseValue", {&host, &hostGetValue, nullptr, nullptr, nullptr}, L"stampsheetsupport"},
        {"null answer", {&host, &hostGetValue, &hostReleaseValue, nullptr, nullptr}, L"stampsheet_supportlevel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::wstring out = L"kept";
        EXPECT_FALSE(queryHostValue(&c.callbacks, c.key, out));
        EXPECT_EQ(out, L"kept");
        EXPECT_THAT(outstandingTexts, IsEmpty());
    }
    std::wstring out = L"kept";
    EXPECT_FALSE(queryHostValue(nullptr, L"stampsheetsupport", out));
    EXPECT_EQ(out, L"kept");
}

TEST(ReadHostJobValue, ReadsBothPassesFromTheJob)
{
    standin::PrintJob job;
    const std::wstring longValue(5000, L'w');
    job.setValue(L"stampsheet_supportlevel", L"1");
    job.setValue(L"stm_filepath", L"C:\\forms\\\x00e9t\x00e9.ppo");
    job.setValue(L"stm_namestring", L"");
    job.setValue(L"stm_namelist", longValue);

    std::wstring out;
    ASSERT_TRUE(readHostJobValue(job.context(), job.functions(), L"stampsheet_supportlevel", out, 0));
    EXPECT_EQ(out, L"1");
    ASSERT_TRUE(readHostJobValue(job.context(), job.functions(), L"stm_filepath", out, 1));
    EXPECT_EQ(out, L"C:\\forms\\\x00e9t\x00e9.ppo");
    ASSERT_TRUE(readHostJobValue(job.context(), job.functions(), L"stm_namestring", out, 1));
    EXPECT_EQ(out, L"");
    ASSERT_TRUE(readHostJobValue(job.context(), job.functions(), L"stm_namelist", out, 1));
    EXPECT_EQ(out, longValue);
    EXPECT_THAT(job.contractBreaches(), IsEmpty());

    out = L"kept";
    // stm_print was not set in this job and so has no value, unlike stm_namestring, which is set
    // but empty and succeeds.
    EXPECT_FALSE(readHostJobValue(job.context(), job.functions(), L"stm_print", out, 1));
    EXPECT_EQ(out, L"kept");
}

TEST(ReadHostJobValue, MissingJobPartsAskNothing)
{
    standin::PrintJob job;
    job.setValue(L"stm_print", L"on");
    // A copy of the table, so that dropping the getter leaves the job's own functions whole.
    HostJobFunctions noGetter = *job.functions();
    noGetter.getJobValue = nullptr;

    std::wstring out = L"kept";
    EXPECT_FALSE(readHostJobValue(nullptr, job.functions(), L"stm_print", out, 1));
    EXPECT_FALSE(readHostJobValue(job.context(), nullptr, L"stm_print", out, 1));
    EXPECT_FALSE(readHostJobValue(job.context(), &noGetter, L"stm_print", out, 1));
    EXPECT_EQ(out, L"kept");
    EXPECT_EQ(job.jobValueCalls(), 0u);
}

TEST(ReadHostJobValue, MisbehavingHostsGiveNoValueOrABoundedText)
{
    // With the largest length, adding one for the terminator would wrap to 0, so the length has to
    // be refused before a buffer is sized from it.
    constexpr std::uint64_t kHuge = std::numeric_limits<std::uint64_t>::max();
    // Each FakeJob lists the first answer, the reported length, the second answer and the fill. An
    // answer of 2 is refused just like 0; success is 1. A length of 6 gives a buffer of 7, and the
    // text ends as "ab" at the NUL inside the fill. A length of 4 gives a buffer of 5; even with
    // all five filled, the text stays at four characters.
    const struct {
        const char* label;
        FakeJob job;
        bool ok;
        const wchar_t* text;  // when ok
        int calls;
    } cases[] = {
        {"pass 1 refused", {0, 3, 1, L"abc"}, false, nullptr, 1},
        {"pass 1 answers 2", {2, 3, 1, L"abc"}, false, nullptr, 1},
        {"length beyond the bound", {1, kMaxJobValueLength + 1, 1, L"abc"}, false, nullptr, 1},
        {"length + 1 wraps", {1, kHuge, 1, L"abc"}, false, nullptr, 1},
        {"length at the bound", {1, kMaxJobValueLength, 1, L"abc"}, true, L"abc", 2},
        {"pass 2 refused", {1, 3, 0, L"abc"}, false, nullptr, 2},
        {"pass 2 answers 2", {1, 3, 2, L"abc"}, false, nullptr, 2},
        {"text ends at its first NUL", {1, 6, 1, std::wstring(L"ab\0cd", 5)}, true, L"ab", 2},
        {"empty value", {1, 0, 1, L""}, true, L"", 2},
        {"buffer filled to the end", {1, 4, 1, L"", true}, true, L"xxxx", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        FakeJob job = c.job;
        HostJobFunctions functions{};
        functions.getJobValue = &fakeGetJobValue;
        std::wstring out = L"kept";
        EXPECT_EQ(readHostJobValue(&job, &functions, L"stm_print", out, 1), c.ok);
        EXPECT_EQ(out, c.ok ? c.text : L"kept");
        EXPECT_EQ(job.calls, c.calls);
        if (c.calls == 2) {
            EXPECT_EQ(job.capacity, c.job.reportedLength + 1);
            EXPECT_TRUE(job.bufferWasZeroed);
        }
    }
}

TEST(HostValues, AHostThatFaultsIsNotAMissingValue)
{
    installStructuredExceptionTranslator(GetModuleHandleW(nullptr));
    const auto* unreadable = reinterpret_cast<const wchar_t*>(0x10);

    // An answer that cannot be read: the text still goes back to the host.
    static const wchar_t* released = nullptr;
    // A lambda without captures converts to the plain function pointer the block needs, which is
    // why released is static and not captured.
    const HostCallbacks callbacks{nullptr, [](void*, const wchar_t*) { return reinterpret_cast<const wchar_t*>(0x10); },
                                  [](const wchar_t* text) { released = text; }, nullptr, nullptr};
    std::wstring out = L"kept";
    // Reading at address 0x10 raises an access violation, which the installed translator turns
    // into a C++ exception. It must reach the caller and not pass for a missing value.
    EXPECT_THROW(runGuarded([&] { (void)queryHostValue(&callbacks, L"stampsheetsupport", out); }), access_violation);
    EXPECT_EQ(released, unreadable);
    EXPECT_EQ(out, L"kept");

    // A job function table that cannot be read.
    FakeJob job;
    EXPECT_THROW(runGuarded([&] {
                     (void)readHostJobValue(&job, reinterpret_cast<const HostJobFunctions*>(0x10), L"stm_print", out,
                                            1);
                 }),
                 access_violation);
    EXPECT_EQ(out, L"kept");
    removeStructuredExceptionTranslator();
}
