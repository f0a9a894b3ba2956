#include "stampsheet/gui/NameListFeatures.h"

#include "gui/controls/ComboBoxAdapter.h"
#include "gui/controls/ComboBoxComponent.h"
#include "gui/controls/SharedCreation.h"
#include "gui/layout/BalloonBuilder.h"
#include "gui/layout/IconBuilding.h"
#include "gui/layout/LabelBuilding.h"
#include "gui/layout/ScreenParameters.h"
#include "stampsheet/gui/OverlayStoreBinding.h"
#include "stampsheet/gui/StampSheetNamelistCoordinator.h"
#include "stampsheet/gui/StampSheetNamelistReferCoordinator.h"

#include <new>

namespace stampsheet::gui::Gui::StpShtNameList {

using ::gui::layout::getDiInteger;
using ::gui::layout::ParameterHash;

namespace {

constexpr std::int32_t kListHeight = 22;
constexpr const wchar_t* kButtonPattern = L"Gui::PushButton::.*";

// The list over the coordinator that makeCoordinator makes (kept by the
// feature): the container with caption and children, the combo box and its
// adapter, the balloon and the icon. Answers the container.
template <class MakeCoordinator>
std::shared_ptr<::gui::controls::GuiContainer> buildList(::gui::layout::Feature& feature, const std::wstring& name,
                                                         const ParameterHash& params, MakeCoordinator makeCoordinator)
{
    const std::shared_ptr<::gui::framework::ScreenLinks> links = ::gui::layout::requireScreenLinks(params);
    const std::shared_ptr<plugin::StampSheetPlugin> store = storeParameter(params);
    const ::gui::framework::ControlRect rect(getDiInteger(params, L"x", L"DI::Integer", 0),
                                             getDiInteger(params, L"y", L"DI::Integer", 0),
                                             getDiInteger(params, L"width", L"DI::Integer", 0), kListHeight, 0);
    const std::shared_ptr<::gui::controls::GuiContainer> container = ::gui::layout::buildLabelAndChildren(
        feature, params, name, ::gui::layout::computeLabelRect(params, name, rect),
        ::gui::controls::ContainerKind::caption);
    const auto coordinator = feature.keep(makeCoordinator(name, *links, store));
    // With an icon of its own the list shows no images of its values.
    const std::shared_ptr<storage::LocalStorage> images =
        ::gui::layout::getDiHash(params, L"icon") ? nullptr : links->localStorage();
    const std::shared_ptr<::gui::controls::ComboBoxOverlayComponent> combo =
        feature.keep(::gui::controls::createComboBoxOverlayComponent(name, rect, links->window, coordinator,
                                                                     links->idPool(), links->uiHost, images,
                                                                     links->rightToLeft));
    container->addChild(combo);
    coordinator->attachAdapter(
        feature.keep(::gui::controls::createShared<::gui::controls::ComboBoxAdapter>(combo)));
    coordinator->setWholeGui(container);
    container->addChild(::gui::layout::buildBalloon(feature, params, rect, 2, true, name, L""));
    container->addChild(::gui::layout::buildIcon(feature, params, name, coordinator->getAdapter()));
    return container;
}

// The built result of the push-button node the parameter names (built now
// when it was not yet); empty when it names none.
std::shared_ptr<::gui::controls::Component> buttonOf(const ParameterHash& params, const wchar_t* key)
{
    return ::gui::layout::componentOfValue(::gui::layout::getDiContent(params, key, kButtonPattern));
}

}  // namespace

void Feature::build(const std::wstring& name, const ParameterHash& params)
{
    setResult(std::static_pointer_cast<::gui::controls::Component>(buildList(
        *this, name, params,
        [this](const std::wstring& key, const ::gui::framework::ScreenLinks& links,
               const std::shared_ptr<plugin::StampSheetPlugin>& store) {
            coordinator_ = createStampSheetNamelistCoordinator(key, links.screenContext(), links.window,
                                                               links.uiHost, store);
            return coordinator_;
        })));
}

void Feature::link(const ParameterHash& params)
{
    try {
        if (!coordinator_) {
            return;
        }
        coordinator_->registerComponent(L"stm_delete", buttonOf(params, L"delete_button"));
        const auto group = ::gui::layout::componentOfValue(::gui::layout::getDiGroupBoxContent(params, L"group_stm_edit"));
        if (!group) {
            coordinator_->registerComponent(L"stm_reference", buttonOf(params, L"refer_button"));
            coordinator_->registerComponent(L"stm_add", buttonOf(params, L"add_button"));
            coordinator_->registerComponent(L"stm_updatebtn", buttonOf(params, L"update_button"));
            return;
        }
        // The edit area holds its own buttons: what follows the selection is
        // each button's container (its caption, the button and its balloon),
        // as the button nodes' results are in the other form.
        for (const auto& [componentName, registeredAs] :
             {std::pair{L"stm_referencebtn", L"stm_reference"}, std::pair{L"stm_addbtn", L"stm_add"}}) {
            if (const auto button = group->findComponent(L"", componentName)) {
                coordinator_->registerComponent(registeredAs, button->getParent());
            }
        }
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        // What was registered stays.
    }
}

void Refer::build(const std::wstring& name, const ParameterHash& params)
{
    setResult(std::static_pointer_cast<::gui::controls::Component>(buildList(
        *this, name, params,
        [](const std::wstring& key, const ::gui::framework::ScreenLinks& links,
           const std::shared_ptr<plugin::StampSheetPlugin>& store) {
            return createStampSheetNamelistReferCoordinator(key, links.screenContext(), links.window, links.uiHost,
                                                            store);
        })));
}

}  // namespace stampsheet::gui::Gui::StpShtNameList
