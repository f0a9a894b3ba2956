#pragma once
// "Gui::Line": a sunken separator line, 2 units thick: "length" long from
// "x", "y", across, or down with "vertical" true. No caption, children,
// balloon or icon; its result is the line itself.

#include "gui/layout/Feature.h"
#include "gui/layout/ParameterReaders.h"

namespace gui::layout::Gui {

class Line : public BasicFeature {
public:
    // Throws std::runtime_error "Not Found : ScreenContext." without a
    // "context".
    void build(const std::wstring& name, const ParameterHash& params) override;
    void link(const ParameterHash&) override {}

    [[nodiscard]] static std::shared_ptr<gui::layout::Feature> create(const std::wstring& name,
                                                                      const ParameterHash& params)
    {
        return createFeature<Line>(name, params);
    }
};

}  // namespace gui::layout::Gui
