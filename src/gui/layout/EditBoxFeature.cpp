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
#include "gui/layout/StringCoordinatorFolderRefer.h"
#include "gui/shortcut/ShortcutRegistrationHandler.h"
#include "plugin/JsonStoreAccess.h"
#include "storage/LocalStorageReadOnly.h"

#include <algorithm>

namespace gui::layout::Gui::EditBox {

namespace {

// ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN
constexpr std::uint32_t kMultiLineStyle = 0x10C4;
constexpr std::int32_t kSingleLineHeight = 22;

gui::framework::ControlRect controlRectOf(const ParameterHash& params)
{
    const std::int32_t height = getDiInteger(params, L"height", L"DI::Integer", -1);
    const bool single = height == -1;
    return gui::framework::ControlRect(getDiInteger(params, L"x", L"DI::Integer", 0),
                                       getDiInteger(params, L"y", L"DI::Integer", 0),
                                       getDiInteger(params, L"width", L"DI::Integer", 0),
                                       single ? kSingleLineHeight : height, single ? 0 : kMultiLineStyle);
}

bool masked(const ParameterHash& params, const gui::framework::ScreenLinks& links, const std::wstring& name)
{
    return getDiBoolean(params, L"mask", L"DI::Boolean", false) || isPrivateFeature(links.localStorage(), name);
}

struct Frame {
    std::shared_ptr<gui::framework::ScreenLinks> links;
    gui::framework::ControlRect rect;
    std::shared_ptr<gui::controls::GuiContainer> container;
};

// The rectangle, the context and the container with caption and children.
Frame beginBuild(gui::layout::Feature& feature, const std::wstring& name, const ParameterHash& params)
{
    Frame frame{nullptr, controlRectOf(params), nullptr};
    frame.links = requireScreenLinks(params);
    frame.container = buildLabelAndChildren(feature, params, name, computeLabelRect(params, name, frame.rect),
                                            gui::controls::ContainerKind::caption);
    return frame;
}

// The box, its adapter, balloon and icon, and its registration, for either
// kind; the container becomes the result.
template <class Coordinator>
std::shared_ptr<gui::controls::GuiContainer>
finishBuild(gui::layout::Feature& feature, const std::wstring& name, const ParameterHash& params, const Frame& frame,
            const std::shared_ptr<Coordinator>& coordinator, bool readOnly, bool keepBorder)
{
    const gui::framework::ScreenLinks& links = *frame.links;
    const std::shared_ptr<gui::controls::EditBoxComponent> box = feature.keep(gui::controls::createEditBoxComponent(
        name, frame.rect, links.window, coordinator, links.idPool(), links.uiHost, masked(params, links, name),
        readOnly, keepBorder));
    frame.container->addChild(box);
    coordinator->attachAdapter(feature.keep(gui::controls::createShared<gui::controls::EditBoxStringAdapter>(box)));
    coordinator->setWholeGui(frame.container);
    frame.container->addChild(buildBalloon(feature, params, frame.rect, 2, false, name, L""));
    frame.container->addChild(buildIcon(feature, params, name, nullptr));
    if (const auto handler = links.registrationHandler()) {
        handler->addComponent(box);
    }
    return frame.container;
}

}  // namespace

bool isPrivateFeature(const std::shared_ptr<storage::LocalStorage>& store, const std::wstring& name)
{
    if (!store || !store->readOnly()) {
        return false;
    }
    const Json::Value* settings = store->readOnly()->load(L"gui/main", L"fixed_settings");
    if (!settings) {
        return false;
    }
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
    const Frame frame = beginBuild(*this, name, params);
    const auto coordinator = keep(
        gui::framework::createStringCoordinator(name, frame.links->screenContext(), frame.links->window, false));
    bool readOnly = getDiBoolean(params, L"readonly", L"DI::Boolean", false);
    bool keepBorder = false;
    // Present at all, it decides: a value that is no boolean reads as false.
    if (getDiValue(params, L"readonly_withborder", L"")) {
        readOnly = keepBorder = getDiBoolean(params, L"readonly_withborder", L"DI::Boolean", false);
    }
    setResult(std::static_pointer_cast<gui::controls::Component>(
        finishBuild(*this, name, params, frame, coordinator, readOnly, keepBorder)));
}

void Feature::buildFolderRefer(const std::wstring& name, const ParameterHash& params)
{
    const Frame frame = beginBuild(*this, name, params);
    const std::wstring titleKey = getDiString(params, L"title_text", L"DI::String", L"");
    const auto coordinator = keep(createStringCoordinatorFolderRefer(name, frame.links->screenContext(),
                                                                     frame.links->window, frame.links->uiHost, titleKey));
    const bool readOnly = getDiBoolean(params, L"readonly", L"DI::Boolean", false);
    setResult(std::static_pointer_cast<gui::controls::Component>(
        finishBuild(*this, name, params, frame, coordinator, readOnly, false)));
}

}  // namespace gui::layout::Gui::EditBox

namespace gui::layout::Gui::EditBox::FoderRefer {

std::shared_ptr<gui::layout::Feature> Feature::create(const std::wstring& name, const ParameterHash& params)
{
    return buildFeature(std::make_shared<EditBox::Feature>(EditBox::Feature::Kind::folderRefer), name, params);
}

std::shared_ptr<gui::framework::CommandBindingBase> ReferCreator::invoke(const std::shared_ptr<void>& target)
{
    const auto component = std::static_pointer_cast<gui::controls::Component>(target);
    if (!component) {
        return nullptr;
    }
    const auto coordinator = std::dynamic_pointer_cast<StringCoordinatorFolderRefer>(
        component->findCoordinator(L"StringCoordinatorFolderRefer", L""));
    return coordinator ? bindCommandCallback(coordinator, &StringCoordinatorFolderRefer::browseForFolder) : nullptr;
}

}  // namespace gui::layout::Gui::EditBox::FoderRefer
