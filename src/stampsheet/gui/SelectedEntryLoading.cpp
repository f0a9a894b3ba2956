/*
 * Carries the selected entry from the store to the dialog and reads single settings back.
 * selectedEntryValues builds the values that loadEntryValues puts into a context; contextValueText
 * goes the other way, from a context's record to plain text.
 */
#include "stampsheet/gui/SelectedEntryLoading.h"

#include "gui/framework/HostText.h"
#include "gui/framework/ScreenContext.h"
#include "plugin/StampSheetPlugin.h"
#include "stampsheet/gui/OverlayDialogKeys.h"

namespace stampsheet::gui {

plugin::EntryValues selectedEntryValues(const plugin::StampSheetPlugin* store)
{
    plugin::EntryValues values = store ? store->getSelectedEntry() : plugin::EntryValues();
    const bool shared = plugin::findValue(values, plugin::entry_key::type) == plugin::entry_type::shared;
    values.emplace(overlay_key::selectedShared, shared ? L"on" : L"off");
    return values;
}

void loadEntryValues(::gui::framework::ScreenContext& context, const plugin::EntryValues& values)
{
    // The values go in first: the refresh and the broadcast that follow have to find the new
    // entry.
    context.setValueMap(values, false);
    context.onChanged(true, false);
    context.broadcast();
}

std::wstring contextValueText(::gui::framework::ScreenContext* context, const std::wstring& key)
{
    const ::gui::framework::HostItem* item = context ? context->getItem(key) : nullptr;
    return item ? ::gui::framework::copyHostText(item->value) : std::wstring();
}

}  // namespace stampsheet::gui
