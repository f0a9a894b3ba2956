#pragma once
// The layout types the plug-in's dialogs may use: the dialog launcher
// registers them in each dialog's layout repository, right after making it
// and before loading any module. A node of any other type is not built.
//
// Besides the create functions, two "refer" roles: "call::X.refer" on an
// overlay list ("Gui::StpShtNameList::Feature") browses for the form file of
// the edit area (browseOverlayFile of its StampSheetNamelistCoordinator), on
// a folder's box ("Gui::EditBox::FoderRefer::Feature") it opens the folder
// dialog (browseForFolder of its StringCoordinatorFolderRefer). The role on
// a node of any other type gives no command.

#include <memory>
#include <string>
#include <vector>

namespace gui::layout {
class LayoutModuleSource;
}

namespace stampsheet::gui {

// The 22 layout type names, in registration order.
[[nodiscard]] const std::vector<std::wstring>& stampSheetLayoutTypes();

// Nothing for an empty repository; a type name registered before keeps its
// first registration. Only std::bad_alloc passes.
void registerStampSheetComponents(const std::shared_ptr<::gui::layout::LayoutModuleSource>& source);

}  // namespace stampsheet::gui
