/*
 * Keeps the list of entry names, the store's selection and the linked controls in step. A pick
 * goes through check into the store, and the entry then selected is loaded into the context;
 * collecting choices and applying a value both end by refreshing the linked controls.
 * registerComponent fills the table that this refresh walks, so a control takes part only once it
 * is registered. The browse action works apart from that and sets just the file path.
 */
#include "stampsheet/gui/StampSheetNamelistCoordinator.h"

#include "gui/framework/FileDialog.h"
#include "gui/framework/HostText.h"
#include "gui/framework/Quietly.h"
#include "gui/framework/ScreenContext.h"
#include "gui/layout/BalloonCoordinator.h"
#include "plugin/StampSheetPlugin.h"
#include "stampsheet/gui/OverlayDialogKeys.h"
#include "stampsheet/gui/SelectedEntryLoading.h"

#include <stdexcept>

namespace stampsheet::gui {

namespace {

// The buttons that act on the selected entry.
constexpr const wchar_t* kLinkedButtons[] = {L"stm_add", L"stm_delete", L"stm_reference", L"stm_updatebtn"};

}  // namespace

void StampSheetNamelistCoordinator::collectChoices()
{
    if (!context_ || !bound_) {
        return;
    }
    PickOneCoordinator::collectChoices();
    refreshLinkedQuietly();
}

std::int32_t StampSheetNamelistCoordinator::check()
{
    std::wstring picked;
    const Pick pick = offerPick(picked);
    if (pick == Pick::taken) {
        if (store_) {
            store_->selectName(picked);
        }
        // A taken pick implies a context, so it is not tested again. The values come from the
        // store's selection and not from picked, so the screen shows the entry the store really
        // has selected.
        loadEntryValues(*context_, selectedEntryValues(store_.get()));
    }
    return checkResultOf(pick);
}

void StampSheetNamelistCoordinator::applyTyped(const ::gui::framework::HostItem* item)
{
    PickOneCoordinator::applyTyped(item);
    refreshLinkedQuietly();
}

// The refresh may throw, and quietly keeps that from leaving a noexcept function.
void StampSheetNamelistCoordinator::refreshLinkedQuietly() noexcept
{
    ::gui::framework::quietly([this] { refreshLinkedComponents(); });
}

void StampSheetNamelistCoordinator::refreshLinkedComponents()
{
    std::vector<std::shared_ptr<::gui::controls::Component>> buttons;
    for (const wchar_t* name : kLinkedButtons) {
        if (const auto found = linked_.find(name); found != linked_.end()) {
            buttons.push_back(found->second);
        }
    }
    const ::gui::framework::ValueText shared =
        context_ ? context_->valueText(overlay_key::selectedShared) : ::gui::framework::ValueText();
    // Thrown before a button or balloon is touched, so without the flag they all keep their state.
    if (shared.absent) {
        throw std::runtime_error("Null pointer access.");
    }
    for (const auto& button : buttons) {
        // selectedEntryValues sets this text: an entry of type "shared" gives "on" and disables
        // the linked buttons, another type gives "off" and enables them.
        if (shared.text == L"on") {
            button->showDisabled(false);
        } else {
            button->show();
        }
    }
    // Goes through all linked components, not just the buttons above; those without a balloon
    // coordinator are skipped.
    for (const auto& [name, component] : linked_) {
        const auto balloon = std::dynamic_pointer_cast<::gui::layout::BalloonCoordinator>(
            component->findCoordinator(L"BalloonCoordinator", L""));
        if (balloon) {
            balloon->setLookupKey(L"");
        }
    }
}

void StampSheetNamelistCoordinator::registerComponent(const std::wstring& name,
                                                      const std::shared_ptr<::gui::controls::Component>& component)
{
    if (component) {
        linked_.emplace(name, component);
    }
}

void StampSheetNamelistCoordinator::browseOverlayFile()
{
    ::gui::framework::HostWordingTable* table = wordingSource_ ? wordingSource_->wordings() : nullptr;
    if (!context_ || !table) {
        return;
    }
    const ::gui::framework::ValueText current = context_->valueText(plugin::entry_key::filePath);
    if (current.absent) {
        return;
    }
    const ::gui::framework::FileDialogStart start = ::gui::framework::fileDialogStartOf(current.text);
    const std::wstring typeName = ::gui::framework::copyHostText(table->lookup(L"stm_dialog_filetypename_ppo", 0));
    const std::wstring path = ::gui::framework::showFileDialog(::gui::framework::fileDialogOpen, ownerWindow_, typeName,
                                                               start.proposedName, L".ppo", start.folder);
    // An empty path means there is nothing to take, so the setting keeps its old value.
    if (!path.empty()) {
        context_->setValueChecked(plugin::entry_key::filePath, path, true);
    }
}

std::shared_ptr<StampSheetNamelistCoordinator> createStampSheetNamelistCoordinator(
    const std::wstring& key, const std::shared_ptr<::gui::framework::ScreenContext>& context, HWND ownerWindow,
    ::gui::framework::UiHost* textSource, const std::shared_ptr<plugin::StampSheetPlugin>& store)
{
    return createOverlayListCoordinator<StampSheetNamelistCoordinator>(key, context, ownerWindow, textSource, store);
}

}  // namespace stampsheet::gui
