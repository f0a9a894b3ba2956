/*
 * Draws a push button's bitmap by one of two routes, chosen when createControlWindow sets
 * ownerDrawn_ from the common controls version. onParentMessage reads that flag and sends
 * WM_DRAWITEM to drawItem or NM_CUSTOMDRAW to customDraw. Both routes meet in drawImage, which
 * picks the bitmap by the disabled state and centres it through drawTransparentBitmap. The window
 * must therefore be made before painting can take the right route, and the bitmaps stay owned by
 * the cache throughout.
 */
#include "gui/controls/ImagePushButtonComponent.h"

#include "gui/controls/SharedCreation.h"
#include "gui/framework/Theme.h"

namespace gui::controls {

namespace {

constexpr const wchar_t* disabledSuffix = L"_disabled";

// The themed push button's content margins, as the theme library names them.
constexpr int pushButtonPart = 1;         // BP_PUSHBUTTON
constexpr int normalState = 1;            // PBS_NORMAL
constexpr int contentMarginsProperty = 3602;  // TMT_CONTENTMARGINS

}  // namespace

// Builds the flags from independent parts, so a button can be pushed and inactive at once. Pushed
// and enabled gives DFCS_BUTTONPUSH, DFCS_ADJUSTRECT, DFCS_PUSHED and DFCS_FLAT together.
UINT imageButtonFrameState(bool disabled, bool pushed) noexcept
{
    UINT state = DFCS_BUTTONPUSH | DFCS_ADJUSTRECT;
    if (pushed) {
        state |= DFCS_PUSHED | DFCS_FLAT;
    }
    if (disabled) {
        state |= DFCS_INACTIVE;
    }
    return state;
}

ImagePushButtonComponent::ImagePushButtonComponent(std::wstring name, const gui::framework::ControlRect& rect,
                                                   HWND parentWindow,
                                                   const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                                                   std::shared_ptr<ControlIdPool> idPool,
                                                   gui::framework::UiHost* metadata, std::uint16_t controlId,
                                                   std::shared_ptr<storage::LocalStorage> storage,
                                                   std::wstring imageName)
    : PushButtonComponent(std::move(name), rect, parentWindow, coordinator, std::move(idPool), metadata, controlId),
      bitmaps_(std::move(storage)), imageName_(std::move(imageName))
{
}

// The window never holds the bitmaps (they are only drawn with), so they can
// go before the base destroys it.
ImagePushButtonComponent::~ImagePushButtonComponent() = default;

HWND ImagePushButtonComponent::createControlWindow()
{
    // Buttons send NM_CUSTOMDRAW only from version 6 of the common controls on, so older ones need
    // the owner-draw style. The flag has to be set before the style is chosen, and it must keep
    // matching the window, because onParentMessage listens for just one of the two messages.
    ownerDrawn_ = gui::framework::getCommonControlsVersion() < 6;
    HWND made = createButtonWindow(ownerDrawn_ ? (BS_BITMAP | BS_OWNERDRAW) : BS_BITMAP);
    if (made) {
        // The image is never mirrored in a right-to-left dialog.
        const LONG_PTR extended = GetWindowLongPtrW(made, GWL_EXSTYLE);
        // A child of a right-to-left parent can inherit this bit at creation, so it is taken off
        // the finished window; the other extended styles are written back as they were.
        if ((extended & WS_EX_LAYOUTRTL) != 0) {
            SetWindowLongPtrW(made, GWL_EXSTYLE, extended & ~static_cast<LONG_PTR>(WS_EX_LAYOUTRTL));
        }
    }
    return made;
}

bool ImagePushButtonComponent::onParentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                               LRESULT& result)
{
    // The base comes first, and a message it handles is not painted here.
    if (PushButtonComponent::onParentMessage(window, message, wParam, lParam, result)) {
        return true;
    }
    try {
        if (message == WM_DRAWITEM && lParam != 0 && ownerDrawn_) {
            const auto* record = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            // The parent receives these messages for its other controls as well, so the sender's
            // handle is compared before anything is drawn.
            if (window_ && record->hwndItem == window_) {
                return drawItem(record, result);
            }
        } else if (message == WM_NOTIFY && lParam != 0 && !ownerDrawn_) {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (window_ && header->hwndFrom == window_ && header->code == NM_CUSTOMDRAW) {
                // This call fills in result, so it has to come before the line that stores result
                // in the dialog.
                const bool handled = customDraw(reinterpret_cast<const NMCUSTOMDRAW*>(lParam), result);
                // A dialog answers notifications through its message result.
                SetWindowLongPtrW(parentWindow_, DWLP_MSGRESULT, result);
                return handled;
            }
        }
    } catch (...) {
    }
    // Also reached when painting threw: the exception ends here instead of passing through the
    // window procedure, and the message counts as not handled.
    return false;
}

bool ImagePushButtonComponent::drawItem(const DRAWITEMSTRUCT* record, LRESULT& result)
{
    if (!record) {
        return false;
    }
    // Stays 0 until the drawing is complete, so an exception on the way does not leave TRUE
    // behind.
    result = 0;
    const bool pushed = (record->itemState & ODS_SELECTED) != 0;
    RECT area = record->rcItem;
    // The order matters: the face covers the whole item, the image goes on top of it and the focus
    // rectangle comes last.
    drawFrame(record->hDC, area, isShownDisabled(), pushed);
    drawImage(record->hDC, area);
    if ((record->itemState & ODS_FOCUS) != 0) {
        // One pixel inside the edge: an item of (0, 0, 100, 30) gets its focus rectangle at (1, 1,
        // 99, 29). DrawFocusRect works by XOR, so it relies on the face having just been
        // repainted.
        InflateRect(&area, -1, -1);
        DrawFocusRect(record->hDC, &area);
    }
    result = TRUE;
    return true;
}

bool ImagePushButtonComponent::customDraw(const NMCUSTOMDRAW* record, LRESULT& result)
{
    // Other drawing stages are declined, leaving result untouched.
    if (!record || record->dwDrawStage != CDDS_PREPAINT) {
        return false;
    }
    RECT area = record->rc;
    MARGINS margins{};
    // The theme's margins shrink the area for both the image and the focus rectangle. Margins of 4
    // on the left and right turn a span of 0 to 80 into 4 to 76.
    if (SUCCEEDED(gui::framework::getButtonThemeMargins(window_, L"Button", record->hdc, pushButtonPart, normalState,
                                                         contentMarginsProperty, &area, &margins))) {
        area.left += margins.cxLeftWidth;
        area.right -= margins.cxRightWidth;
        area.top += margins.cyTopHeight;
        area.bottom -= margins.cyBottomHeight;
    } else {
        // Without theme margins a fixed 3 pixels come off each side, so 80 by 24 becomes 74 by 18.
        InflateRect(&area, -3, -3);
    }
    drawImage(record->hdc, area);
    if ((record->uItemState & CDIS_FOCUS) != 0) {
        DrawFocusRect(record->hdc, &area);
    }
    // Tells the control not to draw its own content over the image.
    result = CDRF_SKIPDEFAULT;
    return true;
}

void ImagePushButtonComponent::drawFrame(HDC dc, const RECT& area, bool disabled, bool pushed)
{
    // DFCS_ADJUSTRECT makes DrawFrameControl shrink the rectangle it is given, so it works on a
    // copy and the caller's area keeps its size.
    RECT face = area;
    DrawFrameControl(dc, &face, DFC_BUTTON, imageButtonFrameState(disabled, pushed));
}

void ImagePushButtonComponent::drawImage(HDC dc, const RECT& area)
{
    HBITMAP bitmap = nullptr;
    if (isShownDisabled()) {
        bitmap = loadBitmap(imageName_ + disabledSuffix);
    }
    // Serves the enabled button and also a disabled one whose image has no "_disabled" variant.
    if (!bitmap) {
        bitmap = loadBitmap(imageName_);
    }
    drawSelectedBitmap(dc, bitmap, [&](HDC memory, int width, int height) {
        drawTransparentBitmap(memory, width, height, dc, area.left, area.top, area.right - area.left,
                              area.bottom - area.top);
    });
}

void ImagePushButtonComponent::drawTransparentBitmap(HDC source, int bitmapWidth, int bitmapHeight, HDC target,
                                                     int x, int y, int width, int height)
{
    if (!window_) {
        return;
    }
    // Every pixel of this colour is left out, including those inside the picture, so an image
    // needs a corner colour it does not use elsewhere.
    const COLORREF transparent = GetPixel(source, 0, 0);
    // Unscaled: an image larger than the area is centred on it and
    // overlaps it.
    TransparentBlt(target, x + (width - bitmapWidth) / 2, y + (height - bitmapHeight) / 2, bitmapWidth,
                   bitmapHeight, source, 0, 0, bitmapWidth, bitmapHeight, transparent);
}

HBITMAP ImagePushButtonComponent::loadBitmap(const std::wstring& name)
{
    // The handle belongs to the cache, so callers draw with it but must not delete it.
    return bitmaps_.load(name, false, nullptr, window_);
}

std::shared_ptr<ImagePushButtonComponent>
createImagePushButtonComponent(const std::wstring& name, const gui::framework::ControlRect& rect, HWND parentWindow,
                               const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                               const std::shared_ptr<ControlIdPool>& idPool, gui::framework::UiHost* metadata,
                               const std::shared_ptr<storage::LocalStorage>& storage, const std::wstring& imageName,
                               std::uint16_t controlId)
{
    return createShared<ImagePushButtonComponent>(name, rect, parentWindow, coordinator, idPool, metadata,
                                                  buttonControlId(idPool.get(), controlId), storage, imageName);
}

}  // namespace gui::controls
