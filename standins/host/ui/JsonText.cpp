/*
 * Reads JSON objects and arrays of strings into wide text; input that does not parse or has
 * another root type gives an empty list.
 */
#include "JsonText.h"

#include "Utf8Text.h"

#include <json/json.h>

#include <memory>
#include <optional>

namespace standin {

namespace {

std::optional<Json::Value> parse(const wchar_t* json)
{
    if (!json || !*json) {
        return std::nullopt;
    }
    std::string text = toUtf8(json);
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, nullptr)) {
        return std::nullopt;
    }
    return root;
}

}  // namespace

std::vector<std::pair<std::wstring, std::wstring>> parseJsonTextObject(const wchar_t* json)
{
    std::vector<std::pair<std::wstring, std::wstring>> members;
    std::optional<Json::Value> root = parse(json);
    if (!root || !root->isObject()) {
        return members;
    }
    // The names come sorted, so the result does not keep the order of the text. {"b":"x","a":1}
    // yields only b, as the number is skipped.
    for (const std::string& name : root->getMemberNames()) {
        const Json::Value& value = (*root)[name];
        if (value.isString()) {
            members.emplace_back(toWide(name), toWide(value.asString()));
        }
    }
    return members;
}

std::vector<std::wstring> parseJsonTextArray(const wchar_t* json)
{
    std::vector<std::wstring> elements;
    std::optional<Json::Value> root = parse(json);
    if (!root || !root->isArray()) {
        return elements;
    }
    for (const Json::Value& element : *root) {
        // Elements that are not strings are dropped and later ones move up: ["x",1,"y"] gives two
        // entries, with y at index 1.
        if (element.isString()) {
            elements.push_back(toWide(element.asString()));
        }
    }
    return elements;
}

}  // namespace standin
