/*
 * Provokes hardware faults and raised Windows codes and checks that they arrive as C++ exceptions
 * of the right class, text and address. The first tests fault inside this program under a
 * StructuredExceptionScope, the middle ones go through runGuarded, mostly into a separately loaded
 * DLL, and the last one calls translateStructuredException with records made by hand. The fixture
 * installs the translator before each of its tests and removes it afterwards. Objects that write
 * an id to a shared vector when they are destroyed show which frames were unwound and in what
 * order.
 */
#include "plugin/StructuredException.h"

#include "platform/Unique.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace plugin;

namespace {

class StructuredExceptionTest : public testing::Test {
protected:
    // GetModuleHandleW(nullptr) is the running executable, so the translator is installed for the
    // test program itself and foreign_code.dll counts as another module.
    void SetUp() override { installStructuredExceptionTranslator(GetModuleHandleW(nullptr)); }
    void TearDown() override { removeStructuredExceptionTranslator(); }
};

// Leaves its id in the log when its scope ends, normally or by unwinding. The vector must outlive
// the object, so the tests declare it outside the try block.
struct DestructorLog {
    std::vector<int>* log;
    int id;
    ~DestructorLog() { log->push_back(id); }
};

// Results go to a volatile sink and operands come through volatile objects so
// that the compiler really emits the faulting instructions.
volatile int sink;

// Kept out of line so that a real frame with a destructor lies between the fault and the catch.
__attribute__((noinline)) int readThrough(volatile int* pointer, std::vector<int>& log)
{
    // Built before the read, so an id of 2 in the log shows that the faulting function's own frame
    // was unwound.
    DestructorLog inner{&log, 2};
    sink = *pointer;
    return sink;
}

// Puts depth + 1 frames between the caller and readThrough. Depth 3 gives the ids 13, 12, 11 and
// 10 from the outermost to the innermost.
__attribute__((noinline)) int nestedRead(int depth, volatile int* pointer, std::vector<int>& log)
{
    DestructorLog frame{&log, 10 + depth};
    if (depth == 0) {
        return readThrough(pointer, log);
    }
    // The destructor of frame and the addition both run after the inner call returns, so this is
    // no tail call and each level has something to unwind.
    return nestedRead(depth - 1, pointer, log) + 1;
}

// The parameters themselves are volatile, so the constants 7 and 0 at the call cannot be folded
// into a result and the division is carried out at run time.
__attribute__((noinline)) void divide(volatile int numerator, volatile int denominator)
{
    sink = numerator / denominator;
}

__attribute__((noinline)) void executeInvalidInstruction()
{
    // ud2 is the x86 instruction reserved for raising an invalid-opcode fault, which Windows
    // reports as code 0xC000001D.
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
        // The fault comes five calls down: nestedRead at depths 3, 2, 1 and 0, then readThrough.
        // The assignment to sink never completes.
        sink = nestedRead(3, nullptr, log);
        FAIL() << "the read did not fault";
    } catch (const access_violation& e) {
        EXPECT_STREQ(e.what(), "access violation");
        // message() gives the code in hexadecimal even where what() has a fixed text for the
        // class, so both are checked.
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
        // Handlers are tried in order, so the two derived classes must stand before
        // structured_exception. The base handler would otherwise take a wrongly classified fault
        // as well.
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
    // Stays alive for the whole test, while the inner scope is entered and then left by unwinding
    // 50 times. Leaving an inner scope must not switch off translation for the next round.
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
            // The scope is made on the worker itself, and the exception has to be caught there
            // too: one that leaves a thread's function ends the program.
            StructuredExceptionScope scope;
            readThrough(nullptr, log);
        } catch (const access_violation&) {
            caught = true;
        }
    });
    // The join orders the worker's write to caught before the read below, so a plain bool is
    // enough.
    worker.join();
    EXPECT_TRUE(caught);
}

//--- faults and raised codes of other modules, through runGuarded

namespace {

// The test DLL built beside this program (tests/plugin/foreign).
class ForeignCode {
public:
    // module_ is set before the body runs, which the lookups in the body need. If the DLL does not
    // load, entry returns null for each name and loaded() is false.
    ForeignCode() : module_(LoadLibraryW((testing_support::programFolder() + L"foreign_code.dll").c_str()))
    {
        read = reinterpret_cast<int (*)(const volatile int*)>(entry("foreignRead"));
        raise = reinterpret_cast<void (*)(DWORD, DWORD)>(entry("foreignRaise"));
        throwInt = reinterpret_cast<void (*)(int)>(entry("foreignThrow"));
        catchRaised = reinterpret_cast<void (*)(void (*)(void*), void*, DWORD*)>(entry("foreignCatchRaised"));
    }
    // Tests assert this before using the function pointers, because a call through a null one
    // would itself be a fault and confuse the result.
    [[nodiscard]] bool loaded() const { return module_ && read && raise && throwInt && catchRaised; }
    [[nodiscard]] bool contains(std::uint64_t address) const
    {
        HMODULE owner = nullptr;
        // Asks Windows which module covers the address. The reference count is left alone, so
        // there is nothing to release, and an address outside every module makes the call fail and
        // the answer false.
        return GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                  reinterpret_cast<LPCWSTR>(address), &owner) &&
               owner == module_.get();
    }

    int (*read)(const volatile int*) = nullptr;
    void (*raise)(DWORD code, DWORD flags) = nullptr;
    void (*throwInt)(int value) = nullptr;
    // body(argument) below a frame of the module that takes every continuable
    // exception raised under it (but C++ throws) and records its code.
    void (*catchRaised)(void (*body)(void*), void* argument, DWORD* seen) = nullptr;

private:
    FARPROC entry(const char* name) const { return module_ ? GetProcAddress(module_.get(), name) : nullptr; }
    platform::UniqueModule module_;
};

}  // namespace

TEST_F(StructuredExceptionTest, FaultsAndRaisedErrorsOfOtherModulesAreThrownWhereTheyHappen)
{
    ForeignCode foreign;
    ASSERT_TRUE(foreign.loaded());
    constexpr DWORD kOwnCode = 0xE0F0F0F0;
    const struct {
        const char* what;
        // The lambdas capture nothing, which lets them convert to plain function pointers. They
        // can still name kOwnCode because it is a compile-time constant.
        void (*call)(const ForeignCode&);
        const char* text;
        const char* message;
        bool inForeignCode;  // a raised code's address lies in the system's RaiseException
    } cases[] = {
        {"read through null", [](const ForeignCode& f) { sink = f.read(nullptr); }, "access violation",
         "unspecified Structured Exception0xc0000005\n", true},
        {"a code of its own", [](const ForeignCode& f) { f.raise(kOwnCode, 0); },
         "unspecified Structured Exception0xe0f0f0f0\n", "unspecified Structured Exception0xe0f0f0f0\n", false},
        {"the same, not continuable", [](const ForeignCode& f) { f.raise(kOwnCode, EXCEPTION_NONCONTINUABLE); },
         "unspecified Structured Exception0xe0f0f0f0\n", "unspecified Structured Exception0xe0f0f0f0\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> log;
        bool caught = false;
        runGuarded([&] {
            // The nearest catch gets it, after the frames between are unwound.
            try {
                DestructorLog outer{&log, 1};
                // Called on the spot, so that inner has a scope of its own that ends before
                // outer's and the log must read 2, 1.
                [&] {
                    DestructorLog inner{&log, 2};
                    c.call(foreign);
                }();
                ADD_FAILURE() << "nothing was raised";
            } catch (const structured_exception& e) {
                caught = true;
                EXPECT_STREQ(e.what(), c.text);
                EXPECT_EQ(e.message(), c.message);
                EXPECT_EQ(foreign.contains(e.address()), c.inForeignCode);
            }
        });
        EXPECT_TRUE(caught);
        EXPECT_EQ(log, (std::vector<int>{2, 1}));
    }
}

TEST_F(StructuredExceptionTest, CodeThatGuardsItsOwnFaultsOrRaisedCodesKeepsThem)
{
    ForeignCode foreign;
    ASSERT_TRUE(foreign.loaded());
    runGuarded([&] {
        // IsBadReadPtr catches its own fault; the translator must not take it away.
        EXPECT_TRUE(IsBadReadPtr(reinterpret_cast<const void*>(16), 4));
        // resumed turns true only if the raise returns to its caller, which happens when a handler
        // chose to continue execution.
        struct Raise {
            const ForeignCode* foreign;
            bool resumed = false;
        } raise{&foreign};
        DWORD seen = 0;
        // The DLL's frame lies between the raise and the guard, so its handler must see the code
        // first. A translated exception would skip the line after the raise, leaving resumed false
        // and seen at 0.
        foreign.catchRaised(
            [](void* argument) {
                auto* r = static_cast<Raise*>(argument);
                r->foreign->raise(0xE0F0F0F0, 0);
                r->resumed = true;
            },
            &raise, &seen);
        EXPECT_EQ(seen, 0xE0F0F0F0u);
        EXPECT_TRUE(raise.resumed);
    });
}

TEST_F(StructuredExceptionTest, RuntimeExceptionsAndInformationalCodesPassUntouched)
{
    ForeignCode foreign;
    ASSERT_TRUE(foreign.loaded());
    // Raised inside the guard, taken by a frame outside it: what the guard
    // passes on arrives there, and the raising code resumes.
    const struct {
        DWORD code;
        bool reachesFrames;
    } cases[] = {
        {0x40010006, true},   // debugger output
        {0x4001000A, true},   // wide debugger output
        {0x406D1388, false},  // a thread's name for a debugger: Wine answers it before any frame
        {0x80000003, true},   // breakpoint
        {0x80000004, true},   // single step
        {0xE06D7363, true},   // the platform compiler's C++ throw
        {0xE0434352, true},   // managed code's throw
    };
    for (const auto& [code, reachesFrames] : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << code);
        struct Raise {
            DWORD code;
            bool resumed = false;
        } raise{code};
        DWORD seen = 0;
        try {
            foreign.catchRaised(
                [](void* argument) {
                    runGuarded([argument] {
                        auto* r = static_cast<Raise*>(argument);
                        // Flags of 0 make the exception continuable. foreignCatchHandler passes
                        // over noncontinuable ones, so with that flag the raise would not resume
                        // here.
                        RaiseException(r->code, 0, 0, nullptr);
                        r->resumed = true;
                    });
                },
                &raise, &seen);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "translated: " << e.what();
        }
        // seen starts at 0 in each round, so 0 means that the code never came to the DLL's frame.
        // That is expected only of the row marked false.
        EXPECT_EQ(seen, reachesFrames ? code : 0u);
        EXPECT_TRUE(raise.resumed);
    }

    // A C++ exception of another runtime arrives as itself.
    int thrown = 0;
    // The int must keep its type to match the inner handler. A translated exception would pass it
    // by and leave the guard.
    runGuarded([&] {
        try {
            foreign.throwInt(42);
        } catch (int value) {
            thrown = value;
        }
    });
    EXPECT_EQ(thrown, 42);
}

TEST_F(StructuredExceptionTest, WhatTheGuardedBodyThrowsGoesOnToTheCaller)
{
    EXPECT_THROW(runGuarded([] { throw std::runtime_error("body"); }), std::runtime_error);
    std::vector<int> log;
    // No StructuredExceptionScope is open here, so the guard alone has to bring about the
    // translation and let the exception out to the caller.
    EXPECT_THROW(runGuarded([&] { readThrough(nullptr, log); }), access_violation);
    EXPECT_EQ(log, (std::vector<int>{2}));
}

// Needs no fixture: the function is called directly, without an installed translator or a real
// fault.
TEST(TranslateStructuredException, ChoosesTheClassByCode)
{
    struct Case {
        DWORD code;
        const char* what;
        const char* message;
    };
    // Both divide codes, floating-point 0xC000008E and integer 0xC0000094, lead to the same class
    // text. The last row shows that the code is printed without leading zeros.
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
        // The context pointer is null, so class, text and address must all come from the code and
        // the exception record.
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
