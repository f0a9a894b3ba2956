#pragma once
// An image box that acts like a link: over it the mouse cursor becomes a
// hand, and a left click advances the value adapter it was given (for a
// check box's adapter, a flip). The control lets the mouse through to the
// dialog, so the icon answers the dialog's own mouse messages; a disabled or
// hidden icon neither changes the cursor nor reacts to clicks.

#include "gui/controls/ImageBoxComponent.h"

namespace gui::controls {

class ValueAdapter;

class ToggleIconComponent : public ImageBoxComponent {
public:
    ToggleIconComponent(std::wstring name, const gui::framework::ControlRect& rect, HWND parentWindow,
                        const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                        std::shared_ptr<ControlIdPool> idPool, gui::framework::UiHost* metadata,
                        std::uint16_t controlId, std::shared_ptr<storage::LocalStorage> storage,
                        std::shared_ptr<ValueAdapter> adapter, bool transparent);
    ~ToggleIconComponent() override;

    // The image box's handling, then the mouse: WM_SETCURSOR over the icon is
    // answered (the dialog keeps the hand), a left button release over it
    // clicks; mouse messages are never handled here.
    bool onParentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    [[nodiscard]] std::wstring className() override { return L"ToggleIconComponent"; }

    // The adapter's selectNext; nothing without an adapter.
    virtual void onClick();
    virtual void setHandCursor();

private:
    // Shown enabled and the point (dialog client coordinates) on it.
    [[nodiscard]] bool isActiveAt(int x, int y);

    std::shared_ptr<ValueAdapter> adapter_;
};

// adapter may be empty.
[[nodiscard]] std::shared_ptr<ToggleIconComponent>
createToggleIconComponent(const std::wstring& name, const gui::framework::ControlRect& rect, HWND parentWindow,
                          const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                          const std::shared_ptr<ControlIdPool>& idPool, gui::framework::UiHost* metadata,
                          const std::shared_ptr<storage::LocalStorage>& storage,
                          const std::shared_ptr<ValueAdapter>& adapter, bool transparent);

}  // namespace gui::controls
