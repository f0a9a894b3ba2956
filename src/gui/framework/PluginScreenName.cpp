/*
 * Opens a screen by name: one in the "plugin::" form goes to the host's plug-in screen service,
 * any other to runToolkitDialog. After a plug-in screen the calling context and its peers are
 * refreshed, since values may have changed meanwhile; the toolkit path returns without this step.
 */
#include "gui/framework/PluginScreenName.h"

#include "gui/framework/ListenerRegistry.h"
#include "gui/framework/ScreenContext.h"
#include "gui/framework/ToolkitDialog.h"

#include <boost/xpressive/xpressive.hpp>

namespace gui::framework {

namespace {

namespace xp = boost::xpressive;

const xp::wsregex& pluginScreenGrammar()
{
    // single_line: '^' and '$' only at the ends of the whole name.
    static const xp::wsregex grammar = xp::wsregex::compile(
        L"(?:^plugin::([^:]+)$)|(?:^plugin::([^:]+)::([^:]+)$)", xp::regex_constants::single_line);
    return grammar;
}

}  // namespace

std::optional<PluginScreenName> matchPluginScreenName(const std::wstring& name)
{
    xp::wsmatch parts;
    if (!xp::regex_match(name, parts, pluginScreenGrammar())) {
        return std::nullopt;
    }
    PluginScreenName result;
    // "plugin::abc" sets group 1 alone, while "plugin::abc::main" sets groups 2 and 3, giving
    // plugin "abc" and screen "main". The short form leaves the screen empty, which asks for the
    // plug-in's main screen.
    result.plugin = parts[1].matched ? parts[1].str() : parts[2].str();
    result.screen = parts[3].matched ? parts[3].str() : std::wstring();
    return result;
}

void parsePluginName(const std::wstring& name, const ScreenEnvironment& environment, HWND parent,
                     ScreenContext& context)
{
    const std::optional<PluginScreenName> plugin = matchPluginScreenName(name);
    if (!plugin) {
        runToolkitDialog(name, environment, parent);
        return;
    }
    HostPluginScreens* service = environment.uiHost != nullptr ? environment.uiHost->pluginScreens() : nullptr;
    if (service == nullptr) {
        return;
    }
    service->beginPlugin(plugin->plugin.c_str());
    service->showPluginScreen(plugin->plugin.c_str(), plugin->screen.c_str(), parent, environment.uiHost,
                              environment.rightToLeft ? 1 : 0);
    service->endPlugin(plugin->plugin.c_str());
    // Marking all contexts stale comes first, so that the refreshes below do not work from cached
    // items. The registry may already be gone, hence the null check.
    if (const std::shared_ptr<ListenerRegistry> registry = environment.lockListenerRegistry()) {
        registry->markAll();
    }
    context.onChanged(false, false);
    context.broadcast();
}

}  // namespace gui::framework
