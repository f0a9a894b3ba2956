/*
 * Looks up a member of a JSON value and converts its UTF-8 text to a wide string.
 */
#include "gui/layout/JsonWideString.h"

#include "storage/JsonPath.h"
#include "storage/TextUtils.h"

namespace gui::layout {

std::wstring getJsonWideString(const Json::Value& value, const std::wstring& name)
{
    const Json::Value* member = storage::findJsonMember(value, name);
    // Numbers and null count as absent.
    if (member == nullptr || !member->isString()) {
        return {};
    }
    return storage::utf8ToWide(member->asString());
}

}  // namespace gui::layout
