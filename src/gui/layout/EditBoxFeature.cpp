/*
 * Builds edit boxes in three stages: beginBox makes the frame with links, rectangle and container,
 * the build method creates the coordinator for its kind, and finishBox adds the box and joins the
 * parts together. The text box and the folder box differ in the coordinator and in how read-only
 * is decided. The container is both the parent of the controls and the value published as the
 * result. beginBox must come before finishBox, which dereferences the frame's links and container.
 */
#include "gui/layout/EditBoxFeature.h"

#include "gui/controls/EditBoxComponent.h"
#include "gui/controls/EditBoxStringAdapter.h"
#include "gui/controls/SharedCreation.h"
#include "gui/framework/StringCoordinator.h"
#include "gui/layout/BalloonBuilder.h"
#include "gui/layout/CommandBinding.h"
#include "gui/layout/IconBuilding.h"
#include "gui/layout/LabelBuilding.h"
#include "gui/layout/ScreenParameters.h"
#include "gui/shortcut/ShortcutRegistrationHandler.h"
#include "plugin/JsonStoreAccess.h"
#include "storage/LocalStorageReadOnly.h"

#include <algorithm>

namespace gui::layout::Gui::EditBox {

namespace {

constexpr std::int32_t kSingleLineHeight = 22;

bool masked(const ParameterHash& params, const gui::framework::ScreenLinks& links, const std::wstring& name)
{
    // An explicit true settles it without loading the settings document; false still leaves the
    // stored list to decide.
    return getDiBoolean(params, L"mask", L"DI::Boolean", false) || isPrivateFeature(links.localStorage(), name);
}

}  // namespace

gui::framework::ControlRect boxRect(const ParameterHash& params, std::uint32_t multiLineStyle)
{
    const std::int32_t height = getDiInteger(params, L"height", L"DI::Integer", -1);
    // Without "height" the box gets 22 units and style 0. A "height" of 60 gives 60 units with the
    // multi-line style, and even an explicit 22 is multi-line, since only -1 selects the single
    // line.
    const bool single = height == -1;
    return getDiRect(params, single ? kSingleLineHeight : height, single ? 0 : multiLineStyle);
}

BoxFrame beginBox(gui::layout::Feature& feature, const std::wstring& name, const ParameterHash& params,
                  const gui::framework::ControlRect& rect)
{
    BoxFrame frame{nullptr, rect, nullptr};
    frame.links = requireScreenLinks(params);
    frame.container = buildLabelAndChildren(feature, params, name, computeLabelRect(params, name, frame.rect),
                                            gui::controls::ContainerKind::caption);
    return frame;
}

std::shared_ptr<gui::controls::GuiContainer>
finishBox(gui::layout::Feature& feature, const std::wstring& name, const ParameterHash& params, const BoxFrame& frame,
          const std::shared_ptr<gui::framework::StringCoordinator>& coordinator, const BoxOptions& options)
{
    const gui::framework::ScreenLinks& links = *frame.links;
    const std::shared_ptr<gui::controls::EditBoxComponent> box = feature.keep(gui::controls::createEditBoxComponent(
        name, frame.rect, links.window, coordinator, links.idPool(), links.uiHost, masked(params, links, name),
        options.readOnly, options.keepBorder));
    frame.container->addChild(box);
    // The coordinator exists before the box, which takes it as an argument, so the link back to
    // the box is attached afterwards through the adapter.
    coordinator->attachAdapter(feature.keep(gui::controls::createShared<gui::controls::EditBoxStringAdapter>(box)));
    // The container rather than the box is handed over, so that the coordinator's whole control
    // includes the caption and the children.
    coordinator->setWholeGui(frame.container);
    frame.container->addChild(buildBalloon(feature, params, frame.rect, 2, false, name, L""));
    if (options.withIcon) {
        frame.container->addChild(buildIcon(feature, params, name, nullptr));
    }
    if (const auto handler = links.registrationHandler()) {
        handler->addComponent(box);
    }
    return frame.container;
}

bool isPrivateFeature(const std::shared_ptr<storage::LocalStorage>& store, const std::wstring& name)
{
    if (!store || !store->readOnly()) {
        return false;
    }
    const Json::Value* settings = store->readOnly()->load(L"gui/main", L"fixed_settings");
    if (!settings) {
        return false;
    }
    // A missing list reads as the empty default, so the search finds nothing and the answer is
    // false.
    const std::vector<std::wstring> names = plugin::getJsonStringArrayAtPath(*settings, L".private_features", {});
    return std::find(names.begin(), names.end(), name) != names.end();
}

void Feature::build(const std::wstring& name, const ParameterHash& params)
{
    if (kind_ == Kind::folderRefer) {
        buildFolderRefer(name, params);
    } else {
        buildTextBox(name, params);
    }
}

void Feature::buildTextBox(const std::wstring& name, const ParameterHash& params)
{
    const BoxFrame frame = beginBox(*this, name, params, boxRect(params, kMultiLineStyle));
    const auto coordinator = keep(
        gui::framework::createStringCoordinator(name, frame.links->screenContext(), frame.links->window, false));
    bool readOnly = getDiBoolean(params, L"readonly", L"DI::Boolean", false);
    bool keepBorder = false;
    // Present at all, it decides: a value that is no boolean reads as false.
    if (getDiValue(params, L"readonly_withborder", L"")) {
        // This replaces the value read from "readonly": with "readonly" true and
        // "readonly_withborder" false the box is editable.
        readOnly = keepBorder = getDiBoolean(params, L"readonly_withborder", L"DI::Boolean", false);
    }
    // Results travel as untyped pointers, so the container is converted to Component here, before
    // its type is lost; a reader must convert back to that same type.
    setResult(std::static_pointer_cast<gui::controls::Component>(
        finishBox(*this, name, params, frame, coordinator, {readOnly, keepBorder, true})));
}

void Feature::buildFolderRefer(const std::wstring& name, const ParameterHash& params)
{
    const BoxFrame frame = beginBox(*this, name, params, boxRect(params, kMultiLineStyle));
    const std::wstring titleKey = getDiString(params, L"title_text", L"DI::String", L"");
    const auto coordinator = keep(createStringCoordinatorFolderRefer(name, frame.links->screenContext(),
                                                                     frame.links->window, frame.links->uiHost, titleKey));
    const bool readOnly = getDiBoolean(params, L"readonly", L"DI::Boolean", false);
    setResult(std::static_pointer_cast<gui::controls::Component>(
        finishBox(*this, name, params, frame, coordinator, {readOnly, false, true})));
}

}  // namespace gui::layout::Gui::EditBox

namespace gui::layout::Gui::EditBox::FoderRefer {

std::shared_ptr<gui::layout::Feature> Feature::create(const std::wstring& name, const ParameterHash& params)
{
    // The kind is fixed at construction, so the object is made here with folderRefer; the default
    // constructor would give a text box.
    return buildFeature(std::make_shared<EditBox::Feature>(EditBox::Feature::Kind::folderRefer), name, params);
}

}  // namespace gui::layout::Gui::EditBox::FoderRefer
