/*
 * Checks which identifiers the pool hands out, in what order returned ones come back, and what it
 * answers when none is left.
 */
#include "gui/controls/ControlIdPool.h"

#include <gtest/gtest.h>

namespace {

using gui::controls::allocateControlId;
using gui::controls::ControlIdPool;

TEST(ControlIdPool, HandsOutInOrderAndReusesGivenBackIdsLastInFirstOut)
{
    ControlIdPool pool;
    for (std::uint16_t expected = 1000; expected <= 1004; ++expected) {
        EXPECT_EQ(pool.allocate(), expected);
    }
    // Given back as 1003, then 1001, so 1001 comes out first; when both are used up, counting goes
    // on at 1005.
    pool.giveBack(1003);
    pool.giveBack(1001);
    EXPECT_EQ(pool.allocate(), 1001);
    EXPECT_EQ(pool.allocate(), 1003);
    EXPECT_EQ(pool.allocate(), 1005);
}

TEST(ControlIdPool, OnceExhaustedAnswersNoIdForGoodAndNeverTakesItBack)
{
    ControlIdPool pool;
    std::uint16_t last = 0;
    // Takes all 31768 identifiers from 1000 to 32767.
    for (int i = 1000; i <= 32767; ++i) {
        last = pool.allocate();
    }
    EXPECT_EQ(last, 32767);
    EXPECT_EQ(pool.allocate(), 0xFFFF);
    EXPECT_EQ(pool.allocate(), 0xFFFF) << "0xFFFF, not a wrapped 0";
    // None of these lies in the pool's range, so giving them back must not make one available.
    for (std::uint16_t foreign : {std::uint16_t{0xFFFF}, std::uint16_t{999}, std::uint16_t{40000}, std::uint16_t{2}}) {
        pool.giveBack(foreign);
    }
    EXPECT_EQ(pool.allocate(), 0xFFFF);
    pool.giveBack(32767);
    EXPECT_EQ(pool.allocate(), 32767);
}

TEST(ControlIdPool, WithoutPoolTheIdIsNoId)
{
    EXPECT_EQ(allocateControlId(nullptr), 0xFFFF);
}

}  // namespace
