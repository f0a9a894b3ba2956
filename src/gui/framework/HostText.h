#pragma once
// Copies of the host's texts, so that nothing the host owns is kept.

#include "gui/framework/HostUi.h"

#include <cstdint>
#include <optional>
#include <string>

namespace gui::framework {

// The text up to its NUL; empty for null.
[[nodiscard]] std::wstring copyHostText(const wchar_t* text);

// The table's value text of the key, handed back to the host before this
// returns (also when copying it fails); nullopt when the host has no value.
[[nodiscard]] std::optional<std::wstring> takeValueText(HostValueTable& table, const wchar_t* key);

// The host's wording of the key in the mode (see HostWordingTable::lookup);
// empty without a host or wording table, and when the host has no text.
[[nodiscard]] std::wstring hostWordingText(UiHost* uiHost, const std::wstring& key, std::uint32_t mode = 0);

}  // namespace gui::framework
