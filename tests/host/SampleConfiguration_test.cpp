// The main job's sample configuration on the test printer: what it stores is
// what a new plug-in object over the printer's stores lists, and a second run
// leaves the stores as the first left them.

#include "host/FormFile.h"
#include "host/HostCallbacks.h"
#include "host/HostObject.h"
#include "host/SampleConfiguration.h"
#include "plugin/StampSheetPlugin.h"
#include "storage/LocalStorage.h"
#include "storage/UserRegistoryStorage.h"
#include "support/TempFolder.h"
#include "support/TestPrinter.h"
#include "support/TestRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>
#include <winspool.h>

#include <optional>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing_support::kTestDriverName;
using testing_support::kTestPrinterName;

namespace {

// One name serves both sides: record() writes it to the printer, and listedByNewPlugin() opens the
// stores with it, so the two must stay equal.
const std::wstring kStoreFolder = L"SampleConfigurationTest";
const wchar_t* const kFolderValue = L"common_scope::PrinterDirectoryName";

// The test printer goes without a store folder of its own: one is recorded
// for the test, and the value, the stores' registry tree and their files are
// put back as they were.
class StoreFolderOnTestPrinter {
public:
    // If the printer cannot be opened, printer_ stays null and construction still finishes.
    // record() then returns false, and the fixture's SetUp reports the failure.
    StoreFolderOnTestPrinter()
    {
        PRINTER_DEFAULTSW defaults{};
        defaults.DesiredAccess = PRINTER_ALL_ACCESS;
        if (!OpenPrinterW(const_cast<wchar_t*>(kTestPrinterName), &printer_, &defaults)) {
            printer_ = nullptr;
            return;
        }
        DWORD size = 0;
        // This call passes no buffer and only asks for the size and type. A size of zero skips the
        // read below and leaves old_ without a value, which the destructor takes as nothing to
        // write back.
        GetPrinterDataExW(printer_, L"PrinterDriverData", kFolderValue, &type_, nullptr, 0, &size);
        std::vector<BYTE> bytes(size);
        if (size && GetPrinterDataExW(printer_, L"PrinterDriverData", kFolderValue, &type_, bytes.data(), size,
                                      &size) == ERROR_SUCCESS) {
            old_ = bytes;
        }
        // Files left by an interrupted run would otherwise mix with what the test stores.
        removeFiles();
    }
    ~StoreFolderOnTestPrinter()
    {
        if (!printer_) {
            return;
        }
        // The old bytes go back under the type they were read with, so type_ must not change in
        // between. This has to happen before the handle is closed.
        if (old_) {
            SetPrinterDataExW(printer_, L"PrinterDriverData", kFolderValue, type_, old_->data(),
                              static_cast<DWORD>(old_->size()));
        } else {
            (void)forget();
        }
        ClosePrinter(printer_);
        removeFiles();
    }
    // A copy would close the same printer handle twice and restore the value twice.
    StoreFolderOnTestPrinter(const StoreFolderOnTestPrinter&) = delete;
    StoreFolderOnTestPrinter& operator=(const StoreFolderOnTestPrinter&) = delete;

    // The size is in bytes and includes the terminating null: the 23 characters of kStoreFolder
    // give (23 + 1) * 2 = 48.
    [[nodiscard]] bool record(const std::wstring& folder)
    {
        return printer_ &&
               SetPrinterDataExW(printer_, L"PrinterDriverData", kFolderValue, REG_SZ,
                                 reinterpret_cast<BYTE*>(const_cast<wchar_t*>(folder.c_str())),
                                 static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    }
    // An empty value reads as none; the prefix's spooler refuses to delete it.
    [[nodiscard]] bool forget()
    {
        // The byte only supplies a valid pointer; with a size of 0 none of it is stored.
        BYTE none = 0;
        return printer_ &&
               SetPrinterDataExW(printer_, L"PrinterDriverData", kFolderValue, REG_BINARY, &none, 0) == ERROR_SUCCESS;
    }

private:
    static void removeFiles()
    {
        const std::wstring files = storage::getLocalStoreFolder(kTestDriverName, kStoreFolder, true);
        // An empty folder name means there is nothing to delete, and it must not reach the
        // recursive removal.
        if (!files.empty()) {
            testing_support::removeTreeRaw(files);
        }
    }

    HANDLE printer_ = nullptr;
    DWORD type_ = REG_SZ;
    std::optional<std::vector<BYTE>> old_;
    // As a member it is set up before the constructor's body runs and released after the
    // destructor's body, so the registry tree is handled last, once the printer value and files
    // are done.
    testing_support::ScopedRegistryTree registry_{std::wstring(storage::kUserRegistryRoot) + kTestDriverName};
};

struct Listed {
    std::wstring entryName;
    std::wstring formPath;
};

// Each test gets its own fixture, so the folder value is recorded anew before every test and put
// back after it, even when a test has emptied it.
class SampleConfigurationTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folderValue.record(kStoreFolder)); }

    // The user's entries as a plug-in object over stores opened from the
    // names alone sees them, at the given support level.
    std::vector<Listed> listedByNewPlugin(const std::wstring& level)
    {
        // Both stores are opened afresh on each call, so the list shows what was really stored and
        // not what an earlier object still held in memory.
        auto local = storage::createLocalStorage(kTestDriverName, kStoreFolder, L"", {}, L"cfz");
        auto registry =
            storage::createUserRegistoryStorage(kTestDriverName, kTestPrinterName, kStoreFolder,
                                                [](const std::wstring& driver, const std::wstring& folder) {
                                                    return storage::getLocalStoreFolder(driver, folder, false);
                                                });
        // Declared before the plug-in object so that they are destroyed after it.
        standin::HostObject object;
        standin::HostCallbacks callbacks;
        auto p = plugin::createStampSheetPlugin(std::move(local), std::shared_ptr(std::move(registry)), object.object(),
                                                callbacks.copy(), level, L"");
        std::vector<Listed> listed;
        if (!p) {
            // ASSERT macros need a void function, so the failure is recorded by hand; the empty
            // list then also fails the caller's size check.
            ADD_FAILURE() << "no plug-in object";
            return listed;
        }
        // The key serves both as the listed name and as the handle for reading the entry's cells.
        // The order of the keys is kept, and the tests index by it.
        for (const std::wstring& name : p->getEntryKeys()) {
            EXPECT_EQ(p->getCell(name, plugin::entry_key::type), plugin::entry_type::users);
            listed.push_back({name, p->getCell(name, plugin::entry_key::filePath)});
        }
        return listed;
    }

    StoreFolderOnTestPrinter folderValue;
    testing_support::TempFolder forms;
};

TEST_F(SampleConfigurationTest, StoresTwoOverlaysThatANewPluginObjectLists)
{
    const standin::SampleConfigurationResult result = standin::writeSampleConfiguration(kTestPrinterName, forms.path());
    ASSERT_TRUE(result.ok) << testing::PrintToString(result.error);
    EXPECT_THAT(result.overlays,
                ElementsAre(Field(&standin::SampleOverlay::added, true), Field(&standin::SampleOverlay::added, true)));

    // The same stores are read at both support levels, which must list the same two entries in the
    // same order.
    for (const wchar_t* level : {L"0", L"1"}) {
        const std::vector<Listed> listed = listedByNewPlugin(level);
        // Stops the test here, since the lines below index both entries.
        ASSERT_EQ(listed.size(), 2u) << "level " << testing::PrintToString(std::wstring(level));
        EXPECT_EQ(listed[0].entryName, L"users__Confidential");
        EXPECT_EQ(listed[0].formPath, forms / L"Confidential.ppo");
        EXPECT_EQ(listed[1].entryName, L"users__Draft");
        EXPECT_EQ(listed[1].formPath, forms / L"Draft.ppo");
    }
    std::string bytes;
    ASSERT_TRUE(testing_support::readFileRaw(forms / L"Draft.ppo", bytes));
    EXPECT_EQ(bytes, standin::formFileBytes());
}

TEST_F(SampleConfigurationTest, RunningAgainAddsNothingAndFollowsAMovedFolder)
{
    ASSERT_TRUE(standin::writeSampleConfiguration(kTestPrinterName, forms.path()).ok);

    // With the same folder both overlays are found already present, so added is false and the list
    // stays at two instead of growing to four.
    const auto again = standin::writeSampleConfiguration(kTestPrinterName, forms.path());
    ASSERT_TRUE(again.ok) << testing::PrintToString(again.error);
    EXPECT_THAT(again.overlays, ElementsAre(Field(&standin::SampleOverlay::added, false),
                                            Field(&standin::SampleOverlay::added, false)));
    EXPECT_EQ(listedByNewPlugin(L"0").size(), 2u);

    // The entry names stay the same while the folder differs, so the existing entries must take
    // the new form paths without any being added.
    testing_support::TempFolder moved;
    const auto elsewhere = standin::writeSampleConfiguration(kTestPrinterName, moved.path());
    ASSERT_TRUE(elsewhere.ok) << testing::PrintToString(elsewhere.error);
    const std::vector<Listed> listed = listedByNewPlugin(L"0");
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].formPath, moved / L"Confidential.ppo");
    EXPECT_EQ(listed[1].formPath, moved / L"Draft.ppo");
}

// Two failures at different stages: the first call finds no printer to open, the second opens it
// but finds no folder name and so reports no overlays.
TEST_F(SampleConfigurationTest, SaysWhyWithoutAPrinterOrItsStoreFolder)
{
    const auto missing = standin::writeSampleConfiguration(L"StampSheet Printer That Is Not There", forms.path());
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find(L"cannot open the printer"), std::wstring::npos) << missing.error.size();

    // SetUp has already recorded a folder, so it must be emptied to reach the second failure.
    ASSERT_TRUE(folderValue.forget());
    const auto noFolder = standin::writeSampleConfiguration(kTestPrinterName, forms.path());
    EXPECT_FALSE(noFolder.ok);
    EXPECT_NE(noFolder.error.find(L"PrinterDirectoryName"), std::wstring::npos);
    EXPECT_THAT(noFolder.overlays, IsEmpty());
}

}  // namespace
