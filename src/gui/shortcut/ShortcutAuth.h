#pragma once
// The three kinds of preset and what the current user may do with the stored
// entries of each. Every preset store asks its Shortcut::Auth before it
// creates, changes or removes an entry; the access operations
// (ShortcutAccess.h) and a preset's texts ask it before they read.

#include <cstdint>
#include <memory>
#include <string>

namespace gui::shortcut {

// Stored as a 32-bit number in every preset store; the values are fixed.
enum ShortcutKind : std::uint32_t {
    eFACTORY = 0,   // delivered with the driver, never written
    eSHARED = 1,    // for every user of the printer, in its driver data
    ePERSONAL = 2,  // one user's, in the registry or the user's files
};

// "factory", "shared" or "personal"; throws as Shortcut::Auth::get does for
// any other kind.
[[nodiscard]] const std::wstring& shortcutKindName(std::uint32_t kind);

// The member of a kind's "shortcut_settings" that lists its preset names:
// the kind name followed by "_shortcuts".
[[nodiscard]] std::wstring shortcutListMember(std::uint32_t kind);

struct ShortcutPermissions {
    bool create = false;  // write an entry that does not exist yet
    bool read = false;    // read entries and a preset's texts
    bool change = false;  // write an entry that exists
    bool remove = false;  // remove an entry that exists

    friend bool operator==(const ShortcutPermissions& a, const ShortcutPermissions& b)
    {
        return a.create == b.create && a.read == b.read && a.change == b.change && a.remove == b.remove;
    }
};

namespace Shortcut {

struct Auth {
    // Non-zero when the user is no administrator of the printer.
    std::uint32_t restricted = 0;
    // Whether such a user may register new personal presets.
    std::uint8_t usersMayRegister = 0;
    // While set the restriction is ignored: the model sets it around the
    // renaming of colliding personal presets, which must not be blocked by
    // the user's own rights.
    std::uint8_t overrideFlag = 0;

    // Throws std::invalid_argument "Shortcut::Auth::get() require eFACTORY
    // or eSHARED or ePERSONAL" for any other kind.
    [[nodiscard]] ShortcutPermissions get(std::uint32_t kind) const;
};

}  // namespace Shortcut

// overrideFlag 0. Throws std::runtime_error "Bad Allocation" when the object
// cannot be had.
[[nodiscard]] std::shared_ptr<Shortcut::Auth> makeShortcutAuth(std::uint32_t restricted,
                                                               std::uint8_t usersMayRegister);

}  // namespace gui::shortcut
