// Plug-in screen names: the grammar, the host's plug-in screen service with
// the stand-in's call log, and the toolkit dialog branch through a recording
// function.

#include "gui/framework/PluginScreenName.h"

#include "gui/framework/ContextValueStore.h"
#include "gui/framework/ListenerRegistry.h"
#include "gui/framework/ScreenContext.h"
#include "gui/framework/ToolkitDialog.h"
#include "gui/framework/ToolkitFakes.h"
#include "host/ui/DialogContextStandin.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using gui::framework::matchPluginScreenName;
using gui::framework::parsePluginName;
using gui::framework::PluginScreenName;
using gui::framework::ScreenEnvironment;
using standin::Call;
using testing_support::attachCounting;

// A name is accepted with one or two non-empty parts after the exact lower-case prefix. A third
// part, a trailing separator, a single colon inside a part or text before the prefix makes it no
// plug-in name at all.
TEST(PluginScreenName, Grammar)
{
    struct Case {
        const wchar_t* name;
        // Empty for names that must not match. A match without a second part has an empty screen
        // text instead, as with plugin::fax.
        std::optional<PluginScreenName> parts;
    } cases[] = {
        {L"plugin::fax", PluginScreenName{L"fax", L""}},
        {L"plugin::fax::setup", PluginScreenName{L"fax", L"setup"}},
        {L"plugin::a::b::c", std::nullopt},
        {L"plugin:", std::nullopt},
        {L"plugin::", std::nullopt},
        {L"plugin::fax::", std::nullopt},
        {L"plugin::a:b", std::nullopt},
        {L"Plugin::fax", std::nullopt},
        {L"xplugin::fax", std::nullopt},
        {L"dialog_a", std::nullopt},
        {L"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto parts = matchPluginScreenName(c.name);
        EXPECT_EQ(parts.has_value(), c.parts.has_value()) << testing::PrintToString(c.name);
        // Both sides are tested before they are read, so a mismatch is reported by the check above
        // instead of reading an empty optional.
        if (parts && c.parts) {
            EXPECT_EQ(parts->plugin, c.parts->plugin);
            EXPECT_EQ(parts->screen, c.parts->screen);
        }
    }
}

struct ToolkitDialogRun {
    std::wstring name;
    gui::framework::UiHost* uiHost;
    HWND parent;
};

// The recorder is a plain function without an object, so its records need static storage. They
// outlive a single test, which is why the fixture's constructor clears them.
std::vector<ToolkitDialogRun>& toolkitRuns()
{
    static std::vector<ToolkitDialogRun> runs;
    return runs;
}

// Replaces the process-wide toolkit dialog function with a recorder for the length of one test.
// Two contexts share the host, the store and the registry, so a test can see whether a change made
// through one reaches the other.
class PluginScreenNameTest : public testing::Test {
protected:
    PluginScreenNameTest() : previous(gui::framework::setToolkitDialogFunction(&recordRun)) { toolkitRuns().clear(); }
    // The earlier function goes back in place for the tests that follow. Both contexts are
    // released before the table is asked whether all its records were given back, since a living
    // context may still hold some.
    ~PluginScreenNameTest() override
    {
        gui::framework::setToolkitDialogFunction(previous);
        peer.reset();
        context.reset();
        EXPECT_TRUE(host.valueTable().allGivenBack());
    }
    static void recordRun(const std::wstring& name, const ScreenEnvironment& environment, HWND parent)
    {
        toolkitRuns().push_back({name, environment.uiHost, parent});
    }
    // Only the host, the store, the registry and the reading direction are filled in; the other
    // arguments stay null.
    [[nodiscard]] ScreenEnvironment environment(bool rightToLeft)
    {
        return ScreenEnvironment(nullptr, &host, nullptr, nullptr, nullptr, store, registry, nullptr, nullptr,
                                 rightToLeft);
    }

    gui::framework::ToolkitDialogFunction previous;
    // Declared ahead of the store and the contexts, whose initialisers take its address. Members
    // are destroyed in reverse order, so the host also outlives them.
    standin::DialogContextStandin host;
    std::shared_ptr<gui::framework::ContextValueStore> store =
        std::make_shared<gui::framework::ContextValueStore>(&host);
    std::shared_ptr<gui::framework::ListenerRegistry> registry = std::make_shared<gui::framework::ListenerRegistry>();
    std::shared_ptr<gui::framework::ScreenContext> context =
        gui::framework::actCreateScreenContext(&host, nullptr, store, registry);
    std::shared_ptr<gui::framework::ScreenContext> peer =
        gui::framework::actCreateScreenContext(&host, nullptr, store, registry);
    // An invented handle, not a real window. The tests just pass it along and compare it.
    HWND parent = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x7070));
};

TEST_F(PluginScreenNameTest, APluginScreenIsShownByTheHostAndEveryContextChangesAfterIt)
{
    auto own = attachCounting(context);
    auto other = attachCounting(peer);
    parsePluginName(L"plugin::fax::setup", environment(true), parent, *context);

    // The host's calls must come in this order, with the screen shown between begin and end for
    // the same plug-in. The last argument of the middle call is the reading direction, 1 for right
    // to left.
    const std::vector<Call> expected = {
        {L"beginPlugin", {L"fax"}},
        {L"showPluginScreen", {L"fax", L"setup", standin::pointerArgument(parent), L"uiHost", L"1"}},
        {L"endPlugin", {L"fax"}},
    };
    EXPECT_EQ(host.log().calls(), expected);
    EXPECT_TRUE(context->isStale() && peer->isStale()) << "the other plug-in may have changed any setting";
    // One update for each context: the calling one must not be refreshed a second time through the
    // registry it shares with its peer.
    EXPECT_EQ(own->updates, 1);
    EXPECT_EQ(other->updates, 1) << "told through the dialog registry";
    EXPECT_TRUE(toolkitRuns().empty());

    host.log().clear();
    parsePluginName(L"plugin::fax", environment(false), parent, *context);
    EXPECT_EQ(host.log().callsOf(L"showPluginScreen"),
              (std::vector<Call>{{L"showPluginScreen", {L"fax", L"", standin::pointerArgument(parent), L"uiHost",
                                                        L"0"}}}));
}

TEST_F(PluginScreenNameTest, WithoutTheHostsServiceNothingHappens)
{
    auto own = attachCounting(context);
    // A well-formed plug-in name does not fall back to a toolkit dialog when the service is
    // missing. The contexts are not marked stale either, as no plug-in ran.
    host.withdraw(standin::HostObject::pluginScreens);
    parsePluginName(L"plugin::fax", environment(false), parent, *context);
    EXPECT_TRUE(host.log().calls().empty());
    EXPECT_FALSE(context->isStale());
    EXPECT_EQ(own->updates, 0);
    EXPECT_TRUE(toolkitRuns().empty());
}

TEST_F(PluginScreenNameTest, EveryOtherNameRunsTheToolkitDialogOfThatName)
{
    // The first two begin like plug-in names but break the grammar, so they take the same path as
    // an ordinary dialog name, with the text unchanged.
    for (const wchar_t* name : {L"plugin::a::b::c", L"plugin:", L"dialog_a"}) {
        parsePluginName(name, environment(false), parent, *context);
    }
    // An assertion rather than an expectation, because the lines below index into the list.
    ASSERT_EQ(toolkitRuns().size(), 3u);
    EXPECT_EQ(toolkitRuns()[0].name, L"plugin::a::b::c");
    EXPECT_EQ(toolkitRuns()[1].name, L"plugin:");
    EXPECT_EQ(toolkitRuns()[2].name, L"dialog_a");
    EXPECT_EQ(toolkitRuns()[2].uiHost, &host);
    EXPECT_EQ(toolkitRuns()[2].parent, parent);
    EXPECT_TRUE(host.log().callsOf(L"beginPlugin").empty());
}

}  // namespace
