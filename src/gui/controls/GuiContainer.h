#pragma once
// The component that groups others: it holds its children in order and
// passes the contract's operations on to them, so that a group is shown,
// hidden, disabled, moved, searched and focused as one. A caption container
// owns a "Static" text, a group-box container a frame; either is shown only
// while one of its children is visible. Positions are the children's own:
// the container only moves them together and reports their bounding box.

#include "gui/controls/Component.h"

#include <map>

namespace gui::controls {

enum class ContainerKind : std::uint32_t { plain = 0, caption = 1, groupBox = 2 };

class GuiContainer : public Component {
public:
    GuiContainer(std::wstring name, const gui::framework::ControlRect& rect, HWND parentWindow,
                 std::shared_ptr<ControlIdPool> idPool, gui::framework::UiHost* metadata, std::uint16_t controlId,
                 ContainerKind kind, std::wstring label, std::wstring wordingKey);
    ~GuiContainer() override;

    bool onParentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void paint(HDC dc) override;
    void realize() override;
    void moveBy(std::int32_t dx, std::int32_t dy) override;
    void createWindowOnDemand() override;
    void deactivate() override;
    void hide() override;
    void show() override;
    void showDisabled(bool flag) override;
    void broadcastToChildren() override;
    bool setFocus() override;
    // Gives the focus to the first child after `after` that takes it; past
    // the last, to the enclosing container's next, or round to the first.
    void focusNext(const std::shared_ptr<Component>& after) override;
    void commit() override;
    void setMark() override;
    void clearMark() override;
    HWND createControlWindow() override;
    [[nodiscard]] RECT getExtent() override;
    [[nodiscard]] std::wstring className() override { return L"GuiContainer"; }
    // Children first (depth first), then the container itself.
    [[nodiscard]] std::shared_ptr<Component> findComponent(const std::wstring& className,
                                                           const std::wstring& name) override;
    [[nodiscard]] std::shared_ptr<gui::framework::Coordinator> findCoordinator(const std::wstring& className,
                                                                               const std::wstring& name) override;
    [[nodiscard]] std::wstring nameOfWindow(HWND window) override;
    void addMessageListener(MessagePredicate predicate,
                            const std::shared_ptr<gui::framework::CommandInvoker>& command) override;

    // Queues the repaint of the container and of every nested container.
    virtual void invalidateTree();
    // Ignores null.
    virtual void addChild(const std::shared_ptr<Component>& child);
    // What a child container reports when its visibility changes. A caption
    // or frame follows its children; a plain container passes it on.
    virtual void childVisibilityChanged(const std::shared_ptr<Component>& child, bool visible);
    virtual void notifyLayoutChanged(bool visible, bool force, const std::shared_ptr<Component>& origin);

    [[nodiscard]] const std::vector<std::shared_ptr<Component>>& children() const noexcept { return children_; }
    [[nodiscard]] ContainerKind kind() const noexcept { return kind_; }
    [[nodiscard]] bool isLeaf() const noexcept { return leaf_; }

private:
    std::vector<std::shared_ptr<Component>> children_;
    std::map<std::shared_ptr<Component>, bool> childVisibility_;
    ContainerKind kind_;
    bool leaf_ = true;
};

// A plain container without window, id, coordinator, pool or metadata.
[[nodiscard]] std::shared_ptr<GuiContainer> createGuiContainer(const std::wstring& name, HWND parentWindow);
// A container with an id from the pool; a caption or group box gets its
// window when realised. Throws std::invalid_argument "metadata is NULL."
// without metadata.
[[nodiscard]] std::shared_ptr<GuiContainer>
createGuiContainerFromMetadata(const std::wstring& name, const gui::framework::ControlRect& rect, HWND parentWindow,
                               const std::shared_ptr<ControlIdPool>& idPool, gui::framework::UiHost* metadata,
                               ContainerKind kind, const std::wstring& label, const std::wstring& wordingKey);

}  // namespace gui::controls
