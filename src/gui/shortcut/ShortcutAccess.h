#pragma once
// The permission-checked reads and writes through which the preset model
// reaches stored documents. Each works on the document that the store's load
// gives for the entry, at a path in the JSON path syntax of
// storage/JsonPath.h; path arguments fill its "%" places, so that a member
// name holding '.' or '[' can still be addressed.
//
// A refused read gives an empty result, a refused write false; nothing here
// throws for either.

#include "gui/shortcut/ShortcutStorage.h"
#include "storage/JsonPath.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gui::shortcut {

// The string elements of the array at the path, in array order; empty
// without read or a document.
[[nodiscard]] std::vector<std::wstring> readShortcutStrings(Shortcut::Storage& store, const std::wstring& entry,
                                                            const std::wstring& path,
                                                            const storage::JsonPath& arguments = {});

// The string at the path; empty without read or a document, and when missing
// or no string.
[[nodiscard]] std::wstring readShortcutString(Shortcut::Storage& store, const std::wstring& entry,
                                              const std::wstring& path, const storage::JsonPath& arguments = {});

// The member names of the object at the path; empty without read or a
// document, and when there is no object there.
[[nodiscard]] std::vector<std::wstring> readShortcutMemberNames(Shortcut::Storage& store, const std::wstring& entry,
                                                                const std::wstring& path,
                                                                const storage::JsonPath& arguments = {});

// Replaces the value at the path by an array of the strings, creating the
// members on the way. Needs change when the entry exists and create when it
// does not. Only the store's cached document changes: the caller saves it.
// False when refused, without a document, or when the path runs into a value
// it cannot enter.
[[nodiscard]] bool writeShortcutStrings(Shortcut::Storage& store, const std::wstring& entry, const std::wstring& path,
                                        const std::vector<std::wstring>& strings,
                                        const storage::JsonPath& arguments = {});

// The path of a document's display order, and of the list of a kind's
// preset names (its "_shortcuts" member).
inline const std::wstring kShortcutOrderPath = L".order";
[[nodiscard]] std::wstring shortcutKindListPath(std::uint32_t kind);

// The store's list of its own preset names: its kind's "_shortcuts" member
// of "shortcut_settings".
[[nodiscard]] std::vector<std::wstring> listKindShortcutNames(Shortcut::Storage& store);

}  // namespace gui::shortcut
