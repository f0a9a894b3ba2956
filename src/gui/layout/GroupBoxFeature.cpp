/*
 * Builds a group box by choosing between a framed and a plain container and leaving the rest to
 * buildLabelAndChildren. The container becomes the feature's result.
 */
#include "gui/layout/GroupBoxFeature.h"

#include "gui/layout/LabelBuilding.h"
#include "gui/layout/ScreenParameters.h"

namespace gui::layout::Gui {

void GroupBox::build(const std::wstring& name, const ParameterHash& params)
{
    const gui::framework::ControlRect rect = getDiRect(params);
    // Called only for its exception, so that a node without a context ends before anything is
    // made.
    static_cast<void>(requireScreenLinks(params));
    // 1 by 1 is framed, 0 by 50 is not; the empty rectangle passed then makes
    // buildLabelAndChildren choose the plain container, whatever the kind.
    const bool framed = rect.width >= 1 && rect.height >= 1;
    const std::shared_ptr<gui::controls::GuiContainer> container =
        framed ? buildLabelAndChildren(*this, params, name, rect, gui::controls::ContainerKind::groupBox)
               : buildLabelAndChildren(*this, params, name, gui::framework::ControlRect(),
                                       gui::controls::ContainerKind::caption);
    setResult(std::static_pointer_cast<gui::controls::Component>(container));
}

}  // namespace gui::layout::Gui
