/*
 * Builds a labelled spin box for a "range" setting, with its balloon and icon, in one container
 * that becomes the feature's result. The node's name is both the setting's key and the control's
 * name. Coordinator and control need each other, so the coordinator is made first, handed to the
 * control, and only then given an adapter around it.
 */
#include "gui/layout/SpinBoxFeature.h"

#include "gui/controls/SharedCreation.h"
#include "gui/controls/UpDownBoxComponent.h"
#include "gui/layout/BalloonBuilder.h"
#include "gui/layout/IconBuilding.h"
#include "gui/layout/LabelBuilding.h"
#include "gui/layout/RangeCoordinator.h"
#include "gui/layout/ScreenParameters.h"

namespace gui::layout::Gui::SpinBox {

namespace {

constexpr std::int32_t kHeight = 22;

}  // namespace

void Feature::build(const std::wstring& name, const ParameterHash& params)
{
    const gui::framework::ControlRect rect = getDiRect(params, kHeight);
    const std::shared_ptr<gui::framework::ScreenLinks> links = requireScreenLinks(params);
    // The label's place is computed from the control's rectangle, so rect has to be read first.
    const std::shared_ptr<gui::controls::GuiContainer> container = buildLabelAndChildren(
        *this, params, name, computeLabelRect(params, name, rect), gui::controls::ContainerKind::caption);
    const std::shared_ptr<RangeCoordinator> coordinator =
        keep(createRangeCoordinator(name, links->screenContext(), links->window));
    const std::shared_ptr<gui::controls::UpDownBoxComponent> spin = keep(gui::controls::createUpDownBoxComponent(
        name, rect, links->window, coordinator, links->idPool(), links->uiHost));
    container->addChild(spin);
    // Until this line the coordinator has no way to the control: a show before it would not pass
    // on the range.
    coordinator->attachAdapter(keep(gui::controls::createShared<RangeAdapter>(spin)));
    coordinator->setWholeGui(container);
    container->addChild(buildBalloon(*this, params, rect, 2, false, name, L""));
    container->addChild(buildIcon(*this, params, name, nullptr));
    setResult(std::static_pointer_cast<gui::controls::Component>(container));
}

}  // namespace gui::layout::Gui::SpinBox
