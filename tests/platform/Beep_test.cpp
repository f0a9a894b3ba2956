#include "platform/Beep.h"
#include "support/BeepCounter.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(BeepTest, ACounterTakesTheBeepsAndGivesTheSoundBack)
{
    {
        testing_support::BeepCounter counter;
        messageBeep(0);
        messageBeep(MB_ICONWARNING);
        EXPECT_EQ(counter.beeps(), 2);
        // The counter's own function is what a further replacement replaces.
        BeepFunction counting = setBeepFunction(nullptr);
        messageBeep(0);  // the system's sound: not counted
        EXPECT_EQ(counter.beeps(), 2);
        setBeepFunction(counting);
        messageBeep(0);
        EXPECT_EQ(counter.beeps(), 3);
    }
    BeepFunction restored = setBeepFunction(nullptr);
    EXPECT_NE(restored, nullptr);
    restored(0);  // the system's sound again, after the counter ended
}

}  // namespace
}  // namespace platform
