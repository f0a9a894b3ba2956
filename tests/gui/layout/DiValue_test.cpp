/*
 * Checks how layout values store and hand out their content. Scalars answer a fresh copy, while
 * objects, hashes and arrays share what they hold, so a change through the returned pointer is
 * seen by the value. Both sets create their container on the first set call and keep the first
 * value under a key, but a hash is read by key and an array by position. The type name is fixed at
 * construction and survives a new value.
 */
#include "gui/layout/DiValue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace gui::layout;

namespace {

std::shared_ptr<DI::Value> text(const std::wstring& value)
{
    return std::make_shared<DI::String>(value);
}

std::wstring textOf(const std::shared_ptr<DI::Value>& value)
{
    return value ? *std::static_pointer_cast<std::wstring>(value->getValue()) : L"<none>";
}

}  // namespace

TEST(DiSets, AnswerNoContainerUntilTheFirstSetEvenAnIgnoredOne)
{
    DI::Set::Hash hash;
    DI::Set::Array array;
    EXPECT_EQ(hash.getValue(), nullptr);
    EXPECT_EQ(array.getValue(), nullptr);
    EXPECT_EQ(hash.get(L"a"), nullptr);
    EXPECT_EQ(array.get(L"x"), nullptr);  // no list yet: no position is read

    // Setting null stores nothing, yet it still creates the container. From here on getValue
    // answers an empty container instead of null.
    hash.set(nullptr, L"a");
    array.set(nullptr, L"");
    ASSERT_NE(hash.getValue(), nullptr);
    ASSERT_NE(array.getValue(), nullptr);
    EXPECT_TRUE(std::static_pointer_cast<DI::Set::Hash::Map>(hash.getValue())->empty());
    EXPECT_TRUE(std::static_pointer_cast<DI::Set::Array::List>(array.getValue())->empty());
}

TEST(DiSetHash, KeepsKeysInCodeUnitOrderAndTheFirstValueOfEach)
{
    DI::Set::Hash hash;
    hash.set(text(L"b"), L"b");
    hash.set(text(L"a"), L"a");
    hash.set(text(L"B"), L"B");
    hash.set(text(L"ab"), L"ab");
    hash.set(text(L"\u00e9"), L"\u00e9");
    hash.set(text(L"first"), L"width");
    // A second value under a key is dropped without notice, so whoever sets first wins; the lookup
    // below still finds "first".
    hash.set(text(L"second"), L"width");
    hash.set(text(L"no key"), L"");
    hash.set(nullptr, L"empty");

    // Sorting goes by code unit, not by alphabet: capital B (0x42) comes before a (0x61), and the
    // accented letter (0xE9) comes after all the plain ones.
    EXPECT_EQ(hash.keys(), (std::vector<std::wstring>{L"B", L"a", L"ab", L"b", L"width", L"\u00e9"}));
    EXPECT_EQ(textOf(hash.get(L"width")), L"first");
    // Keys are case sensitive, so "Width" does not find "width".
    EXPECT_EQ(hash.get(L"Width"), nullptr);
    EXPECT_EQ(hash.get(L"empty"), nullptr);
}

TEST(DiSetArray, DropsASecondValueUnderAKeyAndReadsPositions)
{
    DI::Set::Array array;
    array.set(text(L"one"), L"k");
    // The key serves only to detect repeats. The dropped item takes no position, which leaves one,
    // two, three at positions 0, 1 and 2.
    array.set(text(L"dropped"), L"k");
    array.set(text(L"two"), L"");
    array.set(text(L"three"), L"");

    struct Case {
        std::wstring key;
        std::wstring expected;
    };
    // Leading zeros are accepted, so "002" reads position 2. A number past the end is a miss, not
    // an error. 4294967296 is 2 to the 32nd: cut down to 32 bits it would become 0 and wrongly
    // find "one".
    for (const Case& c : {Case{L"0", L"one"}, Case{L"2", L"three"}, Case{L"002", L"three"}, Case{L"3", L"<none>"},
                          Case{L"", L"<none>"}, Case{L"4294967296", L"<none>"}}) {
        EXPECT_EQ(textOf(array.get(c.key)), c.expected) << testing::PrintToString(c.key);
    }
    // These are not plain digits or are too large to convert, and they throw. Even "k" does,
    // although an item was set under it, because reading takes positions only.
    for (const std::wstring key : {L"k", L"-1", L"+1", L" 1", L"1.0", L"99999999999999999999999"}) {
        try {
            (void)array.get(key);
            // Reached only if get returned normally. The try block is written out so that the text
            // of the exception can be checked as well as its type.
            ADD_FAILURE() << "no failure for " << testing::PrintToString(key);
        } catch (const std::bad_cast& error) {
            EXPECT_STREQ(error.what(), "bad cast");
        }
    }
}

TEST(DiValues, ScalarsAnswerCopiesAndSetsShareTheirContainer)
{
    // The text is changed through the returned pointer, and the value must not notice, because the
    // pointer leads to a copy.
    DI::String string(L"text");
    *std::static_pointer_cast<std::wstring>(string.getValue()) = L"changed";
    EXPECT_EQ(string.value(), L"text");

    DI::Set::Hash hash;
    hash.set(text(L"a"), L"a");
    // The same trick on a set does take effect: the pointer leads to the live container, so the
    // entry can be read back through get. Callers who only want to look must not modify it.
    std::static_pointer_cast<DI::Set::Hash::Map>(hash.getValue())->emplace(L"b", text(L"added"));
    EXPECT_EQ(textOf(hash.get(L"b")), L"added");

    DI::Set::Array array;
    array.set(text(L"a"), L"");
    std::static_pointer_cast<DI::Set::Array::List>(array.getValue())->push_back(text(L"added"));
    EXPECT_EQ(textOf(array.get(L"1")), L"added");
}

TEST(DiValues, TypeNamesStayWhenTheValueIsReplaced)
{
    DI::Integer integer(5);
    DI::Boolean boolean(true);
    DI::String custom(L"x", L"Custom::Text");
    EXPECT_EQ(integer.typeName(), L"DI::Integer");
    EXPECT_EQ(boolean.typeName(), L"DI::Boolean");
    EXPECT_EQ(DI::String(L"").typeName(), L"DI::String");
    EXPECT_EQ(DI::Set::Hash().typeName(), L"DI::Set::Hash");
    EXPECT_EQ(DI::Set::Array().typeName(), L"DI::Set::Array");

    // A new value replaces the content but not the type name, neither the built-in one nor a
    // custom one.
    integer.setValue(-7);
    custom.setValue(L"y");
    EXPECT_EQ(*std::static_pointer_cast<std::int32_t>(integer.getValue()), -7);
    EXPECT_EQ(custom.typeName(), L"Custom::Text");

    auto first = std::make_shared<int>(1);
    auto second = std::make_shared<int>(2);
    DI::Object object(first, L"ScreenContext");
    // An object value hands out the very pointer it was given, so its user and the rest of the
    // program work on the same instance.
    EXPECT_EQ(object.getValue(), first);  // shared, not copied
    object.setValue(second);
    EXPECT_EQ(object.getValue(), second);
    EXPECT_EQ(object.typeName(), L"ScreenContext");
}
