#pragma once
// What the stand-in host was asked, in the order it was asked, across all of
// its objects. Getters of the user-interface object (values(), wordings(), ...)
// are not recorded; every operation of the objects they give is.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace standin {

// How a null text argument appears in a recorded call.
inline const std::wstring nullText = L"(null)";

struct Call {
    std::wstring operation;
    std::vector<std::wstring> arguments;

    bool operator==(const Call& other) const { return operation == other.operation && arguments == other.arguments; }
};

// For test failure messages: operation(argument, ...) in UTF-8.
std::string describe(const Call& call);
inline void PrintTo(const Call& call, std::ostream* out)
{
    *out << describe(call);
}

class CallLog {
public:
    void add(std::wstring operation, std::vector<std::wstring> arguments = {});
    [[nodiscard]] const std::vector<Call>& calls() const noexcept { return calls_; }
    // The calls of one operation, in order.
    [[nodiscard]] std::vector<Call> callsOf(const std::wstring& operation) const;
    void clear() noexcept { calls_.clear(); }

private:
    std::vector<Call> calls_;
};

// Argument texts as recorded.
[[nodiscard]] std::wstring argument(const wchar_t* text);
[[nodiscard]] std::wstring argument(std::uint64_t number);
// A pointer that is no text (a window, an object) as a hexadecimal number.
[[nodiscard]] std::wstring pointerArgument(const void* pointer);

}  // namespace standin
