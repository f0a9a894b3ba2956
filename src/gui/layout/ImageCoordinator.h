#pragma once
// Chooses the picture of an icon from its setting: the image named like the
// setting with its value ("size" with "a4": "size_a4"), else the one named
// like the setting. While the setting is constrained or locked (shown
// disabled) the "_disabled" variants come first: "size_a4_disabled",
// "size_disabled", "size_a4", "size". The box repaints only when the value
// or the disabled state changed.
//
// A value is only part of an image name while it is a plain name: one with
// "..", a path separator or a drive (a colon) could make the image loader
// open a file outside the stores, so for such a value only the images named
// without it are tried.

#include "gui/framework/Coordinator.h"

#include <memory>
#include <string>

namespace gui::controls {
class ImageBoxComponent;
}

namespace gui::layout {

class ImageCoordinator : public gui::framework::Coordinator {
public:
    ImageCoordinator(std::wstring key, std::shared_ptr<gui::framework::ScreenContext> context, HWND window);

    void onValueChanged() override { update(); }
    // Draws the chosen image; what the image box calls while it paints.
    void onAction() override;
    void update() override;
    [[nodiscard]] std::wstring className() const override { return L"ImageCoordinator"; }
    // The first box given stays.
    virtual void setComponent(const std::shared_ptr<gui::controls::ImageBoxComponent>& component);

    [[nodiscard]] const std::wstring& itemName() const noexcept { return itemName_; }
    [[nodiscard]] const std::wstring& shownValue() const noexcept { return shownValue_; }
    [[nodiscard]] bool shownDisabled() const noexcept { return shownDisabled_; }

private:
    std::shared_ptr<gui::controls::ImageBoxComponent> component_;
    std::wstring itemName_;
    std::wstring shownValue_;
    bool shownDisabled_ = false;
};

// Attached to the context; the item name is the key. Throws
// std::runtime_error "Bad Allocation" when it cannot be made.
[[nodiscard]] std::shared_ptr<ImageCoordinator>
createImageCoordinator(const std::wstring& key, const std::shared_ptr<gui::framework::ScreenContext>& context,
                       HWND window);

// The value can be part of an image name: no "..", '\', '/' or ':'.
[[nodiscard]] bool isPlainImageValue(const std::wstring& value);

}  // namespace gui::layout
