/*
 * Looks up host texts without failing when the host has none, and reports a change to the property
 * sheet around the owner page.
 */
#include "stampsheet/gui/OverlayDialogEnding.h"

#include "gui/framework/HostText.h"

#include <commctrl.h>

namespace stampsheet::gui {

// WM_USER (0x400) plus 104 (0x68) gives 0x468.
static_assert(PSM_CHANGED == 0x468, "the message the host's property sheet takes as a changed page");

std::wstring hostWording(::gui::framework::UiHost* uiHost, const wchar_t* key)
{
    ::gui::framework::HostWordingTable* table = uiHost ? uiHost->wording() : nullptr;
    return table ? ::gui::framework::copyHostText(table->text(key, 0)) : std::wstring();
}

std::wstring hostWordingOrKey(::gui::framework::UiHost* uiHost, const wchar_t* key)
{
    std::wstring text = hostWording(uiHost, key);
    return text.empty() ? std::wstring(key) : text;
}

void markOwnerSheetChanged(HWND owner) noexcept
{
    if (HWND sheet = owner ? GetParent(owner) : nullptr) {
        // SendMessageW returns only after the sheet has handled the message, so owner is still the
        // caller's valid page meanwhile.
        SendMessageW(sheet, PSM_CHANGED, reinterpret_cast<WPARAM>(owner), 0);
    }
}

}  // namespace stampsheet::gui
