/*
 * Makes an image box clickable by watching the mouse messages of its parent window. Each message
 * goes to the image box first; the mouse is then tested against the icon's place and state. A left
 * button release on an active icon calls onClick, which moves the value adapter on, while the
 * other mouse messages only set the hand cursor. Apart from WM_SETCURSOR over the icon, the return
 * value is the image box's own.
 */
#include "gui/controls/ToggleIconComponent.h"

#include "gui/controls/ControlIdPool.h"
#include "gui/controls/SharedCreation.h"
#include "gui/controls/ValueAdapter.h"

#include <windowsx.h>

namespace gui::controls {

ToggleIconComponent::ToggleIconComponent(std::wstring name, const gui::framework::ControlRect& rect, HWND parentWindow,
                                         const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                                         std::shared_ptr<ControlIdPool> idPool, gui::framework::UiHost* metadata,
                                         std::uint16_t controlId, std::shared_ptr<storage::LocalStorage> storage,
                                         std::shared_ptr<ValueAdapter> adapter, bool transparent)
    : ImageBoxComponent(std::move(name), rect, parentWindow, coordinator, std::move(idPool), metadata, controlId,
                        std::move(storage), false, L"", transparent, false),
      adapter_(std::move(adapter))
{
}

ToggleIconComponent::~ToggleIconComponent() = default;

bool ToggleIconComponent::isActiveAt(int x, int y)
{
    return containsPoint(x, y) && isShownEnabled();
}

bool ToggleIconComponent::onParentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    const bool handled = ImageBoxComponent::onParentMessage(window, message, wParam, lParam, result);
    try {
        switch (message) {
        case WM_SETCURSOR: {
            POINT cursor{};
            // WM_SETCURSOR carries no coordinates, so the cursor position is fetched and converted
            // from screen to client coordinates, which isActiveAt expects.
            if (GetCursorPos(&cursor) && ScreenToClient(parentWindow_, &cursor) && isActiveAt(cursor.x, cursor.y)) {
                result = TRUE;
                // TRUE ends the cursor handling here; otherwise the default processing would put
                // the window class's cursor back in place of the hand.
                return true;
            }
            break;
        }
        case WM_LBUTTONUP:
            // The macros keep the sign of the coordinates, which may be negative while the mouse
            // is captured outside the window.
            if (isActiveAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) {
                // The hand is set again after the click, since the adapter's work may have changed
                // the cursor.
                onClick();
                setHandCursor();
            }
            result = 0;
            break;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK:
            if (isActiveAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) {
                setHandCursor();
            }
            result = 0;
            break;
        default:
            break;
        }
    } catch (...) {
    }
    return handled;
}

// Without an adapter even the cursor is left alone.
void ToggleIconComponent::onClick()
{
    if (adapter_) {
        setHandCursor();
        adapter_->selectNext();
    }
}

void ToggleIconComponent::setHandCursor()
{
    // A predefined system cursor is shared, so it must not be destroyed after use.
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
}

std::shared_ptr<ToggleIconComponent>
createToggleIconComponent(const std::wstring& name, const gui::framework::ControlRect& rect, HWND parentWindow,
                          const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                          const std::shared_ptr<ControlIdPool>& idPool, gui::framework::UiHost* metadata,
                          const std::shared_ptr<storage::LocalStorage>& storage,
                          const std::shared_ptr<ValueAdapter>& adapter, bool transparent)
{
    return createShared<ToggleIconComponent>(name, rect, parentWindow, coordinator, idPool, metadata,
                                             allocateControlId(idPool.get()), storage, adapter, transparent);
}

}  // namespace gui::controls
