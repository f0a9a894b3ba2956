/*
 * Treats a group of components as one, handing operations down to the children in the order they
 * were added. Visibility travels the other way: a container reports to its parent, which may show
 * or remove its own caption or frame window and then reports further up. Children must be added
 * before an operation is meant to reach them, because earlier calls are not replayed for later
 * additions. Searches and focus changes stop at the first child that answers.
 */
#include "gui/controls/GuiContainer.h"

#include "gui/controls/ControlIdPool.h"
#include "gui/controls/SharedCreation.h"

#include <algorithm>
#include <stdexcept>

namespace gui::controls {

using gui::framework::ControlRect;

GuiContainer::GuiContainer(std::wstring name, const ControlRect& rect, HWND parentWindow,
                           std::shared_ptr<ControlIdPool> idPool, gui::framework::UiHost* metadata,
                           std::uint16_t controlId, ContainerKind kind, std::wstring label, std::wstring wordingKey)
    : Component(std::move(name), rect, parentWindow, nullptr, std::move(idPool), metadata, controlId), kind_(kind)
{
    label_ = std::move(label);
    wordingKey_ = std::move(wordingKey);
}

GuiContainer::~GuiContainer()
{
    childVisibility_.clear();
    children_.clear();
}

// The container's own handling comes first, then the children in order. The first to return true
// ends the search, so later children do not see that message.
bool GuiContainer::onParentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (Component::onParentMessage(window, message, wParam, lParam, result)) {
        return true;
    }
    for (const auto& child : children_) {
        if (child->onParentMessage(window, message, wParam, lParam, result)) {
            return true;
        }
    }
    return false;
}

void GuiContainer::paint(HDC dc)
{
    for (const auto& child : children_) {
        child->paint(dc);
    }
}

void GuiContainer::realize()
{
    // Set before the base realize runs, so that the flag is already in place during it.
    buttonWording_ = kind_ == ContainerKind::caption;
    Component::realize();
    for (const auto& child : children_) {
        child->realize();
    }
}

void GuiContainer::moveBy(std::int32_t dx, std::int32_t dy)
{
    Component::moveBy(dx, dy);
    for (const auto& child : children_) {
        child->moveBy(dx, dy);
    }
}

void GuiContainer::createWindowOnDemand()
{
    Component::createWindowOnDemand();
    for (const auto& child : children_) {
        child->createWindowOnDemand();
    }
    // Sent after the children have been handled. It is not forced, so a container that holds
    // nested containers stays silent here and leaves the reporting to them.
    notifyLayoutChanged(true, false, nullptr);
}

void GuiContainer::deactivate()
{
    Component::deactivate();
    for (const auto& child : children_) {
        child->deactivate();
    }
    notifyLayoutChanged(false, false, nullptr);
}

void GuiContainer::hide()
{
    Component::hide();
    for (const auto& child : children_) {
        child->hide();
    }
    notifyLayoutChanged(false, false, nullptr);
}

void GuiContainer::show()
{
    Component::show();
    for (const auto& child : children_) {
        child->show();
    }
    notifyLayoutChanged(true, false, nullptr);
}

// A disabled container still counts as visible, so true is reported whatever the flag is.
void GuiContainer::showDisabled(bool flag)
{
    Component::showDisabled(flag);
    for (const auto& child : children_) {
        child->showDisabled(flag);
    }
    notifyLayoutChanged(true, false, nullptr);
}

void GuiContainer::broadcastToChildren()
{
    for (const auto& child : children_) {
        child->broadcastToChildren();
    }
}

// The container does not take the focus itself; nested containers pass the request on down to the
// first component that accepts it.
bool GuiContainer::setFocus()
{
    for (const auto& child : children_) {
        if (child->setFocus()) {
            return true;
        }
    }
    return false;
}

// With children A, B and C and the focus leaving B, only C is tried here. If it declines, the
// parent continues after this container, so the focus moves on through the tree level by level. A
// component that is not a child goes straight to that step.
void GuiContainer::focusNext(const std::shared_ptr<Component>& after)
{
    auto found = std::find(children_.begin(), children_.end(), after);
    if (found != children_.end()) {
        for (auto next = std::next(found); next != children_.end(); ++next) {
            if ((*next)->setFocus()) {
                return;
            }
        }
    }
    if (auto parent = getParent()) {
        parent->focusNext(self());
    } else if (!children_.empty()) {
        // Without a parent there is nothing further to try, so the focus wraps round to the first
        // child.
        children_.front()->setFocus();
    }
}

void GuiContainer::commit()
{
    for (const auto& child : children_) {
        child->commit();
    }
}

void GuiContainer::setMark()
{
    Component::setMark();
    for (const auto& child : children_) {
        child->setMark();
    }
}

void GuiContainer::clearMark()
{
    Component::clearMark();
    for (const auto& child : children_) {
        child->clearMark();
    }
}

HWND GuiContainer::createControlWindow()
{
    // Containers built without a control id only group their children and have no window.
    if (controlId_ == ControlIdPool::noId) {
        return nullptr;
    }
    const wchar_t* windowClass = nullptr;
    DWORD style = rect_.style | WS_CHILD | WS_VISIBLE | WS_GROUP;
    if (kind_ == ContainerKind::caption) {
        windowClass = L"Static";
    } else if (kind_ == ContainerKind::groupBox) {
        windowClass = L"Button";
        style |= BS_GROUPBOX;
    } else {
        // A plain container gets no window even when it has an id.
        return nullptr;
    }
    return CreateWindowExW(WS_EX_NOPARENTNOTIFY, windowClass, label_.c_str(), style, rect_.x, rect_.y, rect_.width,
                           rect_.height, parentWindow_, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(controlId_)),
                           nullptr, nullptr);
}

RECT GuiContainer::getExtent()
{
    // UnionRect passes over empty rectangles (a hidden child's, or the
    // container's own when it has no window) and gives all zero when every
    // one is empty.
    RECT result = Component::getExtent();
    for (const auto& child : children_) {
        const RECT extent = child->getExtent();
        // Empty rectangles aside, (10,10,50,30) and (40,20,90,60) combine to (10,10,90,60).
        UnionRect(&result, &result, &extent);
    }
    return result;
}

// Children are searched before the container itself, so a nested match wins over a container of
// the same kind and name.
std::shared_ptr<Component> GuiContainer::findComponent(const std::wstring& kind, const std::wstring& name)
{
    for (const auto& child : children_) {
        if (auto found = child->findComponent(kind, name)) {
            return found;
        }
    }
    return Component::findComponent(kind, name);
}

// The container passes no coordinator to its base, so only the children can supply one.
std::shared_ptr<gui::framework::Coordinator> GuiContainer::findCoordinator(const std::wstring& kind,
                                                                           const std::wstring& name)
{
    for (const auto& child : children_) {
        if (auto found = child->findCoordinator(kind, name)) {
            return found;
        }
    }
    return nullptr;
}

// Unlike findComponent, this asks the container first; an empty name means no match and lets the
// search go on.
std::wstring GuiContainer::nameOfWindow(HWND window)
{
    std::wstring own = Component::nameOfWindow(window);
    if (!own.empty()) {
        return own;
    }
    for (const auto& child : children_) {
        std::wstring name = child->nameOfWindow(window);
        if (!name.empty()) {
            return name;
        }
    }
    return {};
}

void GuiContainer::addMessageListener(MessagePredicate predicate,
                                      const std::shared_ptr<gui::framework::CommandInvoker>& command)
{
    for (const auto& child : children_) {
        // The predicate is not moved, because the following children need it too. The container
        // registers nothing for itself.
        child->addMessageListener(predicate, command);
    }
}

void GuiContainer::invalidateTree()
{
    registerRect(true);
    for (const auto& child : children_) {
        // The cast gives null for components that are not containers, so only container rectangles
        // are registered.
        if (auto nested = std::dynamic_pointer_cast<GuiContainer>(child)) {
            nested->invalidateTree();
        }
    }
}

// Null is ignored. Duplicates are not checked: a child added twice receives each forwarded call
// twice.
void GuiContainer::addChild(const std::shared_ptr<Component>& child)
{
    if (!child) {
        return;
    }
    children_.push_back(child);
    child->parent_ = std::static_pointer_cast<GuiContainer>(self());
    // Once a nested container is added, leaf_ stays false and this container's unforced reports
    // stop, since the nested one reports for itself.
    if (child->className() == L"GuiContainer") {
        leaf_ = false;
    }
}

// A plain container has no window to adjust, so it passes the report up with the original child as
// its origin. The other kinds record the latest state for each child and keep their own window
// while at least one is visible: with two recorded children, hiding the first changes nothing, and
// hiding the second removes the frame. Children that have not reported do not count.
void GuiContainer::childVisibilityChanged(const std::shared_ptr<Component>& child, bool visible)
{
    if (kind_ == ContainerKind::plain) {
        notifyLayoutChanged(visible, true, child);
        return;
    }
    childVisibility_[child] = visible;
    const bool anyVisible =
        std::any_of(childVisibility_.begin(), childVisibility_.end(), [](const auto& entry) { return entry.second; });
    // The container's own window only: its own forwarding operations would
    // reach the children again, whose reports would come back here.
    if (anyVisible) {
        Component::createWindowOnDemand();
    } else {
        Component::deactivate();
    }
    // Forced, because the state changed below and must go up even when leaf_ is false. The null
    // origin makes the parent record this container instead of the child.
    notifyLayoutChanged(anyVisible, true, nullptr);
}

// If a leaf P inside a group box G is hidden, P reports false, G records P as hidden, takes down
// its frame when no other record is visible, and reports to its own parent. The chain ends at the
// container without a parent.
void GuiContainer::notifyLayoutChanged(bool visible, bool force, const std::shared_ptr<Component>& origin)
{
    // A request to show counts only if the container is active as well; a report of false stays
    // false.
    const bool shown = visible && isActive();
    if (!leaf_ && !force) {
        return;
    }
    if (auto parent = getParent()) {
        parent->childVisibilityChanged(origin ? origin : self(), shown);
    }
}

std::shared_ptr<GuiContainer> createGuiContainer(const std::wstring& name, HWND parentWindow)
{
    // No id, pool or metadata is needed, because the plain kind creates no window of its own.
    return createShared<GuiContainer>(name, ControlRect(0, 0, 0, 0, 0), parentWindow, nullptr, nullptr,
                                      ControlIdPool::noId, ContainerKind::plain, std::wstring(), std::wstring());
}

std::shared_ptr<GuiContainer> createGuiContainerFromMetadata(const std::wstring& name, const ControlRect& rect,
                                                             HWND parentWindow,
                                                             const std::shared_ptr<ControlIdPool>& idPool,
                                                             gui::framework::UiHost* metadata, ContainerKind kind,
                                                             const std::wstring& label, const std::wstring& wordingKey)
{
    // Checked before an id is taken from the pool, so a failed call uses none up.
    if (!metadata) {
        throw std::invalid_argument("metadata is NULL.");
    }
    return createShared<GuiContainer>(name, rect, parentWindow, idPool, metadata, allocateControlId(idPool.get()), kind,
                                      label, wordingKey);
}

}  // namespace gui::controls
