#pragma once
// Displays one of several groups of controls by the value of one setting:
// each value names its group, "@otherwise" stands for every value without
// one, and every other group is withdrawn (hidden and disabled whatever
// state its own coordinator gave it; displayed again it shows in that
// state).
//
// The switch knows no value until its first update with a visible target,
// which therefore always switches, also to the empty value; and it forgets
// the value when the target is hidden or missing (every group is withdrawn
// then), so that the target becoming visible again displays its group even
// when the value is the one it had before.

#include "gui/framework/Coordinator.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace gui::controls {
class Component;
}

namespace gui::layout {

class DisplaySwitcher : public gui::framework::Coordinator {
public:
    static constexpr const wchar_t* kOtherwise = L"@otherwise";

    DisplaySwitcher(std::wstring targetKey, std::shared_ptr<gui::framework::ScreenContext> context, HWND ownerWindow);

    void onValueChanged() override {}
    void onAction() override {}
    // The switch (see above); after a change of value, when a group holds a
    // table, every coordinator of the context is refreshed.
    void update() override;
    [[nodiscard]] std::wstring className() const override { return L"DisplaySwitcher"; }

    // A value met a second time keeps its first group; an empty group
    // stands for none.
    virtual void addMember(const std::wstring& value, const std::shared_ptr<gui::controls::Component>& group);
    virtual void markTableMember() { tableMember_ = true; }
    // True when the text is another value than the current one (always while
    // there is none), which it then becomes.
    virtual bool setCurrentValue(const std::wstring& text);

    [[nodiscard]] const std::optional<std::wstring>& currentValue() const noexcept { return currentValue_; }
    [[nodiscard]] bool hasTableMember() const noexcept { return tableMember_; }

private:
    void withdrawAll();

    // Ordinal order of the values, as the groups are withdrawn.
    std::map<std::wstring, std::shared_ptr<gui::controls::Component>> members_;
    std::optional<std::wstring> currentValue_;
    bool tableMember_ = false;
};

// Attached to its context.
[[nodiscard]] std::shared_ptr<DisplaySwitcher>
createDisplaySwitcher(const std::wstring& targetKey, const std::shared_ptr<gui::framework::ScreenContext>& context,
                      HWND ownerWindow);

}  // namespace gui::layout
