#pragma once
// Collects what the code under test writes with OutputDebugStringA/W while an
// object of this class lives. Both functions raise a first-chance exception
// carrying the text; a vectored handler takes it and lets the call return, as
// an attached debugger would.

#include <windows.h>

#include <string>

#ifndef DBG_PRINTEXCEPTION_WIDE_C
#define DBG_PRINTEXCEPTION_WIDE_C 0x4001000AL
#endif

class DebugOutputCapture {
public:
    DebugOutputCapture() noexcept
    {
        active_ = this;
        handler_ = AddVectoredExceptionHandler(1, &onException);
    }
    ~DebugOutputCapture()
    {
        RemoveVectoredExceptionHandler(handler_);
        active_ = nullptr;
    }
    DebugOutputCapture(const DebugOutputCapture&) = delete;
    DebugOutputCapture& operator=(const DebugOutputCapture&) = delete;

    // Narrow output is widened byte by byte; tests keep to ASCII.
    [[nodiscard]] const std::wstring& text() const noexcept { return text_; }

private:
    static LONG CALLBACK onException(EXCEPTION_POINTERS* pointers)
    {
        const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
        if (active_ == nullptr || record.NumberParameters < 2) {
            return EXCEPTION_CONTINUE_SEARCH;
        }
        // Parameter 0 is the length with the terminating zero, 1 the text.
        const std::size_t length = record.ExceptionInformation[0] > 0 ? record.ExceptionInformation[0] - 1 : 0;
        if (record.ExceptionCode == DWORD(DBG_PRINTEXCEPTION_WIDE_C)) {
            active_->text_.append(reinterpret_cast<const wchar_t*>(record.ExceptionInformation[1]), length);
            return EXCEPTION_CONTINUE_EXECUTION;
        }
        if (record.ExceptionCode == DWORD(DBG_PRINTEXCEPTION_C)) {
            const auto* narrow = reinterpret_cast<const char*>(record.ExceptionInformation[1]);
            active_->text_.append(narrow, narrow + length);
            return EXCEPTION_CONTINUE_EXECUTION;
        }
        return EXCEPTION_CONTINUE_SEARCH;
    }

    static inline DebugOutputCapture* active_ = nullptr;
    PVOID handler_ = nullptr;
    std::wstring text_;
};
