/*
 * Tests reading and writing arrays of strings at a path inside a JSON document, where the pattern
 * holds one .% for each key given to makeKeyPath. Reading is lenient and gives an empty list when
 * no array is found; writing replaces the target whole and refuses a path it cannot follow.
 */
#include "plugin/JsonStoreAccess.h"

#include "support/JsonDocuments.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace plugin;
using jsontest::parse;
using jsontest::show;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

TEST(JsonStringArray, ReadsOnlyTheStringsOfAnArray)
{
    const Json::Value root = parse(R"({"list":["a", 1, "b", null, ["c"], "\u00e9"], "text":"a", "object":{"0":"a"}})");

    EXPECT_THAT(getJsonStringArrayAtPath(root, L".%", makeKeyPath(L"list")), ElementsAre(L"a", L"b", L"\u00e9"));
    EXPECT_THAT(getJsonStringArrayAtPath(root, L".%", makeKeyPath(L"text")), IsEmpty());
    EXPECT_THAT(getJsonStringArrayAtPath(root, L".%", makeKeyPath(L"object")), IsEmpty());
    EXPECT_THAT(getJsonStringArrayAtPath(root, L".%", makeKeyPath(L"missing")), IsEmpty());
}

TEST(JsonStringArray, WritingReplacesTheValueWhole)
{
    Json::Value root = parse(R"({"keep":"k", "list":{"old":"o"}})");

    ASSERT_TRUE(setJsonStringArrayAtPath(root, L".%", {L"x", L"y"}, makeKeyPath(L"list")));
    EXPECT_EQ(root, parse(R"({"keep":"k", "list":["x","y"]})")) << show(root);

    ASSERT_TRUE(setJsonStringArrayAtPath(root, L".%", {}, makeKeyPath(L"list")));
    EXPECT_EQ(root, parse(R"({"keep":"k", "list":[]})")) << show(root);

    // Starts from a null document: the missing object "a" is created on the way to "b".
    Json::Value fresh;
    ASSERT_TRUE(setJsonStringArrayAtPath(fresh, L".%.%", {L"z"}, makeKeyPath(L"a", L"b")));
    EXPECT_EQ(fresh, parse(R"({"a":{"b":["z"]}})")) << show(fresh);
}

TEST(JsonStringArray, APathThroughAScalarIsRefusedAndChangesNothing)
{
    Json::Value root = parse(R"({"a":"text"})");

    // "a" holds a text and cannot contain "b"; the write must fail without altering the document.
    EXPECT_FALSE(setJsonStringArrayAtPath(root, L".%.%", {L"z"}, makeKeyPath(L"a", L"b")));
    EXPECT_EQ(root, parse(R"({"a":"text"})")) << show(root);
}

}  // namespace
