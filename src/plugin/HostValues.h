#pragma once
// Reading setting values from the host: through the callback block of event
// 100 while the plug-in is set up, and from the print job at its hook points.
// A value the host does not give, or one there is no memory for, is simply
// absent. A host that faults (in its function, or in the text or table it
// hands over) is not: the translated structured exception goes on to the
// event, which ends with its failure result.

#include "plugin/HostInterface.h"

#include <cstdint>
#include <string>

namespace plugin {

// The longest job value accepted, in characters. A length answer beyond it
// (or one so large that room for the NUL would wrap) is taken as a broken
// answer, not as a reason to allocate.
inline constexpr std::uint64_t kMaxJobValueLength = 1u << 20;

// Asks the host's getValue for the key, copies the answer and gives the
// host's text back through releaseValue at once, also when the copy fails.
// False, out untouched, when the block or one of its two functions is
// missing, the answer is null or there is no memory for the copy.
[[nodiscard]] bool queryHostValue(const HostCallbacks* callbacks, const std::wstring& key, std::wstring& out);

// The two-pass getJobValue read: the length first, then the text into a
// zeroed buffer one character longer; the text ends at the first NUL and is
// never longer than the length the host gave. False, out untouched, on a
// missing context, table or function, on any answer other than 1, and on an
// absurd length.
[[nodiscard]] bool readHostJobValue(void* jobContext, const HostJobFunctions* jobFunctions, const std::wstring& key,
                                    std::wstring& out, std::uint32_t flag);

}  // namespace plugin
