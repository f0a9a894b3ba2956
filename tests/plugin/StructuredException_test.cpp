#include "plugin/StructuredException.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace plugin;

namespace {

class StructuredExceptionTest : public testing::Test {
protected:
    void SetUp() override { installStructuredExceptionTranslator(GetModuleHandleW(nullptr)); }
    void TearDown() override { removeStructuredExceptionTranslator(); }
};

struct DestructorLog {
    std::vector<int>* log;
    int id;
    ~DestructorLog() { log->push_back(id); }
};

// Results go to a volatile sink and operands come through volatile objects so
// that the compiler really emits the faulting instructions.
volatile int sink;

__attribute__((noinline)) int readThrough(volatile int* pointer, std::vector<int>& log)
{
    DestructorLog inner{&log, 2};
    sink = *pointer;
    return sink;
}

__attribute__((noinline)) int nestedRead(int depth, volatile int* pointer, std::vector<int>& log)
{
    DestructorLog frame{&log, 10 + depth};
    if (depth == 0) {
        return readThrough(pointer, log);
    }
    return nestedRead(depth - 1, pointer, log) + 1;
}

__attribute__((noinline)) void divide(volatile int numerator, volatile int denominator)
{
    sink = numerator / denominator;
}

__attribute__((noinline)) void executeInvalidInstruction()
{
    asm volatile("ud2");
}
// Called through a pointer: GCC cannot take an asm statement for a possible
// fault, but a call through a pointer may always throw.
void (*volatile invalidInstruction)() = executeInvalidInstruction;

}  // namespace

TEST_F(StructuredExceptionTest, NullDereferenceBecomesAccessViolationAndUnwindsEveryFrame)
{
    std::vector<int> log;
    try {
        StructuredExceptionScope scope;
        DestructorLog outer{&log, 1};
        sink = nestedRead(3, nullptr, log);
        FAIL() << "the read did not fault";
    } catch (const access_violation& e) {
        EXPECT_STREQ(e.what(), "access violation");
        EXPECT_EQ(e.message(), "unspecified Structured Exception0xc0000005\n");
        EXPECT_NE(e.address(), 0u);
    }
    // Innermost first: the faulting frame, the four recursion frames, the scope's frame.
    EXPECT_EQ(log, (std::vector<int>{2, 10, 11, 12, 13, 1}));
}

TEST_F(StructuredExceptionTest, IntegerDivisionByZeroBecomesDivideByZero)
{
    try {
        StructuredExceptionScope scope;
        divide(7, 0);
        FAIL() << "the division did not fault";
    } catch (const divide_by_zero& e) {
        EXPECT_STREQ(e.what(), "divide by zero");
        EXPECT_EQ(e.message(), "unspecified Structured Exception0xc0000094\n");
    }
}

TEST_F(StructuredExceptionTest, OtherFaultsBecomeTheBaseClassWithTheirCode)
{
    try {
        StructuredExceptionScope scope;
        invalidInstruction();
        FAIL() << "the instruction did not fault";
    } catch (const access_violation&) {
        FAIL() << "wrong class";
    } catch (const divide_by_zero&) {
        FAIL() << "wrong class";
    } catch (const structured_exception& e) {
        EXPECT_STREQ(e.what(), "unspecified Structured Exception0xc000001d\n");
    }
}

TEST_F(StructuredExceptionTest, RepeatedFaultsAndNestedScopesKeepWorking)
{
    int caught = 0;
    StructuredExceptionScope outer;
    for (int i = 0; i < 50; ++i) {
        std::vector<int> log;
        try {
            StructuredExceptionScope inner;
            readThrough(nullptr, log);
        } catch (const access_violation&) {
            ++caught;
        }
    }
    EXPECT_EQ(caught, 50);
}

TEST_F(StructuredExceptionTest, FaultsOnOtherThreadsAreTranslatedThere)
{
    bool caught = false;
    std::thread worker([&caught] {
        std::vector<int> log;
        try {
            StructuredExceptionScope scope;
            readThrough(nullptr, log);
        } catch (const access_violation&) {
            caught = true;
        }
    });
    worker.join();
    EXPECT_TRUE(caught);
}

TEST_F(StructuredExceptionTest, SystemCodeThatGuardsItsOwnAccessesIsLeftAlone)
{
    StructuredExceptionScope scope;
    // IsBadReadPtr catches its own fault; the translator must not take it away.
    EXPECT_TRUE(IsBadReadPtr(reinterpret_cast<const void*>(16), 4));
}

TEST(TranslateStructuredException, ChoosesTheClassByCode)
{
    struct Case {
        DWORD code;
        const char* what;
        const char* message;
    };
    const Case cases[] = {
        {0xC0000005, "access violation", "unspecified Structured Exception0xc0000005\n"},
        {0xC000008E, "divide by zero", "unspecified Structured Exception0xc000008e\n"},
        {0xC0000094, "divide by zero", "unspecified Structured Exception0xc0000094\n"},
        {0xC00000FD, "unspecified Structured Exception0xc00000fd\n", "unspecified Structured Exception0xc00000fd\n"},
        {0x1, "unspecified Structured Exception0x1\n", "unspecified Structured Exception0x1\n"},
    };
    for (const Case& c : cases) {
        EXCEPTION_RECORD record{};
        record.ExceptionCode = c.code;
        record.ExceptionAddress = reinterpret_cast<PVOID>(0x1234);
        EXCEPTION_POINTERS pointers{&record, nullptr};
        try {
            translateStructuredException(c.code, &pointers);
        } catch (const structured_exception& e) {
            EXPECT_STREQ(e.what(), c.what) << std::hex << c.code;
            EXPECT_EQ(e.message(), c.message);
            EXPECT_EQ(e.address(), 0x1234u);
        }
    }
}
