#pragma once
// Reading a node's parameters. A reader takes the value stored under the key
// only when the value's type name matches the pattern as a whole
// (matchesPattern: "DI::Integer", "DI::Set.*", "Gui::PushButton::.*", ...);
// otherwise, and when the hash or the key is missing, it answers the caller's
// default or empty. Keys are compared exactly.
//
// The scalar readers also want the value to be of the matching kind, so that
// a pattern that admits more than one name can never read one kind's content
// as another's.

#include "gui/framework/ControlRect.h"
#include "gui/layout/DiValue.h"

#include <cstdint>
#include <memory>
#include <string>

namespace gui::layout {

using ParameterHash = std::shared_ptr<DI::Set::Hash>;

[[nodiscard]] std::int32_t getDiInteger(const ParameterHash& params, const std::wstring& key,
                                        const std::wstring& pattern, std::int32_t fallback);
[[nodiscard]] bool getDiBoolean(const ParameterHash& params, const std::wstring& key, const std::wstring& pattern,
                                bool fallback);
[[nodiscard]] std::wstring getDiString(const ParameterHash& params, const std::wstring& key,
                                       const std::wstring& pattern, const std::wstring& fallback);

// The program object of a bound DI::Object ("context" as "ScreenContext",
// "stampsheet_store" as "STPSHEET::OBJECT::OVLSTORE", ...). Only a bound
// object counts: a node's own parameter that refers to another layout node
// under the same key (say "screen": "module::X" with X of type
// "Screen::Dialog") gives the default, not X's built container, which is no
// object of the kind the caller expects.
[[nodiscard]] std::shared_ptr<void> getDiObject(const ParameterHash& params, const std::wstring& key,
                                                const std::wstring& pattern, std::shared_ptr<void> fallback);

// The same, cast to the class that the caller's type name stands for.
template <class T>
[[nodiscard]] std::shared_ptr<T> getDiObject(const ParameterHash& params, const std::wstring& key,
                                             const std::wstring& pattern, std::shared_ptr<T> fallback = nullptr)
{
    return std::static_pointer_cast<T>(getDiObject(params, key, pattern, std::shared_ptr<void>(std::move(fallback))));
}

// The stored value itself; an empty pattern accepts any type name.
[[nodiscard]] std::shared_ptr<DI::Value> getDiValue(const ParameterHash& params, const std::wstring& key,
                                                    const std::wstring& pattern);

// The value's content (getValue): for a reference to another node that
// node's built result, made on the spot when it was not made yet.
[[nodiscard]] std::shared_ptr<void> getDiContent(const ParameterHash& params, const std::wstring& key,
                                                 const std::wstring& pattern);
// The nested set under the key when it is of that kind ("DI::Set::Hash",
// "DI::Set::Array"); empty otherwise.
[[nodiscard]] std::shared_ptr<DI::Set::Hash> getDiHash(const ParameterHash& params, const std::wstring& key);
[[nodiscard]] std::shared_ptr<DI::Set::Array> getDiArray(const ParameterHash& params, const std::wstring& key);

// Where a control goes: the integers "x", "y" and "width" of the hash (0
// when absent) with the height and style bits given.
[[nodiscard]] gui::framework::ControlRect getDiRect(const ParameterHash& params, std::int32_t height,
                                                    std::uint32_t style = 0);
// The same with the integer "height" of the hash too (0 when absent).
[[nodiscard]] gui::framework::ControlRect getDiRect(const ParameterHash& params);

// getDiContent with the pattern "Gui::GroupBox".
[[nodiscard]] std::shared_ptr<void> getDiGroupBoxContent(const ParameterHash& params, const std::wstring& key);

}  // namespace gui::layout
