#pragma once
// An edit box for an e-mail address, optionally shown as a password.

#include "gui/controls/EditBoxComponent.h"

namespace gui::controls {

// Whether the text is an address of at most 128 characters: a dot-atom
// (runs of letters, digits and !#$%&'*+-/=?^_`{|}~ joined by single dots)
// as a whole, or a dot-atom, "@" and a domain that is a dot-atom or a text
// in square brackets. Split at the first "@".
[[nodiscard]] bool emailAddressAccepted(const std::wstring& text);

class EmailEditBoxComponent : public EditBoxComponent {
public:
    using EditBoxComponent::EditBoxComponent;

    // 0 for a box shown disabled; otherwise 1 for an address not accepted
    // or a forbidden text. A hidden box is checked.
    [[nodiscard]] std::uint32_t validate() override;
    [[nodiscard]] std::wstring className() override { return L"EmailEditBoxComponent"; }
};

[[nodiscard]] std::shared_ptr<EmailEditBoxComponent>
createEmailEditBoxComponent(const std::wstring& name, const gui::framework::ControlRect& rect, HWND parentWindow,
                            const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                            const std::shared_ptr<ControlIdPool>& idPool, gui::framework::UiHost* metadata,
                            bool password);

}  // namespace gui::controls
