/*
 * Runs the three button flows against the store and shows the result. For Add and Update the
 * context's values travel through offerEntry to a change method of the store; once a flow's change
 * succeeds, the entry then selected comes back through selectedEntryValues and load into the
 * context. Delete and Update ask first, and a refusal by the store ends in a warning with nothing
 * loaded. The base class holds the shared steps; the buttons differ in the question, the change
 * and what they load.
 */
#include "stampsheet/gui/StampSheetEntryCoordinators.h"

#include "gui/controls/SharedCreation.h"
#include "gui/framework/HostText.h"
#include "gui/framework/ScreenContext.h"
#include "platform/MessageBox.h"
#include "plugin/StampSheetPlugin.h"
#include "stampsheet/gui/EntryWarning.h"
#include "stampsheet/gui/OverlayDialogKeys.h"
#include "stampsheet/gui/SelectedEntryLoading.h"

#include <algorithm>

namespace stampsheet::gui {

using ::gui::framework::HostWordingTable;

namespace {

// Attaching is a step of its own after makeSharedOrThrow, not part of the constructor: the context
// holds the coordinator weakly, which needs a shared owner to exist first.
template <class T>
std::shared_ptr<T> createEntryCoordinator(const std::wstring& key,
                                          const std::shared_ptr<::gui::framework::ScreenContext>& context,
                                          HWND ownerWindow, ::gui::framework::UiHost* textSource,
                                          const std::shared_ptr<plugin::StampSheetPlugin>& store)
{
    auto coordinator = ::gui::controls::makeSharedOrThrow(new T(key, context, ownerWindow, textSource, store));
    coordinator->attachToContext();
    return coordinator;
}

}  // namespace

//--- shared

StampSheetEntryCoordinator::StampSheetEntryCoordinator(std::wstring key,
                                                       std::shared_ptr<::gui::framework::ScreenContext> context,
                                                       HWND ownerWindow, ::gui::framework::UiHost* textSource,
                                                       std::shared_ptr<plugin::StampSheetPlugin> store)
    : Coordinator(std::move(key), std::move(context), ownerWindow, textSource), store_(std::move(store))
{
}

std::wstring StampSheetEntryCoordinator::getValueText(const std::wstring& key)
{
    return contextValueText(context_.get(), key);
}

HostWordingTable* StampSheetEntryCoordinator::wordingTable() const
{
    return wordingSource_ ? wordingSource_->wordings() : nullptr;
}

std::wstring StampSheetEntryCoordinator::wordingOf(HostWordingTable& table, const wchar_t* key)
{
    return ::gui::framework::copyHostText(table.lookup(key, 0));
}

// Uses store_ without a check, so callers test it first, as confirmDelete and confirmUpdate do.
bool StampSheetEntryCoordinator::confirmSelected(HostWordingTable& table, const wchar_t* titleKey)
{
    const std::wstring name = plugin::StampSheetPlugin::displayNameOf(store_->getSelectedName());
    return platform::showMessageBox(ownerWindow_, name, wordingOf(table, titleKey), MB_YESNO) == IDYES;
}

void StampSheetEntryCoordinator::warn(HostWordingTable& table, const std::wstring& text)
{
    (void)platform::showMessageBox(ownerWindow_, text, wordingOf(table, L"dialog_warning"), MB_ICONEXCLAMATION);
}

bool StampSheetEntryCoordinator::offerEntry(StoreChange change, const EntryWarningKeys& keys)
{
    HostWordingTable* table = wordingTable();
    if (!table || !store_) {
        return false;
    }
    plugin::EntryValues values;
    // Every key the store names is offered, with an empty text where the context has no record, so
    // the store sees such a setting as empty and not as left out.
    for (const std::wstring& name : store_->getKeyNames()) {
        values.emplace(name, getValueText(name));
    }
    plugin::EntryValidation flags;
    // change points to a member function, updateSelectedEntry or addUserEntry, called here on this
    // store. It reports its findings in flags, from which the warning below is composed.
    if (((*store_).*change)(values, flags)) {
        return true;
    }
    // Shown for every refusal, also one that no listed finding explains
    // (no entry selected, a row the table refused): then the text is empty.
    warn(*table, composeEntryWarning(flags, keys, [table](const wchar_t* key) { return wordingOf(*table, key); }));
    return false;
}

void StampSheetEntryCoordinator::load(const plugin::EntryValues& values)
{
    if (context_) {
        loadEntryValues(*context_, values);
    }
}

//--- Delete

void StampSheetDeleteCoordinator::onAction()
{
    if (!confirmDelete()) {
        return;
    }
    // Only the user's own entries can go; presets and shared forms stay.
    if (!store_->removeSelectedEntry()) {
        if (HostWordingTable* table = wordingTable()) {
            warn(*table, wordingOf(*table, L"stm_deletewarncomment"));
        }
        return;
    }
    // The removed entry's texts still stand in the context until this load replaces them by those
    // of the entry selected now.
    load(selectedEntryValues(store_.get()));
}

bool StampSheetDeleteCoordinator::confirmDelete()
{
    HostWordingTable* table = wordingTable();
    return table && store_ && confirmSelected(*table, L"stm_deleteconfirmtitle");
}

//--- Update

void StampSheetUpdateCoordinator::onAction()
{
    // The left side runs first: after No, the store is not asked to change anything. A refused
    // update skips commitEntry, so the typed values stay in the context for another try.
    if (confirmUpdate() && validateEntry()) {
        commitEntry();
    }
}

bool StampSheetUpdateCoordinator::confirmUpdate()
{
    HostWordingTable* table = wordingTable();
    return table && store_ && confirmSelected(*table, L"stm_updateconfirmtitle");
}

bool StampSheetUpdateCoordinator::validateEntry()
{
    return offerEntry(&plugin::StampSheetPlugin::updateSelectedEntry, kUpdateWarningKeys);
}

// Runs after the store has renamed the entry, so the old name is already gone from getEntryKeys.
// With keys A and B, renaming A to C leaves C and B: a page reference to A is not found and gets
// C, while a reference to B stays.
void StampSheetUpdateCoordinator::commitEntry()
{
    plugin::EntryValues values = selectedEntryValues(store_.get());
    if (store_ && context_ && store_->getSupportLevel() == L"1") {
        const std::wstring newKey = plugin::findValue(values, plugin::entry_key::nameList);
        const std::vector<std::wstring> keys = store_->getEntryKeys();
        // With no keys at all every reference would count as naming no entry, so the references
        // are then left alone.
        if (!keys.empty()) {
            for (const wchar_t* reference : overlay_key::pageReferences) {
                const std::wstring named = context_->valueText(reference).text;
                if (std::find(keys.begin(), keys.end(), named) == keys.end()) {
                    // Only collected here; the context gets the new reference together with the
                    // entry's values in the one load below, so one refresh covers both.
                    values.emplace(reference, newKey);
                }
            }
        }
    }
    load(values);
}

//--- Add

void StampSheetAddCoordinator::onAction()
{
    if (validateEntry()) {
        commitEntry();
    }
}

bool StampSheetAddCoordinator::validateEntry()
{
    return offerEntry(&plugin::StampSheetPlugin::addUserEntry, kAddWarningKeys);
}

void StampSheetAddCoordinator::commitEntry()
{
    // addUserEntry has already moved the selection, so this loads the added entry and not the one
    // picked before.
    load(selectedEntryValues(store_.get()));
}

//--- creation

std::shared_ptr<StampSheetDeleteCoordinator> createStampSheetDeleteCoordinator(
    const std::wstring& key, const std::shared_ptr<::gui::framework::ScreenContext>& context, HWND ownerWindow,
    ::gui::framework::UiHost* textSource, const std::shared_ptr<plugin::StampSheetPlugin>& store)
{
    return createEntryCoordinator<StampSheetDeleteCoordinator>(key, context, ownerWindow, textSource, store);
}

std::shared_ptr<StampSheetUpdateCoordinator> createStampSheetUpdateCoordinator(
    const std::wstring& key, const std::shared_ptr<::gui::framework::ScreenContext>& context, HWND ownerWindow,
    ::gui::framework::UiHost* textSource, const std::shared_ptr<plugin::StampSheetPlugin>& store)
{
    return createEntryCoordinator<StampSheetUpdateCoordinator>(key, context, ownerWindow, textSource, store);
}

std::shared_ptr<StampSheetAddCoordinator>
createStampSheetAddCoordinator(const std::wstring& key, const std::shared_ptr<::gui::framework::ScreenContext>& context,
                               HWND ownerWindow, ::gui::framework::UiHost* textSource,
                               const std::shared_ptr<plugin::StampSheetPlugin>& store)
{
    return createEntryCoordinator<StampSheetAddCoordinator>(key, context, ownerWindow, textSource, store);
}

}  // namespace stampsheet::gui
