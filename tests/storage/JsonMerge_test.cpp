/*
 * Runs mergeJson on small JSON texts and compares the target, which it changes in place, with the
 * document expected. A table row holds all its input as text, and expectMerges parses it anew, so
 * no row sees what another did. The tables pin when a source value replaces, extends or leaves the
 * target, how an array element with an "@target" member picks the elements it is merged into, and
 * how far a "@deduped" element reaches. The integer test builds its values by hand, since its
 * types cannot be written as text.
 */
#include "storage/JsonMerge.h"

#include "support/JsonDocuments.h"

#include <gtest/gtest.h>

using namespace storage;
using jsontest::parse;
using jsontest::show;

namespace {

// The member what labels the row in a failure message; the other three are JSON texts handed to
// parse.
struct MergeCase {
    const char* what;
    const char* target;
    const char* source;
    const char* expected;
};

// A mismatch is recorded with EXPECT, so the remaining rows of the caller's table still run.
void expectMerges(const MergeCase& c)
{
    Json::Value target = parse(c.target);
    mergeJson(target, parse(c.source));
    EXPECT_EQ(target, parse(c.expected)) << c.what << ": got " << show(target);
}

}  // namespace

TEST(MergeJson, NullTargetsTakeTheSourceAndDifferentTypesLeaveTheTarget)
{
    // A value is replaced when both sides have the same type or the target is null. So 2.5 leaves
    // the integer 1 in place, and a null source does not erase anything. Objects are merged member
    // by member and arrays grow at the end: the second 1 in the last row is appended although a 1
    // is there.
    const MergeCase cases[] = {
        {"null root", "null", R"({"a": [1]})", R"({"a": [1]})"},
        {"number over string", R"({"x": "s"})", R"({"x": 1})", R"({"x": "s"})"},
        {"number over null", R"({"x": null})", R"({"x": 1})", R"({"x": 1})"},
        {"object over array", R"({"x": [1]})", R"({"x": {"a": 1}})", R"({"x": [1]})"},
        {"real over integer", R"({"x": 1})", R"({"x": 2.5})", R"({"x": 1})"},
        {"null over value", R"({"x": 1})", R"({"x": null})", R"({"x": 1})"},
        {"same scalar types replace", R"({"s": "a", "n": 1, "b": true})", R"({"s": "b", "n": 2, "b": false})",
         R"({"s": "b", "n": 2, "b": false})"},
        {"objects member by member", R"({"keep": 1, "o": {"a": 1, "b": {"c": 1}}})",
         R"({"new": 2, "o": {"b": {"d": 2}, "e": 3}})",
         R"({"keep": 1, "new": 2, "o": {"a": 1, "b": {"c": 1, "d": 2}, "e": 3}})"},
        {"plain elements are appended", R"([1, "x"])", R"([1, {"a": 2}])", R"([1, "x", 1, {"a": 2}])"},
    };
    for (const MergeCase& c : cases) {
        expectMerges(c);
    }
}

TEST(MergeJson, SignedAndUnsignedIntegersAreDifferentTypes)
{
    // The parser gives a small positive number the signed type, so an unsigned 7 has to be made
    // with 7u. It counts as another type than the signed 1, which therefore stays.
    Json::Value target(Json::objectValue);
    target["x"] = Json::Value(1);
    Json::Value source(Json::objectValue);
    source["x"] = Json::Value(7u);
    mergeJson(target, source);
    EXPECT_EQ(target["x"], Json::Value(1));
}

TEST(MergeJson, TargetSelectorsMergeIntoEveryMatchingElement)
{
    const char* target = R"([{"id": 1}, {"id": 2}, {"id": 2}])";
    // The "@target" member selects and is not merged itself. Source elements are taken in order:
    // with an empty target, {"id": 5} is appended first and the selector after it then finds it.
    // In the recursive row the text for "id" meets the number 1 and loses, as types differ. In the
    // last row "s" and 1 stay because an object is merged into them, while null becomes {"v": 9}.
    const MergeCase cases[] = {
        {"id 2", target, R"([{"@target": {"id": 2}, "v": 9}])", R"([{"id": 1}, {"id": 2, "v": 9}, {"id": 2, "v": 9}])"},
        {"no match drops the element", target, R"([{"@target": {"id": 3}, "v": 9}])", target},
        {"empty selector", target, R"([{"@target": {}, "v": 9}])",
         R"([{"id": 1, "v": 9}, {"id": 2, "v": 9}, {"id": 2, "v": 9}])"},
        {"null selector", target, R"([{"@target": null, "v": 9}])",
         R"([{"id": 1, "v": 9}, {"id": 2, "v": 9}, {"id": 2, "v": 9}])"},
        {"every pair must match", R"([{"id": 2, "k": "a"}, {"id": 2, "k": "b"}])",
         R"([{"@target": {"id": 2, "k": "b"}, "v": 9}])", R"([{"id": 2, "k": "a"}, {"id": 2, "k": "b", "v": 9}])"},
        {"selector names are path texts", R"([{"a": {"b": 1}}, {"a": {"b": 2}}, {"a": 1}, "s"])",
         R"([{"@target": {"a.b": 1}, "v": 9}])", R"([{"a": {"b": 1}, "v": 9}, {"a": {"b": 2}}, {"a": 1}, "s"])"},
        {"equality is by type", R"([{"id": 2}, {"id": "2"}, {"id": 2.0}])", R"([{"@target": {"id": "2"}, "v": 9}])",
         R"([{"id": 2}, {"id": "2", "v": 9}, {"id": 2.0}])"},
        {"selected elements merge recursively", R"([{"id": 1, "o": {"a": 1}, "l": [1]}])",
         R"([{"@target": {"id": 1}, "o": {"b": 2}, "l": [2], "id": "not a number"}])",
         R"([{"id": 1, "o": {"a": 1, "b": 2}, "l": [1, 2]}])"},
        {"elements appended earlier are selected too", "[]", R"([{"id": 5}, {"@target": {"id": 5}, "v": 1}])",
         R"([{"id": 5, "v": 1}])"},
        {"a selector that is no object or null is plain data", R"([{"id": 1}])", R"([{"@target": "id", "v": 9}])",
         R"([{"id": 1}, {"@target": "id", "v": 9}])"},
        {"non-object targets only take null-selector merges of their type", R"(["s", 1, null])",
         R"([{"@target": null, "v": 9}])", R"(["s", 1, {"v": 9}])"},
    };
    for (const MergeCase& c : cases) {
        expectMerges(c);
    }
}

TEST(MergeJson, DedupedMarkerSkipsDuplicatesForTheRestOfItsArrayOnly)
{
    // In the first row the "x" before the marker is still appended, giving ["x", "x"]; after the
    // marker "x" is skipped, the first "y" is added and the second skipped. A nested array is
    // appended as plain data, so its marker stays in the result as text.
    const MergeCase cases[] = {
        {"strings", R"(["x"])", R"(["x", "@deduped", "x", "y", "y"])", R"(["x", "x", "y"])"},
        {"objects compare by value", R"([{"a": 1}])", R"(["@deduped", {"a": 1}, {"a": 2}])", R"([{"a": 1}, {"a": 2}])"},
        {"flag ends with its array", R"({"a": ["x"], "b": ["x"]})", R"({"a": ["@deduped", "x"], "b": ["x"]})",
         R"({"a": ["x"], "b": ["x", "x"]})"},
        {"marker in a nested array stays there", R"([["x"]])", R"([["@deduped", "x"], ["x"]])",
         R"([["x"], ["@deduped", "x"], ["x"]])"},
        {"marker is case-sensitive", "[]", R"(["@Deduped", "x", "x"])", R"(["@Deduped", "x", "x"])"},
    };
    for (const MergeCase& c : cases) {
        expectMerges(c);
    }
}
