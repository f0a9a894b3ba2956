#pragma once
// The screen's objects as a node's parameters hold them: "context" (the
// ScreenLinks record, type name "ScreenContext") and "screen" (the screen,
// under its own type name). The screens bind both into every node of their
// layout module; a module opened some other way may lack them, and a
// builder then stops rather than build controls without a window, a
// context or a pool of ids.

#include "gui/framework/DialogScreen.h"
#include "gui/framework/ScreenLinks.h"
#include "gui/layout/ParameterReaders.h"

#include <memory>
#include <string>

namespace gui::layout {

// The "context" record; throws std::runtime_error "Not Found :
// ScreenContext." when the node has none.
[[nodiscard]] std::shared_ptr<gui::framework::ScreenLinks> requireScreenLinks(const ParameterHash& params);

// The screen bound under "screen" when its type name matches the pattern;
// empty otherwise.
[[nodiscard]] std::shared_ptr<gui::framework::Screen> screenParameter(const ParameterHash& params,
                                                                      const std::wstring& pattern);
// The "screen" of the type "Screen::Dialog" as the dialog it is; empty when
// there is none or it is not a dialog screen.
[[nodiscard]] std::shared_ptr<gui::framework::Screen::Dialog> dialogScreenParameter(const ParameterHash& params);

}  // namespace gui::layout
