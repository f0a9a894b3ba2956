/*
 * Turns a pick in a list into one of four outcomes, and an outcome into the number the toolkit's
 * check returns. A derived list calls offerPick first, acts on its outcome, and returns
 * checkResultOf of it.
 */
#include "stampsheet/gui/OverlayListPickCoordinator.h"

#include "gui/framework/ScreenContext.h"

namespace stampsheet::gui {

OverlayListPickCoordinator::OverlayListPickCoordinator(std::wstring key,
                                                       std::shared_ptr<::gui::framework::ScreenContext> context,
                                                       HWND ownerWindow, ::gui::framework::UiHost* textSource,
                                                       std::shared_ptr<plugin::StampSheetPlugin> store)
    : PickOneCoordinator(std::move(key), std::move(context), ownerWindow), store_(std::move(store))
{
    // An inherited member, which the initializer list cannot set; the base constructor called
    // above takes no text source.
    wordingSource_ = textSource;
}

OverlayListPickCoordinator::Pick OverlayListPickCoordinator::offerPick(std::wstring& picked)
{
    const std::shared_ptr<::gui::controls::ValueAdapter> adapter = getAdapter();
    if (!adapter) {
        return Pick::noTarget;
    }
    picked = adapter->getValue();
    // Compared before the context is looked at, so an unchanged pick counts as unchanged even
    // without one.
    if (picked == valueText_) {
        return Pick::unchanged;
    }
    if (!context_) {
        return Pick::noTarget;
    }
    return context_->setValueChecked(key_, picked, true) ? Pick::taken : Pick::refused;
}

std::int32_t OverlayListPickCoordinator::checkResultOf(Pick pick) noexcept
{
    switch (pick) {
    case Pick::unchanged:
        return 2;
    case Pick::refused:
        return 1;
    default:
        return 0;
    }
}

}  // namespace stampsheet::gui
