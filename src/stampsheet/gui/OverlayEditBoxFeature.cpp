/*
 * Builds the box in three steps that depend on each other: the frame comes first, because its
 * links give the coordinator its context and window, and finishBox then joins frame and
 * coordinator into the component set as the feature's result.
 */
#include "stampsheet/gui/OverlayEditBoxFeature.h"

#include "gui/controls/GuiContainer.h"
#include "gui/framework/ScreenLinks.h"
#include "stampsheet/gui/StampSheetEditBoxCoordinator.h"

namespace stampsheet::gui::Gui::StpShtEditBox {

namespace EditBox = ::gui::layout::Gui::EditBox;

void Feature::build(const std::wstring& name, const ::gui::layout::ParameterHash& params)
{
    const EditBox::BoxFrame frame = EditBox::beginBox(*this, name, params, EditBox::boxRect(params, kMultiLineStyle));
    const auto coordinator =
        keep(createStampSheetEditBoxCoordinator(name, frame.links->screenContext(), frame.links->window));
    setResult(std::static_pointer_cast<::gui::controls::Component>(
        EditBox::finishBox(*this, name, params, frame, coordinator, {false, false, false})));
}

}  // namespace stampsheet::gui::Gui::StpShtEditBox
