// Shared overlays end to end through the plug-in's exports: the stand-in
// host drives the real plug-in on a printer whose device settings were sealed
// by the stand-in job-code library and name a folder of forms.

#include "host/HostCallbacks.h"
#include "host/HostObject.h"
#include "host/HostSession.h"
#include "host/SettingRecordText.h"
#include "host/SharedOverlaySetup.h"
#include "platform/Unique.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace standin;
using testing::Contains;
using testing_support::programFolder;
using testing_support::TempFolder;

namespace {

// Installed for this program by its fixture, with a store folder of its own.
const std::wstring kPrinter = L"StampSheet Shared Overlay Printer";
// Fifteen bytes in hex. The device settings are always sealed with this record. The next one
// differs in its last digit only (66 against 67) and is only ever written to an ini, so a mismatch
// is the smallest possible.
const std::wstring kTestInfoHex = L"8899aabbccddeeff00112233445566";
const std::wstring kOtherInfoHex = L"8899aabbccddeeff00112233445567";

// The line of that choice, whatever display text follows it.
auto choiceLine(const std::wstring& entry)
{
    // The closing quote belongs to the prefix, so the entry is matched as a whole: "shared_A.ppo"
    // does not match a line for "shared_A.ppo2".
    return testing::StartsWith(L"  choice \"" + entry + L"\"");
}

// What one run left behind, copied out so that it outlives the session and the plug-in. The
// defaults count as a failed run: after a failed activation the list is empty and the flag stays
// false. Name and path stay empty when no entry was selected.
struct SessionView {
    std::vector<std::wstring> nameListLines;
    std::wstring selectedName;
    std::wstring selectedPath;
    std::vector<FormPlacement> placements;
    bool allHookPointsSucceeded = false;
};

// Gives an empty string both when the session has no such item and when the item has no current
// value; a caller cannot tell the two apart.
std::wstring currentValue(HostSession& session, const std::wstring& name)
{
    void* item = session.settingItem(name);
    std::wstring value;
    if (item) {
        const auto* record = static_cast<const plugin::ItemRecord*>(item);
        // The text is copied before the records are freed, since the pointer belongs to the
        // record.
        value = record->currentValue ? record->currentValue : L"";
        session.freeSettingRecords(item);
    }
    return value;
}

// One hook on the plug-in at that path: the choices of "stm_namelist", then,
// when `select` names an entry, that entry chosen and a page printed with
// what the plug-in then gives as name and form path.
SessionView runSession(const std::wstring& pluginPath, const std::wstring& select = L"")
{
    SessionView view;
    // Locals are destroyed in reverse order, so the session goes before the printer and the
    // library it was built on.
    PluginLibrary library(pluginPath);
    HostPrinter printer(kPrinter, 1);
    HostSession session(library, printer);
    if (session.activate({}) != kStatusSuccess) {
        ADD_FAILURE() << "activation failed";
        return view;
    }
    HostCallbacks callbacks;
    callbacks.setValue(L"stampsheetsupport", L"on");
    callbacks.setValue(L"stampsheet_supportlevel", L"0");
    callbacks.setValue(L"usersetting_repository", L"");
    HostObject hostObject;
    hostObject.setPrimaryListName(L"factory_overlays");
    hostObject.setFallbackListName(L"default_overlays");
    // Static, so the address handed to the plug-in stays valid after this function returns. Each
    // run in the program passes the same word.
    static std::uint64_t ruleWord = 0;
    session.initialize(&callbacks.block(), hostObject.object(), &ruleWord);

    void* item = session.settingItem(L"stm_namelist");
    // The records are turned into plain text here, before they are freed, and the tests look only
    // at that text.
    view.nameListLines = describeSettingItem(static_cast<const plugin::ItemRecord*>(item));
    if (item) {
        session.freeSettingRecords(item);
    }

    PrintJob job;
    job.setValue(L"stampsheet_supportlevel", L"0");
    job.setValue(L"stm_print", L"on");
    job.setValue(L"stm_bringtofront", L"off");
    job.setValue(L"stm_firstpageonly", L"off");
    // The choice has to come before the two reads, because name and path are what the plug-in
    // derives from the chosen entry. Both are then handed to the job by hand, so the form printed
    // below depends on the plug-in's own answers.
    if (!select.empty()) {
        EXPECT_EQ(session.setValue(L"stm_namelist", select), 1);
        view.selectedName = currentValue(session, L"stm_namestring");
        view.selectedPath = currentValue(session, L"stm_filepath");
        job.setValue(L"stm_namestring", view.selectedName);
        job.setValue(L"stm_filepath", view.selectedPath);
    }
    EXPECT_EQ(session.setActive(), kStatusSuccess);
    EXPECT_EQ(session.createJobHandler(), kStatusSuccess);
    const auto outcomes = session.printJob(job, 1);
    // The flag says that no outcome had another status. It is also true for an empty list, so
    // whether a form was really placed is told by the placements.
    view.allHookPointsSucceeded = std::all_of(outcomes.begin(), outcomes.end(),
                                              [](const HookPointOutcome& o) { return o.status == kStatusSuccess; });
    view.placements = job.placements();
    // Taken down in the reverse order of the set-up: active state, then initialization, then
    // activation.
    session.clearActive();
    session.uninitialize();
    session.deactivate();
    return view;
}

// The search text includes the opening quote, so only an entry whose name begins with "shared_"
// counts, not one that has it further on or in its display text.
bool listsSharedEntry(const SessionView& view)
{
    return std::any_of(view.nameListLines.begin(), view.nameListLines.end(),
                       [](const std::wstring& line) { return line.find(L"choice \"shared_") != std::wstring::npos; });
}

// A plug-in folder as a deployment lays it out, with a copy of the built
// plug-in (its own module instance), and a shared folder of forms.
class SharedOverlays : public testing::Test {
protected:
    // Only the plug-in and the forms are put in place here. Library, ini and device settings are
    // left to each test, since they are what the tests vary. A fatal failure here keeps the test
    // body from running.
    void SetUp() override
    {
        ASSERT_TRUE(CopyFileW((programFolder() + L"stmpui.dll").c_str(), plugin().c_str(), FALSE));
        ASSERT_TRUE(writeSharedOverlayForms(shared()));
    }
    // The printer is common to the tests of this fixture, so stored settings would reach the next
    // test. This also runs after a test that failed.
    void TearDown() override { EXPECT_TRUE(storeDeviceSettings(kPrinter, std::nullopt)); }

    [[nodiscard]] std::wstring plugin() const { return folder_ / L"stmpui.dll"; }
    [[nodiscard]] std::wstring shared() const { return folder_ / L"shared"; }
    // The copy is named stmcjc.dll, the name the plug-in finds when its ini has no
    // JobCode_DllName.
    void placeLibrary() const
    {
        ASSERT_TRUE(
            CopyFileW((programFolder() + L"jobcode_standin.dll").c_str(), (folder_ / L"stmcjc.dll").c_str(), FALSE));
    }
    // Narrowing character by character is enough because hex digits are ASCII.
    void writeIni(const std::wstring& hex) const
    {
        testing_support::writeFileRaw(folder_ / L"stmpcl.ini", "[common_scope]\r\nJobCode_TranslationInfo=" +
                                                                   std::string(hex.begin(), hex.end()) + "\r\n");
    }
    // The device settings sealed with the test record, by the library built
    // beside this program.
    void storeSealed(const ByteVector& plain) const
    {
        // Sealing uses the program folder's library and not the copy beside the plug-in, so
        // settings can be sealed for a case whose plug-in folder has no library at all.
        const auto sealed =
            sealWithJobCodeLibrary(programFolder() + L"jobcode_standin.dll", *infoRecordFromHex(kTestInfoHex), plain);
        ASSERT_TRUE(sealed);
        ASSERT_TRUE(storeDeviceSettings(kPrinter, sealed));
    }
    // Settings go from JSON to a compressed blob, are then sealed and stored. They name the
    // fixture's own forms folder, also when a test runs the plug-in from another folder.
    void storeSettings(const std::wstring& enable) const
    {
        storeSealed(compressedJsonBlob(deviceSettingsJson(enable, shared())));
    }

private:
    TempFolder folder_;
};

// The case with everything in order, against which the failing cases below are to be read:
// library, ini record and sealed settings agree.
TEST_F(SharedOverlays, TheFormsOfTheFolderAreListedAndOnePrints)
{
    placeLibrary();
    writeIni(kTestInfoHex);
    storeSettings(L"on");

    // The entry carries the prefix, the answers do not: "shared_Approved.ppo" gives the name
    // "Approved.ppo" and that file's path in the shared folder.
    const SessionView view = runSession(plugin(), L"shared_Approved.ppo");
    for (const std::wstring& name : sharedOverlayFormNames()) {
        EXPECT_THAT(view.nameListLines, Contains(choiceLine(L"shared_" + name)));
    }
    EXPECT_EQ(view.selectedName, L"Approved.ppo");
    EXPECT_EQ(view.selectedPath, shared() + L"\\Approved.ppo");
    EXPECT_TRUE(view.allHookPointsSucceeded);
    // Fatal, because the next lines index the first placement.
    ASSERT_EQ(view.placements.size(), 1u);
    EXPECT_EQ(view.placements[0].overlayName, L"Approved.ppo");
    EXPECT_EQ(view.placements[0].logicalPage, 1u);
}

TEST_F(SharedOverlays, TheBuildsOwnPluginFolderReadsThemWithItsIni)
{
    // The set-up helper is given the program folder, and the plug-in is then loaded from there
    // too, not from the fixture's copy. The forms are still those written by SetUp.
    const SharedOverlaySetupResult setup = writeSharedOverlaySetup(kPrinter, shared(), programFolder());
    ASSERT_TRUE(setup.ok) << testing::PrintToString(setup.error);

    const SessionView view = runSession(programFolder() + L"stmpui.dll");
    EXPECT_THAT(view.nameListLines, Contains(choiceLine(L"shared_Company Letterhead.ppo")));
}

// Each case spoils one thing and leaves the rest as in the listing test, so the missing entries
// can be put down to that one thing.
TEST_F(SharedOverlays, UnusableSettingsGiveNoSharedEntriesAndNothingFails)
{
    // The two settings kinds build their own bytes and ignore the case's; kSealed seals the given
    // bytes, and kRaw stores them as they are.
    enum class Stored { kSettingsOn, kSettingsOff, kSealed, kRaw };
    const ByteVector garbage{0x4a, 0x43, 0x53, 0x31, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const struct {
        const char* what;
        bool library;
        std::wstring iniHex;
        Stored stored;
        ByteVector bytes;  // for kSealed and kRaw
    } cases[] = {
        {"switched off", true, kTestInfoHex, Stored::kSettingsOff, {}},
        {"another info record in the ini", true, kOtherInfoHex, Stored::kSettingsOn, {}},
        {"no ini setting", true, L"", Stored::kSettingsOn, {}},
        {"no job-code library", false, kTestInfoHex, Stored::kSettingsOn, {}},
        {"garbage stored", true, kTestInfoHex, Stored::kRaw, garbage},
        {"sealed bytes that are no blob", true, kTestInfoHex, Stored::kSealed, {'{', '}', 0, 0, 0, 0, 0}},
        {"a blob without the folder", true, kTestInfoHex, Stored::kSealed,
         compressedJsonBlob("{\"enable_sharedoverlaydata\":\"on\"}")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case on a plug-in folder of its own, so that each loads its
        // own plug-in and library instances.
        TempFolder folder;
        const std::wstring pluginPath = folder / L"stmpui.dll";
        ASSERT_TRUE(CopyFileW((programFolder() + L"stmpui.dll").c_str(), pluginPath.c_str(), FALSE));
        if (c.library) {
            ASSERT_TRUE(
                CopyFileW((programFolder() + L"jobcode_standin.dll").c_str(), (folder / L"stmcjc.dll").c_str(), FALSE));
        }
        // Written directly because writeIni targets the fixture's folder, not this case's. An
        // empty hex string leaves the key present with nothing after the equals sign.
        testing_support::writeFileRaw(
            folder / L"stmpcl.ini",
            "[common_scope]\r\nJobCode_TranslationInfo=" + std::string(c.iniHex.begin(), c.iniHex.end()) + "\r\n");
        switch (c.stored) {
        case Stored::kSettingsOn:
            // Sealed with kTestInfoHex whatever the ini says, so in the case of another info
            // record the two disagree.
            storeSettings(L"on");
            break;
        case Stored::kSettingsOff:
            storeSettings(L"off");
            break;
        case Stored::kSealed:
            storeSealed(c.bytes);
            break;
        case Stored::kRaw:
            ASSERT_TRUE(storeDeviceSettings(kPrinter, c.bytes));
            break;
        }

        const SessionView view = runSession(pluginPath);
        // A failed activation would also show no shared entries. A list that is not empty proves
        // that the plug-in ran and listed its other choices.
        EXPECT_FALSE(view.nameListLines.empty());
        EXPECT_FALSE(listsSharedEntry(view)) << testing::PrintToString(view.nameListLines);
        EXPECT_TRUE(view.allHookPointsSucceeded);
    }
}

TEST_F(SharedOverlays, ALibraryThatRaisesAnExceptionOfItsOwnGivesNoSharedEntriesAndNothingFails)
{
    using SetStage = void (*)(std::uint32_t);
    using Counts = void (*)(std::int32_t*, std::int32_t*, std::int32_t*);
    const struct {
        const char* what;
        std::uint32_t stage;  // the library's call that raises
    } cases[] = {
        {"while translating", 1},
        {"while giving a translator back", 2},
        {"while giving its table back", 3},
    };
    // Stored once for the three cases: the settings are good in each, and only the library
    // misbehaves.
    storeSettings(L"on");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::wstring pluginPath = folder / L"stmpui.dll";
        const std::wstring libraryPath = folder / L"raising.dll";
        ASSERT_TRUE(CopyFileW((programFolder() + L"stmpui.dll").c_str(), pluginPath.c_str(), FALSE));
        ASSERT_TRUE(CopyFileW((programFolder() + L"jobcode_raising.dll").c_str(), libraryPath.c_str(), FALSE));
        // JobCode_DllName points the plug-in at this library in place of the default name used by
        // the other tests.
        testing_support::writeFileRaw(folder / L"stmpcl.ini",
                                      "[common_scope]\r\nJobCode_DllName=raising.dll\r\nJobCode_TranslationInfo=" +
                                          std::string(kTestInfoHex.begin(), kTestInfoHex.end()) + "\r\n");
        // Held here, so the plug-in loads this same copy and its stage.
        const platform::UniqueModule library(LoadLibraryW(libraryPath.c_str()));
        ASSERT_TRUE(library);
        const auto setStage = reinterpret_cast<SetStage>(GetProcAddress(library.get(), "Raising_SetStage"));
        const auto counts = reinterpret_cast<Counts>(GetProcAddress(library.get(), "Raising_Counts"));
        ASSERT_TRUE(setStage && counts);
        // Has to be set before the session, as the plug-in's calls into the library happen during
        // it. The handle held above also keeps the module loaded after the plug-in lets go, so its
        // counters can still be read.
        setStage(c.stage);

        // Event 100 goes on without shared overlays.
        const SessionView view = runSession(pluginPath);
        EXPECT_FALSE(view.nameListLines.empty());
        EXPECT_FALSE(listsSharedEntry(view)) << testing::PrintToString(view.nameListLines);
        EXPECT_TRUE(view.allHookPointsSucceeded);
        std::int32_t created = 0;
        std::int32_t disposed = 0;
        std::int32_t raised = 0;
        counts(&created, &disposed, &raised);
        // One exception raised shows that the chosen call was reached, so the case does not pass
        // merely because the library went unused. Equal created and disposed counts are required
        // even when the giving back itself raises.
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(created, 1);
        EXPECT_EQ(disposed, created);
    }
}

}  // namespace
