#pragma once
// The overlay dialog's list of entries ("stm_namelist"). A pick selects the
// entry in the store and loads all its values into the context, so that the
// edit area shows it. On every refresh the linked buttons follow the
// selection: Add, Delete, Reference and Update are shown disabled while a
// shared form is selected ("selected_sharedoverlaydata" is "on") and enabled
// otherwise, and the balloons of the linked components look their settings
// up under their own names again. The list also browses for the form file
// of the edit area's path.
//
// It leaves the page references alone: Update repoints them after a rename,
// Delete keeps them.

#include "gui/controls/Component.h"
#include "stampsheet/gui/OverlayListPickCoordinator.h"

#include <map>
#include <memory>
#include <string>

namespace stampsheet::gui {

class StampSheetNamelistCoordinator final : public OverlayListPickCoordinator {
public:
    using OverlayListPickCoordinator::OverlayListPickCoordinator;

    [[nodiscard]] std::wstring className() const override { return L"StampSheetNamelistCoordinator"; }
    // While bound: the choices as every pick-one coordinator collects them,
    // then the linked components.
    void collectChoices() override;
    // The pick into the context; when taken, the entry selected in the store
    // and loaded. 2 for the entry shown, 1 when the context refused it (the
    // store's selection then stays), else 0.
    std::int32_t check() override;
    // As every pick-one coordinator, then the linked components, in every
    // case.
    void applyTyped(const ::gui::framework::HostItem* item) override;

    // The open dialog for a ".ppo" form file, in the folder of the current
    // "stm_filepath" (the documents folder when it names none) with its file
    // name proposed; the chosen path becomes "stm_filepath". Nothing happens
    // without a "stm_filepath" value or the host's wording table, and
    // nothing changes when the user cancels.
    virtual void browseOverlayFile();
    // Ignores an empty component; a name keeps the first component given.
    virtual void registerComponent(const std::wstring& name,
                                   const std::shared_ptr<::gui::controls::Component>& component);
    // Throws std::runtime_error "Null pointer access." when the context has
    // no "selected_sharedoverlaydata" value (the buttons then keep their
    // state).
    virtual void refreshLinkedComponents();

    [[nodiscard]] const std::map<std::wstring, std::shared_ptr<::gui::controls::Component>>&
    linkedComponents() const noexcept
    {
        return linked_;
    }

private:
    // What the toolkit's refresh calls must not throw.
    void refreshLinkedQuietly() noexcept;

    std::map<std::wstring, std::shared_ptr<::gui::controls::Component>> linked_;
};

// Attached to its context, its key not held by the dialog's value store.
[[nodiscard]] std::shared_ptr<StampSheetNamelistCoordinator> createStampSheetNamelistCoordinator(
    const std::wstring& key, const std::shared_ptr<::gui::framework::ScreenContext>& context, HWND ownerWindow,
    ::gui::framework::UiHost* textSource, const std::shared_ptr<plugin::StampSheetPlugin>& store);

}  // namespace stampsheet::gui
