#pragma once
// Windows structured exceptions (access violations, divisions by zero, codes
// that other code raises) turned into C++ exceptions that the catch-all blocks
// of the exported functions and event handlers can catch.
//
// GCC frames do not run a structured-exception translator, so the translation
// makes the thread that raised the exception continue in a small trampoline
// that looks as if it had been called from the raising instruction and throws.
// Everything is compiled with -fnon-call-exceptions, so the frames between the
// fault and the catch are unwound normally and their destructors run, and the
// nearest catch sees the exception, as it would see any other throw there.
//
// Two places decide to translate:
// - a vectored exception handler, at once, for a hardware fault in code of the
//   translating module (or of the C runtime it calls) on a thread inside a
//   StructuredExceptionScope: this module guards nothing by frame handlers of
//   its own;
// - the frame of runGuarded, for every other fault or raised error (host code,
//   a library the plug-in loaded) once the system has offered it to every frame
//   closer to where it was raised and none took it. Code that guards its own
//   accesses or its own raised codes with a handler (IsBadReadPtr, a library's
//   own __except) keeps them. Language exceptions of C++ runtimes (this one's,
//   and the platform compiler's), informational codes (debugger output, thread
//   names) and warnings (breakpoints, single steps) are never translated.

#include <windows.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>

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

// While an object of this class lives on a thread, faults of that thread in
// the translating module are translated. Scopes nest.
class StructuredExceptionScope {
public:
    StructuredExceptionScope() noexcept;
    ~StructuredExceptionScope();
    StructuredExceptionScope(const StructuredExceptionScope&) = delete;
    StructuredExceptionScope& operator=(const StructuredExceptionScope&) = delete;
};

// Whether the frame of runGuarded translates an exception of this code that
// no closer frame took: hardware faults and errors that code raises, except
// stack overflow (no stack left to throw on) and the language exceptions of
// C++ and managed runtimes.
[[nodiscard]] bool isTranslatableException(DWORD code) noexcept;

namespace detail {
using GuardedThunk = void (*)(void* body);
// Calls thunk(body) inside a StructuredExceptionScope, from a frame whose
// handler translates what reaches it (see above).
void callGuarded(GuardedThunk thunk, void* body);
}  // namespace detail

// Runs body() on this thread with structured exceptions translated wherever
// they are raised (see above); whatever body throws goes on to the caller.
template <typename Body>
void runGuarded(Body&& body)
{
    using Callable = std::remove_reference_t<Body>;
    detail::callGuarded([](void* callable) { (*static_cast<Callable*>(callable))(); },
                        const_cast<void*>(static_cast<const volatile void*>(std::addressof(body))));
}

}  // namespace plugin
