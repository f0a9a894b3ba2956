/*
 * Builds the list from which a page reference is chosen, passing its five arguments unchanged to a
 * factory template, so that the coordinator type is the only choice made here.
 */
#include "stampsheet/gui/StampSheetNamelistReferCoordinator.h"

namespace stampsheet::gui {

std::shared_ptr<StampSheetNamelistReferCoordinator> createStampSheetNamelistReferCoordinator(
    const std::wstring& key, const std::shared_ptr<::gui::framework::ScreenContext>& context, HWND ownerWindow,
    ::gui::framework::UiHost* textSource, const std::shared_ptr<plugin::StampSheetPlugin>& store)
{
    return createOverlayListCoordinator<StampSheetNamelistReferCoordinator>(key, context, ownerWindow, textSource,
                                                                            store);
}

}  // namespace stampsheet::gui
