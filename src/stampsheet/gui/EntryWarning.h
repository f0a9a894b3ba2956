#pragma once
// The warning the overlay dialog shows when the plug-in object refuses to
// add or update an entry, composed from what its check found: the wording of
// the first name finding, a line break, the wording of the first file
// finding (either part left out when nothing was found there). A preset that
// cannot be updated says only that.

#include "plugin/EntryValidation.h"

#include <functional>
#include <string>

namespace stampsheet::gui {

// The wording keys of one flow.
struct EntryWarningKeys {
    const wchar_t* presetEntry;  // null: the flow has no such finding
    const wchar_t* nameBlank;
    const wchar_t* nameUsedByPreset;
    const wchar_t* nameUsed;
    const wchar_t* fileBlank;
    const wchar_t* fileMissing;
};

extern const EntryWarningKeys kUpdateWarningKeys;
extern const EntryWarningKeys kAddWarningKeys;

// wording gives the host's text of a key, used as it is. Empty when no
// finding of the keys is set (a refusal without a listed reason).
[[nodiscard]] std::wstring composeEntryWarning(const plugin::EntryValidation& flags, const EntryWarningKeys& keys,
                                               const std::function<std::wstring(const wchar_t* key)>& wording);

}  // namespace stampsheet::gui
