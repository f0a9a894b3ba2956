#pragma once
// The string coordinator of the overlay dialog's name and path edit boxes.
// Unlike the toolkit's string coordinator it leaves the box's limits alone
// and shows the value also while the setting is constrained: the box is then
// disabled, but the user still sees which entry's text it holds.

#include "gui/framework/StringCoordinator.h"

#include <memory>
#include <string>

namespace stampsheet::gui {

class StampSheetEditBoxCoordinator final : public ::gui::framework::StringCoordinator {
public:
    StampSheetEditBoxCoordinator(std::wstring key, std::shared_ptr<::gui::framework::ScreenContext> context,
                                 HWND ownerWindow);

    [[nodiscard]] std::wstring className() const override { return L"StampSheetEditBoxCoordinator"; }
    // The edit box named by the key, within the whole edit area, is shown
    // disabled while the item is constrained, and enabled while it is
    // neither constrained nor locked (a locked one stays as update left the
    // area: disabled); a "string" value goes to the box in every case.
    void applyTyped(const ::gui::framework::HostItem* item) override;
};

// Attached to its context with its key held by the dialog's value store.
[[nodiscard]] std::shared_ptr<StampSheetEditBoxCoordinator>
createStampSheetEditBoxCoordinator(const std::wstring& key,
                                   const std::shared_ptr<::gui::framework::ScreenContext>& context, HWND ownerWindow);

}  // namespace stampsheet::gui
