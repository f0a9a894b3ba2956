/*
 * Turns JSON members and C strings into wide text, with empty text standing for every failure, so
 * callers need no null or type checks.
 */
#include "storage/JsonText.h"

#include "storage/JsonPath.h"
#include "storage/TextUtils.h"

namespace storage {

std::wstring getJsonWideString(const Json::Value& value, const std::wstring& name)
{
    const Json::Value* member = findJsonMember(value, name);
    if (member == nullptr || !member->isString()) {
        return {};
    }
    return utf8ToWide(member->asString());
}

std::wstring utf8CStringToWide(const char* text)
{
    if (text == nullptr) {
        return {};
    }
    return utf8ToWide(text);
}

}  // namespace storage
