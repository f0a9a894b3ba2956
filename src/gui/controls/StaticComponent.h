#pragma once
// The separator line of a dialog layout: a sunken "Static" without text that
// never takes the focus.

#include "gui/controls/Component.h"

namespace gui::controls {

class StaticComponent : public Component {
public:
    StaticComponent(std::wstring name, const gui::framework::ControlRect& rect, HWND parentWindow,
                    std::shared_ptr<ControlIdPool> idPool, gui::framework::UiHost* metadata, std::uint16_t controlId,
                    std::wstring text);

    // A separator shows no text, whatever its label was.
    void realize() override;
    void setLabel(const std::wstring& text) override;
    bool setFocus() override { return false; }
    HWND createControlWindow() override;
    [[nodiscard]] std::wstring className() override { return L"StaticComponent"; }
};

// No coordinator; the text becomes the label (builders give an empty one).
[[nodiscard]] std::shared_ptr<StaticComponent>
createStaticComponent(const std::wstring& name, const gui::framework::ControlRect& rect, HWND parentWindow,
                      const std::shared_ptr<ControlIdPool>& idPool, gui::framework::UiHost* metadata,
                      const std::wstring& text);

}  // namespace gui::controls
