#pragma once
// The two parts of the info record with which the driver translates the
// stored device settings. They are key material, so they are not built into
// the plug-in: a deployment sets them in the ini file beside the plug-in,
//
//     [common_scope]
//     JobCode_TranslationInfo=<30 hex digits>
//
// the first 16 digits giving the 8 bytes of the first part, the last 14 the 7
// bytes of the second part, each byte as two digits (either case), nothing
// else in the value. The setting is read anew for every translation and never
// logged or shown; the text read is wiped once the parts are made.

#include "storage/ByteBuffer.h"

#include <windows.h>

namespace jobcode {

inline constexpr const wchar_t* kTranslationInfoSection = L"common_scope";
inline constexpr const wchar_t* kTranslationInfoKey = L"JobCode_TranslationInfo";

// The two parts, each a fresh buffer the caller wipes after use (see
// wipeBuffer). False, both buffers emptied, when the setting is missing or is
// not exactly 30 hex digits. Throws storage::BufferAllocationError when a
// buffer cannot grow.
[[nodiscard]] bool readTranslationInfo(HMODULE module, storage::ByteBuffer8& firstPart,
                                       storage::ByteBuffer8& secondPart);

// Overwrites all the memory the buffer holds, then empties it.
void wipeBuffer(storage::ByteBuffer8& buffer) noexcept;

}  // namespace jobcode
