#pragma once
// The balloon beside a feature's control: a small icon, shown while the
// setting (or, for a value-aware balloon, one of its choices) is locked,
// whose click explains why in the "dialog_balloon" sub-dialog.
//
// Layout keys: "balloon" false gives no balloon; a "balloon" hash may place
// the icon ("x", default 18 units left of the control; "y", default the
// control's top, either before the caller's vertical offset). The node needs
// "context" and a "screen" (any screen type).

#include "gui/controls/Component.h"
#include "gui/framework/ControlRect.h"
#include "gui/layout/Feature.h"
#include "gui/layout/ParameterReaders.h"

#include <cstdint>
#include <memory>
#include <string>

namespace gui::layout {

// The balloon icon (17 by 17 units at the place above, moved down by
// verticalOffset), with its BalloonCoordinator and the command that opens
// "dialog_balloon", all kept by the feature; empty when "balloon" is false.
// A value-aware balloon speaks for the choices of a "pickone" setting (only
// for valueName when that is not empty) and is shown and hidden only by its
// coordinator; the others show while their controls are shown disabled.
// Throws std::runtime_error "Not Found : ScreenContext." or "Not Found :
// Screen." when the node lacks either, and what the create functions throw.
[[nodiscard]] std::shared_ptr<gui::controls::Component>
buildBalloon(Feature& feature, const ParameterHash& params, const gui::framework::ControlRect& control,
             std::int32_t verticalOffset, bool valueAware, const std::wstring& itemName,
             const std::wstring& valueName);

}  // namespace gui::layout
