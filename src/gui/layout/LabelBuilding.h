#pragma once
// How every feature composes its controls: a caption above the control, a
// container that holds the caption's window (when there is one) and every
// component of the feature, and the components of the node's children.
//
// Layout keys read here (a key that is absent or of another kind gives the
// default):
//   "label"          false: no caption at all (a plain container); or a hash
//                    with "x", "y", "width" (-1: derived from the control),
//                    "text" (a literal caption) and "bgcolor" ("r", "g", "b",
//                    the low 8 bits of each)
//   "display_name"   the wording key of the caption (else the feature name)
//   "icon"           a hash with "x", "y", "width", "height": a caption that
//                    touches the icon moves right of it
//   "@children"      the child nodes; only those whose layout type matches
//                    "Gui::.*" contribute their component
//
// A feature's result and the value of a "Gui::" child node is its root
// component: a shared pointer that points at the Component (for a container,
// the GuiContainer, whose Component part has the same address).
//
// Builders of one control call, in this order: computeLabelRect with the
// control's rectangle, buildLabelAndChildren with the caption rectangle and
// the caption kind, then add their components, the balloon and the icon to
// the container, which becomes their result.

#include "gui/controls/GuiContainer.h"
#include "gui/framework/ControlRect.h"
#include "gui/framework/ScreenLinks.h"
#include "gui/layout/Feature.h"
#include "gui/layout/ParameterReaders.h"

#include <memory>
#include <string>

namespace gui::layout {

// The host's plain wording (mode 0) of the key; empty without links, host,
// wording table or text.
[[nodiscard]] std::wstring plainWording(const gui::framework::ScreenLinks* links, const std::wstring& key);

// The height of a caption of that text in layout units: 13 per line plus 1
// (one line: 14), the lines being the parts between line feeds without an
// empty last one, at least one.
[[nodiscard]] std::int32_t textHeightOf(const std::wstring& text);

// The caption's rectangle for a control at control: 13 units per line of the
// caption text plus 1 high, above the control and as wide as it unless the
// "label" hash says otherwise. A caption without literal text counts the
// lines of its wording; without a context that wording is empty (one line).
// Creates nothing.
[[nodiscard]] gui::framework::ControlRect computeLabelRect(const ParameterHash& params, const std::wstring& name,
                                                           const gui::framework::ControlRect& control);

// The feature's container, kept by the feature: plain (no window) when rect
// is empty or "label" is false, otherwise a caption or frame of that kind
// over rect. The components of the "Gui::" children are in it, in the
// order of "@children". Throws std::runtime_error "Not Found :
// ScreenContext." without a "context", and what the create functions throw.
[[nodiscard]] std::shared_ptr<gui::controls::GuiContainer>
buildLabelAndChildren(Feature& feature, const ParameterHash& params, const std::wstring& name,
                      const gui::framework::ControlRect& rect, gui::controls::ContainerKind kind);

// The component that a "Gui::" child's value points at; empty for empty.
[[nodiscard]] inline std::shared_ptr<gui::controls::Component> componentOfValue(const std::shared_ptr<void>& value)
{
    return std::static_pointer_cast<gui::controls::Component>(value);
}

}  // namespace gui::layout
