#pragma once
// The overlay dialog's Add, Update and Delete buttons, by layout type:
//   Gui::PushButton::StpShtAdd     a StampSheetAddCoordinator's flow
//   Gui::PushButton::StpShtUpdate  a StampSheetUpdateCoordinator's flow
//   Gui::PushButton::StpShtDelete  a StampSheetDeleteCoordinator's flow
// A click runs the flow against the plug-in object bound as
// "stampsheet_store", then the layout's "actions" when the flow's command
// succeeded. Laid out and ballooned as every push button is; "balloon_mode"
// "manual" or "none" chooses that mode, anything else the automatic one.

#include "gui/framework/ScreenLinks.h"
#include "gui/layout/CommandBinding.h"
#include "gui/layout/PushButtonFeature.h"
#include "gui/layout/ScreenParameters.h"
#include "stampsheet/gui/OverlayStoreBinding.h"
#include "stampsheet/gui/StampSheetEntryCoordinators.h"

#include <memory>
#include <string>

namespace stampsheet::gui::Gui::PushButton {

template <class Flow>
using FlowMaker = std::shared_ptr<Flow> (*)(const std::wstring& key,
                                            const std::shared_ptr<::gui::framework::ScreenContext>& context,
                                            HWND ownerWindow, ::gui::framework::UiHost* textSource,
                                            const std::shared_ptr<plugin::StampSheetPlugin>& store);

// What the three share: Flow is the button's coordinator class, made by
// makeFlow over the node's name, the screen's context and window, the
// host's texts and the store, and kept with the command that runs its
// onAction.
template <class Flow, FlowMaker<Flow> makeFlow>
class OverlayButton : public ::gui::layout::PushButtonFeature {
public:
    // Throws std::runtime_error "Not Found : ScreenContext." without a
    // "context".
    bool buildCommand(const std::wstring& name, const ::gui::layout::ParameterHash& params) override
    {
        const std::shared_ptr<::gui::framework::ScreenLinks> links = ::gui::layout::requireScreenLinks(params);
        const std::shared_ptr<Flow> flow =
            keep(makeFlow(name, links->screenContext(), links->window, links->uiHost, storeParameter(params)));
        const bool held =
            holdCommandInvoker(name, *links, keep(::gui::layout::bindCommandCallback(flow, &Flow::onAction)));
        readBalloonMode(params);
        return held;
    }
};

class StpShtAdd final : public OverlayButton<StampSheetAddCoordinator, &createStampSheetAddCoordinator> {
public:
    [[nodiscard]] static std::shared_ptr<::gui::layout::Feature> create(const std::wstring& name,
                                                                        const ::gui::layout::ParameterHash& params)
    {
        return ::gui::layout::createFeature<StpShtAdd>(name, params);
    }
};

class StpShtUpdate final : public OverlayButton<StampSheetUpdateCoordinator, &createStampSheetUpdateCoordinator> {
public:
    [[nodiscard]] static std::shared_ptr<::gui::layout::Feature> create(const std::wstring& name,
                                                                        const ::gui::layout::ParameterHash& params)
    {
        return ::gui::layout::createFeature<StpShtUpdate>(name, params);
    }
};

class StpShtDelete final : public OverlayButton<StampSheetDeleteCoordinator, &createStampSheetDeleteCoordinator> {
public:
    [[nodiscard]] static std::shared_ptr<::gui::layout::Feature> create(const std::wstring& name,
                                                                        const ::gui::layout::ParameterHash& params)
    {
        return ::gui::layout::createFeature<StpShtDelete>(name, params);
    }
};

}  // namespace stampsheet::gui::Gui::PushButton
