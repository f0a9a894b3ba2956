/*
 * Runs the registry functions against a scratch key and checks them from the other side with raw
 * helpers, so an error shared by a read and its matching write cannot hide. Values are planted raw
 * and read through the code under test, or written by it and inspected raw. Failed calls return
 * false, and the tests then check that the caller's output or the stored data is as it was. Later
 * tests cover deletion of whole trees and the listing of value names.
 */
#include "storage/RegistryAccess.h"

#include "support/TestRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace storage;
using namespace testing_support;

namespace {

// The tree is declared before the key path because the path is taken from it during construction.
class RegistryAccessTest : public testing::Test {
protected:
    ScopedRegistryTree tree_{L"SOFTWARE\\StampSheetTest\\RegistryAccess"};
    const std::wstring key_ = tree_.key();
    const std::vector<std::uint8_t> old_ = bytesOfText("old bytes");
};

}  // namespace

TEST_F(RegistryAccessTest, ValuesRoundTripInTheLayoutOtherReadersSee)
{
    const std::wstring nested = tree_ / L"a\\b";
    ASSERT_TRUE(writeRegistryValue(nested, L"folder", L"Folder A"));
    // The zero inside and the 0xFF at the end would expose a write or read that treats the bytes
    // as text.
    const std::vector<std::uint8_t> mixed{1, 0, 2, 0xFF};
    ASSERT_TRUE(writeRegistryBinary(nested, L"settings", mixed.data(), mixed.size()));

    std::optional<RawValue> text = rawGetValue(nested, L"folder");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->type, static_cast<DWORD>(REG_SZ));
    // Only the characters are handed over; the system itself adds the
    // terminating 0 it finds behind them.
    const std::wstring stored(reinterpret_cast<const wchar_t*>(text->bytes.data()), text->bytes.size() / 2);
    EXPECT_EQ(stored.substr(0, stored.find(L'\0')), L"Folder A");
    std::optional<RawValue> binary = rawGetValue(nested, L"settings");
    ASSERT_TRUE(binary);
    EXPECT_EQ(binary->type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(binary->bytes, mixed);

    std::wstring folder;
    ASSERT_TRUE(readRegistryString(nested, L"folder", folder));
    EXPECT_EQ(folder, L"Folder A");
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(readRegistryBinary(nested, L"settings", bytes));
    EXPECT_EQ(bytes, mixed);
}

TEST_F(RegistryAccessTest, StringsEndAtTheirFirstNullWhateverTheStoredLength)
{
    // The explicit lengths keep the nulls in the planted data; built from the bare literals, the
    // strings would end before them.
    ASSERT_EQ(rawSetValue(key_, L"terminated", REG_SZ, bytesOfWide(std::wstring(L"abc\0", 4))), ERROR_SUCCESS);
    ASSERT_EQ(rawSetValue(key_, L"inner-null", REG_SZ, bytesOfWide(std::wstring(L"ab\0cd", 5))), ERROR_SUCCESS);
    // Three bytes are one and a half characters. The missing high byte of 'y' is taken as 0, which
    // gives "xy".
    ASSERT_EQ(rawSetValue(key_, L"odd-length", REG_SZ, {'x', 0, 'y'}), ERROR_SUCCESS);

    std::wstring text;
    ASSERT_TRUE(readRegistryString(key_, L"terminated", text));
    EXPECT_EQ(text, L"abc");
    ASSERT_TRUE(readRegistryString(key_, L"inner-null", text));
    EXPECT_EQ(text, L"ab");
    ASSERT_TRUE(readRegistryString(key_, L"odd-length", text));
    EXPECT_EQ(text, L"xy") << "a half character at the end is completed with zero, not with what lies beyond";
}

TEST_F(RegistryAccessTest, ReadsWantTheirOwnTypeAndAtLeastOneByte)
{
    ASSERT_EQ(rawSetValue(key_, L"text", REG_SZ, bytesOfWide(L"t")), ERROR_SUCCESS);
    ASSERT_EQ(rawSetValue(key_, L"binary", REG_BINARY, {7}), ERROR_SUCCESS);
    ASSERT_EQ(rawSetValue(key_, L"empty-text", REG_SZ, {}), ERROR_SUCCESS);
    ASSERT_EQ(rawSetValue(key_, L"empty-binary", REG_BINARY, {}), ERROR_SUCCESS);
    ASSERT_EQ(rawSetValue(key_, L"dword", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);

    // Each name fails for its own reason: wrong type, no bytes, wrong type again, no such value.
    // The preset text shows that a failed read leaves the caller's string alone.
    for (const wchar_t* name : {L"binary", L"empty-text", L"dword", L"missing"}) {
        std::wstring text = L"kept";
        EXPECT_FALSE(readRegistryString(key_, name, text)) << name;
        EXPECT_EQ(text, L"kept") << name;
    }
    for (const wchar_t* name : {L"text", L"empty-binary", L"dword", L"missing"}) {
        std::vector<std::uint8_t> bytes = old_;
        EXPECT_FALSE(readRegistryBinary(key_, name, bytes)) << name;
        EXPECT_EQ(bytes, old_) << name;
    }
    std::vector<std::uint8_t> bytes;
    EXPECT_FALSE(readRegistryBinary(tree_ / L"no-such-key", L"binary", bytes));
}

TEST_F(RegistryAccessTest, EmptyKeyPathsAndNullCharactersReachNoKeyOrValue)
{
    ASSERT_EQ(rawSetValue(key_, L"a", REG_BINARY, old_), ERROR_SUCCESS);
    // The registry functions take null-terminated names, so this path would be cut down to the
    // test key itself and the calls would hit its real value "a". The length 7 covers the null,
    // the backslash and "other".
    const std::wstring cutKey = key_ + std::wstring(L"\0\\other", 7);
    // Cut at the null this would name the value "a", which exists and has to keep its bytes.
    const std::wstring cutName(L"a\0b", 3);
    std::wstring text;
    std::vector<std::uint8_t> bytes;
    std::vector<std::wstring> names;

    for (const std::wstring& key : {std::wstring(), cutKey}) {
        EXPECT_FALSE(writeRegistryValue(key, L"a", L"x"));
        EXPECT_FALSE(writeRegistryBinary(key, L"a", old_.data(), old_.size()));
        EXPECT_FALSE(readRegistryBinary(key, L"a", bytes));
        EXPECT_FALSE(readRegistryString(key, L"a", text));
        EXPECT_FALSE(deleteRegistryValue(key, L"a"));
        EXPECT_FALSE(enumRegistryValues(key, names));
        EXPECT_FALSE(deleteRegistryTree(key));
    }
    const std::vector<std::uint8_t> other = bytesOfText("other");
    EXPECT_FALSE(writeRegistryBinary(key_, cutName, other.data(), other.size()));
    EXPECT_FALSE(readRegistryBinary(key_, cutName, bytes));
    EXPECT_FALSE(deleteRegistryValue(key_, cutName));

    // The empty path and the cut path both included a tree deletion, so the key's survival is
    // checked before its value.
    ASSERT_TRUE(rawKeyExists(key_));
    EXPECT_EQ(rawGetBytes(key_, L"a"), old_);
    EXPECT_FALSE(rawKeyExists(key_ + L"\\other"));
}

TEST_F(RegistryAccessTest, ARefusedWriteKeepsWhatWasStored)
{
    ASSERT_EQ(rawSetValue(key_, L"settings", REG_BINARY, old_), ERROR_SUCCESS);
    ASSERT_EQ(rawSetValue(key_, L"folder", REG_SZ, bytesOfWide(L"A")), ERROR_SUCCESS);
    const std::vector<std::uint8_t> fresh = bytesOfText("new bytes");

    // Sizes a registry value cannot hold are refused before any byte is read.
    EXPECT_FALSE(writeRegistryBinary(key_, L"settings", fresh.data(), std::size_t{MAXDWORD} + 1));
    EXPECT_FALSE(writeRegistryBinary(key_, L"settings", nullptr, 4));
    EXPECT_EQ(rawGetBytes(key_, L"settings"), old_);

    // The values have to be stored before this point, since the key refuses writes from here on.
    ASSERT_TRUE(lockKeyReadOnly(key_));
    EXPECT_FALSE(writeRegistryBinary(key_, L"settings", fresh.data(), fresh.size()));
    EXPECT_FALSE(writeRegistryValue(key_, L"folder", L"B"));
    EXPECT_FALSE(deleteRegistryValue(key_, L"settings"));
    EXPECT_FALSE(deleteRegistryTree(key_));

    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(readRegistryBinary(key_, L"settings", bytes)) << "a read-only key still reads";
    EXPECT_EQ(bytes, old_);
    std::wstring folder;
    ASSERT_TRUE(readRegistryString(key_, L"folder", folder));
    EXPECT_EQ(folder, L"A");
}

TEST_F(RegistryAccessTest, TreesAreDeletedBottomUp)
{
    // Two levels with siblings: c and d have to go before b, and b and e before a, because the
    // plain key deletion of Windows refuses a key that still has subkeys.
    for (const wchar_t* sub : {L"a\\b\\c", L"a\\b\\d", L"a\\e", L"f"}) {
        ASSERT_EQ(rawSetValue(tree_ / sub, L"v", REG_BINARY, old_), ERROR_SUCCESS);
    }
    ASSERT_EQ(rawSetValue(key_, L"v", REG_BINARY, old_), ERROR_SUCCESS);

    EXPECT_TRUE(deleteRegistryTree(tree_ / L"a"));
    EXPECT_FALSE(rawKeyExists(tree_ / L"a"));
    EXPECT_TRUE(rawKeyExists(tree_ / L"f")) << "a sibling is not part of the tree";
    EXPECT_FALSE(deleteRegistryTree(tree_ / L"a")) << "nothing left to delete";
}

TEST_F(RegistryAccessTest, ASubKeyThatStaysKeepsItsParents)
{
    for (const wchar_t* sub : {L"a\\locked\\inner", L"a\\free\\inner"}) {
        rawCreateKey(tree_ / sub);
    }
    ASSERT_TRUE(lockKeyReadOnly(tree_ / L"a\\locked"));

    // False does not mean that nothing happened: the free branch is gone by then, while a remains
    // because it still holds the locked key.
    EXPECT_FALSE(deleteRegistryTree(tree_ / L"a"));
    EXPECT_TRUE(rawKeyExists(tree_ / L"a\\locked\\inner"));
    EXPECT_FALSE(rawKeyExists(tree_ / L"a\\free")) << "the rest of the tree goes";
}

TEST_F(RegistryAccessTest, EveryValueNameIsListedAndNoSubKey)
{
    // 300 characters are more than the 255 a key name may have and more than MAX_PATH, so a name
    // buffer of either size would be too short for this value.
    const std::wstring longName(300, L'n');
    for (const std::wstring& name : {std::wstring(L"printer_icon_code::P1"), std::wstring(L"other"), longName}) {
        ASSERT_EQ(rawSetValue(key_, name, REG_SZ, bytesOfWide(L"x")), ERROR_SUCCESS);
    }
    rawCreateKey(tree_ / L"sub");

    // The order is the system's own; what counts is that nothing is missed.
    std::vector<std::wstring> names{L"before"};
    ASSERT_TRUE(enumRegistryValues(key_, names));
    // Checked before sorting, because "before" also sorts to the front and would then prove
    // nothing about appending.
    ASSERT_EQ(names.front(), L"before") << "names are appended";
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"before", longName, L"other", L"printer_icon_code::P1"}));
    names.clear();
    EXPECT_FALSE(enumRegistryValues(tree_ / L"missing", names));
    EXPECT_TRUE(names.empty());
}
