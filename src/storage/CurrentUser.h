#pragma once
// Account queries and the two system folders that the stores are rooted in.
// None of them throws; a failing system call gives empty text (or false).

#include <windows.h>

#include <string>

namespace storage {

// plain true: the name of the thread's current security context, as
// getUserName. plain false (what the stores use): the name of the client on
// whose behalf the thread runs: the impersonated user while the thread
// impersonates, otherwise the process's user.
[[nodiscard]] std::wstring getUserNameAsClient(bool plain);

// GetUserNameW: the user of the thread's current security context.
[[nodiscard]] std::wstring getUserName();

// True while the calling thread runs with an impersonation token; false when
// it has no token of its own or a query fails.
[[nodiscard]] bool isThreadImpersonating();

// The common application-data folder, created when missing.
[[nodiscard]] std::wstring getCommonAppDataFolder();

// The spooler's driver folder for this process's environment, with the
// version level "3" appended.
[[nodiscard]] std::wstring getPrinterDriverFolder();

// The account name (without its domain) of a well-known SID, lower-cased;
// the stores ask only for WinLocalSystemSid, to recognise the spooler's own
// account.
[[nodiscard]] std::wstring getWellKnownAccountName(WELL_KNOWN_SID_TYPE kind);

}  // namespace storage
