#pragma once
// "Gui::StpShtEditBox::Feature": an edit box of the overlay dialog's edit
// area (the entry's name, its form file's path) over a
// StampSheetEditBoxCoordinator, which keeps showing the entry's text while
// the setting is constrained. Built as the toolkit's text box is ("x", "y",
// "width"; 22 units and one line without "height"; "mask" or a private
// feature masks it; caption, children and balloon; registered with the
// screen's OK check) with two differences: a box with a "height" asks for
// the multi-line style without the text box's horizontal scrolling (the
// edit box component scrolls every box horizontally all the same), and it
// has no icon.

#include "gui/layout/EditBoxFeature.h"

namespace stampsheet::gui::Gui::StpShtEditBox {

// ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN
inline constexpr std::uint32_t kMultiLineStyle = 0x1044;

class Feature final : public ::gui::layout::Gui::EditBox::Feature {
public:
    // Throws std::runtime_error "Not Found : ScreenContext." without a
    // "context" (nothing is built then), and what the builders throw.
    void build(const std::wstring& name, const ::gui::layout::ParameterHash& params) override;

    [[nodiscard]] static std::shared_ptr<::gui::layout::Feature> create(const std::wstring& name,
                                                                        const ::gui::layout::ParameterHash& params)
    {
        return ::gui::layout::createFeature<Feature>(name, params);
    }
};

}  // namespace stampsheet::gui::Gui::StpShtEditBox
