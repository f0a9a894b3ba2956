/*
 * Makes an icon in a fixed order: read the "icon" hash, make the coordinator, make the box with
 * it, then give the box back to the coordinator. The two need each other, the box to have its
 * picture chosen and the coordinator to have something to draw on. Both are kept by the feature,
 * and the caller gets the box to add to its container.
 */
#include "gui/layout/IconBuilding.h"

#include "gui/controls/ImageBoxComponent.h"
#include "gui/controls/ToggleIconComponent.h"
#include "gui/layout/ImageCoordinator.h"
#include "gui/layout/ScreenParameters.h"

namespace gui::layout {

std::shared_ptr<gui::controls::Component> buildIcon(Feature& feature, const ParameterHash& params,
                                                    const std::wstring& name,
                                                    const std::shared_ptr<gui::controls::ValueAdapter>& adapter)
{
    const std::shared_ptr<DI::Set::Hash> icon = getDiHash(params, L"icon");
    if (!icon) {
        return nullptr;
    }
    const gui::framework::ControlRect rect = getDiRect(icon);
    const bool transparent = getDiBoolean(icon, L"transparent", L"DI::Boolean", true);
    // Tested before the context is required, so a node with an unsized icon needs no "context" for
    // it.
    if (rect.width <= 0 || rect.height <= 0) {
        return nullptr;
    }
    const std::shared_ptr<gui::framework::ScreenLinks> links = requireScreenLinks(params);
    const std::shared_ptr<ImageCoordinator> coordinator =
        feature.keep(createImageCoordinator(name, links->screenContext(), links->window));
    std::shared_ptr<gui::controls::ImageBoxComponent> box;
    // Both kinds of box take the same coordinator, so the picture is chosen alike; the adapter
    // only adds the click.
    if (adapter) {
        box = gui::controls::createToggleIconComponent(name, rect, links->window, coordinator, links->idPool(),
                                                       links->uiHost, links->localStorage(), adapter, transparent);
    } else {
        box = gui::controls::createImageBoxComponent(name, rect, links->window, coordinator, links->idPool(),
                                                     links->uiHost, links->localStorage(), transparent);
    }
    feature.keep(box);
    // Last step of the pairing: until now the coordinator's onAction returns without drawing.
    coordinator->setComponent(box);
    return box;
}

}  // namespace gui::layout
