/*
 * Builds a sunken static window that serves as a dividing line and keeps it blank once realized.
 * The text given at creation is held as the label only until realize clears it.
 */
#include "gui/controls/StaticComponent.h"

#include "gui/controls/ControlIdPool.h"
#include "gui/controls/SharedCreation.h"

namespace gui::controls {

using gui::framework::ControlRect;

StaticComponent::StaticComponent(std::wstring name, const ControlRect& rect, HWND parentWindow,
                                 std::shared_ptr<ControlIdPool> idPool, gui::framework::UiHost* metadata,
                                 std::uint16_t controlId, std::wstring text)
    : Component(std::move(name), rect, parentWindow, nullptr, std::move(idPool), metadata, controlId)
{
    label_ = std::move(text);
}

void StaticComponent::realize()
{
    Component::realize();
    // Cleared after the base class's step, so whatever that step did with the label, both the
    // stored label and the window end up empty.
    label_.clear();
    // The window may not exist at this point; the label is cleared either way.
    if (window_) {
        SetWindowTextW(window_, L"");
    }
}

void StaticComponent::setLabel(const std::wstring& text)
{
    Component::setLabel(text);
    registerRect(true);
}

HWND StaticComponent::createControlWindow()
{
    // Created with empty text whatever the label holds. WS_TABSTOP is not added here, so by these
    // styles the Tab key passes the line by.
    return CreateWindowExW(WS_EX_STATICEDGE | WS_EX_NOPARENTNOTIFY, L"Static", L"",
                           rect_.style | WS_CHILD | WS_VISIBLE | WS_GROUP | SS_SUNKEN, rect_.x, rect_.y, rect_.width,
                           rect_.height, parentWindow_, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(controlId_)),
                           nullptr, nullptr);
}

std::shared_ptr<StaticComponent> createStaticComponent(const std::wstring& name, const ControlRect& rect,
                                                       HWND parentWindow, const std::shared_ptr<ControlIdPool>& idPool,
                                                       gui::framework::UiHost* metadata, const std::wstring& text)
{
    return createShared<StaticComponent>(name, rect, parentWindow, idPool, metadata, allocateControlId(idPool.get()),
                                         text);
}

}  // namespace gui::controls
