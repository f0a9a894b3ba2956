/*
 * Checks how texts starting with "temp:", "local:" or "layout:" are split into a kind, captures
 * and a path, and how values are then read and written through them. The parsing tests use a
 * resolver without a store, since splitting a text needs none. The fixture further down adds a
 * store with archive documents and a user document, and sends whole references through the
 * resolver. In between, the search for a named node is tested on a JSON tree of its own.
 */
#include "gui/layout/ResourceReference.h"

#include "LayoutTestSupport.h"
#include "storage/LocalStorage.h"
#include "support/JsonDocuments.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace gui::layout;
using namespace layouttest;
using storetest::StoreRoot;
using Texts = std::vector<std::wstring>;

namespace {

struct Parsed {
    ResourceReferenceKind kind;
    Texts captures;
    std::wstring path;
};

// The captures and the path start with marker texts, which shows what a parse does to its output
// arguments. For a text that is no reference the captures come back empty but the path keeps "as
// given", so callers must look at the kind before they use the path.
Parsed parse(const std::wstring& text)
{
    const ResourceReferenceResolver resolver(nullptr);
    Parsed parsed{NotAReference, {L"stale"}, L"as given"};
    parsed.kind = resolver.parseResourceReference(text, parsed.captures, parsed.path);
    return parsed;
}

}  // namespace

TEST(ResourceReference, RecognisesTheThreeForms)
{
    struct Case {
        std::wstring text;
        ResourceReferenceKind kind;
        Texts captures;
        std::wstring path;
    };
    // For local references the captures are folder and document, split at the last "/"; for layout
    // references they are module and node, split at the first. So "local:f1/f2/name" gives "f1/f2"
    // and "name", while "layout:m/n/o?path=p" gives "m" and "n/o". A missing part stays as an
    // empty capture, so the positions hold.
    const Case cases[] = {
        {L"temp:a.b", TempValue, {}, L"a.b"},
        {L"temp:", NotAReference, {}, L"as given"},
        {L"local:name", LocalDocument, {L"", L"name"}, L""},
        {L"local:f1/f2/name", LocalDocument, {L"f1/f2", L"name"}, L""},
        {L"local:f1/f2/name?path=list[1]", LocalValue, {L"f1/f2", L"name"}, L"list[1]"},
        // A path holding a "/" is not split off: the folder runs to the
        // last "/" of the whole text.
        {L"local:f/doc?path=a/b", LocalDocument, {L"f/doc?path=a", L"b"}, L""},
        {L"local:a^b", NotAReference, {}, L"as given"},
        {L"local:doc?path=", NotAReference, {}, L"as given"},
        {L"local:a..b/c", LocalDocument, {L"a..b", L"c"}, L""},
        {L"local:./c", LocalDocument, {L".", L"c"}, L""},
        {L"layout:m?path=p", LayoutValue, {L"m", L""}, L"p"},
        {L"layout:m/n?path=params.text", LayoutNodeValue, {L"m", L"n"}, L"params.text"},
        {L"layout:m/n/o?path=p", LayoutNodeValue, {L"m", L"n/o"}, L"p"},
        {L"layout:m", NotAReference, {}, L"as given"},
        {L"layout:/n?path=p", NotAReference, {}, L"as given"},
        {L"Temp:a", NotAReference, {}, L"as given"},
        {L"plain text", NotAReference, {}, L"as given"},
        {L"temp:a\nb", NotAReference, {}, L"as given"},
    };
    for (const Case& c : cases) {
        const Parsed parsed = parse(c.text);
        EXPECT_EQ(parsed.kind, c.kind) << testing::PrintToString(c.text);
        EXPECT_EQ(parsed.captures, c.captures) << testing::PrintToString(c.text);
        EXPECT_EQ(parsed.path, c.path) << testing::PrintToString(c.text);
    }
    // Length alone must not turn a reference away. A matcher that recurses for each character
    // could run out of stack on a text this long.
    EXPECT_EQ(parse(L"temp:" + std::wstring(200000, L'x')).kind, TempValue);
}

// Refused are ".." as a whole segment, a further colon, a backslash and an empty leading segment.
// The dots count per segment: "a..b/c" is accepted in the test above, while "a/.." is not. The
// parser, the matcher and the splitter must agree, because a caller may use just one of them.
TEST(ResourceReference, ALocalReferenceThatWouldLeaveTheStoreIsNone)
{
    for (const std::wstring text : {L"local:../secret", L"local:a/../../secret?path=p", L"local:a/..", L"local:..",
                                    L"local:C:/Windows/win", L"local:C:win.ini", L"local:a/b:stream",
                                    L"local://server/share", L"local:/?path=p", L"local:\\secret",
                                    L"local:a\\..\\b/c", L"local:a/b\\c?path=p"}) {
        const Parsed parsed = parse(text);
        EXPECT_EQ(parsed.kind, NotAReference) << testing::PrintToString(text);
        EXPECT_TRUE(parsed.captures.empty());
        EXPECT_EQ(parsed.path, L"as given");
        const ResourceReferenceResolver resolver(nullptr);
        EXPECT_FALSE(resolver.matchResourceReference(text));
        // An empty document is the splitter's way of saying no, as it returns no kind that a
        // caller could test.
        EXPECT_EQ(resolver.splitResourceReference(text).document, L"");
    }
}

TEST(ResourceReference, MatchesAndSplitsForTheImageLoaders)
{
    const ResourceReferenceResolver resolver(nullptr);
    for (const std::wstring text : {L"temp:a", L"local:n", L"layout:m?path=p", L"layout:m/n?path=p"}) {
        EXPECT_TRUE(resolver.matchResourceReference(text)) << testing::PrintToString(text);
    }
    EXPECT_FALSE(resolver.matchResourceReference(L"balloon"));

    const ResourceReferenceParts parts = resolver.splitResourceReference(L"local:img/extra/logo.bmp?path=x");
    EXPECT_EQ(parts.folder, L"img/extra");
    EXPECT_EQ(parts.document, L"logo.bmp");
    EXPECT_EQ(parts.path, L"x");
    EXPECT_EQ(resolver.splitResourceReference(L"local:logo.bmp").folder, L"");
    // The first two texts are valid references and do match, yet they split into nothing, because
    // they name no stored document. Joining the three parts checks in one comparison that they are
    // empty.
    for (const std::wstring text : {L"temp:a", L"layout:m/n?path=p", L"logo.bmp"}) {
        const ResourceReferenceParts none = resolver.splitResourceReference(text);
        EXPECT_EQ(none.folder + none.document + none.path, L"") << testing::PrintToString(text);
    }
}

TEST(FindNamedNode, TakesANodeBeforeItsChildrenAndTheFirstOfSiblings)
{
    // The node n with v 1 holds another n with v 2 and has a sibling n with v 3, so finding 1
    // proves both orders. For k the member "a" is found before "b" although it is written later,
    // since JsonCpp keeps object members sorted by key.
    const Json::Value tree = jsontest::parse(R"({
        "name": "top", "v": 0,
        "modules": [
            {"name": "n", "v": 1, "modules": [{"name": "n", "v": 2}]},
            {"name": "n", "v": 3},
            {"b": {"name": "k", "v": 5}, "a": {"name": "k", "v": 4}, "name": 7}
        ]})");
    struct Case {
        std::wstring value;
        int v;
    };
    for (const Case& c : {Case{L"top", 0}, Case{L"n", 1}, Case{L"k", 4}}) {
        const Json::Value* found = findNamedNode(tree, L"name", c.value);
        ASSERT_NE(found, nullptr) << testing::PrintToString(c.value);
        EXPECT_EQ((*found)["v"].asInt(), c.v);
    }
    // The innermost name is the number 7, which must not match the text "7". The two lines below
    // cover a difference in case and a root that is no object and so has no members.
    EXPECT_EQ(findNamedNode(tree, L"name", L"7"), nullptr);
    EXPECT_EQ(findNamedNode(tree, L"name", L"N"), nullptr);
    EXPECT_EQ(findNamedNode(Json::Value("n"), L"name", L"n"), nullptr);
}

namespace {

// The members depend on each other in this order: the store is made from the root folder and the
// resolver from the store.
class ResourceReferenceStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The user's own document beside the archive's.
        const std::string user = R"({"title": "user title", "sub": {"text": "old"}})";
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so no test runs without
        // the user document.
        ASSERT_TRUE(storage::localStoreWrite(*store, std::vector<std::uint8_t>(user.begin(), user.end()), L"refs",
                                             L"user"));
    }

    StoreRoot root{L"refs"};
    std::shared_ptr<storage::LocalStorage> store = makeLayoutStore(root);
    ResourceReferenceResolver resolver{store};
};

}  // namespace

TEST_F(ResourceReferenceStoreTest, ReadsStoredTempAndLayoutValues)
{
    store->pendingValue()["a"]["b"] = "pending";
    struct Case {
        std::wstring text;
        std::wstring value;
    };
    // An empty result stands for several cases: a missing document, member or node, a reference
    // without a path, and a value that is no text. A caller cannot tell these from a stored empty
    // text. "layout:m/m" finds the root text because the search for a node begins with the root
    // itself.
    const Case cases[] = {
        {L"local:refs/doc?path=title", L"archive title"},
        {L"local:refs/user?path=title", L"user title"},
        {L"local:refs/user?path=sub.text", L"old"},
        {L"local:top?path=title", L"top title"},
        {L"local:refs/doc?path=num", L""},
        {L"local:refs/doc?path=list[0]", L"a"},
        {L"local:refs/doc", L""},
        {L"local:refs/none?path=title", L""},
        {L"local:../refs/doc?path=title", L""},
        {L"temp:a.b", L"pending"},
        {L"temp:a.c", L""},
        {L"layout:m?path=params.text", L"root text"},
        {L"layout:m/m?path=params.text", L"root text"},
        {L"layout:m/n?path=params.text", L"first n"},
        {L"layout:m/deep?path=params.text", L"deep text"},
        {L"layout:m/n2?path=params.text", L""},
        {L"layout:m/none?path=params.text", L""},
        {L"layout:nomodule?path=params.text", L""},
        {L"plain", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resolver.readResourceReference(c.text), c.value) << testing::PrintToString(c.text);
    }
    EXPECT_EQ(ResourceReferenceResolver(nullptr).readResourceReference(L"local:refs/doc?path=title"), L"");
}

TEST_F(ResourceReferenceStoreTest, WritesLocalValuesOfExistingDocumentsAndTempValues)
{
    // The file is read directly from disk and not through the resolver, whose answers would
    // already show the new values.
    const std::wstring userFile = root.userFolder(kPrinter) + L"refs\\user.json";
    std::string before;
    ASSERT_TRUE(testing_support::readFileRaw(userFile, before));

    resolver.writeResourceReference(L"local:refs/user?path=sub.text", L"new");
    // The document has no member "added", so the write has to create both levels of the path. A
    // missing document is treated differently, as the loop below shows.
    resolver.writeResourceReference(L"local:refs/user?path=added.deep", L"made");
    resolver.writeResourceReference(L"temp:x.y", L"pending");
    EXPECT_EQ(resolver.readResourceReference(L"local:refs/user?path=sub.text"), L"new");
    EXPECT_EQ(resolver.readResourceReference(L"local:refs/user?path=added.deep"), L"made");
    EXPECT_EQ(store->pendingValue()["x"]["y"].asString(), "pending");
    std::string after;
    ASSERT_TRUE(testing_support::readFileRaw(userFile, after));
    EXPECT_EQ(after, before);  // only the cached document changed

    for (const std::wstring text : {L"local:refs/none?path=title", L"local:refs/doc", L"layout:m?path=params.text",
                                    L"layout:m/n?path=params.text", L"plain"}) {
        resolver.writeResourceReference(text, L"written");
    }
    // Writing to a missing document must not create it, neither as a stored document nor as a
    // value that a later load would return.
    EXPECT_FALSE(storage::localStoreExists(*store, L"refs", L"none", 2));
    EXPECT_TRUE(storage::localStoreLoad(*store, L"refs", L"none")->isNull());
    EXPECT_EQ(resolver.readResourceReference(L"layout:m?path=params.text"), L"root text");
    EXPECT_EQ(resolver.readResourceReference(L"layout:m/n?path=params.text"), L"first n");
    // Searches the document's whole printed text, so the written word would be found wherever a
    // write without a path had put it.
    EXPECT_EQ(storage::localStoreLoad(*store, L"refs", L"doc")->toStyledString().find("written"), std::string::npos);
}
