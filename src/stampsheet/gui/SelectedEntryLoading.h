#pragma once
// How the overlay dialog's coordinators show the entry the plug-in object
// has selected: every value of the entry, with "selected_sharedoverlaydata"
// telling whether it is a shared form, goes into the dialog's context, whose
// coordinators then refresh and whose peers are told.

#include "plugin/OverlayEntryFormat.h"

#include <memory>
#include <string>

namespace gui::framework {
class ScreenContext;
}

namespace plugin {
class StampSheetPlugin;
}

namespace stampsheet::gui {

// The selected entry's values (none without a store or a selection) with
// "selected_sharedoverlaydata": "on" when its "stm_type" is exactly
// "shared", else "off".
[[nodiscard]] plugin::EntryValues selectedEntryValues(const plugin::StampSheetPlugin* store);

// The values into the context (held keys to its value store, the rest to
// the host), then its coordinators refresh and the dialog's other contexts
// are told.
void loadEntryValues(::gui::framework::ScreenContext& context, const plugin::EntryValues& values);

// What the context holds for one setting of an entry: the value text of the
// key's record; empty without a context or a record. How the dialog reads
// the edit area back, to offer it to the store or compare it with the entry.
[[nodiscard]] std::wstring contextValueText(::gui::framework::ScreenContext* context, const std::wstring& key);

}  // namespace stampsheet::gui
