#pragma once
// What the overlay dialog's lists of entry names share: they are pick-one
// coordinators bound to the plug-in object (the dialog's store), and a pick
// is offered to the context without holding back the screen's drawing (the
// entry a pick loads refreshes the controls it changes itself).

#include "gui/controls/SharedCreation.h"
#include "gui/layout/PickOneCoordinator.h"

#include <cstdint>
#include <memory>
#include <string>

namespace plugin {
class StampSheetPlugin;
}

namespace stampsheet::gui {

class OverlayListPickCoordinator : public ::gui::layout::PickOneCoordinator {
public:
    OverlayListPickCoordinator(std::wstring key, std::shared_ptr<::gui::framework::ScreenContext> context,
                               HWND ownerWindow, ::gui::framework::UiHost* textSource,
                               std::shared_ptr<plugin::StampSheetPlugin> store);

    [[nodiscard]] const std::shared_ptr<plugin::StampSheetPlugin>& store() const noexcept { return store_; }

protected:
    enum class Pick { unchanged, noTarget, taken, refused };
    // The adapter's value against the one shown and, when it differs, into
    // the context with the dialog's other contexts told. noTarget without an
    // adapter or a context. picked is the adapter's value.
    [[nodiscard]] Pick offerPick(std::wstring& picked);
    // What the toolkit's check answers for a pick: 0 value taken (or nothing
    // to take it), 1 refused, 2 unchanged.
    [[nodiscard]] static std::int32_t checkResultOf(Pick pick) noexcept;

    std::shared_ptr<plugin::StampSheetPlugin> store_;
};

// A list coordinator of the class T, attached to its context, its key not
// held by the dialog's value store.
template <class T>
[[nodiscard]] std::shared_ptr<T>
createOverlayListCoordinator(const std::wstring& key, const std::shared_ptr<::gui::framework::ScreenContext>& context,
                             HWND ownerWindow, ::gui::framework::UiHost* textSource,
                             const std::shared_ptr<plugin::StampSheetPlugin>& store)
{
    auto coordinator = ::gui::controls::makeSharedOrThrow(new T(key, context, ownerWindow, textSource, store));
    coordinator->setLocked(false);
    return coordinator;
}

}  // namespace stampsheet::gui
