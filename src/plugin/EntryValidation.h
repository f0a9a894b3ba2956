#pragma once
// What the checks of an overlay entry found wrong with the values the user
// gave, one flag per finding; the overlay dialogs turn them into messages.
// The record belongs to the caller; each check clears it first.

#include <string>

namespace plugin {

struct EntryValidation {
    bool presetEntry = false;       // the entry to update is a factory preset
    bool nameBlank = false;         // no display name
    bool nameUsed = false;          // another entry has the name; for an update also: nothing changed
    bool nameUsedByPreset = false;  // a factory preset has the name
    bool fileBlank = false;         // no form file path
    bool noEntrySelected = false;   // an update with no entry selected
    bool reserved = false;          // never set
    bool fileMissing = false;       // no such file, or it is no ".ppo" form file

    void clear() noexcept { *this = EntryValidation(); }

    [[nodiscard]] bool any() const noexcept
    {
        return presetEntry || nameBlank || nameUsed || nameUsedByPreset || fileBlank || noEntrySelected || reserved ||
               fileMissing;
    }
};
static_assert(sizeof(EntryValidation) == 8, "eight one-byte flags");

// Whether a form file exists at the path under exactly that name (no
// wildcards, no short names) and the name ends in ".ppo" in any case.
[[nodiscard]] bool isFormFilePath(const std::wstring& path);

}  // namespace plugin
