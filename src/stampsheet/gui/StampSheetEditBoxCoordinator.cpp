/*
 * Shows an item in an edit box in two independent steps: first the box's enabled state, from the
 * item's grayed and readOnly flags, then its text. The text step does not depend on whether a box
 * was found, and it also runs for a grayed item.
 */
#include "stampsheet/gui/StampSheetEditBoxCoordinator.h"

#include "gui/controls/Component.h"
#include "gui/controls/SharedCreation.h"
#include "gui/controls/ValueAdapter.h"
#include "gui/framework/ContextValueStore.h"
#include "gui/framework/HostText.h"

namespace stampsheet::gui {

StampSheetEditBoxCoordinator::StampSheetEditBoxCoordinator(std::wstring key,
                                                           std::shared_ptr<::gui::framework::ScreenContext> context,
                                                           HWND ownerWindow)
    : StringCoordinator(std::move(key), std::move(context), ownerWindow, false)
{
}

void StampSheetEditBoxCoordinator::applyTyped(const ::gui::framework::HostItem* item)
{
    if (!item) {
        return;
    }
    if (wholeGui_) {
        if (const auto box = wholeGui_->findComponent(L"EditBoxComponent", key_)) {
            // A locked item's area was shown disabled by update; enabling
            // the box inside it would let the user type over the lock.
            if (item->grayed != 0) {
                // grayed wins over readOnly: with grayed 1 and readOnly 0 the box is disabled,
                // with both 0 it is enabled, and with grayed 0 and readOnly 1 neither branch runs.
                box->showDisabled(false);
            } else if (item->readOnly == 0) {
                box->show();
            }
        }
    }
    if (adapter() && ::gui::framework::isStringItem(*item)) {
        adapter()->setText(::gui::framework::copyHostText(item->value));
    }
}

std::shared_ptr<StampSheetEditBoxCoordinator>
createStampSheetEditBoxCoordinator(const std::wstring& key,
                                   const std::shared_ptr<::gui::framework::ScreenContext>& context, HWND ownerWindow)
{
    auto coordinator = ::gui::controls::makeSharedOrThrow(new StampSheetEditBoxCoordinator(key, context, ownerWindow));
    // true here, where the overlay lists pass false: the value store holds this key.
    coordinator->setLocked(true);
    return coordinator;
}

}  // namespace stampsheet::gui
