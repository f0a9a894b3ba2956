#pragma once
// Shared by the tests of the local store and its read-only companion: store
// folders in the Wine prefix's real application-data folder under a driver
// name of the test's own, the fixture archive, file times, and a recorder that takes the
// "JSON Syntax Error" reports in place of the modal box.

#include "storage/JsonSyntaxErrorBox.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cwchar>
#include <string>
#include <utility>
#include <vector>

namespace storetest {

inline const std::wstring kAppData = L"C:\\ProgramData";

inline std::wstring currentUserName()
{
    wchar_t name[257] = {};
    DWORD size = 257;
    return GetUserNameW(name, &size) ? std::wstring(name) : std::wstring();
}

// The archive written by tests/storage/make_store_fixtures.sh at build time.
inline std::wstring storeFixture(const std::wstring& name)
{
    return testing_support::programFolder() + L"..\\testdata\\store\\" + name;
}

// A driver name of the test's own, its folder tree removed before and after.
class StoreRoot {
public:
    explicit StoreRoot(const std::wstring& label)
    {
        wchar_t suffix[32];
        std::swprintf(suffix, 32, L"-%lx", GetCurrentProcessId());
        driver_ = L"stampsheet-test-" + label + suffix;
        testing_support::removeTreeRaw(driverFolder());
    }
    ~StoreRoot() { testing_support::removeTreeRaw(driverFolder()); }
    StoreRoot(const StoreRoot&) = delete;
    StoreRoot& operator=(const StoreRoot&) = delete;

    [[nodiscard]] const std::wstring& driver() const { return driver_; }
    [[nodiscard]] std::wstring driverFolder() const { return kAppData + L"\\TAVIK_DRV\\" + driver_ + L"\\"; }
    [[nodiscard]] std::wstring userFolder(const std::wstring& printer) const
    {
        return driverFolder() + printer + L"\\" + currentUserName() + L"\\";
    }
    [[nodiscard]] std::wstring commonFolder() const { return driverFolder() + L"_common\\"; }

private:
    std::wstring driver_;
};

// The file's last-write time and the setting of all its times, by the plain
// file functions.
inline FILETIME lastWriteRaw(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

inline void setLastWriteRaw(const std::wstring& path, FILETIME time)
{
    HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << testing::PrintToString(path);
    SetFileTime(file, &time, &time, &time);
    CloseHandle(file);
}

// Takes the reports while it lives; the presenter before it comes back after.
class JsonBoxRecorder {
public:
    JsonBoxRecorder() : previous_(storage::setJsonSyntaxErrorPresenter(&record)) { reports().clear(); }
    ~JsonBoxRecorder() { storage::setJsonSyntaxErrorPresenter(previous_); }
    JsonBoxRecorder(const JsonBoxRecorder&) = delete;
    JsonBoxRecorder& operator=(const JsonBoxRecorder&) = delete;

    // {file, parser's messages}, in order.
    static std::vector<std::pair<std::wstring, std::wstring>>& reports()
    {
        static std::vector<std::pair<std::wstring, std::wstring>> all;
        return all;
    }

private:
    static void record(const std::wstring& file, const std::wstring& errors) noexcept
    {
        try {
            reports().emplace_back(file, errors);
        } catch (...) {
        }
    }

    storage::JsonSyntaxErrorPresenter previous_;
};

// Outside a recorder a report fails the test instead of blocking the run on
// a modal box that nobody closes.
class NoJsonBoxEnvironment : public ::testing::Environment {
public:
    void SetUp() override { storage::setJsonSyntaxErrorPresenter(&unexpected); }

private:
    static void unexpected(const std::wstring& file, const std::wstring&) noexcept
    {
        ADD_FAILURE() << "unexpected JSON Syntax Error report for " << testing::PrintToString(file);
    }
};
inline ::testing::Environment* const kNoJsonBoxEnvironment =
    ::testing::AddGlobalTestEnvironment(new NoJsonBoxEnvironment);

}  // namespace storetest
