// Code of another module for the translator's tests: it faults, raises and
// throws where the translating module's own check cannot see it, and one of
// its frames takes what is raised below it, as code that guards its own does.
#include <windows.h>

namespace {

constexpr DWORD kGccThrow = 0x20474343;  // this runtime's own C++ throw

}  // namespace

extern "C" {

int foreignRead(const volatile int* address)
{
    return *address;
}

void foreignRaise(DWORD code, DWORD flags)
{
    RaiseException(code, flags, 0, nullptr);
}

void foreignThrow(int value)
{
    throw value;
}

// The handler of foreignCatchRaised's frame: every continuable exception
// raised below it but a C++ throw is recorded in the frame's slot and the
// raising code resumes.
EXCEPTION_DISPOSITION foreignCatchHandler(EXCEPTION_RECORD* record, void* frame, CONTEXT*, void*)
{
    constexpr DWORD kNotTaken = EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND | EXCEPTION_NONCONTINUABLE;
    if ((record->ExceptionFlags & kNotTaken) != 0 || record->ExceptionCode == kGccThrow) {
        return ExceptionContinueSearch;
    }
    DWORD* seen = *reinterpret_cast<DWORD**>(static_cast<char*>(frame) + 32);
    *seen = record->ExceptionCode;
    return ExceptionContinueExecution;
}

// body(argument) with foreignCatchHandler on the frame; the last code it took
// is written to *seen.
void foreignCatchRaised(void (*body)(void*), void* argument, DWORD* seen);

}  // extern "C"

asm(R"(
    .text
    .globl foreignCatchRaised
    .def foreignCatchRaised; .scl 2; .type 32; .endef
    .seh_proc foreignCatchRaised
foreignCatchRaised:
    subq $40, %rsp
    .seh_stackalloc 40
    .seh_endprologue
    .seh_handler foreignCatchHandler, @except
    movq %r8, 32(%rsp)
    movq %rcx, %rax
    movq %rdx, %rcx
    call *%rax
    nop
    addq $40, %rsp
    ret
    .seh_endproc
)");
