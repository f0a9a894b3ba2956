#pragma once
// The coordinator of a "pickone" setting, shared by the radio buttons, the
// combo box and the check box: the control's value adapter decides how the
// choices are shown.
//
// The choices last given to the adapter and the item's combined lock state
// are cached, so that a record with the same choices, the same unavailable
// flags and the same lock state only sets the shown value: refilling a
// drop-down while it is open would close it.

#include "gui/controls/ValueAdapter.h"
#include "gui/framework/Coordinator.h"

#include <memory>
#include <string>
#include <vector>

namespace gui::layout {

class PickOneCoordinator : public gui::framework::FeatureCoordinator {
public:
    struct CachedChoice {
        std::wstring name;
        bool unavailable = false;
        bool operator==(const CachedChoice& other) const
        {
            return name == other.name && unavailable == other.unavailable;
        }
    };

    PickOneCoordinator(std::wstring key, std::shared_ptr<gui::framework::ScreenContext> context, HWND ownerWindow);

    [[nodiscard]] std::wstring className() const override { return L"PickOneCoordinator"; }
    // What a value change pushes: collectChoices.
    void show() override { collectChoices(); }
    // The adapter's value offered to the context (with the dialog's other
    // contexts told): 2 when it is the value shown, 0 when written, 1 when
    // refused. While the context refreshes, the screen of the owner window
    // (when it has one) does not draw; the lock is released on every path.
    std::int32_t check() override;
    // Refills the adapter when the choices or the lock state differ from
    // the cache, then shows the record's value.
    void applyTyped(const gui::framework::HostItem* item) override;
    // Shows the value shown last again (after a refused change).
    void restoreControl() override;

    // Appends every choice of the current "pickone" record to the cache as
    // unavailable, without clearing it first; only while bound. The cache
    // then differs from the next record's choices (unless all of them are
    // unavailable), so the next applyTyped refills the control after a value
    // change.
    virtual void collectChoices();
    // Keeps the first adapter given.
    virtual void attachAdapter(const std::shared_ptr<gui::controls::ValueAdapter>& adapter);
    [[nodiscard]] virtual std::shared_ptr<gui::controls::ValueAdapter> getAdapter() const { return adapter_; }

    [[nodiscard]] const std::vector<CachedChoice>& cachedChoices() const noexcept { return choices_; }
    [[nodiscard]] bool lockState() const noexcept { return locked_; }

private:
    std::shared_ptr<gui::controls::ValueAdapter> adapter_;
    bool locked_ = false;
    std::vector<CachedChoice> choices_;
};

// Attached to its context, its key not held by the dialog's value store.
[[nodiscard]] std::shared_ptr<PickOneCoordinator>
createPickOneCoordinator(const std::wstring& key, const std::shared_ptr<gui::framework::ScreenContext>& context,
                         HWND ownerWindow);

}  // namespace gui::layout
