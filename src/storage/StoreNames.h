#pragma once
// How names from outside (driver, printer folder and user names, keys and
// folders that callers hand to the stores, such as the "name_id" of an
// overlay entry) become names on disk, and which of them the stores refuse.
// A name must never lead out of the store's folder or address a device.

#include <string>

namespace storage {

// The key itself when it holds a '.', else the key followed by ".json".
[[nodiscard]] std::wstring jsonFileName(const std::wstring& key);

// One folder level made of a name: escapeFileName, and beyond it, for the
// names that it would leave dangerous only:
// - control characters (NUL included, which would cut the path short) are
//   written as "_XX" like the escaped characters;
// - a trailing run of dots and spaces, which Windows drops (so "." and ".."
//   would climb and "a." would alias "a"), is written as "_2E" and "_20";
// - a device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, CONIN$, CONOUT$, with
//   or without extension, in any case) gets an '_' in front.
// Every other name comes out exactly as escapeFileName gives it, which the
// folders already on disk were named by. Empty stays empty.
[[nodiscard]] std::wstring escapeStoreFolderName(const std::wstring& name);

// Whether a path relative to a store folder ('\' or '/' separated) stays
// inside it: no ':' (drives, alternate data streams), no control character,
// and no level that Windows would alter or read as a device: a level ending
// with a dot or a space (such as ".."), other than "." itself, or a device
// name. Empty levels (doubled separators) are harmless and allowed.
[[nodiscard]] bool isContainedStorePath(const std::wstring& relativePath);

// Whether the name (one level, no separators) is a device name as Windows
// reads it: the part before the first '.', less trailing spaces, compared
// without regard to case.
[[nodiscard]] bool isDeviceName(const std::wstring& name);

}  // namespace storage
