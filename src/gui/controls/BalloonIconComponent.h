#pragma once
// The small owner-drawn button with the image "balloon" beside a locked
// item: clicking it runs its coordinator's action (which explains why the
// item is locked). In automatic mode it is shown exactly while the controls
// it belongs to are shown disabled, and then stays clickable; in manual mode
// only showManual and hideManual show and hide it. It keeps itself
// vertically centred on its target control.
//
// Every paint message alternates: one draws the image and the focus
// rectangle, the next only asks for the area to be erased and painted again,
// so that each change of the button's state draws on a clean background.

#include "gui/controls/ImageBoxComponent.h"

namespace gui::controls {

class BalloonIconComponent : public ImageBoxComponent {
public:
    BalloonIconComponent(std::wstring name, const gui::framework::ControlRect& rect, HWND parentWindow,
                         const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                         std::shared_ptr<ControlIdPool> idPool, gui::framework::UiHost* metadata,
                         std::uint16_t controlId, std::shared_ptr<storage::LocalStorage> storage, bool manual);
    ~BalloonIconComponent() override;

    // The base handling, then the icon's WM_DRAWITEM (draw, or erase).
    bool onParentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // BN_CLICKED: the coordinator's action.
    void onCommand(std::uint16_t notification) override;
    // Also keeps the hand cursor over the button: the button itself never
    // sees WM_SETCURSOR.
    void realize() override;
    // Automatic mode: hides the icon (its controls are enabled).
    void show() override;
    // flag: hides the icon; otherwise, in automatic mode, shows it enabled.
    void showDisabled(bool flag) override;
    HWND createControlWindow() override;
    [[nodiscard]] std::wstring className() override { return L"BalloonIconComponent"; }

    // Manual mode only.
    virtual void showManual();
    virtual void hideManual();
    // Aligns to the component from now on, each time it is resized.
    virtual void attachTarget(const std::shared_ptr<Component>& target);
    virtual void drawFocus(const DRAWITEMSTRUCT& record);
    virtual void setHandCursor();
    // Centres the icon vertically on the target's extent.
    virtual void alignToTarget();

    [[nodiscard]] bool isManual() const noexcept { return manual_; }
    [[nodiscard]] bool isDrawn() const noexcept { return drawn_; }

private:
    bool manual_;
    bool drawn_ = false;
    bool cursorListened_ = false;
    std::shared_ptr<Component> target_;
};

// The image "balloon", transparent, one pixel in from the top left.
[[nodiscard]] std::shared_ptr<BalloonIconComponent>
createBalloonIconComponent(const std::wstring& name, const gui::framework::ControlRect& rect, HWND parentWindow,
                           const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                           const std::shared_ptr<ControlIdPool>& idPool, gui::framework::UiHost* metadata,
                           const std::shared_ptr<storage::LocalStorage>& storage, bool manual);

}  // namespace gui::controls
