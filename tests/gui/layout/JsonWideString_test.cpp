/*
 * Pins down how getJsonWideString reads one member as wide text: a string member comes back
 * converted from UTF-8, while a number, a missing name, a node that is no object or undecodable
 * bytes all give an empty string, so callers can't tell these apart from a member that is really
 * empty.
 */
#include "gui/layout/JsonWideString.h"

#include "support/JsonDocuments.h"

#include <gtest/gtest.h>

using gui::layout::getJsonWideString;
using jsontest::parse;

TEST(GetJsonWideString, GivesTheTextOfStringMembersOnly)
{
    const Json::Value node = parse(R"({"type": "Gui::PushButton::OpenDialog", "\u00e9t\u00e9": "\u65e5\u672c",
                                       "n": 3, "b": true, "o": {"type": "inner"}, "l": ["x"], "z": null, "e": ""})");
    struct Case {
        std::wstring name;
        std::wstring text;
    };
    const Case cases[] = {
        {L"type", L"Gui::PushButton::OpenDialog"},
        {L"\u00e9t\u00e9", L"\u65e5\u672c"},
        {L"e", L""},
        {L"n", L""},
        {L"b", L""},
        {L"o", L""},
        {L"l", L""},
        {L"z", L""},
        {L"missing", L""},
        {L"Type", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getJsonWideString(node, c.name), c.text);
    }
}

TEST(GetJsonWideString, GivesEmptyTextForValuesThatAreNoObjects)
{
    for (const Json::Value& value : {parse(R"(["type"])"), Json::Value("type"), Json::Value(), Json::Value(1)}) {
        EXPECT_EQ(getJsonWideString(value, L"type"), L"");
    }
}

TEST(GetJsonWideString, InvalidUtf8GivesEmptyText)
{
    Json::Value node(Json::objectValue);
    node["bad"] = std::string("ok\xFF");
    EXPECT_EQ(getJsonWideString(node, L"bad"), L"");
    // The stored bytes are still there, so the empty answer comes from the conversion: 0xFF can't
    // occur in UTF-8.
    EXPECT_EQ(node["bad"].asString(), std::string("ok\xFF"));
}
