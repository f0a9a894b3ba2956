#pragma once
// The single-line text entry of the dialogs. As the user types or pastes, it
// removes the characters its filter refuses (one beep each) and cuts what
// was just entered to the byte limit (counted in the user-interface code
// page, one beep for the cut); then it tells its coordinator. A text the
// program sets passes the same filter but tells no one. `validate` checks the
// finished text before a screen stores it. Password and read-only modes are
// fixed at creation.

#include "gui/controls/Component.h"
#include "gui/controls/InputFilter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gui::controls {

class EditBoxComponent : public Component {
public:
    EditBoxComponent(std::wstring name, const gui::framework::ControlRect& rect, HWND parentWindow,
                     const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                     std::shared_ptr<ControlIdPool> idPool, gui::framework::UiHost* metadata, std::uint16_t controlId,
                     bool password, bool readOnly, bool readOnlyWithBorder);

    // Keeps the password mode on, then the base behaviour; lets no
    // exception out.
    bool onParentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // EN_UPDATE filters and notifies; EN_MAXTEXT beeps in a multi-line box.
    void onCommand(std::uint16_t notification) override;
    // Creates the window; the text is the coordinator's to set.
    void realize() override;
    // Replaces the window text only when it differs, keeping the caret; the
    // change this causes does not notify the coordinator.
    void setLabel(const std::wstring& text) override;
    HWND createControlWindow() override;
    [[nodiscard]] std::wstring className() override { return L"EditBoxComponent"; }

    [[nodiscard]] virtual std::wstring getText();
    // minimum in characters; maximum in bytes of the UI code page, and the
    // control's character limit.
    virtual void setTextLimit(std::uint32_t minimum, std::uint32_t maximum);
    // Adds to the filter (see InputFilter); never clears it.
    virtual void setInputFilter(const std::wstring& filterText);
    // Whether an empty text is checked against the limits.
    virtual void setOption(bool checkEmpty);
    // 0 when the text is acceptable, 1 when not. A hidden or disabled box is
    // accepted unless its text is forbidden.
    [[nodiscard]] virtual std::uint32_t validate();
    virtual void selectAll();
    virtual void setForbiddenValues(const std::vector<std::wstring>& values);
    [[nodiscard]] virtual bool getOption();
    [[nodiscard]] virtual std::uint32_t getMaxLength();
    [[nodiscard]] virtual std::uint32_t getMinLength();
    [[nodiscard]] virtual std::wstring readWindowText();
    virtual void applyPasswordMode();
    // The caret: the start of the selection.
    [[nodiscard]] virtual std::uint32_t getSelection();
    virtual void setCaret(std::uint32_t position);
    // The caret back by one (over the character just removed), and a beep.
    virtual void beep();
    // Removes every refused character in place, one beep each; true when
    // what is left is complete (always, for a plain edit box).
    virtual bool filterText(std::wstring& text);

    [[nodiscard]] const InputFilter& inputFilter() const noexcept { return filter_; }
    [[nodiscard]] bool isUpdating() const noexcept { return updating_; }

protected:
    // The coordinator's action, when it is still alive.
    void notifyCoordinator();
    [[nodiscard]] bool hasCoordinator() const { return !coordinator_.expired(); }
    [[nodiscard]] bool isForbidden(const std::wstring& text) const;

    bool password_;
    bool readOnly_;
    bool readOnlyWithBorder_;
    InputFilter filter_;
    std::uint32_t maxLength_ = 0;
    std::uint32_t minLength_ = 0;
    // True while the box itself replaces the window text.
    bool updating_ = false;
    bool emptyChecked_ = true;
    std::vector<std::wstring> forbiddenValues_;

private:
    void onUpdate();
};

[[nodiscard]] std::shared_ptr<EditBoxComponent>
createEditBoxComponent(const std::wstring& name, const gui::framework::ControlRect& rect, HWND parentWindow,
                       const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                       const std::shared_ptr<ControlIdPool>& idPool, gui::framework::UiHost* metadata, bool password,
                       bool readOnly, bool readOnlyWithBorder);

}  // namespace gui::controls
