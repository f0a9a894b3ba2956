#pragma once
// The values of a list setting as a group of radio buttons, one per value:
// each member is a two-state button made with the radio style, named by the
// value it stands for, and a child of a plain container that the group owns
// and passes most operations on to. The group has no window of its own.
//
// Each member keeps the state the list coordinator gave its value (enabled
// or disabled), which show puts back. At most one member is checked once
// the group has moved the selection on itself.

#include "gui/controls/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace gui::controls {

class GuiContainer;
class TwoStateButtonComponent;

class RadioButtonContainer : public Component {
public:
    RadioButtonContainer(std::wstring name, const gui::framework::ControlRect& rect, HWND parentWindow,
                         const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                         std::shared_ptr<ControlIdPool> idPool, gui::framework::UiHost* metadata);
    ~RadioButtonContainer() override;

    // The base handling, then the members'.
    bool onParentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // Makes the members' windows with their captions, looked up under the
    // group's name.
    void realize() override;
    void moveBy(std::int32_t dx, std::int32_t dy) override;
    void createWindowOnDemand() override;
    void deactivate() override;
    void hide() override;
    // Shows each member in the state its value was given.
    void show() override;
    void showDisabled(bool flag) override;
    HWND createControlWindow() override { return nullptr; }
    [[nodiscard]] RECT getExtent() override;
    [[nodiscard]] std::wstring className() override { return L"RadioButtonContainer"; }
    // A member's window is named by the group's name, "_" and the member's.
    [[nodiscard]] std::wstring nameOfWindow(HWND window) override;
    // On the members' windows.
    void addMessageListener(MessagePredicate predicate,
                            const std::shared_ptr<gui::framework::CommandInvoker>& command) override;

    // Layout units. The first member starts the dialog's tab group.
    virtual void addButton(const std::wstring& memberName, std::int32_t x, std::int32_t y, std::int32_t width,
                           std::int32_t height);
    // Checks the value's member, unchecks every other.
    virtual void selectValue(const std::wstring& value);
    // The first checked member's name; empty when none is checked.
    [[nodiscard]] virtual std::wstring getValue();
    // Only while the group itself is shown enabled.
    virtual void enableValue(const std::wstring& value);
    virtual void disableValue(const std::wstring& value);
    // Checks the member after the checked one among those shown enabled,
    // round from the last to the first (the first when none is checked), and
    // unchecks every other member; notifies the coordinator.
    virtual void selectNext();
    virtual void setMemberLabel(const std::wstring& memberName, const std::wstring& text);

    [[nodiscard]] const std::shared_ptr<GuiContainer>& group() const noexcept { return group_; }
    [[nodiscard]] std::vector<std::shared_ptr<TwoStateButtonComponent>> members() const;

private:
    friend std::shared_ptr<RadioButtonContainer>
    createRadioButtonContainer(const std::wstring&, const gui::framework::ControlRect&, HWND,
                               const std::shared_ptr<gui::framework::Coordinator>&,
                               const std::shared_ptr<ControlIdPool>&, gui::framework::UiHost*);

    struct Member {
        std::shared_ptr<TwoStateButtonComponent> button;
        Visibility state;
    };

    std::vector<Member> members_;
    std::shared_ptr<GuiContainer> group_;
};

// The group takes no id from the pool (its own id is 0xFFFF); its members do.
[[nodiscard]] std::shared_ptr<RadioButtonContainer>
createRadioButtonContainer(const std::wstring& name, const gui::framework::ControlRect& rect, HWND parentWindow,
                           const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                           const std::shared_ptr<ControlIdPool>& idPool, gui::framework::UiHost* metadata);

}  // namespace gui::controls
