#pragma once
// The overlay dialog's lists of entry names, by layout type:
//   Gui::StpShtNameList::Feature  the list of the overlays ("stm_namelist"):
//                                 a pick selects and loads the entry
//                                 (StampSheetNamelistCoordinator); its link
//                                 pass hands the coordinator the dialog's
//                                 buttons, which follow the selection
//   Gui::StpShtNameList::Refer    the overlay one page prints
//                                 (StampSheetNamelistReferCoordinator)
// Both are a combo box with images 22 units high at "x", "y", "width", with
// caption, children, balloon and icon as every feature has them; with an
// "icon" of its own the list shows no images of its values. The store is the
// plug-in object bound as "stampsheet_store"; without it the coordinators
// have none (see them for what that means).
//
// Link pass of the overlay list: "delete_button" is registered as
// "stm_delete". With a "group_stm_edit" group box (the edit area holding its
// own buttons) the group's components named "stm_referencebtn" and
// "stm_addbtn" are found and their containers registered as
// "stm_reference" and "stm_add"; without one, the nodes named by
// "refer_button", "add_button" and "update_button" are registered as
// "stm_reference", "stm_add" and "stm_updatebtn". A parameter that names
// no push-button node is ignored.

#include "gui/layout/Feature.h"
#include "gui/layout/ParameterReaders.h"

#include <memory>
#include <string>

namespace stampsheet::gui {
class StampSheetNamelistCoordinator;
}

namespace stampsheet::gui::Gui::StpShtNameList {

class Feature final : public ::gui::layout::BasicFeature {
public:
    // Throws std::runtime_error "Not Found : ScreenContext." without a
    // "context" (nothing is built then), and what the builders throw.
    void build(const std::wstring& name, const ::gui::layout::ParameterHash& params) override;
    // Only std::bad_alloc passes; any other failure ends the pass there.
    void link(const ::gui::layout::ParameterHash& params) override;

    [[nodiscard]] static std::shared_ptr<::gui::layout::Feature> create(const std::wstring& name,
                                                                        const ::gui::layout::ParameterHash& params)
    {
        return ::gui::layout::createFeature<Feature>(name, params);
    }

    [[nodiscard]] const std::shared_ptr<StampSheetNamelistCoordinator>& coordinator() const noexcept
    {
        return coordinator_;
    }

private:
    std::shared_ptr<StampSheetNamelistCoordinator> coordinator_;
};

class Refer final : public ::gui::layout::BasicFeature {
public:
    // As the overlay list's build.
    void build(const std::wstring& name, const ::gui::layout::ParameterHash& params) override;
    void link(const ::gui::layout::ParameterHash&) override {}

    [[nodiscard]] static std::shared_ptr<::gui::layout::Feature> create(const std::wstring& name,
                                                                        const ::gui::layout::ParameterHash& params)
    {
        return ::gui::layout::createFeature<Refer>(name, params);
    }
};

}  // namespace stampsheet::gui::Gui::StpShtNameList
