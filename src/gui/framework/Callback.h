#pragma once
// The callable that layout builders hand to commands: one abstract
// operation that acts on a target object, with an argument list that action
// chains fill (member names, indexes, flags, texts).

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace gui::framework {

using CallbackArgument = std::variant<std::int32_t, bool, std::wstring>;

class Callback {
public:
    virtual ~Callback() = default;
    // Acts on target, which points at an object of the class the derived
    // callback is made for (the shared pointer is made from a pointer of that
    // class). Answers whether it acted.
    virtual bool invoke(const std::shared_ptr<void>& target) = 0;

    [[nodiscard]] const std::vector<CallbackArgument>& arguments() const noexcept { return arguments_; }
    void setArguments(std::vector<CallbackArgument> arguments) { arguments_ = std::move(arguments); }
    void addArgument(CallbackArgument argument) { arguments_.push_back(std::move(argument)); }

protected:
    std::vector<CallbackArgument> arguments_;
};

}  // namespace gui::framework
