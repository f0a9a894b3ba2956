#pragma once
// The edit boxes of a layout, bound to one "string" setting named like the
// node:
//   Gui::EditBox::Feature             a text box
//   Gui::EditBox::FoderRefer::Feature a folder's box (the type name is
//                                     spelled so): its coordinator opens the
//                                     folder dialog when the layout's "refer"
//                                     command runs
// Layout keys: "x", "y", "width"; "height" (-1, the default: 22 units and
// one line; any other value that height and several lines that take
// Return); "mask" (a password box; the features listed under
// ".private_features" of "gui/main" "fixed_settings" in the read-only store
// are masked whatever it says, by exact name); "readonly" (drawn without its
// sunken edge); for the text box alone "readonly_withborder", which when
// present (of any kind) decides both read-only and the edge, as a boolean
// (false unless it is true); for the folder's box alone "title_text", the
// wording key of the dialog's title. Caption, children, balloon and icon as
// every feature has them. The box takes part in the screen's OK check.

#include "gui/framework/ControlRect.h"
#include "gui/layout/CoordinatorCreator.h"
#include "gui/layout/Feature.h"
#include "gui/layout/ParameterReaders.h"
#include "gui/layout/StringCoordinatorFolderRefer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace gui::controls {
class GuiContainer;
}

namespace gui::framework {
class StringCoordinator;
struct ScreenLinks;
}  // namespace gui::framework

namespace storage {
class LocalStorage;
}

namespace gui::layout::Gui::EditBox {

// ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN
inline constexpr std::uint32_t kMultiLineStyle = 0x10C4;

class Feature : public BasicFeature {
public:
    enum class Kind : std::uint32_t { text = 0, folderRefer = 1 };

    explicit Feature(Kind kind = Kind::text) noexcept : kind_(kind) {}

    // Throws std::runtime_error "Not Found : ScreenContext." without a
    // "context" (nothing is built then), "Not Found : Screen." for a balloon
    // without a "screen", and what the create functions throw.
    void build(const std::wstring& name, const ParameterHash& params) override;
    void link(const ParameterHash&) override {}

    [[nodiscard]] static std::shared_ptr<gui::layout::Feature> create(const std::wstring& name,
                                                                      const ParameterHash& params)
    {
        return createFeature<Feature>(name, params);
    }

protected:
    void buildTextBox(const std::wstring& name, const ParameterHash& params);
    void buildFolderRefer(const std::wstring& name, const ParameterHash& params);

private:
    Kind kind_;
};

// The steps every box of the family shares, in build order, for the boxes
// of this file and for boxes of the same kind over coordinators of their own.
//
// The box's rectangle: "x", "y", "width"; 22 units high and single-line
// without "height" (-1), else that height with the multi-line style given.
[[nodiscard]] gui::framework::ControlRect boxRect(const ParameterHash& params, std::uint32_t multiLineStyle);
struct BoxFrame {
    std::shared_ptr<gui::framework::ScreenLinks> links;
    gui::framework::ControlRect rect;
    std::shared_ptr<gui::controls::GuiContainer> container;  // caption and children
};
// The context record, then the container with the caption and the
// children. Throws std::runtime_error "Not Found : ScreenContext." without
// a "context", before anything is made.
[[nodiscard]] BoxFrame beginBox(gui::layout::Feature& feature, const std::wstring& name, const ParameterHash& params,
                                const gui::framework::ControlRect& rect);
struct BoxOptions {
    bool readOnly = false;
    bool keepBorder = false;  // a read-only box keeps its sunken edge
    bool withIcon = true;
};
// The box over the coordinator ("mask" or a private feature masks it), its
// adapter, the container as the coordinator's whole control, the balloon,
// the icon when asked for, and the box's registration with the screen's OK
// check. Answers the container, which every kept object lives with.
[[nodiscard]] std::shared_ptr<gui::controls::GuiContainer>
finishBox(gui::layout::Feature& feature, const std::wstring& name, const ParameterHash& params, const BoxFrame& frame,
          const std::shared_ptr<gui::framework::StringCoordinator>& coordinator, const BoxOptions& options);

// The feature name is listed under ".private_features" of the read-only
// document "fixed_settings" of "gui/main" (exact comparison); false without
// a store, document or list.
[[nodiscard]] bool isPrivateFeature(const std::shared_ptr<storage::LocalStorage>& store, const std::wstring& name);

}  // namespace gui::layout::Gui::EditBox

namespace gui::layout::Gui::EditBox::FoderRefer {

struct Feature {
    // An edit-box feature of the folder kind, built.
    [[nodiscard]] static std::shared_ptr<gui::layout::Feature> create(const std::wstring& name,
                                                                      const ParameterHash& params);
};

// The "refer" role of "Gui::EditBox::FoderRefer::Feature" nodes: a command
// that opens the node's folder dialog (the StringCoordinatorFolderRefer
// among the coordinators of the node's controls). Empty for a node that has
// none.
class ReferCreator final : public CoordinatorCreator<StringCoordinatorFolderRefer> {
public:
    ReferCreator() : CoordinatorCreator(&StringCoordinatorFolderRefer::browseForFolder, L"StringCoordinatorFolderRefer")
    {
    }
};

}  // namespace gui::layout::Gui::EditBox::FoderRefer
