/*
 * Builds a feature that is a single image box: it reads the rectangle and options, makes the box
 * and sets it as the result. No coordinator is involved, so the image name is settled here once.
 */
#include "gui/layout/ImageFeature.h"

#include "gui/controls/ImageBoxComponent.h"
#include "gui/layout/ScreenParameters.h"

namespace gui::layout::Gui {

void Image::build(const std::wstring& name, const ParameterHash& params)
{
    const gui::framework::ControlRect rect = getDiRect(params);
    const bool transparent = getDiBoolean(params, L"transparent", L"DI::Boolean", true);
    // The exception for a missing context ends in buildFeature, which then answers this feature
    // with an empty result.
    const std::shared_ptr<gui::framework::ScreenLinks> links = requireScreenLinks(params);
    const std::wstring imageName = getDiString(params, L"image_name", L"DI::String", name);
    const std::shared_ptr<gui::controls::Component> image = keep(gui::controls::createFixedImageBoxComponent(
        name, rect, links->window, links->idPool(), links->uiHost, links->localStorage(), imageName, transparent,
        links->rightToLeft));
    // Stored as a Component pointer, because componentOfValue casts the untyped result back to
    // exactly that type.
    setResult(image);
}

}  // namespace gui::layout::Gui
