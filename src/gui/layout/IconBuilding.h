#pragma once
// A feature's icon: the "icon" hash of the node ("x", "y", "width",
// "height", and "transparent", true by default) places an image beside the
// control whose picture an ImageCoordinator chooses from the setting named
// like the feature. With a value adapter the icon is a toggle icon: a click
// on it selects the adapter's next choice.

#include "gui/controls/Component.h"
#include "gui/controls/ValueAdapter.h"
#include "gui/layout/Feature.h"
#include "gui/layout/ParameterReaders.h"

#include <memory>
#include <string>

namespace gui::layout {

// The icon component, kept by the feature with its coordinator; empty, with
// nothing made, without an "icon" hash or when its width or height is below
// 1. Throws std::runtime_error "Not Found : ScreenContext." when there is an
// icon to make but no "context", and what the create functions throw.
[[nodiscard]] std::shared_ptr<gui::controls::Component>
buildIcon(Feature& feature, const ParameterHash& params, const std::wstring& name,
          const std::shared_ptr<gui::controls::ValueAdapter>& adapter);

}  // namespace gui::layout
