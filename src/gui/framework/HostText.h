#pragma once
// Copies of the host's texts, so that nothing the host owns is kept.

#include "gui/framework/HostUi.h"

#include <optional>
#include <string>

namespace gui::framework {

// The text up to its NUL; empty for null.
[[nodiscard]] std::wstring copyHostText(const wchar_t* text);

// The table's value text of the key, handed back to the host before this
// returns (also when copying it fails); nullopt when the host has no value.
[[nodiscard]] std::optional<std::wstring> takeValueText(HostValueTable& table, const wchar_t* key);

}  // namespace gui::framework
