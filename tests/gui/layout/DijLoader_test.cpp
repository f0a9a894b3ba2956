/*
 * Turns layout descriptions in JSON into a series of builder calls on a module. The loader walks
 * the root, then its parameters, then its child nodes, and a recording module notes each call as a
 * line of text, so whole call sequences can be compared. Layouts come either from a text passed in
 * or from a file in the store. Text that does not parse gives false and no calls, while valid JSON
 * of an unexpected shape still counts as loaded.
 */
#include "gui/layout/DijLoader.h"

#include "LayoutTestSupport.h"
#include "storage/LocalStorage.h"
#include "support/MessageBoxScript.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

using namespace gui::layout;
using namespace layouttest;
using storetest::JsonBoxRecorder;
using storetest::StoreRoot;
using Calls = std::vector<std::wstring>;

namespace {

class DijLoaderTest : public testing::Test {
protected:
    // The order of these members matters: the store is made from the root and the loader from the
    // store, and they are destroyed in the reverse order.
    StoreRoot root{L"dij"};
    std::shared_ptr<storage::LocalStorage> store = makeLayoutStore(root);
    DijLoader loader{store};
    std::shared_ptr<RecordingModule> module = std::make_shared<RecordingModule>();
};

}  // namespace

TEST_F(DijLoaderTest, TurnsEveryKindOfValueIntoItsBuilderCall)
{
    // The name is passed without its extension; the loader adds "dij" itself.
    ASSERT_TRUE(loader.loadFile(module, kLayoutFolder, L"conversion"));
    // Sets are bracketed by beginSetValue and endSetValue, and what stands between belongs to the
    // set. Array items have no key and are named by position, so the list gives 0, 1 and 2. The
    // smallest 32-bit integer, -2147483648, still passes as a number.
    const Calls expected = {
        L"beginRootNode conversion Test::Node",
        // members in key order; numbers that are no 32-bit integers, null
        // and malformed "call::" texts give nothing
        L"function call [target].[refer]",
        L"function callleading [].[refer]",
        L"beginSetValue DI::Set::Hash emptyhash",
        L"endSetValue",
        L"beginSetValue DI::Set::Array emptylist",
        L"endSetValue",
        L"beginSetValue DI::Set::Hash hash",
        L"beginSetValue DI::Set::Hash a",
        L"string deep x DI::String",
        L"endSetValue",
        L"integer b 1 DI::Integer",
        L"endSetValue",
        L"string inner a module::b DI::String",
        L"integer int 10 DI::Integer",
        L"beginSetValue DI::Set::Array list",
        L"boolean 0 true DI::Boolean",
        L"string 1 two DI::String",
        L"beginSetValue DI::Set::Hash 2",
        L"integer n 3 DI::Integer",
        L"endSetValue",
        L"endSetValue",
        L"integer negative -2147483648 DI::Integer",
        L"boolean no false DI::Boolean",
        L"reference ref target #Undefined#",
        L"string text plain DI::String",
        L"string utf8 \u00e9t\u00e9 DI::String",
        L"boolean yes true DI::Boolean",
        // "params" as an array and "modules" as an object are ignored
        L"beginChildNode child Test::Node",
        L"endChildNode",
        L"beginChildNode conversion Test::Other",
        L"endChildNode",
        // 7 and "not a node" are skipped
        L"beginChildNode leaf ",
        L"endChildNode",
        L"endRootNode",
    };
    EXPECT_EQ(module->calls, expected);
    // Only the fixture's own reference is left, so a loader that lives on does not keep a finished
    // module alive.
    EXPECT_EQ(module.use_count(), 1);  // the loader let it go
}

TEST_F(DijLoaderTest, LoadsTextAndGivesUnnamedNodesTheModulesName)
{
    struct Case {
        std::string text;
        Calls calls;
    };
    // A missing name falls back to the module's name, for children as well as the root. A null
    // child still opens and closes an untyped node, while the number and the text among the
    // children in the file above were skipped. A type that is no text, such as 5, counts as none.
    const Case cases[] = {
        {R"({"type": "Screen::Dialog", "name": "", "modules": [{"type": "Gui::Line"}, null]})",
         {L"beginRootNode main_dialog Screen::Dialog", L"beginChildNode main_dialog Gui::Line", L"endChildNode",
          L"beginChildNode main_dialog ", L"endChildNode", L"endRootNode"}},
        // An untyped root still hands over its parameters and children; the
        // module decides what to keep.
        {R"({"name": "r", "type": 5, "params": {"a": 1}, "modules": [{"name": "c"}]})",
         {L"beginUntypedRoot", L"integer a 1 DI::Integer", L"beginChildNode c ", L"endChildNode",
          L"endRootNode"}},
        {"null", {L"beginUntypedRoot", L"endRootNode"}},
        {"[1]", {}},
    };
    for (const Case& c : cases) {
        auto recording = std::make_shared<RecordingModule>();
        // Valid JSON is a success even when it yields nothing: "[1]" answers true without a single
        // call.
        EXPECT_TRUE(loader.loadText(recording, L"main_dialog", c.text)) << c.text;
        EXPECT_EQ(recording->calls, c.calls) << c.text;
    }
}

TEST_F(DijLoaderTest, TextThatDoesNotParseShowsOneBoxAndLoadsNothing)
{
    for (const std::string& text : {std::string(), std::string(R"({"type": "Gui::Line",)")}) {
        // A new script for each text, so the count of one box holds for that text alone.
        testing_support::MessageBoxScript boxes;
        EXPECT_FALSE(loader.loadText(module, L"main_dialog", text));
        // Both texts share the fixture's module, so nothing may have been called by the earlier
        // one either.
        EXPECT_TRUE(module->calls.empty());
        const auto shown = boxes.boxes();
        ASSERT_EQ(shown.size(), 1u) << text;
        EXPECT_EQ(shown[0].owner, nullptr);
        EXPECT_EQ(shown[0].caption, L"JSON Syntax Error");
        EXPECT_EQ(shown[0].flags, static_cast<UINT>(0x40030));
        // Searching backwards from position 0 tests whether the text starts with this prefix. The
        // column and the parser's message after it are left open.
        EXPECT_EQ(shown[0].text.rfind(L"main_dialog\n\n* Line 1, Column ", 0), 0u) << testing::PrintToString(shown[0].text);
    }
}

TEST_F(DijLoaderTest, ReadsFilesFromTheReadOnlyPartOnly)
{
    const std::wstring userLayout = root.userFolder(kPrinter) + L"test\\layout\\";
    // A user copy with the same name as the built-in file. If it won, the empty object would be
    // loaded and the first call could not name Test::Node.
    ASSERT_TRUE(storage::localStoreWrite(*store, {'{', '}'}, kLayoutFolder, L"conversion.dij"));
    ASSERT_TRUE(storage::localStoreWrite(*store, {'{', '}'}, kLayoutFolder, L"useronly.dij"));
    // Makes sure the file really exists in the user's folder, so the failed load below shows that
    // it was passed over and not that it was never written.
    ASSERT_TRUE(testing_support::fileExistsRaw(userLayout + L"useronly.dij"));

    EXPECT_TRUE(loader.loadFile(module, kLayoutFolder, L"conversion"));
    EXPECT_EQ(module->calls.front(), L"beginRootNode conversion Test::Node");

    for (const std::wstring name : {L"useronly", L"missing", L""}) {
        // The fixture's module already holds the calls of the successful load, so each failing
        // name gets a fresh recorder.
        auto recording = std::make_shared<RecordingModule>();
        EXPECT_FALSE(loader.loadFile(recording, kLayoutFolder, name));
        EXPECT_TRUE(recording->calls.empty());
    }
}

TEST_F(DijLoaderTest, AFileThatDoesNotParseIsReportedByTheStore)
{
    // Must exist before the load, since it collects the reports made from then on.
    const JsonBoxRecorder reports;
    // For a file the store reports the syntax error, and it is reported once. For text passed in
    // directly, the test above expects a message box instead.
    EXPECT_FALSE(loader.loadFile(module, kLayoutFolder, L"broken"));
    EXPECT_TRUE(module->calls.empty());
    ASSERT_EQ(JsonBoxRecorder::reports().size(), 1u);
    // The report has to name the file with its extension, although the loader was asked for
    // "broken" alone.
    EXPECT_NE(JsonBoxRecorder::reports()[0].first.find(L"broken.dij"), std::wstring::npos);
    EXPECT_EQ(loader.extension(), L"dij");
}
