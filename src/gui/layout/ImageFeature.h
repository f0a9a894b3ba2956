#pragma once
// "Gui::Image": one fixed bitmap over "x", "y", "width", "height", named by
// "image_name" (else by the node's name), drawn with its transparent colour
// unless "transparent" is false. In a right-to-left dialog the "_reverse"
// variant of the image comes first. No caption, no children.

#include "gui/layout/Feature.h"
#include "gui/layout/ParameterReaders.h"

namespace gui::layout::Gui {

class Image : public BasicFeature {
public:
    // Throws std::runtime_error "Not Found : ScreenContext." without a
    // "context".
    void build(const std::wstring& name, const ParameterHash& params) override;
    void link(const ParameterHash&) override {}

    [[nodiscard]] static std::shared_ptr<Feature> create(const std::wstring& name, const ParameterHash& params)
    {
        return createFeature<Image>(name, params);
    }
};

}  // namespace gui::layout::Gui
