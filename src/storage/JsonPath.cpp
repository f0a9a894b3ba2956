#include "storage/JsonPath.h"

#include "storage/TextUtils.h"

#include <algorithm>
#include <limits>

namespace storage {

namespace {

bool isDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

// Takes the next usable argument, if any, whatever its kind.
const JsonPathArgument* nextArgument(const JsonPath& arguments, std::size_t& used) noexcept
{
    const std::size_t usable = std::min(arguments.size(), maxJsonPathArguments);
    return used < usable ? &arguments[used++] : nullptr;
}

JsonPathStep keyStep(std::string key)
{
    JsonPathStep step;
    step.kind = JsonPathStep::Kind::key;
    step.key = std::move(key);
    return step;
}

JsonPathStep indexStep(Json::ArrayIndex index)
{
    JsonPathStep step;
    step.kind = JsonPathStep::Kind::index;
    step.index = index;
    return step;
}

const Json::Value* enter(const Json::Value& value, const JsonPathStep& step)
{
    if (step.kind == JsonPathStep::Kind::index) {
        if (!value.isArray() || !value.isValidIndex(step.index)) {
            return nullptr;
        }
        return &value[step.index];
    }
    if (!value.isObject()) {
        return nullptr;
    }
    return value.find(step.key.data(), step.key.data() + step.key.size());
}

}  // namespace

JsonPathSteps makeJsonPath(const std::wstring& pathText, const JsonPath& arguments)
{
    return makeJsonPath(wideToUtf8(pathText), arguments);
}

JsonPathSteps makeJsonPath(const std::string& text, const JsonPath& arguments)
{
    const std::size_t end = text.size();
    JsonPathSteps steps;
    std::size_t used = 0;
    std::size_t at = 0;
    while (at < end) {
        const char c = text[at];
        if (c == '[') {
            ++at;
            if (at < end && text[at] == '%') {
                const JsonPathArgument* argument = nextArgument(arguments, used);
                if (argument != nullptr && argument->index() != nullptr) {
                    steps.push_back(indexStep(static_cast<Json::ArrayIndex>(*argument->index())));
                }
                ++at;
            } else {
                // "[" with no digits makes no step (there is nothing to take
                // for an index), but still passes over one closing character.
                Json::ArrayIndex index = 0;
                const std::size_t digitsFrom = at;
                for (; at < end && isDigit(text[at]); ++at) {
                    index = index * 10 + Json::ArrayIndex(text[at] - '0');
                }
                if (at > digitsFrom) {
                    steps.push_back(indexStep(index));
                }
            }
            if (at < end) {
                ++at;  // the closing "]"
            }
        } else if (c == '%') {
            const JsonPathArgument* argument = nextArgument(arguments, used);
            if (argument != nullptr && argument->name() != nullptr) {
                steps.push_back(keyStep(wideToUtf8(*argument->name())));
            }
            ++at;
        } else if (c == '.') {
            ++at;
        } else {
            const std::size_t nameEnd = std::min(text.find_first_of("[.", at), end);
            steps.push_back(keyStep(text.substr(at, nameEnd - at)));
            at = nameEnd;
        }
    }
    return steps;
}

const Json::Value& followJsonPath(const Json::Value& root, const JsonPathSteps& steps)
{
    const Json::Value* current = &root;
    for (const JsonPathStep& step : steps) {
        if (current->isNull()) {
            break;
        }
        current = enter(*current, step);
        if (current == nullptr) {
            return Json::Value::nullSingleton();
        }
    }
    return *current;
}

const Json::Value& followJsonPath(const Json::Value& root, const std::wstring& pathText, const JsonPath& arguments)
{
    return followJsonPath(root, makeJsonPath(pathText, arguments));
}

std::wstring getJsonStringAtPath(const Json::Value& root, const std::wstring& pathText, const JsonPath& arguments)
{
    const Json::Value& found = followJsonPath(root, pathText, arguments);
    return found.isString() ? utf8ToWide(found.asString()) : std::wstring();
}

bool setJsonAtPath(Json::Value& root, const std::wstring& pathText, const std::wstring& value,
                   const JsonPath& arguments)
{
    const JsonPathSteps steps = makeJsonPath(pathText, arguments);
    // An array holding this index would be longer than its length type can
    // say; the library would store the element and then lose it.
    const auto unreachable = [](const JsonPathStep& step) {
        return step.kind == JsonPathStep::Kind::index && step.index == std::numeric_limits<Json::ArrayIndex>::max();
    };
    if (std::any_of(steps.begin(), steps.end(), unreachable)) {
        return false;
    }
    const Json::Value text(wideToUtf8(value));
    // Only values that already exist can refuse a step; once a step has
    // created something, every later step starts from a fresh null. So a
    // refusal always comes before the first change, and root stays as it was.
    Json::Value* current = &root;
    for (const JsonPathStep& step : steps) {
        if (step.kind == JsonPathStep::Kind::key) {
            if (current->isNull()) {
                *current = Json::Value(Json::objectValue);
            } else if (!current->isObject()) {
                return false;
            }
            current = &(*current)[step.key];
        } else {
            if (current->isNull()) {
                *current = Json::Value(Json::arrayValue);
            } else if (!current->isArray()) {
                return false;
            }
            // Lengthened with real null elements: the library's array is a map
            // that would otherwise hold only the new one, and compare unequal
            // to the same array read from text.
            if (step.index >= current->size()) {
                current->resize(step.index + 1);
            }
            current = &(*current)[step.index];
        }
    }
    *current = text;
    return true;
}

std::vector<std::wstring> getJsonMemberNamesAtPath(const Json::Value& root, const std::wstring& pathText,
                                                   const JsonPath& arguments)
{
    std::vector<std::wstring> names;
    const Json::Value& found = followJsonPath(root, pathText, arguments);
    if (found.isObject()) {
        for (const std::string& name : found.getMemberNames()) {
            names.push_back(utf8ToWide(name));
        }
    }
    return names;
}

const Json::Value* findJsonMember(const Json::Value& object, const std::wstring& name)
{
    if (!object.isObject()) {
        return nullptr;
    }
    const std::string key = wideToUtf8(name);
    return object.find(key.data(), key.data() + key.size());
}

Json::Value* findJsonMember(Json::Value& object, const std::wstring& name)
{
    return const_cast<Json::Value*>(findJsonMember(static_cast<const Json::Value&>(object), name));
}

}  // namespace storage
