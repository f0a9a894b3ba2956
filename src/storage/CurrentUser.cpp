/*
 * Asks Windows for account names and system folders, and turns a failed call into empty text or
 * false. getUserName reports whatever security context the thread has at that moment, so
 * getUserNameAsClient first settles that context and then calls it. The texts are built inside
 * orEmpty, which keeps a failed allocation from reaching the caller.
 */
#include "storage/CurrentUser.h"

#include "platform/Unique.h"
#include "storage/TextUtils.h"

#include <shlobj.h>
#include <shlwapi.h>
#include <winspool.h>

#include <vector>

namespace storage {

namespace {

constexpr DWORD kImpersonationTokenAccess = TOKEN_DUPLICATE | TOKEN_IMPERSONATE | TOKEN_QUERY;  // 14

// The texts are copied out of the system's answers onto the heap; running out
// of memory there counts as a failed call.
template <typename Fn>
std::wstring orEmpty(Fn fn) noexcept
{
    try {
        return fn();
    } catch (...) {
        return {};
    }
}

std::wstring lookupWellKnownAccountName(WELL_KNOWN_SID_TYPE kind)
{
    DWORD sidSize = 0;
    // Called without a buffer only to learn the size; sidSize still 0 means that no size could be
    // had.
    CreateWellKnownSid(kind, nullptr, nullptr, &sidSize);
    if (sidSize == 0) {
        return {};
    }
    std::vector<BYTE> sid(sidSize);
    if (!CreateWellKnownSid(kind, nullptr, sid.data(), &sidSize)) {
        return {};
    }
    DWORD nameLength = 0;
    DWORD domainLength = 0;
    SID_NAME_USE use;
    // Again a call for the sizes alone. Both lengths count the terminator, so the buffers made
    // from them hold complete texts.
    LookupAccountSidW(nullptr, sid.data(), nullptr, &nameLength, nullptr, &domainLength, &use);
    if (nameLength == 0 || domainLength == 0) {
        return {};
    }
    std::vector<wchar_t> name(nameLength);
    std::vector<wchar_t> domain(domainLength);
    if (!LookupAccountSidW(nullptr, sid.data(), name.data(), &nameLength, domain.data(), &domainLength, &use)) {
        return {};
    }
    return toLowerText(name.data());
}

}  // namespace

std::wstring getUserName()
{
    // Room for 256 characters, the longest user name Windows allows, and the terminator.
    wchar_t name[257] = {};
    DWORD size = 257;
    if (!GetUserNameW(name, &size)) {
        return {};
    }
    return orEmpty([&] { return std::wstring(name); });
}

bool isThreadImpersonating()
{
    platform::UniqueHandle token;
    // FALSE has the access checked against the thread's current context, not the process's. A
    // token that does not grant all three rights counts as not impersonating.
    if (!OpenThreadToken(GetCurrentThread(), kImpersonationTokenAccess, FALSE, token.put())) {
        return false;
    }
    TOKEN_TYPE type = TokenPrimary;
    DWORD size = 0;
    if (!GetTokenInformation(token.get(), TokenType, &type, sizeof type, &size)) {
        return false;
    }
    return type == TokenImpersonation;
}

std::wstring getUserNameAsClient(bool plain)
{
    if (plain || isThreadImpersonating()) {
        return getUserName();
    }
    // A thread token that the check above could not see as impersonating is
    // taken on for the query alone; afterwards the thread runs as itself.
    platform::UniqueHandle token;
    // A thread without a token of its own fails here, and the name below is then that of the
    // process's user.
    bool haveToken = OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, FALSE, token.put()) != FALSE;
    if (haveToken) {
        ImpersonateLoggedOnUser(token.get());
    }
    // Must come before RevertToSelf, because the name follows the context in force during the
    // call.
    std::wstring name = getUserName();
    if (haveToken) {
        RevertToSelf();
    }
    return name;
}

std::wstring getCommonAppDataFolder()
{
    wchar_t folder[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathW(nullptr, folder, CSIDL_COMMON_APPDATA, TRUE)) {
        return {};
    }
    return orEmpty([&] { return std::wstring(folder); });
}

std::wstring getPrinterDriverFolder()
{
    // 526 bytes: a path of MAX_PATH characters and room for the "\3".
    wchar_t folder[526 / sizeof(wchar_t)] = {};
    DWORD needed = 0;
    // The size is passed in bytes, not characters. A null environment means that of the calling
    // process.
    if (!GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof folder, &needed)) {
        return {};
    }
    // Adds the separator itself, so a folder ending in x64 becomes x64\3; a result longer than
    // MAX_PATH fails.
    if (!PathAppendW(folder, L"3")) {
        return {};
    }
    return orEmpty([&] { return std::wstring(folder); });
}

std::wstring getWellKnownAccountName(WELL_KNOWN_SID_TYPE kind)
{
    return orEmpty([kind] { return lookupWellKnownAccountName(kind); });
}

}  // namespace storage
