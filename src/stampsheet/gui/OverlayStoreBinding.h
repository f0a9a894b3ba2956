#pragma once
// How the overlay dialogs' layout nodes reach the plug-in object (their
// store): the launcher binds it into each module under "stampsheet_store"
// with the type name "STPSHEET::OBJECT::OVLSTORE", and the lists and
// buttons read it from their parameters.

#include "gui/layout/ParameterReaders.h"

#include <memory>

namespace gui::layout {
class LayoutModule;
}

namespace plugin {
class StampSheetPlugin;
}

namespace stampsheet::gui {

inline constexpr const wchar_t* kStoreBindingName = L"stampsheet_store";
inline constexpr const wchar_t* kStoreTypeName = L"STPSHEET::OBJECT::OVLSTORE";

// Before the module is resolved (a screen resolves it when its window is
// set up); a second binding replaces the object every node sees.
void bindStampSheetStore(::gui::layout::LayoutModule& module, const std::shared_ptr<plugin::StampSheetPlugin>& store);

// The node's bound store; empty when it has none.
[[nodiscard]] std::shared_ptr<plugin::StampSheetPlugin> storeParameter(const ::gui::layout::ParameterHash& params);

}  // namespace stampsheet::gui
