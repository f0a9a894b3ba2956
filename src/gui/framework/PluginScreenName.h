#pragma once
// How a screen opens another screen by name. A name made of "plugin::" and a
// plug-in name, optionally followed by "::" and a screen name, is another
// plug-in's screen, which the host shows; every other name is a dialog
// screen of the toolkit.

#include "gui/framework/ScreenEnvironment.h"

#include <windows.h>

#include <optional>
#include <string>

namespace gui::framework {

class ScreenContext;

struct PluginScreenName {
    std::wstring plugin;
    std::wstring screen;  // empty for the plug-in's main screen

    bool operator==(const PluginScreenName& other) const { return plugin == other.plugin && screen == other.screen; }
};

// The parts of "plugin::<plug-in>" or "plugin::<plug-in>::<screen>", where
// neither part is empty or holds a ':'; nullopt for any other name.
[[nodiscard]] std::optional<PluginScreenName> matchPluginScreenName(const std::wstring& name);

// A plug-in's screen: shown through the host's plug-in screen service
// (begin, show, end; their answers are not looked at), after which every
// context of the dialog is marked stale and the context changes and tells
// the dialog registry's other contexts, as the other plug-in may have changed
// any setting. Nothing happens when the host has no such service. Any other
// name runs the toolkit's dialog screen of that name (runToolkitDialog).
// Exceptions of the host and of the dialog pass to the caller.
void parsePluginName(const std::wstring& name, const ScreenEnvironment& environment, HWND parent,
                     ScreenContext& context);

}  // namespace gui::framework
