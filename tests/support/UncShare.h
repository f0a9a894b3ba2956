#pragma once
// A network share of the test's own: Wine serves "\\server\share\..." (and
// "\\?\UNC\server\share\...") from the folder "unc\server\share" of the
// prefix's dosdevices folder, so a folder made there is a real share for
// every program of the prefix. The server's name carries the process id;
// the server's folder goes, with everything in it, when the object does.

#include "support/TempFolder.h"

#include <windows.h>

#include <string>

namespace testing_support {

class UncShare {
public:
    explicit UncShare(const std::wstring& share = L"forms")
        : server_(L"stmtest" + std::to_wstring(GetCurrentProcessId())), share_(share)
    {
        wchar_t prefix[MAX_PATH] = {};
        const DWORD length = GetEnvironmentVariableW(L"WINEPREFIX", prefix, MAX_PATH);
        if (length == 0 || length >= MAX_PATH) {
            return;
        }
        // The prefix is a Unix path, which the Z: drive shows as it is.
        std::wstring folder = L"Z:" + std::wstring(prefix);
        for (wchar_t& c : folder) {
            if (c == L'/') {
                c = L'\\';
            }
        }
        for (const wchar_t* part : {L"\\dosdevices", L"\\unc"}) {
            folder += part;
            CreateDirectoryW(folder.c_str(), nullptr);
        }
        serverFolder_ = folder + L"\\" + server_;
        CreateDirectoryW(serverFolder_.c_str(), nullptr);
        if (!CreateDirectoryW((serverFolder_ + L"\\" + share_).c_str(), nullptr)) {
            serverFolder_.clear();
        }
    }
    ~UncShare()
    {
        if (!serverFolder_.empty()) {
            removeTreeRaw(serverFolder_);
        }
    }
    UncShare(const UncShare&) = delete;
    UncShare& operator=(const UncShare&) = delete;

    // False when the prefix is unknown or the share could not be made.
    [[nodiscard]] bool made() const noexcept { return !serverFolder_.empty(); }
    // "\\server\share", without a trailing separator.
    [[nodiscard]] std::wstring path() const { return L"\\\\" + server_ + L"\\" + share_; }
    [[nodiscard]] std::wstring longPath() const { return L"\\\\?\\UNC\\" + server_ + L"\\" + share_; }
    [[nodiscard]] const std::wstring& server() const noexcept { return server_; }

private:
    std::wstring server_;
    std::wstring share_;
    std::wstring serverFolder_;
};

}  // namespace testing_support
