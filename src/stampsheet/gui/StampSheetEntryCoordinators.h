#pragma once
// The actions of the overlay dialog's Add, Update and Delete buttons. Each
// runs one flow against the plug-in object (the dialog's store): ask the
// user where the flow asks, have the store check and change its entries,
// warn when it refuses, and load the entry it has selected then into the
// dialog's context, so that every control shows it. Nothing reaches the
// stores on disk before the dialog's OK.
//
// Texts are the host's wording of fixed keys, used as they are (an empty
// text stays empty; no key is shown in its place). Without the host's
// wording table the flows end before they ask, check or change anything.
// Failures of the store pass to the button's command, which ends the flow
// where it failed.

#include "gui/framework/Coordinator.h"
#include "plugin/OverlayEntryFormat.h"

#include <memory>
#include <string>

namespace plugin {
class StampSheetPlugin;
struct EntryValidation;
}  // namespace plugin

namespace stampsheet::gui {

struct EntryWarningKeys;

// What the three buttons share. They hold no value of their own: every flow
// reads the values afresh from the context and the store.
class StampSheetEntryCoordinator : public ::gui::framework::Coordinator {
public:
    StampSheetEntryCoordinator(std::wstring key, std::shared_ptr<::gui::framework::ScreenContext> context,
                               HWND ownerWindow, ::gui::framework::UiHost* textSource,
                               std::shared_ptr<plugin::StampSheetPlugin> store);

    void onValueChanged() override {}
    void update() override {}
    // The value text of the key's record in the context; empty when it holds
    // none.
    [[nodiscard]] virtual std::wstring getValueText(const std::wstring& key);

    [[nodiscard]] const std::shared_ptr<plugin::StampSheetPlugin>& store() const noexcept { return store_; }

protected:
    [[nodiscard]] ::gui::framework::HostWordingTable* wordingTable() const;
    [[nodiscard]] static std::wstring wordingOf(::gui::framework::HostWordingTable& table, const wchar_t* key);
    // Yes/No, the selected entry's display name under the title's wording;
    // true only for Yes.
    [[nodiscard]] bool confirmSelected(::gui::framework::HostWordingTable& table, const wchar_t* titleKey);
    // The exclamation box under the wording of "dialog_warning".
    void warn(::gui::framework::HostWordingTable& table, const std::wstring& text);
    // Every setting key of an entry with its value text in the context,
    // offered to the store's change; on refusal the composed warning.
    using StoreChange = bool (plugin::StampSheetPlugin::*)(const plugin::EntryValues&, plugin::EntryValidation&);
    [[nodiscard]] bool offerEntry(StoreChange change, const EntryWarningKeys& keys);
    // The values into the context, when there is one.
    void load(const plugin::EntryValues& values);

    std::shared_ptr<plugin::StampSheetPlugin> store_;
};

// Delete: after Yes, the store removes the selected entry (only the user's
// own) and selects the next one, which the context then shows.
class StampSheetDeleteCoordinator final : public StampSheetEntryCoordinator {
public:
    using StampSheetEntryCoordinator::StampSheetEntryCoordinator;

    void onAction() override;
    [[nodiscard]] std::wstring className() const override { return L"StampSheetDeleteCoordinator"; }
    [[nodiscard]] virtual bool confirmDelete();
};

// Update: after Yes, the store rewrites the selected entry from the
// context's values; the context then shows it under its new name.
class StampSheetUpdateCoordinator final : public StampSheetEntryCoordinator {
public:
    using StampSheetEntryCoordinator::StampSheetEntryCoordinator;

    void onAction() override;
    [[nodiscard]] std::wstring className() const override { return L"StampSheetUpdateCoordinator"; }
    // The store's update with the warning on refusal; true when it took it.
    [[nodiscard]] virtual bool validateEntry();
    // Loads the selected entry. At support level "1" also points every page
    // reference that names no entry any more (an empty one too) at the
    // selected entry, so that a renamed entry stays referred to.
    virtual void commitEntry();
    [[nodiscard]] virtual bool confirmUpdate();
};

// Add: the store adds a user entry from the context's values and selects
// it; the context then shows it. Nothing is asked first.
class StampSheetAddCoordinator final : public StampSheetEntryCoordinator {
public:
    using StampSheetEntryCoordinator::StampSheetEntryCoordinator;

    void onAction() override;
    [[nodiscard]] std::wstring className() const override { return L"StampSheetAddCoordinator"; }
    [[nodiscard]] virtual bool validateEntry();
    virtual void commitEntry();
};

// Each attached to its context (weakly held there).
[[nodiscard]] std::shared_ptr<StampSheetDeleteCoordinator> createStampSheetDeleteCoordinator(
    const std::wstring& key, const std::shared_ptr<::gui::framework::ScreenContext>& context, HWND ownerWindow,
    ::gui::framework::UiHost* textSource, const std::shared_ptr<plugin::StampSheetPlugin>& store);
[[nodiscard]] std::shared_ptr<StampSheetUpdateCoordinator> createStampSheetUpdateCoordinator(
    const std::wstring& key, const std::shared_ptr<::gui::framework::ScreenContext>& context, HWND ownerWindow,
    ::gui::framework::UiHost* textSource, const std::shared_ptr<plugin::StampSheetPlugin>& store);
[[nodiscard]] std::shared_ptr<StampSheetAddCoordinator>
createStampSheetAddCoordinator(const std::wstring& key, const std::shared_ptr<::gui::framework::ScreenContext>& context,
                               HWND ownerWindow, ::gui::framework::UiHost* textSource,
                               const std::shared_ptr<plugin::StampSheetPlugin>& store);

}  // namespace stampsheet::gui
