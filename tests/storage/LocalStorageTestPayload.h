/*
 * Builds a document in which the text of each cell follows from its writer, serial and position,
 * and checks bytes read back by working the cells out again. Builder and checker share
 * localStoragePayloadCell, so a mixture of two saves shows up as a cell that does not fit.
 */
#pragma once
// The documents that the concurrent-writer tests save through LocalStorage:
// large enough to take several disk writes, and checkable as a whole.

#include <json/reader.h>
#include <json/value.h>

#include <cstdint>
#include <string>
#include <vector>

inline std::string localStoragePayloadCell(const std::string& writer, int serial, int index)
{
    return writer + "-" + std::to_string(serial) + "-" + std::to_string(index);
}

inline Json::Value localStoragePayload(const std::string& writer, int serial)
{
    // The length varies between 3000 and 3400 cells, for example 3200 for serial 7, so successive
    // saves differ in size as well as in content.
    const int count = 3000 + (serial % 5) * 100;
    Json::Value document(Json::objectValue);
    document["writer"] = writer;
    document["serial"] = serial;
    document["count"] = count;
    Json::Value& cells = document["cells"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < count; ++i) {
        cells.append(localStoragePayloadCell(writer, serial, i));
    }
    return document;
}

// Whether the bytes are exactly one document of localStoragePayload.
inline bool isWholeLocalStoragePayload(const std::vector<std::uint8_t>& bytes)
{
    Json::Value document;
    Json::Reader reader;
    const std::string text(bytes.begin(), bytes.end());
    // isObject is tested before any member is looked up, because looking up a name in an array or
    // a string is an error in JsonCpp.
    if (!reader.parse(text, document, false) || !document.isObject() || !document["writer"].isString() ||
        !document["serial"].isInt() || !document["count"].isInt() || !document["cells"].isArray()) {
        return false;
    }
    const std::string writer = document["writer"].asString();
    const int serial = document["serial"].asInt();
    const Json::Value& cells = document["cells"];
    // The count must match the cells, and the size of 4 leaves no room for further members.
    if (cells.size() != static_cast<Json::ArrayIndex>(document["count"].asInt()) || document.size() != 4) {
        return false;
    }
    for (Json::ArrayIndex i = 0; i < cells.size(); ++i) {
        // Remains of another save carry that save's writer or serial and are caught here.
        if (cells[i] != localStoragePayloadCell(writer, serial, static_cast<int>(i))) {
            return false;
        }
    }
    return true;
}
