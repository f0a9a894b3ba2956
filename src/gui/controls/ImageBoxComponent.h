#pragma once
// A bitmap in an owner-drawn "Static" control: one fixed image the layout
// names, or whatever the box's image coordinator draws for the current value
// of its setting (its action calls showImage while the box paints). Images
// are read from the plug-in's stores by name, kept per box, and drawn at
// their own size, optionally with the colour of their top left pixel as the
// transparent colour.
//
// Images are only loaded and drawn while the box paints: the paint context
// is that of the latest WM_DRAWITEM and means nothing outside it.

#include "gui/controls/Component.h"
#include "gui/controls/StoreBitmapCache.h"

#include <cstdint>
#include <memory>
#include <string>

namespace storage {
class LocalStorage;
}

namespace gui::controls {

class ImageBoxComponent : public Component {
public:
    // A box with an image name is fixed; one without is coordinator-driven.
    // imageFlag makes the "_reverse" variants of an image come first.
    ImageBoxComponent(std::wstring name, const gui::framework::ControlRect& rect, HWND parentWindow,
                      const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                      std::shared_ptr<ControlIdPool> idPool, gui::framework::UiHost* metadata, std::uint16_t controlId,
                      std::shared_ptr<storage::LocalStorage> storage, bool fixed, std::wstring imageName,
                      bool transparent, bool imageFlag);
    // Deletes every bitmap loaded.
    ~ImageBoxComponent() override;

    // The base handling, then the box's own WM_DRAWITEM: drawContents.
    bool onParentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    HWND createControlWindow() override;
    [[nodiscard]] std::wstring className() override { return L"ImageBoxComponent"; }

    // Keeps transparent and, unless the box is hidden, draws the source's
    // bitmap of width by height at the box's top left.
    virtual void drawFromContext(HDC source, int width, int height, bool transparent);
    // Draws the image name, or name + "_" + suffix, at (x, y) of the box
    // while it paints; false when it is not painting, is hidden or has no
    // such image.
    virtual bool showImage(const std::wstring& name, const std::wstring& suffix, int x, int y);
    [[nodiscard]] virtual HDC getPaintContext();
    // Paints the box: the fixed image, or what the coordinator's action
    // draws.
    virtual void drawContents(HDC dc);
    // The source's bitmap, unscaled, at (margin + x, margin + y) of the paint
    // context.
    virtual void blit(HDC source, int width, int height, int x, int y);

    // Pixels added to the drawing position on the left and the top.
    void setMargin(std::uint32_t margin) noexcept { margin_ = margin; }
    [[nodiscard]] std::size_t cachedBitmaps() const noexcept { return bitmaps_.size(); }

protected:
    // Made for the paint context.
    HBITMAP loadBitmap(const std::wstring& name);

private:
    HDC paintContext_ = nullptr;
    bool fixed_;
    std::wstring imageName_;
    bool transparent_;
    StoreBitmapCache bitmaps_;
    std::uint32_t margin_ = 0;
};

// A coordinator-driven box. Throws std::invalid_argument "metadata is NULL."
// without metadata.
[[nodiscard]] std::shared_ptr<ImageBoxComponent>
createImageBoxComponent(const std::wstring& name, const gui::framework::ControlRect& rect, HWND parentWindow,
                        const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                        const std::shared_ptr<ControlIdPool>& idPool, gui::framework::UiHost* metadata,
                        const std::shared_ptr<storage::LocalStorage>& storage, bool transparent);
// A box that shows the one image, driven by no coordinator. Throws
// std::invalid_argument "metadata is NULL." without metadata.
[[nodiscard]] std::shared_ptr<ImageBoxComponent>
createFixedImageBoxComponent(const std::wstring& name, const gui::framework::ControlRect& rect, HWND parentWindow,
                             const std::shared_ptr<ControlIdPool>& idPool, gui::framework::UiHost* metadata,
                             const std::shared_ptr<storage::LocalStorage>& storage, const std::wstring& imageName,
                             bool transparent, bool imageFlag);

}  // namespace gui::controls
