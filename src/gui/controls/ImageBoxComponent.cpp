/*
 * Paints an image into an owner-drawn static control when the parent window receives WM_DRAWITEM.
 * onParentMessage picks out the record that carries the box's own id and passes its device context
 * to drawContents, which stores it in paintContext_ before any drawing starts. A fixed box then
 * calls showImage itself; a driven one runs its coordinator, which can call back into showImage or
 * drawFromContext. Both ways end in blit, which reads the shared paintContext_, margin_ and
 * transparent_.
 */
#include "gui/controls/ImageBoxComponent.h"

#include "gui/controls/ControlIdPool.h"
#include "gui/controls/SharedCreation.h"
#include "gui/framework/Coordinator.h"

#include <stdexcept>

namespace gui::controls {

using gui::framework::ControlRect;

namespace {

// WS_CHILD WS_VISIBLE WS_GROUP SS_CENTERIMAGE SS_OWNERDRAW. Without
// SS_NOTIFY the mouse reaches the dialog, not the control.
constexpr DWORD kImageBoxStyle = 0x5002020D;

// Both factories call this before allocateControlId, so a missing host throws before an id is
// requested from the pool.
void requireMetadata(const gui::framework::UiHost* metadata)
{
    if (!metadata) {
        throw std::invalid_argument("metadata is NULL.");
    }
}

}  // namespace

// The fixed flag alone selects the branch in drawContents; it is not derived from imageName, so
// callers must pass the two consistently, as the factories below do.
ImageBoxComponent::ImageBoxComponent(std::wstring name, const ControlRect& rect, HWND parentWindow,
                                     const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                                     std::shared_ptr<ControlIdPool> idPool, gui::framework::UiHost* metadata,
                                     std::uint16_t controlId, std::shared_ptr<storage::LocalStorage> storage,
                                     bool fixed, std::wstring imageName, bool transparent, bool imageFlag)
    : Component(std::move(name), rect, parentWindow, coordinator, std::move(idPool), metadata, controlId, imageFlag),
      fixed_(fixed), imageName_(std::move(imageName)), transparent_(transparent), bitmaps_(std::move(storage))
{
}

// The bitmaps are only ever selected while drawing, so they can go before
// the base destroys the window.
ImageBoxComponent::~ImageBoxComponent() = default;

HWND ImageBoxComponent::createControlWindow()
{
    // The layout's style bits are OR-ed in, so they can add to the fixed style but not remove from
    // it. For a child window the menu argument is the control id, which comes back as CtlID in
    // WM_DRAWITEM and is what onParentMessage matches.
    return CreateWindowExW(WS_EX_NOPARENTNOTIFY, L"Static", L"", rect_.style | kImageBoxStyle, rect_.x, rect_.y,
                           rect_.width, rect_.height, parentWindow_,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(controlId_)), nullptr, nullptr);
}

bool ImageBoxComponent::onParentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    try {
        // When the base handles the message, the box does not draw.
        if (Component::onParentMessage(window, message, wParam, lParam, result)) {
            return true;
        }
        if (message == WM_DRAWITEM && lParam != 0) {
            const auto* record = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (record->CtlID == controlId_) {
                drawContents(record->hDC);
                result = TRUE;
                return true;
            }
        }
    } catch (...) {
    }
    return false;
}

void ImageBoxComponent::drawContents(HDC dc)
{
    // Bitmaps keep their orientation in a right-to-left dialog.
    SetLayout(dc, LAYOUT_BITMAPORIENTATIONPRESERVED);
    // Has to be set before either branch, because showImage and blit take their target from this
    // member and not from an argument.
    paintContext_ = dc;
    if (fixed_) {
        showImage(imageName_, L"", 0, 0);
    } else if (const std::shared_ptr<gui::framework::Coordinator> coordinator = coordinator_.lock()) {
        // The locked pointer keeps the coordinator alive during the call. If it has expired,
        // nothing is drawn, yet onParentMessage still reports the message as handled.
        coordinator->onAction();
    }
}

void ImageBoxComponent::drawFromContext(HDC source, int width, int height, bool transparent)
{
    // The new value stays in force for later showImage calls too, and it is stored even when the
    // box is hidden.
    transparent_ = transparent;
    if (!isHidden()) {
        blit(source, width, height, 0, 0);
    }
}

bool ImageBoxComponent::showImage(const std::wstring& name, const std::wstring& suffix, int x, int y)
{
    // paintContext_ is null until the first WM_DRAWITEM, so an earlier call ends here.
    if (!paintContext_ || isHidden() || !window_) {
        return false;
    }
    // With the name "tray" and the suffix "empty" this loads "tray_empty"; the handle still
    // belongs to the cache and must not be deleted here.
    HBITMAP bitmap = loadBitmap(suffix.empty() ? name : name + L"_" + suffix);
    return drawSelectedBitmap(paintContext_, bitmap,
                              [&](HDC memory, int width, int height) { blit(memory, width, height, x, y); });
}

HDC ImageBoxComponent::getPaintContext()
{
    return paintContext_;
}

void ImageBoxComponent::blit(HDC source, int width, int height, int x, int y)
{
    if (!window_) {
        return;
    }
    // Always the image's own size: nothing is scaled to the box.
    const int left = static_cast<int>(margin_) + x;
    // With a margin of 4 and y = 10 the image starts at 14.
    const int top = static_cast<int>(margin_) + y;
    if (transparent_) {
        TransparentBlt(paintContext_, left, top, width, height, source, 0, 0, width, height, GetPixel(source, 0, 0));
    } else {
        StretchBlt(paintContext_, left, top, width, height, source, 0, 0, width, height, SRCCOPY);
    }
}

HBITMAP ImageBoxComponent::loadBitmap(const std::wstring& name)
{
    return bitmaps_.load(name, imageFlag_, paintContext_);
}

std::shared_ptr<ImageBoxComponent>
createImageBoxComponent(const std::wstring& name, const ControlRect& rect, HWND parentWindow,
                        const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                        const std::shared_ptr<ControlIdPool>& idPool, gui::framework::UiHost* metadata,
                        const std::shared_ptr<storage::LocalStorage>& storage, bool transparent)
{
    requireMetadata(metadata);
    return createShared<ImageBoxComponent>(name, rect, parentWindow, coordinator, idPool, metadata,
                                           allocateControlId(idPool.get()), storage, false, L"", transparent, false);
}

std::shared_ptr<ImageBoxComponent>
createFixedImageBoxComponent(const std::wstring& name, const ControlRect& rect, HWND parentWindow,
                             const std::shared_ptr<ControlIdPool>& idPool, gui::framework::UiHost* metadata,
                             const std::shared_ptr<storage::LocalStorage>& storage, const std::wstring& imageName,
                             bool transparent, bool imageFlag)
{
    requireMetadata(metadata);
    // The null coordinator is never consulted, since the fixed flag sends drawContents straight to
    // showImage.
    return createShared<ImageBoxComponent>(name, rect, parentWindow, nullptr, idPool, metadata,
                                           allocateControlId(idPool.get()), storage, true, imageName, transparent,
                                           imageFlag);
}

}  // namespace gui::controls
