/*
 * Builds a separator line as a captionless static control: position, length and direction come
 * from the node's parameters, window, control ids and UI host from the screen links.
 */
#include "gui/layout/LineFeature.h"

#include "gui/controls/StaticComponent.h"
#include "gui/layout/ScreenParameters.h"

namespace gui::layout::Gui {

namespace {

constexpr std::int32_t kThickness = 2;

}  // namespace

void Line::build(const std::wstring& name, const ParameterHash& params)
{
    const std::int32_t x = getDiInteger(params, L"x", L"DI::Integer", 0);
    const std::int32_t y = getDiInteger(params, L"y", L"DI::Integer", 0);
    const std::int32_t length = getDiInteger(params, L"length", L"DI::Integer", 0);
    const std::shared_ptr<gui::framework::ScreenLinks> links = requireScreenLinks(params);
    const bool vertical = getDiBoolean(params, L"vertical", L"DI::Boolean", false);
    // The length runs along the chosen axis and the thickness across it: x 10, y 20, length 100
    // gives 100 by 2, or 2 by 100 when vertical.
    const gui::framework::ControlRect rect = vertical ? gui::framework::ControlRect(x, y, kThickness, length, 0)
                                                      : gui::framework::ControlRect(x, y, length, kThickness, 0);
    setResult(std::static_pointer_cast<gui::controls::Component>(keep(gui::controls::createStaticComponent(
        name, rect, links->window, links->idPool(), links->uiHost, std::wstring()))));
}

}  // namespace gui::layout::Gui
