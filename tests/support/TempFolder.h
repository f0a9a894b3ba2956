#pragma once
// A fresh folder under the user's temporary folder for one test, removed with
// everything in it afterwards (with plain Win32 calls, not the code under test).

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, ending with '\'.
    [[nodiscard]] const std::wstring& path() const { return path_; }
    [[nodiscard]] std::wstring operator/(const std::wstring& name) const { return path_ + name; }

private:
    std::wstring path_;
};

// Plain file helpers for setting up and checking fixtures.
void writeFileRaw(const std::wstring& path, const std::string& bytes);
[[nodiscard]] bool readFileRaw(const std::wstring& path, std::string& bytes);
[[nodiscard]] bool fileExistsRaw(const std::wstring& path);
void removeTreeRaw(const std::wstring& folder);

// The folder of the running test program, ending with '\'.
[[nodiscard]] std::wstring programFolder();

}  // namespace testing_support
