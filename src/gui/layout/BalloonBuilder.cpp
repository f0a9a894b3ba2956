/*
 * Builds a balloon from a layout node in a fixed order: the command that opens the sub-dialog, the
 * coordinator that runs it, then the icon that reports to the coordinator. Each is handed to the
 * feature to keep, and the last step gives the coordinator its icon. The screen and its links are
 * checked before anything is created, so a node that lacks them leaves nothing half built.
 */
#include "gui/layout/BalloonBuilder.h"

#include "gui/controls/BalloonIconComponent.h"
#include "gui/layout/BalloonCoordinator.h"
#include "gui/layout/MemberCallback.h"
#include "gui/layout/ScreenParameters.h"

#include <stdexcept>

namespace gui::layout {

namespace {

// The sub-dialog that shows the lines the coordinator stores.
constexpr const wchar_t* kBalloonDialog = L"dialog_balloon";
constexpr std::int32_t kIconSize = 17;
constexpr std::int32_t kIconGap = 18;  // from the icon's left to the control's

}  // namespace

std::shared_ptr<gui::controls::Component> buildBalloon(Feature& feature, const ParameterHash& params,
                                                       const gui::framework::ControlRect& control,
                                                       std::int32_t verticalOffset, bool valueAware,
                                                       const std::wstring& itemName, const std::wstring& valueName)
{
    // The key "balloon" is read twice: here as a switch, further down as a hash with the place.
    if (!getDiBoolean(params, L"balloon", L"DI::Boolean", true)) {
        return nullptr;
    }
    const std::shared_ptr<gui::framework::ScreenLinks> links = requireScreenLinks(params);
    const std::shared_ptr<gui::framework::Screen> screen = screenParameter(params, L"Screen::.*");
    if (!screen) {
        throw std::runtime_error("Not Found : Screen.");
    }
    const std::shared_ptr<gui::framework::CommandBindingBase> command =
        feature.keep(makeTextCommand(screen, &gui::framework::Screen::openSubScreen, kBalloonDialog));
    // An empty value name means the whole setting. With a value name the coordinator is made
    // value-aware whatever valueAware says, while the icon below still gets the caller's flag.
    const std::shared_ptr<BalloonCoordinator> coordinator = feature.keep(
        valueName.empty()
            ? createBalloonCoordinator(itemName, links->screenContext(), links->window, links->uiHost,
                                       links->localStorage(), command, valueAware, screen->name())
            : createBalloonCoordinatorForValue(itemName, valueName, links->screenContext(), links->window,
                                               links->uiHost, links->localStorage(), command, screen->name()));
    const std::shared_ptr<DI::Set::Hash> place = getDiHash(params, L"balloon");
    std::int32_t x = getDiInteger(place, L"x", L"DI::Integer", -1);
    std::int32_t y = getDiInteger(place, L"y", L"DI::Integer", -1);
    // -1 stands for "not given", so a layout that asks for -1 gets the default as well.
    if (y == -1) {
        y = control.y;
    }
    if (x == -1) {
        // For a control at x 100 the icon starts at 82 and, being 17 wide, ends at 99, one unit
        // before the control.
        x = control.x - kIconGap;
    }
    const gui::framework::ControlRect rect(x, y + verticalOffset, kIconSize, kIconSize, 0);
    // A value-aware icon is shown and hidden by its coordinator alone (the
    // icon's manual mode); the others follow their controls' state.
    const std::shared_ptr<gui::controls::BalloonIconComponent> icon =
        feature.keep(gui::controls::createBalloonIconComponent(itemName, rect, links->window, coordinator,
                                                               links->idPool(), links->uiHost, links->localStorage(),
                                                               valueAware));
    // The icon needs the coordinator when it is created, so the way back is set only now. Until
    // then the coordinator's update and refreshTip do nothing.
    coordinator->setIcon(icon);
    return icon;
}

}  // namespace gui::layout
