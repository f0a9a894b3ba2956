// Names of files, folders and registry values, compared as the file system and
// the registry compare them: ordinally, without regard to case, with the case
// of every letter folded (not only 'A'..'Z').

#include "storage/TextUtils.h"

namespace storage {

bool sameNameIgnoringCase(const std::wstring& a, const std::wstring& b) noexcept
{
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

bool startsWithIgnoringCase(const std::wstring& text, const std::wstring& prefix) noexcept
{
    return prefix.size() <= text.size() &&
           CompareStringOrdinal(text.data(), static_cast<int>(prefix.size()), prefix.data(),
                                static_cast<int>(prefix.size()), TRUE) == CSTR_EQUAL;
}

std::wstring foldNameCase(const std::wstring& name)
{
    std::wstring folded = name;
    if (!folded.empty()) {
        // The invariant upper-case mapping is the one ordinal comparison
        // without case uses; it maps character for character.
        const int length = static_cast<int>(folded.size());
        if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, name.data(), length, folded.data(), length, nullptr,
                          nullptr, 0) != length) {
            folded = name;
        }
    }
    return folded;
}

}  // namespace storage
