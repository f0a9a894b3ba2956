/*
 * Checks the user, folder and account-name queries against answers obtained another way:
 * environment variables, file attributes and direct spooler calls. The impersonation tests put a
 * token on the running thread through a scope object and require the query to leave the thread as
 * it found it. The printer driver test also needs the installed test printer, because it compares
 * the folder with the path of that printer's own driver.
 */
#include "storage/CurrentUser.h"

#include "SpoolerTestSupport.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <thread>

using namespace storage;

namespace {

// An unset variable becomes empty text, because building a wstring from a null pointer is
// undefined.
std::wstring environment(const wchar_t* name)
{
    const wchar_t* value = _wgetenv(name);
    return value ? value : L"";
}

// Impersonates the process's own user on this thread until the end of scope.
class SelfImpersonation {
public:
    SelfImpersonation() : active_(ImpersonateSelf(SecurityImpersonation) != FALSE) {}
    // RevertToSelf ends whatever impersonation the thread has, so it runs only when this object's
    // own start succeeded.
    ~SelfImpersonation()
    {
        if (active_) {
            RevertToSelf();
        }
    }
    [[nodiscard]] bool active() const { return active_; }

private:
    bool active_;
};

}  // namespace

TEST(CurrentUser, NamesTheProcessUserWhenNotImpersonating)
{
    std::wstring user = getUserName();
    ASSERT_FALSE(user.empty());
    EXPECT_EQ(user, environment(L"USERNAME"));
    EXPECT_EQ(getUserNameAsClient(true), user);
    EXPECT_EQ(getUserNameAsClient(false), user);
    EXPECT_FALSE(isThreadImpersonating()) << "asking must leave no token on the thread";
}

TEST(CurrentUser, AnImpersonatingThreadKeepsItsClientThroughTheQuery)
{
    std::wstring user = getUserName();
    {
        SelfImpersonation impersonation;
        ASSERT_TRUE(impersonation.active());
        EXPECT_TRUE(isThreadImpersonating());
        EXPECT_EQ(getUserNameAsClient(false), user);
        EXPECT_TRUE(isThreadImpersonating()) << "the query must not end the impersonation";

        // Impersonation belongs to the thread that asked for it.
        bool otherImpersonates = true;
        // The join ends the other thread before the captured flag is read. The flag starts as
        // true, so the expectation passes only if that thread wrote false.
        std::thread([&] { otherImpersonates = isThreadImpersonating(); }).join();
        EXPECT_FALSE(otherImpersonates);
    }
    EXPECT_FALSE(isThreadImpersonating());
}

TEST(SpecialFolders, CommonApplicationDataIsTheSystemsExistingFolder)
{
    std::wstring folder = getCommonAppDataFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(_wcsicmp(folder.c_str(), environment(L"ProgramData").c_str()), 0) << folder;
    DWORD attributes = GetFileAttributesW(folder.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so the directory test below would pass even for a
    // missing folder without this check.
    EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(SpecialFolders, PrinterDriverFolderIsWhereTheSpoolerKeepsVersion3Drivers)
{
    std::wstring folder = getPrinterDriverFolder();
    wchar_t x64[MAX_PATH] = {};
    DWORD needed = 0;
    // The spooler counts the buffer in bytes, so it gets sizeof, which is twice MAX_PATH.
    ASSERT_TRUE(GetPrinterDriverDirectoryW(nullptr, const_cast<wchar_t*>(L"Windows x64"), 1,
                                           reinterpret_cast<BYTE*>(x64), sizeof x64, &needed));
    EXPECT_EQ(folder, std::wstring(x64) + L"\\3");

    // The test printer's driver was installed there.
    platform::UniquePrinter printer = spooler_test::openTestPrinter();
    ASSERT_TRUE(printer.valid());
    // The first call has no buffer and only reports the size in needed; the second fills a buffer
    // of that size.
    GetPrinterDriverW(printer.get(), nullptr, 3, nullptr, 0, &needed);
    std::vector<BYTE> info(needed);
    ASSERT_TRUE(GetPrinterDriverW(printer.get(), nullptr, 3, info.data(), needed, &needed));
    std::wstring driverPath = reinterpret_cast<const DRIVER_INFO_3W*>(info.data())->pDriverPath;
    // The compared part includes the backslash after the folder, so a driver in a sibling such as
    // "\30" would not pass for one in "\3".
    EXPECT_EQ(_wcsicmp(driverPath.substr(0, folder.size() + 1).c_str(), (folder + L"\\").c_str()), 0) << driverPath;
}

TEST(WellKnownAccounts, AreNamedInLowerCaseWithoutDomain)
{
    struct Case {
        WELL_KNOWN_SID_TYPE kind;
        const wchar_t* name;
    };
    const Case cases[] = {
        {WinLocalSystemSid, L"system"},
        {WinWorldSid, L"everyone"},
        {WinAccountAdministratorSid, L""},  // needs a domain, so no SID is made
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getWellKnownAccountName(c.kind), c.name) << c.kind;
    }
}
