#include "gui/shortcut/ShortcutRegistrationHandler.h"

#include <stdexcept>
#include <utility>

namespace gui::shortcut {

namespace {

std::shared_ptr<ShortcutRegistrationHandler> makePlainHandler(HWND window, framework::UiHost* uiHost,
                                                              const std::shared_ptr<framework::ScreenContext>& context,
                                                              const std::shared_ptr<ShortcutService>& presetService)
{
    return std::make_shared<ShortcutRegistrationHandler>(window, uiHost, context, presetService);
}

ShortcutRegistrationHandlerFactory& installedFactory() noexcept
{
    static ShortcutRegistrationHandlerFactory factory = &makePlainHandler;
    return factory;
}

}  // namespace

ShortcutRegistrationHandler::ShortcutRegistrationHandler(HWND window, framework::UiHost* uiHost,
                                                         std::shared_ptr<framework::ScreenContext> context,
                                                         std::shared_ptr<ShortcutService> presetService)
    : window_(window), uiHost_(uiHost), context_(std::move(context)), presetService_(std::move(presetService))
{
}

bool ShortcutRegistrationHandler::validateShortcutEntry(bool)
{
    // Nothing registered: nothing can fail.
    return true;
}

std::shared_ptr<ShortcutRegistrationHandler>
makeShortcutRegistrationHandler(HWND window, framework::UiHost* uiHost,
                                const std::shared_ptr<framework::ScreenContext>& context,
                                const std::shared_ptr<ShortcutService>& presetService)
{
    std::shared_ptr<ShortcutRegistrationHandler> handler = installedFactory()(window, uiHost, context, presetService);
    if (!handler) {
        throw std::runtime_error("Bad Allocation");
    }
    return handler;
}

ShortcutRegistrationHandlerFactory setShortcutRegistrationHandlerFactory(
    ShortcutRegistrationHandlerFactory factory) noexcept
{
    return std::exchange(installedFactory(), factory ? factory : &makePlainHandler);
}

}  // namespace gui::shortcut
