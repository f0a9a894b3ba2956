#pragma once
// Windows structured exceptions (access violations, divisions by zero, ...)
// turned into C++ exceptions that the catch-all blocks of the exported
// functions and event handlers can catch.
//
// GCC frames do not run a structured-exception translator, so the translation
// is done by a vectored exception handler: when a fault happens on a thread
// inside a StructuredExceptionScope, in code of the translating module (or of
// the C runtime it calls), the handler makes the faulting thread continue in
// a small trampoline that looks as if it had been called from the faulting
// instruction and throws. Everything is compiled with -fnon-call-exceptions,
// so the frames between the fault and the catch are unwound normally and their
// destructors run.

#include <windows.h>

#include <cstdint>
#include <exception>
#include <string>

namespace plugin {

class structured_exception : public std::exception {
public:
    structured_exception(std::uint64_t address, std::string message);
    const char* what() const noexcept override;

    [[nodiscard]] std::uint64_t address() const noexcept { return address_; }
    [[nodiscard]] const std::string& message() const noexcept { return message_; }

private:
    std::uint64_t address_;
    std::string message_;
};

class access_violation : public structured_exception {
public:
    using structured_exception::structured_exception;
    const char* what() const noexcept override;
};

class divide_by_zero : public structured_exception {
public:
    using structured_exception::structured_exception;
    const char* what() const noexcept override;
};

// "unspecified Structured Exception0x<code in lower-case hex>\n"
[[nodiscard]] std::string structuredExceptionMessage(DWORD code);

// Throws the exception class that belongs to the code; never returns.
[[noreturn]] void translateStructuredException(DWORD code, const EXCEPTION_POINTERS* pointers);

// Installs the vectored handler for faults in the given module (the plug-in
// DLL, or a test program). Calling it again only changes the module.
void installStructuredExceptionTranslator(HMODULE module) noexcept;
void removeStructuredExceptionTranslator() noexcept;

// While an object of this class lives on a thread, faults of that thread are
// translated. Scopes nest.
class StructuredExceptionScope {
public:
    StructuredExceptionScope() noexcept;
    ~StructuredExceptionScope();
    StructuredExceptionScope(const StructuredExceptionScope&) = delete;
    StructuredExceptionScope& operator=(const StructuredExceptionScope&) = delete;
};

}  // namespace plugin
