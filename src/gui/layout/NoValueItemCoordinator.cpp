/*
 * Makes the coordinator through makeSharedOrThrow and sets it unlocked before the caller receives
 * it, so callers start from that state without a call of their own.
 */
#include "gui/layout/NoValueItemCoordinator.h"

#include "gui/controls/SharedCreation.h"

namespace gui::layout {

std::shared_ptr<NoValueItemCoordinator>
createNoValueItemCoordinator(const std::wstring& name, const std::shared_ptr<gui::framework::ScreenContext>& context,
                             HWND window)
{
    const std::shared_ptr<NoValueItemCoordinator> coordinator =
        gui::controls::makeSharedOrThrow(new NoValueItemCoordinator(name, context, window));
    coordinator->setLocked(false);
    return coordinator;
}

}  // namespace gui::layout
