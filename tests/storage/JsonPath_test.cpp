/*
 * Checks the path functions for JSON documents, from the text of a path to reading, writing and
 * listing what it leads to. makeJsonPath turns a text such as ".a[2]" and its arguments into
 * steps, and the first test pins that translation by writing the steps out as text. The later
 * tests pass a text and arguments straight to the functions that read, set or list, so they rely
 * on the same step rules. They pin what happens when a value on the way is missing or has the
 * wrong type. The last test looks up a single member without a path.
 */
#include "storage/JsonPath.h"

#include "support/JsonDocuments.h"

#include <gtest/gtest.h>

using namespace storage;
using jsontest::parse;
using jsontest::show;

namespace {

// "k:name" and "i:index" steps joined by spaces.
std::string describe(const JsonPathSteps& steps)
{
    std::string text;
    // Which of key and index is meant depends on the kind of the step, so the other one is not
    // read.
    for (const JsonPathStep& step : steps) {
        text += text.empty() ? "" : " ";
        text += step.kind == JsonPathStep::Kind::key ? "k:" + step.key : "i:" + std::to_string(step.index);
    }
    return text;
}

}  // namespace

TEST(MakeJsonPath, ReadsTextAndArgumentsIntoSteps)
{
    // A row gives the path text, the arguments its "%" places take in order, and the steps
    // expected in the notation of describe.
    struct Case {
        std::wstring text;
        JsonPath arguments;
        std::string steps;
    };
    const Case cases[] = {
        {L".%", {L"a"}, "k:a"},
        {L".%.%", {L"a", L"b"}, "k:a k:b"},
        {L"[%]", {3}, "i:3"},
        {L".shortcut_current_name", {}, "k:shortcut_current_name"},
        {L"a[2].b", {}, "k:a i:2 k:b"},
        {L".list[12][0]", {}, "k:list i:12 i:0"},
        {L".%[%].%", {L"a", 1, L"c"}, "k:a i:1 k:c"},
        // An argument of the wrong kind is used up without a step, so later
        // places take later arguments.
        {L".%.%", {5, L"b"}, "k:b"},
        {L"[%].%", {L"x", L"y"}, "k:y"},
        {L"[%][%]", {L"x", 4}, "i:4"},
        // Missing arguments, and arguments past the fifth, take nothing.
        {L".%", {}, ""},
        {L".%.%.%", {L"a"}, "k:a"},
        {L".%.%.%.%.%.%", {L"1", L"2", L"3", L"4", L"5", L"6"}, "k:1 k:2 k:3 k:4 k:5"},
        // The integer is taken as unsigned.
        {L"[%]", {-1}, "i:4294967295"},
        // A literal name runs to the next "[" or "."; a "%" inside it is text.
        {L"a%b.c", {L"x"}, "k:a%b k:c"},
        {L".\u00e9t\u00e9", {}, "k:\xC3\xA9t\xC3\xA9"},
        {L".%", {L"\u65e5"}, "k:\xE6\x97\xA5"},
        {L"", {L"a"}, ""},
        {L".", {}, ""},
        // "[" without digits makes no step.
        {L"[].a", {}, "k:a"},
    };
    for (const Case& c : cases) {
        // The label narrows each wide character to one char, so names outside ASCII look wrong in
        // a failure message; the comparison itself does not use it.
        EXPECT_EQ(describe(makeJsonPath(c.text, c.arguments)), c.steps) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(GetJsonStringAtPath, GivesOnlyStringsAndEmptyTextForEverythingElse)
{
    const Json::Value root = parse(R"({"a": {"b": "deep", "n": 7, "t": true, "z": null, "o": {}, "l": ["x", 2]},
                                       "s": "top", "u": "\u00e9"})");
    struct Case {
        std::wstring text;
        JsonPath arguments;
        std::wstring expected;
    };
    const Case cases[] = {
        {L".s", {}, L"top"},
        {L".%.%", {L"a", L"b"}, L"deep"},
        {L".a.l[0]", {}, L"x"},
        {L".%", {L"u"}, L"\u00e9"},
        {L".a.n", {}, L""},  // a number, not its text
        {L".a.t", {}, L""},
        {L".a.z", {}, L""},
        {L".a.o", {}, L""},
        {L".a.l", {}, L""},
        {L".a.l[1]", {}, L""},
        {L".a.l[2]", {}, L""},
        {L".missing.b", {}, L""},
        // Steps into values of the wrong type find nothing.
        {L".s.b", {}, L""},
        {L".s[0]", {}, L""},
        {L".a[0]", {}, L""},
        {L".a.l.x", {}, L""},
        {L".a.n.x", {}, L""},
    };
    for (const Case& c : cases) {
        // Missing, wrongly typed and truly empty values all give the same empty text, so a caller
        // cannot tell them apart by the result.
        EXPECT_EQ(getJsonStringAtPath(root, c.text, c.arguments), c.expected)
            << std::string(c.text.begin(), c.text.end());
    }
    // A null document has no members, and an empty path has no steps, so in the second check the
    // root itself is the string that is read.
    EXPECT_EQ(getJsonStringAtPath(Json::Value(), L".a", {}), L"");
    EXPECT_EQ(getJsonStringAtPath(Json::Value("root"), L"", {}), L"root");
}

TEST(SetJsonAtPath, CreatesWhatIsMissingOnTheWay)
{
    // A default-made value is null, and null turns into an object or an array as the step into it
    // needs: a key here, an index below.
    Json::Value root;
    EXPECT_TRUE(setJsonAtPath(root, L".%.%", L"v", {L"a", L"b"}));
    EXPECT_EQ(root, parse(R"({"a": {"b": "v"}})")) << show(root);

    // Setting index 3 in an empty array makes it four long, and the elements 0 to 2 before it are
    // null.
    Json::Value array;
    EXPECT_TRUE(setJsonAtPath(array, L"[%]", L"v", {3}));
    EXPECT_EQ(array, parse(R"([null, null, null, "v"])")) << show(array);

    // Index 2 lies past the end of the one-element list, so element 1 becomes null and element 2
    // an object made for "name". The null under "n" becomes an array for the index step. "keep" is
    // a number replaced by a string: the last step may overwrite a value of another type, unlike
    // the steps before it.
    Json::Value mixed = parse(R"({"keep": 1, "list": ["x"], "n": null})");
    EXPECT_TRUE(setJsonAtPath(mixed, L".list[2].name", L"\u00e9", {}));
    EXPECT_TRUE(setJsonAtPath(mixed, L".n[0]", L"w", {}));
    EXPECT_TRUE(setJsonAtPath(mixed, L".keep", L"replaced", {}));
    EXPECT_EQ(mixed, parse(R"({"keep": "replaced", "list": ["x", null, {"name": "\u00e9"}], "n": ["w"]})"))
        << show(mixed);
}

TEST(SetJsonAtPath, WithoutStepsReplacesTheRoot)
{
    Json::Value root = parse(R"({"a": 1})");
    // The "%" has no argument to take, so the path has no steps and the call succeeds by replacing
    // the whole document.
    EXPECT_TRUE(setJsonAtPath(root, L".%", L"v", {}));
    EXPECT_EQ(root, Json::Value("v"));
}

TEST(SetJsonAtPath, RefusesStepsIntoValuesOfTheWrongTypeAndKeepsTheDocument)
{
    const std::string text = R"({"s": "text", "n": 4, "b": false, "l": [1], "o": {"k": "v"}})";
    struct Case {
        std::wstring path;
        JsonPath arguments;
    };
    const Case cases[] = {
        {L".s.x", {}},       // key into a string
        {L".n.x", {}},       // key into a number
        {L".b.x", {}},       // key into a boolean
        {L".l.x", {}},       // key into an array
        {L".o[0]", {}},      // index into an object
        {L"[0]", {}},        // index into the root object
        {L".s[%]", {1}},     // index into a string
        {L".new[%]", {-1}},  // no array reaches index 0xFFFFFFFF
        {L".o.k.deeper", {}},
    };
    for (const Case& c : cases) {
        // Each row starts from a fresh document, so a change made by one refused call cannot hide
        // in the next.
        Json::Value root = parse(text);
        EXPECT_FALSE(setJsonAtPath(root, c.path, L"v", c.arguments)) << std::string(c.path.begin(), c.path.end());
        // A refusal must leave nothing half made: in the row with ".new[%]" the member "new" does
        // not exist beforehand and must not appear, although the failure comes one step later.
        EXPECT_EQ(root, parse(text)) << show(root);
    }
}

TEST(GetJsonMemberNamesAtPath, ListsNamesInByteOrderOfTheirUtf8)
{
    const Json::Value root = parse(R"({"o": {"b": 1, "\u00e9": 2, "a": 3, "Z": 4}, "l": [1], "s": "x"})");
    EXPECT_EQ(getJsonMemberNamesAtPath(root, L".%", {L"o"}), (std::vector<std::wstring>{L"Z", L"a", L"b", L"\u00e9"}));
    EXPECT_EQ(getJsonMemberNamesAtPath(root, L"", {}), (std::vector<std::wstring>{L"l", L"o", L"s"}));
    // An array, a string, a missing member and a number all give an empty list rather than an
    // error.
    for (const wchar_t* path : {L".l", L".s", L".missing", L".o.a"}) {
        EXPECT_TRUE(getJsonMemberNamesAtPath(root, path, {}).empty());
    }
}

TEST(FindJsonMember, FindsMembersOfObjectsOnly)
{
    Json::Value object = parse(R"({"name": "v", "\u00e9": 2, "nul": null})");
    // The pointer is checked with ASSERT first, since the next line reads through it.
    ASSERT_NE(findJsonMember(object, L"name"), nullptr);
    EXPECT_EQ(*findJsonMember(object, L"name"), Json::Value("v"));
    ASSERT_NE(findJsonMember(object, L"\u00e9"), nullptr);
    EXPECT_EQ(*findJsonMember(object, L"\u00e9"), Json::Value(2));
    // A member holding null is still a member.
    EXPECT_NE(findJsonMember(object, L"nul"), nullptr);
    // Names are compared with their case, so "Name" is not "name".
    EXPECT_EQ(findJsonMember(object, L"Name"), nullptr);

    for (const Json::Value& other : {parse(R"(["name"])"), Json::Value("name"), Json::Value()}) {
        EXPECT_EQ(findJsonMember(other, L"name"), nullptr);
    }

    *findJsonMember(object, L"name") = "changed";
    // The pointer leads into the document itself, so writing through it changes the member in
    // place, and the size of 3 shows that no member was added.
    EXPECT_EQ(object["name"], Json::Value("changed"));
    EXPECT_EQ(object.size(), 3u);
}
