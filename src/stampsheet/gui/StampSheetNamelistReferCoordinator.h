#pragma once
// The list of entry names a page reference setting is chosen from
// ("stm_namelist_refer_all" and the three page references). A pick sets only
// that reference in the context: the store's selection and the other
// references stay as they are.

#include "stampsheet/gui/OverlayListPickCoordinator.h"

namespace stampsheet::gui {

class StampSheetNamelistReferCoordinator final : public OverlayListPickCoordinator {
public:
    using OverlayListPickCoordinator::OverlayListPickCoordinator;

    [[nodiscard]] std::wstring className() const override { return L"StampSheetNamelistReferCoordinator"; }
    // 2 for the value shown, 0 when the context took the pick (or there is
    // no adapter or context), 1 when it refused it.
    std::int32_t check() override
    {
        std::wstring picked;
        return checkResultOf(offerPick(picked));
    }
};

// Attached to its context, its key not held by the dialog's value store.
[[nodiscard]] std::shared_ptr<StampSheetNamelistReferCoordinator> createStampSheetNamelistReferCoordinator(
    const std::wstring& key, const std::shared_ptr<::gui::framework::ScreenContext>& context, HWND ownerWindow,
    ::gui::framework::UiHost* textSource, const std::shared_ptr<plugin::StampSheetPlugin>& store);

}  // namespace stampsheet::gui
