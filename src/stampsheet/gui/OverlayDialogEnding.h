#pragma once
// What the overlay dialogs share when they end or warn: the host's wording
// of a key, and the property sheet of the owner page told that its page
// changed.

#include "gui/framework/HostUi.h"

#include <windows.h>

#include <string>

namespace stampsheet::gui {

// The host's plain wording of the key; empty without a host, wording table
// or text.
[[nodiscard]] std::wstring hostWording(::gui::framework::UiHost* uiHost, const wchar_t* key);
// The same, or the key itself when that is empty.
[[nodiscard]] std::wstring hostWordingOrKey(::gui::framework::UiHost* uiHost, const wchar_t* key);

// PSM_CHANGED to the owner's parent (the property sheet holding the owner
// page), naming the owner as the page that changed. Nothing without an
// owner or a parent.
void markOwnerSheetChanged(HWND owner) noexcept;

}  // namespace stampsheet::gui
