#pragma once
// The coordinator of a "string" setting shown in an edit box.

#include "gui/framework/Coordinator.h"

namespace gui::controls {
class StringValueAdapter;
}

namespace gui::framework {

// Ties a "string" setting to an edit box through its adapter.
class StringCoordinator : public FeatureCoordinator {
public:
    StringCoordinator(std::wstring key, std::shared_ptr<ScreenContext> context, HWND ownerWindow, bool notifyPeers);

    [[nodiscard]] std::wstring className() const override { return L"StringCoordinator"; }
    void show() override;
    std::int32_t check() override;
    void applyTyped(const HostItem* item) override;
    void restoreControl() override;
    // Keeps the first adapter given.
    virtual void attachAdapter(const std::shared_ptr<gui::controls::StringValueAdapter>& adapter);

protected:
    [[nodiscard]] const std::shared_ptr<gui::controls::StringValueAdapter>& adapter() const noexcept
    {
        return adapter_;
    }
    // The text the box shows for a "string" record: empty while the item is
    // grayed, unless the host's value wins.
    [[nodiscard]] static std::wstring textToShow(const HostItem& item);

private:
    std::shared_ptr<gui::controls::StringValueAdapter> adapter_;
    bool notifyPeers_;
};

// Attached to its context with its key held by the dialog's value store from
// the start.
[[nodiscard]] std::shared_ptr<StringCoordinator> createStringCoordinator(const std::wstring& key,
                                                                         const std::shared_ptr<ScreenContext>& context,
                                                                         HWND ownerWindow, bool notifyPeers);

}  // namespace gui::framework
