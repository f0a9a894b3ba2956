#pragma once
// Paths into JSON documents. A path is a path text (".%", ".%.%", "[%]",
// ".drivername", ...) together with a JsonPath, the arguments that fill its
// "%" places in order. Names and texts cross this interface as wide text and
// are held in the document as UTF-8.
//
// The text is read by our own parser and followed by our own walker rather
// than by Json::Path: an argument of the wrong kind must still use up its
// "%" place, and a step into a value of the wrong type must read as "nothing
// there" and write as "refused", where the library's class would skip the
// argument or throw.

#include <json/value.h>

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace storage {

// A member name or an array index filling one "%".
class JsonPathArgument {
public:
    JsonPathArgument(std::wstring name) : value_(std::move(name)) {}
    JsonPathArgument(const wchar_t* name) : value_(std::wstring(name)) {}
    JsonPathArgument(std::int32_t index) noexcept : value_(index) {}

    // Null when the argument holds the other kind.
    [[nodiscard]] const std::wstring* name() const noexcept { return std::get_if<std::wstring>(&value_); }
    [[nodiscard]] const std::int32_t* index() const noexcept { return std::get_if<std::int32_t>(&value_); }

private:
    std::variant<std::wstring, std::int32_t> value_;
};

// Only the first five arguments are ever used; a further "%" takes nothing.
using JsonPath = std::vector<JsonPathArgument>;
inline constexpr std::size_t maxJsonPathArguments = 5;

struct JsonPathStep {
    enum class Kind { key, index };
    Kind kind = Kind::key;
    std::string key;  // UTF-8, for Kind::key
    Json::ArrayIndex index = 0;
};
using JsonPathSteps = std::vector<JsonPathStep>;

// The steps the path text and its arguments describe. "[%]" takes the next
// argument and makes an index step of it only when it is an index, ".%" a key
// step only when it is a name; an argument of the other kind is used up and
// makes no step. Never fails: text that is no proper path still gives steps.
[[nodiscard]] JsonPathSteps makeJsonPath(const std::wstring& pathText, const JsonPath& arguments);
// The same for a path text already in UTF-8, such as a member name of a
// document used as a path.
[[nodiscard]] JsonPathSteps makeJsonPath(const std::string& utf8PathText, const JsonPath& arguments);

// The value the steps lead to, or the null value when a step finds nothing:
// a missing member or element, or a value of the wrong type for the step
// (a key into an array or scalar, an index into an object or scalar).
[[nodiscard]] const Json::Value& followJsonPath(const Json::Value& root, const JsonPathSteps& steps);
[[nodiscard]] const Json::Value& followJsonPath(const Json::Value& root, const std::wstring& pathText,
                                                const JsonPath& arguments);

// The string found at the path as wide text; empty for anything else (missing,
// null, number, boolean, array, object) and for text that is no valid UTF-8.
[[nodiscard]] std::wstring getJsonStringAtPath(const Json::Value& root, const std::wstring& pathText,
                                               const JsonPath& arguments);

// Writes value as a JSON string at the path, turning null values on the way
// into objects or arrays as the steps need and creating what is missing (an
// index past the end lengthens the array with nulls). No steps: the root
// itself is replaced.
// Refuses, leaving root untouched and giving false, when a step meets a value
// it cannot enter (a key step on an array or scalar, an index step on an object
// or scalar) or an index that no array can reach (0xFFFFFFFF): writing there
// would have to throw away what is stored. True otherwise.
bool setJsonAtPath(Json::Value& root, const std::wstring& pathText, const std::wstring& value,
                   const JsonPath& arguments);

// The member names of the object at the path in the library's order (by the
// bytes of the UTF-8 names); empty when there is no object there.
[[nodiscard]] std::vector<std::wstring> getJsonMemberNamesAtPath(const Json::Value& root, const std::wstring& pathText,
                                                                 const JsonPath& arguments);

// The member of an object, or null for a missing member or a value that is no
// object.
[[nodiscard]] const Json::Value* findJsonMember(const Json::Value& object, const std::wstring& name);
[[nodiscard]] Json::Value* findJsonMember(Json::Value& object, const std::wstring& name);

}  // namespace storage
