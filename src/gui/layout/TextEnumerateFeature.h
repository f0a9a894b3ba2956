#pragma once
// "Gui::Text::Util::Enumerate": texts shown one a line in a read-only,
// bordered text control. Layout keys: "x", "y", "width", "height" (-1, the
// default, is 22 units); "h_scroll" and "v_scroll" (true: a scroll bar while
// the text does not fit); "items" (the texts) or, when it gives none,
// "items_uri" (a "temp:", "local:" or "layout:" reference of a text array,
// read when the control is filled); "refer_wordings" (true: each text a line
// of its own; false: multi-line texts broken into their lines); and
// "control_style" ("editbox", exactly so, for a plain edit control; a rich
// edit control otherwise). With a "screen", Return in the control is the
// screen's OK and Escape its Cancel. No caption; the node's children are
// kept with it.

#include "gui/layout/Feature.h"
#include "gui/layout/ParameterReaders.h"

namespace gui::layout::Gui::Text::Util {

class Enumerate : public BasicFeature {
public:
    // Throws std::runtime_error "Not Found : ScreenContext." without a
    // "context", and what the create functions throw.
    void build(const std::wstring& name, const ParameterHash& params) override;
    void link(const ParameterHash&) override {}

    [[nodiscard]] static std::shared_ptr<gui::layout::Feature> create(const std::wstring& name,
                                                                      const ParameterHash& params)
    {
        return createFeature<Enumerate>(name, params);
    }
};

}  // namespace gui::layout::Gui::Text::Util
