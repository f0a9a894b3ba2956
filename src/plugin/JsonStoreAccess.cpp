/*
 * Reads and writes strings and string lists in JSON values by path, and reads them out of
 * local-store documents. The path makers build the argument lists that fill the placeholders of a
 * path text. The two store readers load a document by folder and key and pass it to a path reader,
 * so a missing document and a missing value both come back empty.
 */
#include "plugin/JsonStoreAccess.h"

#include "storage/JsonText.h"
#include "storage/TextUtils.h"

namespace plugin {

storage::JsonPath makeKeyPath(const std::wstring& name)
{
    return {storage::JsonPathArgument(name)};
}

storage::JsonPath makeKeyPath(const std::wstring& name, const std::wstring& member)
{
    return {storage::JsonPathArgument(name), storage::JsonPathArgument(member)};
}

storage::JsonPath makeIndexPath(std::int32_t index)
{
    return {storage::JsonPathArgument(index)};
}

std::vector<std::wstring> getJsonStringArrayAtPath(const Json::Value& root, const std::wstring& pathText,
                                                   const storage::JsonPath& arguments)
{
    std::vector<std::wstring> strings;
    const Json::Value& array = storage::followJsonPath(root, pathText, arguments);
    if (!array.isArray()) {
        return strings;
    }
    for (const Json::Value& element : array) {
        if (element.isString()) {
            // The text is handed on as a C string, so a value with an embedded NUL is cut there.
            strings.push_back(storage::utf8CStringToWide(element.asCString()));
        }
    }
    return strings;
}

bool setJsonStringArrayAtPath(Json::Value& root, const std::wstring& pathText, std::vector<std::wstring> strings,
                              const storage::JsonPath& arguments)
{
    // Built apart and put in place whole, so that a path that cannot be
    // entered leaves root as it was.
    Json::Value array(Json::arrayValue);
    // For the list "a", "b" this writes "a" at [0] and "b" at [1].
    for (std::size_t i = 0; i < strings.size(); ++i) {
        setJsonAtPath(array, L"[%]", strings[i], makeIndexPath(static_cast<std::int32_t>(i)));
    }
    // Writing an empty text first creates the members on the way and proves that the path can be
    // entered, before the walk below relies on it.
    if (!setJsonAtPath(root, pathText, std::wstring(), arguments)) {
        return false;
    }
    const storage::JsonPathSteps steps = storage::makeJsonPath(pathText, arguments);
    Json::Value* target = &root;
    for (const storage::JsonPathStep& step : steps) {
        // The non-const operator[] yields a place inside root, so the assignment after the loop
        // replaces the empty text there.
        target = step.kind == storage::JsonPathStep::Kind::key ? &(*target)[step.key] : &(*target)[step.index];
    }
    *target = std::move(array);
    return true;
}

std::wstring readStoreString(storage::LocalStorage& store, const std::wstring& folder, const std::wstring& key,
                             const std::wstring& pathText, const storage::JsonPath& arguments)
{
    const Json::Value* document = storage::localStoreLoad(store, folder, key);
    return document ? storage::getJsonStringAtPath(*document, pathText, arguments) : std::wstring();
}

std::vector<std::wstring> readStoreStringArray(storage::LocalStorage& store, const std::wstring& folder,
                                               const std::wstring& key, const std::wstring& pathText,
                                               const storage::JsonPath& arguments)
{
    const Json::Value* document = storage::localStoreLoad(store, folder, key);
    return document ? getJsonStringArrayAtPath(*document, pathText, arguments) : std::vector<std::wstring>();
}

}  // namespace plugin
