/*
 * Records host calls in the order they arrive and turns calls and their arguments into text that
 * can be compared.
 */
#include "CallLog.h"

#include "Utf8Text.h"

#include <cwchar>

namespace standin {

// A call "set" with the arguments a and b reads set(a, b); without arguments it reads set().
std::string describe(const Call& call)
{
    std::string text = toUtf8(call.operation) + "(";
    for (std::size_t i = 0; i < call.arguments.size(); ++i) {
        text += (i ? ", " : "") + toUtf8(call.arguments[i]);
    }
    return text + ")";
}

void CallLog::add(std::wstring operation, std::vector<std::wstring> arguments)
{
    calls_.push_back(Call{std::move(operation), std::move(arguments)});
}

std::vector<Call> CallLog::callsOf(const std::wstring& operation) const
{
    std::vector<Call> result;
    for (const Call& call : calls_) {
        if (call.operation == operation) {
            result.push_back(call);
        }
    }
    return result;
}

std::wstring argument(const wchar_t* text)
{
    // Null gets a text of its own, so a recorded null differs from an empty string.
    return text ? std::wstring(text) : nullText;
}

std::wstring argument(std::uint64_t number)
{
    return std::to_wstring(number);
}

std::wstring pointerArgument(const void* pointer)
{
    wchar_t text[24];
    // The prefix, at most 16 digits and the terminator need 19 of the 24 characters.
    swprintf(text, 24, L"0x%llx", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(pointer)));
    return text;
}

}  // namespace standin
