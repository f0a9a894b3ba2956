#include "gui/layout/PushButtonFeature.h"

#include "gui/framework/CommandBindingBase.h"
#include "gui/framework/CommandInvoker.h"
#include "gui/layout/ActionChain.h"

namespace gui::layout {

void PushButtonFeature::build(const std::wstring& name, const ParameterHash& params)
{
    // A variant that answers true without an invoker builds nothing either.
    if (!buildCommand(name, params) || !commandInvoker_) {
        return;
    }
    const auto actions = std::dynamic_pointer_cast<DI::Set::Array>(getDiValue(params, L"actions", L"DI::Set::Array"));
    if (const std::shared_ptr<gui::framework::CommandBindingBase> chain = buildActionChain(actions)) {
        commandInvoker_->setCommand(chain);
    }
}

void PushButtonFeature::readBalloonMode(const ParameterHash& params)
{
    const std::wstring mode = getDiString(params, L"balloon_mode", L"DI::String", L"auto");
    if (mode == L"manual") {
        balloonMode_ = BalloonMode::manual;
    } else if (mode == L"none") {
        balloonMode_ = BalloonMode::none;
    }
}

}  // namespace gui::layout
