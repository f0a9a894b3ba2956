#pragma once
// Security descriptors built from a short access list, for the named mutexes
// that serialise file access across processes and sessions.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace storage {

struct AccessEntry {
    // 0 built-in Administrators, 1 Local System, 2 Creator Owner, 3 Everyone,
    // 4 the named account.
    std::int32_t kind = 3;
    bool allow = true;
    std::uint32_t mask = 0;
    std::wstring account;  // kind 4 only
};

// A descriptor allocated on the C heap with its access list (denied entries
// first, then allowed ones), or null when any step fails; nothing leaks then.
[[nodiscard]] PSECURITY_DESCRIPTOR buildSecurityDescriptor(const std::vector<AccessEntry>& entries) noexcept;

// Frees a descriptor of buildSecurityDescriptor and its access list; null is ignored.
void freeSecurityDescriptor(PSECURITY_DESCRIPTOR descriptor) noexcept;

// The SID of a local account, allocated with malloc (the caller frees it with
// free), or null.
[[nodiscard]] PSID lookupAccountSid(const std::wstring& account) noexcept;

}  // namespace storage
