/*
 * Copies host texts into strings the plug-in owns, turning missing host objects or texts into
 * empty results.
 */
#include "gui/framework/HostText.h"

#include "platform/HostText.h"

#include "platform/Unique.h"

namespace gui::framework {

std::wstring copyHostText(const wchar_t* text)
{
    return platform::copyHostText(text);
}

std::optional<std::wstring> takeValueText(HostValueTable& table, const wchar_t* key)
{
    const wchar_t* text = table.valueText(key);
    if (!text) {
        return std::nullopt;
    }
    // Set up only for a non-null text and before the copy, so the text goes back once the result
    // is built or when copying throws.
    platform::ScopeExit giveBack([&] { table.freeText(text); });
    return platform::copyHostText(text);
}

std::wstring hostWordingText(UiHost* uiHost, const std::wstring& key, std::uint32_t mode)
{
    HostWordingTable* wording = uiHost ? uiHost->wording() : nullptr;
    return wording ? copyHostText(wording->text(key.c_str(), mode)) : std::wstring();
}

}  // namespace gui::framework
