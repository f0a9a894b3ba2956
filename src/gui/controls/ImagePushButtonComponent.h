#pragma once
// A push button that shows a bitmap instead of text, painted by the
// component: owner-drawn below the common controls 6, through custom draw
// from 6 on (decided once, when its window is made). A button shown disabled
// shows the image's "_disabled" variant when there is one. The image is
// drawn unscaled, centred, with the colour of its top left pixel
// transparent.
//
// The bitmaps come from the local store (the user's part, then the
// read-only part) under "gui/img", from the folder of a "local:" reference,
// or else from a bitmap file of that path; each is decoded once and kept
// until the component goes.

#include "gui/controls/PushButtonComponent.h"
#include "gui/controls/StoreBitmapCache.h"

#include <commctrl.h>

#include <map>
#include <memory>
#include <string>

namespace storage {
class LocalStorage;
}

namespace gui::controls {

class ImagePushButtonComponent : public PushButtonComponent {
public:
    ImagePushButtonComponent(std::wstring name, const gui::framework::ControlRect& rect, HWND parentWindow,
                             const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                             std::shared_ptr<ControlIdPool> idPool, gui::framework::UiHost* metadata,
                             std::uint16_t controlId, std::shared_ptr<storage::LocalStorage> storage,
                             std::wstring imageName);
    ~ImagePushButtonComponent() override;

    // Paints its own window's WM_DRAWITEM (owner-drawn) or NM_CUSTOMDRAW
    // (themed), after the base handling.
    bool onParentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    HWND createControlWindow() override;
    [[nodiscard]] std::wstring className() override { return L"ImagePushButtonComponent"; }

    virtual bool drawItem(const DRAWITEMSTRUCT* record, LRESULT& result);
    virtual bool customDraw(const NMCUSTOMDRAW* record, LRESULT& result);
    // The button face (DrawFrameControl).
    virtual void drawFrame(HDC dc, const RECT& area, bool disabled, bool pushed);
    // The image centred in the area.
    virtual void drawImage(HDC dc, const RECT& area);

    [[nodiscard]] bool isOwnerDrawn() const noexcept { return ownerDrawn_; }
    // The names decoded so far.
    [[nodiscard]] std::size_t cachedBitmaps() const noexcept { return bitmaps_.size(); }

protected:
    // The cached bitmap of the name, else the one loaded now; null when
    // there is none (and then nothing is cached, so the next paint tries
    // again).
    HBITMAP loadBitmap(const std::wstring& name);
    void drawTransparentBitmap(HDC source, int bitmapWidth, int bitmapHeight, HDC target, int x, int y, int width,
                               int height);

private:
    bool ownerDrawn_ = false;
    StoreBitmapCache bitmaps_;
    std::wstring imageName_;
};

// The DrawFrameControl state of the owner-drawn face.
[[nodiscard]] UINT imageButtonFrameState(bool disabled, bool pushed) noexcept;

// controlId as createPushButtonComponent takes it; storage may be empty
// (then only bitmap files are found).
[[nodiscard]] std::shared_ptr<ImagePushButtonComponent>
createImagePushButtonComponent(const std::wstring& name, const gui::framework::ControlRect& rect, HWND parentWindow,
                               const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                               const std::shared_ptr<ControlIdPool>& idPool, gui::framework::UiHost* metadata,
                               const std::shared_ptr<storage::LocalStorage>& storage, const std::wstring& imageName,
                               std::uint16_t controlId);

}  // namespace gui::controls
