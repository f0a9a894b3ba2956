#pragma once
// Small JSON and store reads shared by the setting repository, the dialogs
// and the driver-information report: string lists at a path, single strings
// and string lists of a local-store document, and the argument lists of the
// paths they use (".%" with one name, ".%.%" with two, "[%]" with an index).
//
// Nothing here throws for a missing or mistyped value: what is not there as
// asked for reads as empty.

#include "storage/JsonPath.h"
#include "storage/LocalStorage.h"

#include <json/value.h>

#include <cstdint>
#include <string>
#include <vector>

namespace plugin {

[[nodiscard]] storage::JsonPath makeKeyPath(const std::wstring& name);
[[nodiscard]] storage::JsonPath makeKeyPath(const std::wstring& name, const std::wstring& member);
[[nodiscard]] storage::JsonPath makeIndexPath(std::int32_t index);

// The string elements of the array at the path, in index order; elements of
// other types are skipped, and anything but an array gives the empty list.
[[nodiscard]] std::vector<std::wstring> getJsonStringArrayAtPath(const Json::Value& root, const std::wstring& pathText,
                                                                 const storage::JsonPath& arguments);

// Replaces the value at the path by an array of the strings, creating the
// members on the way as setJsonAtPath does; an empty list leaves an empty
// array. False, root untouched, when the path runs into a value it cannot
// enter (see setJsonAtPath).
bool setJsonStringArrayAtPath(Json::Value& root, const std::wstring& pathText, std::vector<std::wstring> strings,
                              const storage::JsonPath& arguments);

// The string at the path in the store's document of the key; empty when the
// document or the string is missing.
[[nodiscard]] std::wstring readStoreString(storage::LocalStorage& store, const std::wstring& folder,
                                           const std::wstring& key, const std::wstring& pathText,
                                           const storage::JsonPath& arguments);

// The string elements of the array at the path in the store's document of
// the key; empty when the document or the array is missing.
[[nodiscard]] std::vector<std::wstring> readStoreStringArray(storage::LocalStorage& store, const std::wstring& folder,
                                                             const std::wstring& key, const std::wstring& pathText,
                                                             const storage::JsonPath& arguments);

}  // namespace plugin
