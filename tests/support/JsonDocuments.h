#pragma once
// Small helpers for tests of the JSON code: documents written inline.

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <stdexcept>
#include <string>

namespace jsontest {

inline Json::Value parse(const std::string& text)
{
    Json::Value value;
    Json::Reader reader;
    if (!reader.parse(text, value, false)) {
        throw std::invalid_argument("test document does not parse: " + text);
    }
    return value;
}

// Compact text for failure messages.
inline std::string show(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

}  // namespace jsontest
