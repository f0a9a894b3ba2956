#pragma once
// A helper program of the tests, started from the test program's folder and
// waited for when the object goes out of scope.

#include "support/TempFolder.h"

#include <windows.h>

#include <string>

namespace testing_support {

class ChildProcess {
public:
    ChildProcess(const std::wstring& program, const std::wstring& arguments)
    {
        std::wstring command = L"\"" + programFolder() + program + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        started_ =
            CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info_);
    }
    ~ChildProcess()
    {
        if (started_) {
            WaitForSingleObject(info_.hProcess, INFINITE);
            CloseHandle(info_.hProcess);
            CloseHandle(info_.hThread);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    [[nodiscard]] bool started() const { return started_; }
    [[nodiscard]] HANDLE process() const { return info_.hProcess; }
    // The exit code, once the process has ended.
    DWORD wait()
    {
        WaitForSingleObject(info_.hProcess, INFINITE);
        DWORD code = 1;
        GetExitCodeProcess(info_.hProcess, &code);
        return code;
    }

private:
    PROCESS_INFORMATION info_{};
    bool started_ = false;
};

}  // namespace testing_support
