#pragma once
// Whether names that come from outside (driver and printer names, value names
// such as an overlay's "name_id", folders handed in by callers) can be put
// below a folder of ours as they are, without leading out of it or naming
// something else. Refusing is the answer for anything doubtful: the stores
// then treat the name as having no file.

#include <string>

namespace storage {

// One level of a path that Windows takes as it is written: not empty; no
// control character and none of \ / : * ? " < > |; not ending with a dot or a
// space (Windows drops those, so "." and ".." would climb and "a." would
// alias "a"); not a device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, CONIN$,
// CONOUT$, with any extension, in any case).
[[nodiscard]] bool isPlainFileLevel(const std::wstring& name);

// A relative folder ('\' or '/' separated, possibly empty, possibly ending
// with one separator) made of plain levels only.
[[nodiscard]] bool isPlainRelativeFolder(const std::wstring& folder);

}  // namespace storage
