#include "plugin/StructuredException.h"

#include <atomic>
#include <cstdio>
#include <utility>

namespace plugin {

namespace {

struct ImageRange {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    [[nodiscard]] bool contains(std::uintptr_t address) const noexcept { return address >= begin && address < end; }
};

ImageRange imageRange(HMODULE module) noexcept
{
    if (!module) {
        return {};
    }
    auto base = reinterpret_cast<std::uintptr_t>(module);
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    return {base, base + nt->OptionalHeader.SizeOfImage};
}

// State shared with the handler. Written while installing, read by the handler.
std::atomic<PVOID> handlerCookie{nullptr};
ImageRange translatedModule;
ImageRange runtimeModule;
DWORD depthSlot = TLS_OUT_OF_INDEXES;

std::uintptr_t scopeDepth() noexcept
{
    if (depthSlot == TLS_OUT_OF_INDEXES) {
        return 0;
    }
    return reinterpret_cast<std::uintptr_t>(TlsGetValue(depthSlot));
}

void setScopeDepth(std::uintptr_t depth) noexcept
{
    if (depthSlot != TLS_OUT_OF_INDEXES) {
        TlsSetValue(depthSlot, reinterpret_cast<LPVOID>(depth));
    }
}

// Hardware faults: what the processor raised at an instruction. Stack
// overflow is left out (no stack left to throw on).
bool isTranslatableFault(DWORD code) noexcept
{
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_IN_PAGE_ERROR:
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
    case EXCEPTION_DATATYPE_MISALIGNMENT:
    case EXCEPTION_FLT_DENORMAL_OPERAND:
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
    case EXCEPTION_FLT_INEXACT_RESULT:
    case EXCEPTION_FLT_INVALID_OPERATION:
    case EXCEPTION_FLT_OVERFLOW:
    case EXCEPTION_FLT_STACK_CHECK:
    case EXCEPTION_FLT_UNDERFLOW:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_OVERFLOW:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_PRIV_INSTRUCTION:
        return true;
    default:
        return false;
    }
}

}  // namespace

// Called from the trampoline below with the code and the fault address.
extern "C" [[noreturn]] void stampsheetThrowTranslated(DWORD code, std::uint64_t address)
{
    EXCEPTION_RECORD record{};
    record.ExceptionCode = code;
    record.ExceptionAddress = reinterpret_cast<PVOID>(address);
    EXCEPTION_POINTERS pointers{&record, nullptr};
    translateStructuredException(code, &pointers);
}

extern "C" void stampsheetTranslationTrampoline();

// Entered with the fault address + 1 where a call would have left its return
// address, so that the unwinder sees a call made from inside the faulting
// instruction (the C++ personality looks up return address - 1). The stack
// may be misaligned at the fault; the frame pointer lets the unwinder ignore
// the realignment.
asm(R"(
    .text
    .globl stampsheetTranslationTrampoline
    .def stampsheetTranslationTrampoline; .scl 2; .type 32; .endef
    .seh_proc stampsheetTranslationTrampoline
stampsheetTranslationTrampoline:
    pushq %rbp
    .seh_pushreg %rbp
    movq %rsp, %rbp
    .seh_setframe %rbp, 0
    .seh_endprologue
    andq $-16, %rsp
    subq $32, %rsp
    call stampsheetThrowTranslated
    int3
    .seh_endproc
)");

namespace {

// Makes the thread that raised the exception continue in the trampoline, as if
// the raising instruction had called it. A hardware fault leaves the address
// of the faulting instruction, so the fake return address is one byte into it
// (the C++ personality looks up return address - 1); a raised exception
// leaves the return address of the call into the system, which is used as it
// is.
void redirectToTrampoline(const EXCEPTION_RECORD* record, CONTEXT* context) noexcept
{
    const bool fault = isTranslatableFault(record->ExceptionCode);
    context->Rcx = record->ExceptionCode;
    context->Rdx = reinterpret_cast<DWORD64>(record->ExceptionAddress);
    context->Rsp -= sizeof(DWORD64);
    *reinterpret_cast<DWORD64*>(context->Rsp) = context->Rip + (fault ? 1 : 0);
    context->Rip = reinterpret_cast<DWORD64>(&stampsheetTranslationTrampoline);
}

LONG CALLBACK translationHandler(PEXCEPTION_POINTERS pointers)
{
    const EXCEPTION_RECORD* record = pointers->ExceptionRecord;
    if (scopeDepth() == 0 || !isTranslatableFault(record->ExceptionCode)) {
        return EXCEPTION_CONTINUE_SEARCH;
    }
    auto address = reinterpret_cast<std::uintptr_t>(record->ExceptionAddress);
    // Faults in other code are left to the frames: such code may guard its
    // own accesses with handlers that must see them (the guard frame below
    // translates what none of them takes).
    if (!translatedModule.contains(address) && !runtimeModule.contains(address)) {
        return EXCEPTION_CONTINUE_SEARCH;
    }
    redirectToTrampoline(record, pointers->ContextRecord);
    return EXCEPTION_CONTINUE_EXECUTION;
}

}  // namespace

// The handler of the guard frame. The system offers it an exception only after
// every frame between the raising code and the guard has declined it, so a
// library or a host that handles its own exceptions has already had its say.
// The context is the one of the raising thread that the system resumes.
extern "C" EXCEPTION_DISPOSITION stampsheetGuardHandler(EXCEPTION_RECORD* record, void* /*frame*/, CONTEXT* context,
                                                        void* /*dispatcherContext*/)
{
    constexpr DWORD kNotForUs = EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND | EXCEPTION_NESTED_CALL;
    if ((record->ExceptionFlags & kNotForUs) != 0 || !isTranslatableException(record->ExceptionCode)) {
        return ExceptionContinueSearch;
    }
    redirectToTrampoline(record, context);
    if ((record->ExceptionFlags & EXCEPTION_NONCONTINUABLE) != 0) {
        // The system refuses to resume these; nothing below the raising
        // frame is needed any more, so the context is entered directly.
        RtlRestoreContext(context, nullptr);
    }
    return ExceptionContinueExecution;
}

extern "C" void stampsheetGuardFrame(detail::GuardedThunk thunk, void* body);

// thunk(body) from a frame with stampsheetGuardHandler as its exception
// handler. The nop keeps the return address off the epilogue: the system
// calls no handler of a frame whose address lies in an epilogue.
asm(R"(
    .text
    .globl stampsheetGuardFrame
    .def stampsheetGuardFrame; .scl 2; .type 32; .endef
    .seh_proc stampsheetGuardFrame
stampsheetGuardFrame:
    subq $40, %rsp
    .seh_stackalloc 40
    .seh_endprologue
    .seh_handler stampsheetGuardHandler, @except
    movq %rcx, %rax
    movq %rdx, %rcx
    call *%rax
    nop
    addq $40, %rsp
    ret
    .seh_endproc
)");

bool isTranslatableException(DWORD code) noexcept
{
    constexpr DWORD kPlatformCppException = 0xE06D7363;  // "msc" of the platform compiler's throw
    constexpr DWORD kManagedException = 0xE0434352;      // "CCR", managed code's throw
    constexpr DWORD kOldManagedException = 0xE0434F4D;   // "COM", the same before version 4
    constexpr DWORD kErrorSeverity = 3;
    if (isTranslatableFault(code)) {
        return true;
    }
    // Success, informational and warning codes: debugger output, thread
    // names, breakpoints and single steps, and this runtime's own throws.
    if ((code >> 30) != kErrorSeverity) {
        return false;
    }
    switch (code) {
    case EXCEPTION_STACK_OVERFLOW:
    case kPlatformCppException:
    case kManagedException:
    case kOldManagedException:
        return false;
    default:
        return true;
    }
}

namespace detail {

void callGuarded(GuardedThunk thunk, void* body)
{
    StructuredExceptionScope scope;
    stampsheetGuardFrame(thunk, body);
}

}  // namespace detail

structured_exception::structured_exception(std::uint64_t address, std::string message)
    : address_(address), message_(std::move(message))
{
}

const char* structured_exception::what() const noexcept
{
    return message_.c_str();
}

const char* access_violation::what() const noexcept
{
    return "access violation";
}

const char* divide_by_zero::what() const noexcept
{
    return "divide by zero";
}

std::string structuredExceptionMessage(DWORD code)
{
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%lx\n", static_cast<unsigned long>(code));
    return std::string("unspecified Structured Exception") + hex;
}

void translateStructuredException(DWORD code, const EXCEPTION_POINTERS* pointers)
{
    std::uint64_t address = 0;
    if (pointers && pointers->ExceptionRecord) {
        address = reinterpret_cast<std::uint64_t>(pointers->ExceptionRecord->ExceptionAddress);
    }
    std::string message = structuredExceptionMessage(code);
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
        throw access_violation(address, std::move(message));
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
        throw divide_by_zero(address, std::move(message));
    default:
        throw structured_exception(address, std::move(message));
    }
}

void installStructuredExceptionTranslator(HMODULE module) noexcept
{
    translatedModule = imageRange(module);
    runtimeModule = imageRange(GetModuleHandleW(L"msvcrt.dll"));
    if (depthSlot == TLS_OUT_OF_INDEXES) {
        depthSlot = TlsAlloc();
    }
    if (!handlerCookie.load()) {
        handlerCookie = AddVectoredExceptionHandler(1, translationHandler);
    }
}

void removeStructuredExceptionTranslator() noexcept
{
    if (PVOID cookie = handlerCookie.exchange(nullptr)) {
        RemoveVectoredExceptionHandler(cookie);
    }
    if (depthSlot != TLS_OUT_OF_INDEXES) {
        TlsFree(depthSlot);
        depthSlot = TLS_OUT_OF_INDEXES;
    }
}

StructuredExceptionScope::StructuredExceptionScope() noexcept
{
    setScopeDepth(scopeDepth() + 1);
}

StructuredExceptionScope::~StructuredExceptionScope()
{
    setScopeDepth(scopeDepth() - 1);
}

}  // namespace plugin
