#pragma once
// Texts that the host hands in, copied before the plug-in uses them.

#include <string>

namespace platform {

// The text up to its NUL; empty for null. The length is measured by the
// plug-in's own loads, not by the C runtime: a pointer that is not readable
// then faults in the plug-in's code, where the fault becomes the calling
// event's failure (runtime functions are taken not to throw, so a fault
// inside one could not be unwound).
[[nodiscard]] std::wstring copyHostText(const wchar_t* text);

}  // namespace platform
