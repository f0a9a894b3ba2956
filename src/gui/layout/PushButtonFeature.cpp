/*
 * Builds a container around one push button, with the click's command decided by the variant.
 * buildCommand runs first and leaves its results in the members (invoker, control id, extra style,
 * balloon mode), which the rest of build then reads. The button is made with the invoker, and the
 * layout's actions reach that same invoker afterwards through setCommand. holdCommandInvoker and
 * readBalloonMode exist for use inside buildCommand, since build looks at what they set right
 * after it returns.
 */
#include "gui/layout/PushButtonFeature.h"

#include "gui/controls/ImagePushButtonComponent.h"
#include "gui/controls/PushButtonComponent.h"
#include "gui/framework/CommandBindingBase.h"
#include "gui/framework/CommandInvoker.h"
#include "gui/framework/ScreenContext.h"
#include "gui/layout/ActionChain.h"
#include "gui/layout/BalloonBuilder.h"
#include "gui/layout/IconBuilding.h"
#include "gui/layout/LabelBuilding.h"
#include "gui/layout/NoValueItemCoordinator.h"
#include "gui/layout/ScreenParameters.h"

namespace gui::layout {

void PushButtonFeature::build(const std::wstring& name, const ParameterHash& params)
{
    gui::framework::ControlRect rect = getDiRect(params, getDiInteger(params, L"height", L"DI::Integer", 22));
    const std::shared_ptr<gui::framework::ScreenLinks> links = requireScreenLinks(params);
    // A variant that answers true without an invoker builds nothing either.
    if (!buildCommand(name, params) || !commandInvoker_) {
        return;
    }
    const std::shared_ptr<gui::controls::GuiContainer> container =
        buildLabelAndChildren(*this, params, name, gui::framework::ControlRect(), gui::controls::ContainerKind::caption);
    // Must follow buildCommand, because the variant fills extraStyle_ there; Ok, for one, asks for
    // BS_DEFPUSHBUTTON.
    rect.style = extraStyle_;
    const std::wstring imageName = getDiString(params, L"image_name", L"DI::String", L"");
    std::shared_ptr<gui::controls::Component> button;
    if (!imageName.empty()) {
        button = gui::controls::createImagePushButtonComponent(name, rect, links->window, commandInvoker_,
                                                               links->idPool(), links->uiHost, links->localStorage(),
                                                               imageName, controlId());
    } else {
        button = gui::controls::createPushButtonComponent(name, rect, links->window, commandInvoker_, links->idPool(),
                                                          links->uiHost, controlId());
    }
    container->addChild(keep(button));

    // At a height of 22 both balloon branches pass the same number, since (22 - 17) / 2 is 2 in
    // whole numbers. At 30 they differ: manual passes 6, automatic stays at 2.
    if (balloonMode_ == BalloonMode::automatic) {
        const std::shared_ptr<gui::framework::ScreenContext> context = links->screenContext();
        if (context && context->getItem(name)) {
            const std::shared_ptr<NoValueItemCoordinator> coordinator =
                keep(createNoValueItemCoordinator(name, context, links->window));
            container->addChild(buildBalloon(*this, params, rect, 2, false, name, L""));
            coordinator->setWholeGui(container);
        }
    } else if (balloonMode_ == BalloonMode::manual) {
        // Centred on the button: the icon is 17 units high.
        container->addChild(buildBalloon(*this, params, rect, (rect.height - 17) / 2, false, name, L""));
    }

    // Without a chain setCommand is not called, so the invoker keeps just what the variant gave
    // it.
    if (const std::shared_ptr<gui::framework::CommandBindingBase> chain = buildActionChain(getDiArray(params, L"actions"))) {
        commandInvoker_->setCommand(chain);
    }
    container->addChild(buildIcon(*this, params, name, nullptr));
    // The result is set last, so the early return above leaves none from this call.
    setResult(std::static_pointer_cast<gui::controls::Component>(container));
}

bool PushButtonFeature::holdCommandInvoker(const std::wstring& name, const gui::framework::ScreenLinks& links,
                                           const std::shared_ptr<gui::framework::CommandBindingBase>& command)
{
    // A null command still gets an invoker: Pure relies on this to have something the actions can
    // be attached to.
    commandInvoker_ = keep(gui::framework::createCommandInvoker(name, links.screenContext(), command));
    return commandInvoker_ != nullptr;
}

void PushButtonFeature::readBalloonMode(const ParameterHash& params)
{
    // The default "auto" matches neither test, so the member keeps its value, which starts as
    // automatic. The comparison is case-sensitive: "Manual" changes nothing.
    const std::wstring mode = getDiString(params, L"balloon_mode", L"DI::String", L"auto");
    if (mode == L"manual") {
        balloonMode_ = BalloonMode::manual;
    } else if (mode == L"none") {
        balloonMode_ = BalloonMode::none;
    }
}

}  // namespace gui::layout
