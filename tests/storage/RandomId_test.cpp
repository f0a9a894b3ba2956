/*
 * Checks that random ids are base 36 texts of at most six digits, drawn from a generator that a
 * shared holder creates on first use and then keeps. Fixed seeds make the draws repeatable.
 */
#include "storage/RandomIdGenerator.h"
#include "storage/TextUtils.h"

#include <gtest/gtest.h>

#include <string>

using namespace storage;

TEST(RandomId, MakesTheGeneratorOnceAndKeepsIt)
{
    RandomIdHolder holder;
    std::wstring id;
    const std::wstring& result = makeRandomId(holder, id);
    EXPECT_EQ(&result, &id);
    ASSERT_NE(holder, nullptr);
    const RandomIdGenerator* generator = holder.get();

    for (int i = 0; i < 20; ++i) {
        makeRandomId(holder, id);
        // Leading zeros are not written, so a small draw gives fewer than six digits.
        EXPECT_LE(id.size(), 6u);
        EXPECT_EQ(id.find_first_not_of(L"0123456789abcdefghijklmnopqrstuvwxyz"), std::wstring::npos) << id;
    }
    EXPECT_EQ(holder.get(), generator);
}

TEST(RandomId, DrawsFromTheCallersGenerator)
{
    RandomIdHolder holder = std::make_shared<RandomIdGenerator>(12345u);
    RandomIdGenerator twin(12345u);
    std::wstring id;
    for (int i = 0; i < 5; ++i) {
        // Equal seeds give equal sequences, so this also fails if an id takes more than one draw.
        EXPECT_EQ(makeRandomId(holder, id), toBase36(twin.next()));
    }
}

TEST(RandomId, DrawsCoverAllSixDigits)
{
    RandomIdGenerator generator(1u);
    bool sawSixDigits = false;
    for (int i = 0; i < 1000; ++i) {
        const std::uint32_t number = generator.next();
        ASSERT_LT(number, RandomIdGenerator::kIdCount);
        // 36^5 is 100000 in base 36, the smallest number with six digits.
        sawSixDigits = sawSixDigits || number >= 60466176u;  // 36^5
    }
    EXPECT_TRUE(sawSixDigits);
    EXPECT_EQ(toBase36(RandomIdGenerator::kIdCount - 1), L"zzzzzz");
}
