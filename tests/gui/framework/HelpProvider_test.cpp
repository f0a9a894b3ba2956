// The help provider on real files: a plug-in module copy with its ini file
// beside it naming the repository archive, the help table in the read-only
// store archive, the help files extracted under C:\ProgramData, and the
// stand-in host's language texts. HTML Help is taken by a script.

#include "gui/framework/HelpProvider.h"

#include "host/ui/DialogContextStandin.h"
#include "platform/Unique.h"
#include "storage/LocalStorage.h"
#include "storage/LocalStoreTestSupport.h"
#include "storage/spooler/SpoolerTestSupport.h"
#include "support/HtmlHelpScript.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using gui::framework::HelpProvider;
using gui::framework::openPluginRepository;
using testing_support::fileExistsRaw;
using testing_support::programFolder;
using testing_support::readFileRaw;
using testing_support::writeFileRaw;

const std::wstring kFixtures = programFolder() + L"..\\testdata\\help\\";

std::string fileText(const std::wstring& path)
{
    std::string text;
    return readFileRaw(path, text) ? text : std::string("(no file)");
}

FILETIME lastWriteTime(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    EXPECT_TRUE(GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data));
    return data.ftLastWriteTime;
}

void setLastWriteTime(const std::wstring& path, FILETIME time)
{
    HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    SetFileTime(file, &time, &time, &time);
    CloseHandle(file);
}

class HelpProviderTest : public testing::Test {
protected:
    HelpProviderTest()
    {
        // The plug-in module as a driver installs it: helpui.dll, its ini
        // file helpcl.ini and the repository archive beside it.
        EXPECT_TRUE(CopyFileW((programFolder() + L"versioned_module.dll").c_str(), (folder / L"helpui.dll").c_str(),
                              FALSE));
        EXPECT_TRUE(CopyFileW((kFixtures + L"repository.zip").c_str(), archive.c_str(), FALSE));
        writeFileRaw(folder / L"helpcl.ini",
                     "[common_scope]\r\nPlugin_Repository_Filename=repository.zip\r\n"
                     "[ui_scope]\r\nUICore_DllName=stmpcore.dll\r\n");
        module.reset(LoadLibraryW((folder / L"helpui.dll").c_str()));
        EXPECT_TRUE(module.valid());
        host.wordingTable().setLanguages(L"ja", L"en");
    }
    [[nodiscard]] std::unique_ptr<HelpProvider> provider(gui::framework::UiHost* uiHost,
                                                         std::shared_ptr<storage::LocalStorage> localStorage)
    {
        return openPluginRepository(module.get(), &lock.record, &printer, uiHost, std::move(localStorage), owner);
    }
    [[nodiscard]] std::unique_ptr<HelpProvider> provider() { return provider(&host, store); }
    [[nodiscard]] std::wstring extracted(const std::wstring& name) const
    {
        return root.commonFolder() + L"dlz\\help\\" + name;
    }
    // What HTML Help was asked to show, in order.
    [[nodiscard]] std::vector<std::wstring> shown() const { return help.files(); }

    storetest::StoreRoot root{L"help"};
    testing_support::TempFolder folder;
    std::wstring archive = folder / L"repository.zip";
    platform::UniqueModule module;
    testing_support::HtmlHelpScript help;
    standin::DialogContextStandin host;
    spooler_test::TestLockRecord lock;
    spooler_test::HostPrinter printer{nullptr, root.driver()};
    std::shared_ptr<storage::LocalStorage> store =
        storage::createLocalStorage(root.driver(), L"HelpTest", kFixtures + L"defaults.zip", {}, L"helptest");
    HWND owner = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x5150));
};

TEST_F(HelpProviderTest, TheHelpButtonShowsTheScreensTopicInTheExtractedHelpFile)
{
    provider()->findHelpFile(L"dialog_a", L"");

    const std::wstring file = extracted(L"stmpcore_en.chm");
    const auto calls = help.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].owner, owner);
    EXPECT_EQ(calls[0].file, file + L"::a.htm");
    EXPECT_EQ(calls[0].command, static_cast<UINT>(0x0000)) << "HH_DISPLAY_TOPIC";
    EXPECT_EQ(calls[0].data, 0u);
    // The repository holds no Japanese help: the alternate language's file.
    EXPECT_EQ(fileText(file).substr(0, 23), "English help page 0001\n");
    EXPECT_FALSE(fileExistsRaw(extracted(L"stmpcore_ja.chm")));
    EXPECT_EQ(host.log().callsOf(L"language").size(), 2u) << "the empty child name, then the screen's name";
}

TEST_F(HelpProviderTest, ExactMembersComeBeforePatternsInTheLookupOrder)
{
    enum class Ask { help, control };
    struct Case {
        Ask ask;
        const wchar_t* screen;
        const wchar_t* other;  // child screen or control
        const wchar_t* topic;  // null: no help
    } cases[] = {
        {Ask::help, L"dialog_b", L"dialog_a", L"a.htm"},      // the child first
        {Ask::help, L"dialog_c", L"", L"dialog.htm"},         // a pattern when no member is exact
        {Ask::help, L"dialog_c", L"dialog_b", L"b.htm"},      // the child's exact member before the pattern
        {Ask::help, L"dialog_a", L"dialog_c", L"a.htm"},      // the screen's exact member before the child's pattern
        {Ask::help, L"DIALOG_C", L"", L"dialog.htm"},         // patterns match without regard to case
        {Ask::help, L"other", L"", nullptr},
        {Ask::control, L"page", L"ok", L"page_ok.htm"},       // screen_control
        {Ask::control, L"page", L"cancel", L"cancel.htm"},    // the control alone
        {Ask::control, L"page", L"apply", L"apply.htm"},      // page_apply through *_apply
        {Ask::control, L"dialog", L"b", L"b.htm"},            // dialog_b exactly, before dialog_* matches it
        {Ask::control, L"page", L"help", nullptr},
    };
    for (const Case& c : cases) {
        help.clear();
        auto help_provider = provider();
        if (c.ask == Ask::help) {
            help_provider->findHelpFile(c.screen, c.other);
        } else {
            help_provider->resolveHelpName(c.screen, c.other);
        }
        const std::vector<std::wstring> expected =
            c.topic ? std::vector<std::wstring>{extracted(L"stmpcore_en.chm") + L"::" + c.topic}
                    : std::vector<std::wstring>{};
        EXPECT_EQ(shown(), expected) << testing::PrintToString(c.screen) << " " << testing::PrintToString(c.other);
    }
}

TEST_F(HelpProviderTest, TheFirstLanguageWithAHelpFileIsUsed)
{
    struct Case {
        std::optional<std::wstring> language, alternate;
        const wchar_t* file;  // empty: none
    } cases[] = {
        {L"de", L"en", L"stmpcore_de.chm"},
        {std::nullopt, L"en", L"stmpcore_en.chm"},
        {L"", L"de", L"stmpcore_de.chm"},
        // Without a help file the topic still goes to HTML Help, which then
        // shows nothing; the search ends there.
        {L"ja", std::nullopt, L""},
        {L"..\\..\\en", L"fr", L""},
    };
    for (const Case& c : cases) {
        help.clear();
        host.wordingTable().setLanguages(c.language, c.alternate);
        EXPECT_TRUE(provider()->prepareHelpFile(L"dialog_a", false));
        const std::wstring file = *c.file ? extracted(c.file) : std::wstring();
        EXPECT_EQ(shown(), std::vector<std::wstring>{file + L"::a.htm"}) << testing::PrintToString(c.language);
    }
}

TEST_F(HelpProviderTest, WithoutWordingStoreOrTopicThereIsNoHelp)
{
    EXPECT_FALSE(provider()->prepareHelpFile(L"other", true));
    EXPECT_FALSE(provider(nullptr, store)->prepareHelpFile(L"dialog_a", true));
    EXPECT_FALSE(provider(&host, nullptr)->prepareHelpFile(L"dialog_a", true));
    EXPECT_EQ(shown(), std::vector<std::wstring>{});

    // A module without an ini file names no repository: the topic alone.
    EXPECT_TRUE(openPluginRepository(nullptr, &lock.record, &printer, &host, store, owner)
                    ->prepareHelpFile(L"dialog_a", false));
    EXPECT_EQ(shown(), std::vector<std::wstring>{L"::a.htm"});

    help.clear();
    host.withdraw(standin::HostObject::wordingTable);
    EXPECT_FALSE(provider()->prepareHelpFile(L"dialog_a", true));
    EXPECT_EQ(shown(), std::vector<std::wstring>{});
}

// The extraction folder is shared by every user of the machine, and a help
// file can hold scripts that HTML Help runs: a copy there that bears the
// archive's time but not its bytes is replaced before it is shown, and one
// that cannot be replaced is never shown.
TEST_F(HelpProviderTest, APlantedHelpFileIsReplacedNotOpened)
{
    const std::wstring file = extracted(L"stmpcore_en.chm");
    provider()->findHelpFile(L"dialog_a", L"");
    const std::string english = fileText(file);
    ASSERT_GT(english.size(), 1000u);

    std::string planted = english;
    planted.replace(0, 8, "<script>");  // same size, other bytes
    writeFileRaw(file, planted);
    setLastWriteTime(file, lastWriteTime(archive));
    help.clear();
    provider()->findHelpFile(L"dialog_a", L"");
    EXPECT_EQ(shown(), std::vector<std::wstring>{file + L"::a.htm"});
    EXPECT_EQ(fileText(file), english);

    writeFileRaw(file, "<script>");
    setLastWriteTime(file, lastWriteTime(archive));
    HANDLE holder = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    help.clear();
    provider()->findHelpFile(L"dialog_a", L"");
    CloseHandle(holder);
    EXPECT_EQ(shown(), std::vector<std::wstring>{L"::a.htm"});
    EXPECT_EQ(fileText(file), "<script>");
}

}  // namespace
