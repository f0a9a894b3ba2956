/*
 * Tests per-user settings kept in the registry below a driver key, with one subkey for each
 * printer folder and a record value that says which folder a printer uses. A write first stores
 * its value, then brings the record up to date, and only then may remove the folder the printer
 * used before. The tests prepare keys and records with raw registry calls, act through a store
 * object and look at the result with raw calls again, so the store is not checked against itself.
 * Reads that find nothing in the registry go on to a file in the user's folder.
 */
#include "storage/UserRegistoryStorage.h"

#include "storage/CurrentUser.h"
#include "storage/TextUtils.h"
#include "support/TempFolder.h"
#include "support/TestRegistry.h"

#include <gtest/gtest.h>

#include <optional>

using namespace storage;
using namespace testing_support;

namespace {

const std::wstring kDriver = L"StampSheetTest.UserRegistry";
// Has to be the key the store derives from kDriver. The tests plant and inspect data here
// directly, so if the two differed they would look at a key the store never touches.
const std::wstring kDriverKey = L"SOFTWARE\\TAVIK\\TAVIK_DRV\\StampSheetTest.UserRegistry";

// The records are values of the driver key itself, beside the folder subkeys. The printer name is
// only part of a value name, which is why it may contain backslashes.
std::wstring recordName(const std::wstring& printer)
{
    return L"printer_icon_code::" + printer;
}

// Records the folder a printer uses, as REG_SZ without a terminating 0.
void record(const std::wstring& printer, const std::wstring& folder)
{
    // A failed assertion leaves only this helper; the calling test carries on.
    ASSERT_EQ(rawSetValue(kDriverKey, recordName(printer), REG_SZ, bytesOfWide(folder)), ERROR_SUCCESS);
}

// Gives nothing when the value does not exist, which keeps a missing record apart from an empty
// one.
std::optional<std::wstring> recorded(const std::wstring& printer)
{
    std::optional<RawValue> value = rawGetValue(kDriverKey, recordName(printer));
    if (!value) {
        return std::nullopt;
    }
    // The length is taken from the byte count because registry text need not end in a zero. If it
    // does, the next line cuts the text there; if not, find returns npos and the whole text stays.
    std::wstring text(reinterpret_cast<const wchar_t*>(value->bytes.data()), value->bytes.size() / sizeof(wchar_t));
    return text.substr(0, text.find(L'\0'));
}

// Under Wine the name GetUserNameW reports is the process's WINEUSERNAME;
// set to the Local System account's name, the plug-in sees itself running as
// that account. Restored at the end of the scope.
class AsLocalSystem {
public:
    AsLocalSystem()
    {
        wchar_t old[257] = {};
        // The call returns zero for a variable that is not set. That is remembered so the
        // destructor can remove the variable again instead of leaving it behind empty.
        hadOld_ = GetEnvironmentVariableW(L"WINEUSERNAME", old, 257) != 0;
        old_ = old;
        SetEnvironmentVariableW(L"WINEUSERNAME", getWellKnownAccountName(WinLocalSystemSid).c_str());
    }
    // A null value deletes the variable.
    ~AsLocalSystem() { SetEnvironmentVariableW(L"WINEUSERNAME", hadOld_ ? old_.c_str() : nullptr); }
    // A copy would restore the variable a second time, possibly while the other object still needs
    // it switched.
    AsLocalSystem(const AsLocalSystem&) = delete;
    AsLocalSystem& operator=(const AsLocalSystem&) = delete;

    // Tells whether the switch took effect. Where the system does not take the user name from the
    // variable it stays false, and the test has to be skipped. An empty account name counts as a
    // failed look-up, not as a match.
    [[nodiscard]] static bool active()
    {
        const std::wstring system = getWellKnownAccountName(WinLocalSystemSid);
        return !system.empty() && toLowerText(getUserName()) == system;
    }

private:
    bool hadOld_ = false;
    std::wstring old_;
};

// Common ground for the tests that touch the registry: the driver key, a temporary folder, and two
// different contents, one planted beforehand and one written by the store. Whichever of the two is
// found later tells whether a value was kept or replaced.
class UserRegistryTest : public testing::Test {
protected:
    // Makes a store whose user folder is supplied by a callback that also notes what it was asked
    // for. The callback captures the fixture, so the store must not outlive it. The result may be
    // null, and most callers use it without a check because their names are known to be valid.
    std::unique_ptr<UserRegistoryStorage> store(const std::wstring& printer, const std::wstring& folder)
    {
        return createUserRegistoryStorage(kDriver, printer, folder,
                                          [this](const std::wstring& driver, const std::wstring& printerFolder) {
                                              askedDriver_ = driver;
                                              askedFolder_ = printerFolder;
                                              return userFolder_;
                                          });
    }

    // Plants settings in a folder without going through the store, so no record is written and
    // each test decides who uses the folder.
    void putTree(const std::wstring& folder)
    {
        ASSERT_EQ(rawSetValue(tree_ / (folder + L"\\stampsheet"), L"settings", REG_BINARY, old_), ERROR_SUCCESS);
    }

    ScopedRegistryTree tree_{kDriverKey};
    TempFolder temp_;
    // Built from temp_ and therefore declared after it, since members are initialized in the order
    // of declaration. This is only a path; tests that read files create the directory themselves.
    std::wstring userFolder_ = temp_ / L"user\\";
    std::wstring askedDriver_;
    std::wstring askedFolder_;
    const std::vector<std::uint8_t> old_ = bytesOfText("{\"old\":1}");
    const std::vector<std::uint8_t> fresh_ = bytesOfText("{\"new\":2}");
};

}  // namespace

TEST(UserRegistoryStorageCreation, NeedsThreeNamesThatEachNameOnlyTheirOwnKey)
{
    // Driver and folder become key names, so a backslash, a dot name or a zero in them is refused.
    // The printer name is refused only when it is empty or holds a zero, because it ends up in a
    // value name.
    const struct {
        std::wstring driver;
        std::wstring printer;
        std::wstring folder;
        bool made;
    } cases[] = {
        {L"Driver", L"Printer", L"Folder", true},
        // Ordinary names are taken as they are, dots, slashes and spaces too;
        // the printer name only ever names a value.
        {L"Driver v1.2 (x64)", L"\\\\server\\share", L"folder.1 / b ", true},
        {L"", L"Printer", L"Folder", false},
        {L"Driver", L"", L"Folder", false},
        {L"Driver", L"Printer", L"", false},
        {L"Dri\\ver", L"Printer", L"Folder", false},
        {L"Driver", L"Printer", L"Fol\\der", false},
        {L"..", L"Printer", L"Folder", false},
        {L"Driver", L"Printer", L".", false},
        {std::wstring(L"Dri\0ver", 7), L"Printer", L"Folder", false},
        {L"Driver", std::wstring(L"Prin\0ter", 8), L"Folder", false},
        {L"Driver", L"Printer", std::wstring(L"Fol\0der", 7), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(createUserRegistoryStorage(c.driver, c.printer, c.folder) != nullptr, c.made)
            << testing::PrintToString(c.driver) << " " << testing::PrintToString(c.printer) << " "
            << testing::PrintToString(c.folder);
    }
}

TEST_F(UserRegistryTest, ValuesLiveUnderDriverPrinterFolderAndSubPath)
{
    auto p1 = store(L"P1", L"Folder A");
    ASSERT_TRUE(p1);
    ASSERT_TRUE(p1->write(L"shortcut\\", L"preset", old_));
    // An empty sub-path means the printer folder's own key.
    ASSERT_TRUE(p1->write(L"", L"top", fresh_));

    std::optional<RawValue> value = rawGetValue(tree_ / L"Folder A\\shortcut", L"preset");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(value->bytes, old_);
    EXPECT_EQ(rawGetBytes(tree_ / L"Folder A", L"top"), fresh_);
    EXPECT_EQ(recorded(L"P1"), L"Folder A");

    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(p1->read(L"shortcut\\", L"preset", bytes, L"gui\\shortcut", L"json"));
    EXPECT_EQ(bytes, old_);
    ASSERT_TRUE(p1->read(L"shortcut", L"preset", bytes, L"", L"")) << "the trailing separator is optional";

    EXPECT_TRUE(p1->deleteValue(L"shortcut\\", L"preset"));
    EXPECT_FALSE(rawGetValue(tree_ / L"Folder A\\shortcut", L"preset"));
    // Deleting reports whether something was removed, so the second call fails.
    EXPECT_FALSE(p1->deleteValue(L"shortcut\\", L"preset"));

    // The value lies two levels down, which shows that deleteKey removes a key together with
    // everything below it. The neighbouring shortcut key has to survive.
    ASSERT_TRUE(p1->write(L"stampsheet\\deep\\", L"v", old_));
    EXPECT_TRUE(p1->deleteKey(L"stampsheet"));
    EXPECT_FALSE(rawKeyExists(tree_ / L"Folder A\\stampsheet"));
    EXPECT_TRUE(rawKeyExists(tree_ / L"Folder A\\shortcut"));
    // The user folder was never created in this test, so the file look-up that follows the
    // registry finds nothing either.
    EXPECT_FALSE(p1->read(L"stampsheet", L"v", bytes, L"", L"json"));
}

TEST_F(UserRegistryTest, SubPathsThatWouldReachAnotherKeyAreRefused)
{
    putTree(L"A");
    auto p1 = store(L"P1", L"A");
    // A value directly in folder A, so that a sub-path wrongly taken as empty would be noticed
    // when deleteKey removes it.
    ASSERT_TRUE(p1->write(L"", L"own", old_));
    // A single separator at the end is allowed, but one at the front, a doubled one, a dot level
    // or a zero is not. All four operations must refuse alike, deletion above all, as it would
    // take a whole tree.
    for (const std::wstring& subPath :
         {std::wstring(L"\\"), std::wstring(L"\\x"), std::wstring(L"a\\\\b"), std::wstring(L"a\\\\"),
          std::wstring(L".."), std::wstring(L"..\\"), std::wstring(L"a\\..\\"), std::wstring(L".\\stampsheet"),
          std::wstring(L"stampsheet\\.\\"), std::wstring(L"stamp\0sheet", 11)}) {
        const std::string shown = testing::PrintToString(subPath);
        std::vector<std::uint8_t> bytes;
        EXPECT_FALSE(p1->write(subPath, L"settings", fresh_)) << shown;
        EXPECT_FALSE(p1->read(subPath, L"settings", bytes, L"", L"")) << shown;
        EXPECT_FALSE(p1->deleteValue(subPath, L"settings")) << shown;
        EXPECT_FALSE(p1->deleteKey(subPath)) << shown;
    }
    EXPECT_EQ(rawGetBytes(tree_ / L"A\\stampsheet", L"settings"), old_);
    EXPECT_EQ(rawGetBytes(tree_ / L"A", L"own"), old_);
    // A refused write may not leave traces either: no key literally named "..", and none named
    // "stamp" from the text before the zero.
    EXPECT_FALSE(rawKeyExists(tree_ / L"A\\.."));
    EXPECT_FALSE(rawKeyExists(tree_ / L"A\\stamp"));
}

TEST_F(UserRegistryTest, NoBytesAreNoWrite)
{
    auto p1 = store(L"P1", L"A");
    // The refusal comes before any key is created or record written, as the next two checks show.
    EXPECT_FALSE(p1->write(L"stampsheet", L"settings", {}));
    EXPECT_FALSE(rawKeyExists(tree_ / L"A"));
    EXPECT_FALSE(recorded(L"P1"));
}

TEST_F(UserRegistryTest, AMovedPrinterLeavesItsOldFolderWhileAnotherPrinterUsesIt)
{
    putTree(L"A");
    record(L"P1", L"A");
    record(L"P2", L"A");
    auto p1 = store(L"P1", L"B");
    // Creating the store for B changes nothing yet; the write is what moves P1 from A to B. P2
    // still records A, so that tree stays.
    ASSERT_TRUE(p1->write(L"stampsheet", L"settings", fresh_));

    EXPECT_EQ(rawGetBytes(tree_ / L"A\\stampsheet", L"settings"), old_);
    EXPECT_EQ(rawGetBytes(tree_ / L"B\\stampsheet", L"settings"), fresh_);
    EXPECT_EQ(recorded(L"P1"), L"B");
    EXPECT_EQ(recorded(L"P2"), L"A");
}

TEST_F(UserRegistryTest, ARecordNamedInAnotherCaseIsARecordAsWell)
{
    // The registry takes value names without regard to case: this is P2's
    // record, and it still uses the old folder.
    putTree(L"\u00c4");
    record(L"P1", L"\u00c4");
    // The value name differs in ASCII case and the folder in the case of an umlaut. toLowerText
    // changes only ASCII letters, so comparing folders by it would miss this match and delete a
    // tree P2 still uses.
    ASSERT_EQ(rawSetValue(kDriverKey, L"PRINTER_ICON_CODE::P2", REG_SZ, bytesOfWide(L"\u00e4")), ERROR_SUCCESS);
    auto p1 = store(L"P1", L"B");
    ASSERT_TRUE(p1->write(L"stampsheet", L"settings", fresh_));
    EXPECT_EQ(rawGetBytes(tree_ / L"\u00c4\\stampsheet", L"settings"), old_);
}

TEST_F(UserRegistryTest, AMovedPrinterTakesItsNewFolderFromOthersAndDropsTheOldOne)
{
    putTree(L"A");
    putTree(L"B");
    record(L"P1", L"A");
    record(L"P3", L"B");
    record(L"P4", L"C");
    // Before the write P1 uses A, P3 uses B and P4 uses C. Afterwards P1 has B, P3 has no record,
    // A is gone because nobody else recorded it, and P4 is untouched.
    auto p1 = store(L"P1", L"B");
    ASSERT_TRUE(p1->write(L"stampsheet", L"settings", fresh_));

    EXPECT_FALSE(rawKeyExists(tree_ / L"A"));
    EXPECT_EQ(rawGetBytes(tree_ / L"B\\stampsheet", L"settings"), fresh_);
    EXPECT_EQ(recorded(L"P1"), L"B");
    EXPECT_FALSE(recorded(L"P3")) << "the folder now belongs to P1";
    EXPECT_EQ(recorded(L"P4"), L"C");
}

TEST_F(UserRegistryTest, FolderNamesDifferingOnlyInCaseAreOneKey)
{
    // The registry finds "folder a" under "Folder A": deleting the "old"
    // folder would delete the printer's own settings.
    putTree(L"Folder A");
    record(L"P1", L"folder a");
    record(L"p2", L"FOLDER A");
    auto p1 = store(L"P1", L"Folder A");
    // Writes under another value name, so the planted "settings" value can only be missing if the
    // folder was deleted.
    ASSERT_TRUE(p1->write(L"stampsheet", L"other", fresh_));
    EXPECT_EQ(rawGetBytes(tree_ / L"Folder A\\stampsheet", L"settings"), old_);

    // A printer whose record differs from its own name only in case is the same printer.
    auto sameP1 = store(L"p1", L"New Folder");
    ASSERT_TRUE(sameP1->write(L"stampsheet", L"settings", fresh_));
    EXPECT_EQ(recorded(L"P1"), L"New Folder");
    EXPECT_TRUE(rawKeyExists(tree_ / L"Folder A")) << "p2 still records it";
}

TEST_F(UserRegistryTest, RecordsThatCannotBeFollowedDeleteNothing)
{
    putTree(L"A");
    // The inner key really exists, so a store that followed the record as a path would find
    // something to delete.
    rawCreateKey(tree_ / L"A\\inner");
    record(L"P1", L"A\\inner");
    auto p1 = store(L"P1", L"B");
    ASSERT_TRUE(p1->write(L"stampsheet", L"settings", fresh_));
    EXPECT_TRUE(rawKeyExists(tree_ / L"A\\inner")) << "a record is one key level, never a path";
    EXPECT_EQ(recorded(L"P1"), L"B");

    // A record that cannot be read may name the old folder.
    putTree(L"C");
    record(L"P5", L"C");
    // The bytes do spell C, but the type is not text. Such a record cannot rule out that P9 uses
    // the folder, so C is kept although P5 has left it.
    ASSERT_EQ(rawSetValue(kDriverKey, recordName(L"P9"), REG_BINARY, bytesOfWide(L"C")), ERROR_SUCCESS);
    auto p5 = store(L"P5", L"D");
    ASSERT_TRUE(p5->write(L"stampsheet", L"settings", fresh_));
    EXPECT_TRUE(rawKeyExists(tree_ / L"C"));
    EXPECT_EQ(recorded(L"P5"), L"D");
}

TEST_F(UserRegistryTest, AFailedWriteLeavesEverythingAsItWas)
{
    putTree(L"A");
    putTree(L"B");
    record(L"P1", L"A");
    // With the target key read-only, the very first step of the write fails. The record must still
    // say A then; otherwise P1 would point at B while its settings are in A.
    ASSERT_TRUE(lockKeyReadOnly(tree_ / L"B\\stampsheet"));
    auto p1 = store(L"P1", L"B");

    EXPECT_FALSE(p1->write(L"stampsheet", L"settings", fresh_));
    EXPECT_EQ(rawGetBytes(tree_ / L"B\\stampsheet", L"settings"), old_);
    EXPECT_EQ(rawGetBytes(tree_ / L"A\\stampsheet", L"settings"), old_) << "the old folder stays";
    EXPECT_EQ(recorded(L"P1"), L"A");
}

TEST_F(UserRegistryTest, ANewRecordThatCannotBeWrittenDeletesNothingAndIsTriedAgain)
{
    putTree(L"A");
    // Created before the driver key is locked, because a new subkey could not be added afterwards.
    // The existing one still accepts values, so only the record fails.
    rawCreateKey(tree_ / L"B\\stampsheet");
    record(L"P1", L"A");
    ASSERT_TRUE(lockKeyReadOnly(kDriverKey));
    auto p1 = store(L"P1", L"B");

    ASSERT_TRUE(p1->write(L"stampsheet", L"settings", fresh_)) << "the value itself could be stored";
    EXPECT_EQ(rawGetBytes(tree_ / L"B\\stampsheet", L"settings"), fresh_);
    EXPECT_EQ(recorded(L"P1"), L"A");
    // While the record says A, that folder has to stay, or the printer's record would lead to
    // nothing.
    EXPECT_TRUE(rawKeyExists(tree_ / L"A\\stampsheet"));

    ASSERT_TRUE(unlockKey(kDriverKey));
    // The same store object is used again: after a failed record it must not regard the move as
    // finished. This time the record is written and A can go.
    ASSERT_TRUE(p1->write(L"stampsheet", L"settings", fresh_));
    EXPECT_EQ(recorded(L"P1"), L"B");
    EXPECT_FALSE(rawKeyExists(tree_ / L"A"));
}

TEST_F(UserRegistryTest, AsLocalSystemNothingIsWrittenButReadsStillWork)
{
    putTree(L"A");
    // Made before the account is switched, so the refusals below come from the write itself and
    // not from creating the store.
    auto p1 = store(L"P1", L"A");
    AsLocalSystem system;
    // Checked after the switch, since only then does the reported user name show whether it
    // worked. Skipping returns from the test, and the destructor still restores the variable.
    if (!AsLocalSystem::active()) {
        GTEST_SKIP() << "this system's account name cannot be switched for the test";
    }
    EXPECT_FALSE(p1->write(L"stampsheet", L"settings", fresh_));
    // A write to a new sub-path must not even create its key.
    EXPECT_FALSE(p1->write(L"new", L"settings", fresh_));
    EXPECT_EQ(rawGetBytes(tree_ / L"A\\stampsheet", L"settings"), old_);
    EXPECT_FALSE(rawKeyExists(tree_ / L"A\\new"));
    EXPECT_FALSE(recorded(L"P1"));

    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(p1->read(L"stampsheet", L"settings", bytes, L"", L"json"));
    EXPECT_EQ(bytes, old_);
}

TEST_F(UserRegistryTest, AValueMissingFromTheRegistryIsReadFromTheUsersFile)
{
    const std::wstring users = userFolder_ + L"plugin\\stampsheet\\list\\users\\";
    ASSERT_TRUE(CreateDirectoryW(userFolder_.c_str(), nullptr));
    // CreateDirectoryW makes one level at a time, so the parents have to come first.
    for (const wchar_t* level :
         {L"plugin\\", L"plugin\\stampsheet\\", L"plugin\\stampsheet\\list\\", L"plugin\\stampsheet\\list\\users\\"}) {
        CreateDirectoryW((userFolder_ + level).c_str(), nullptr);
    }
    writeFileRaw(users + L"settings.json", "{\"factory_list\":[\"users\"]}");
    writeFileRaw(users + L"users1.json", "{\"settings\":{}}");
    writeFileRaw(users + L"plain", "no suffix");
    auto p1 = store(L"P1", L"Folder A");

    std::vector<std::uint8_t> bytes;
    // The file name is the folder, a separator, the value name, a dot and the suffix: here
    // users\settings.json. The reads below show that slashes and a trailing separator are accepted
    // too, and that an empty suffix adds no dot.
    ASSERT_TRUE(p1->read(L"stampsheet", L"settings", bytes, L"plugin\\stampsheet\\list\\users", L"json"));
    EXPECT_EQ(bytes, bytesOfText("{\"factory_list\":[\"users\"]}"));
    // The callback is given the driver and the printer's folder, not the name of the printer.
    EXPECT_EQ(askedDriver_, kDriver);
    EXPECT_EQ(askedFolder_, L"Folder A");
    ASSERT_TRUE(p1->read(L"stampsheet", L"users1", bytes, L"plugin/stampsheet/list/users/", L"json"));
    EXPECT_EQ(bytes, bytesOfText("{\"settings\":{}}"));
    ASSERT_TRUE(p1->read(L"stampsheet", L"plain", bytes, L"plugin\\stampsheet\\list\\users", L""));
    EXPECT_EQ(bytes, bytesOfText("no suffix"));

    // The registry's value wins.
    ASSERT_TRUE(p1->write(L"stampsheet", L"settings", fresh_));
    ASSERT_TRUE(p1->read(L"stampsheet", L"settings", bytes, L"plugin\\stampsheet\\list\\users", L"json"));
    EXPECT_EQ(bytes, fresh_);

    // Filled beforehand to show that a failed read leaves the caller's bytes alone.
    bytes = old_;
    EXPECT_FALSE(p1->read(L"stampsheet", L"users2", bytes, L"plugin\\stampsheet\\list\\users", L"json"));
    EXPECT_EQ(bytes, old_);
    // Without the callback there is no user folder, so a value that does exist as a file is still
    // not found.
    auto withoutFiles = createUserRegistoryStorage(kDriver, L"P1", L"Folder A");
    EXPECT_FALSE(withoutFiles->read(L"stampsheet", L"users1", bytes, L"plugin\\stampsheet\\list\\users", L"json"));
}

TEST_F(UserRegistryTest, FileNamesThatWouldLeaveTheUsersFolderAreNeverOpened)
{
    // Files beside and inside the user's folder that the names below would reach.
    ASSERT_TRUE(CreateDirectoryW(userFolder_.c_str(), nullptr));
    CreateDirectoryW((userFolder_ + L"sub").c_str(), nullptr);
    // These files have to exist. Otherwise a path that was wrongly accepted would fail as a
    // missing file and look like a refusal.
    writeFileRaw(temp_ / L"secret.json", "outside");
    writeFileRaw(temp_ / L"secret", "outside");
    writeFileRaw(userFolder_ + L"secret.json", "inside");
    auto p1 = store(L"P1", L"A");

    // Each of the three parts is tried, because any of them can spoil the joined path: sub\..\..
    // climbs from the user's folder to secret.json beside it, and the suffix \..\..\secret does so
    // after a harmless name. The name with a zero has 16 characters, of which Windows would see
    // only secret.json.
    const struct {
        std::wstring folder;
        std::wstring name;
        std::wstring suffix;
    } cases[] = {
        {L"..", L"secret", L"json"},
        {L"sub\\..\\..", L"secret", L"json"},
        {L"", L"..\\secret", L"json"},
        {L"", L"../secret", L"json"},
        {L"sub", L"..", L""},
        {L"", L"secret", L"\\..\\..\\secret"},
        {temp_.path(), L"secret", L"json"},
        {L"\\secret", L"x", L""},
        {L"", L"secret.json:stream", L""},
        // Windows drops trailing dots and spaces: these would open secret.json.
        {L"", L"secret.json.", L""},
        {L"", L"secret.json ", L""},
        {L"", std::wstring(L"secret.json\0.txt", 16), L""},
        // Devices would be opened instead of a file, and reading the console waits.
        {L"", L"CON", L"json"},
        {L"", L"nul", L""},
        {L"sub\\lpt1", L"x", L"json"},
        {L"", L"secret*", L"json"},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes = old_;
        EXPECT_FALSE(p1->read(L"stampsheet", c.name, bytes, c.folder, c.suffix))
            << testing::PrintToString(c.folder) << " " << testing::PrintToString(c.name) << " "
            << testing::PrintToString(c.suffix);
        EXPECT_EQ(bytes, old_);
    }
    std::vector<std::uint8_t> bytes;
    // The counterpart to the refusals: the same name without tricks opens, so the cases above did
    // not fail merely because the files cannot be read.
    ASSERT_TRUE(p1->read(L"stampsheet", L"secret", bytes, L"", L"json")) << "the folder itself is fine";
    EXPECT_EQ(bytes, bytesOfText("inside"));
}
