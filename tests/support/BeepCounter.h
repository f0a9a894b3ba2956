#pragma once
// Counts the controls' beeps while it is alive instead of playing them. One
// counter at a time per process; the controls beep on the test's thread.

#include "platform/Beep.h"

namespace testing_support {

class BeepCounter {
public:
    BeepCounter()
    {
        count() = 0;
        previous_ = platform::setBeepFunction(&BeepCounter::record);
    }
    ~BeepCounter() { platform::setBeepFunction(previous_); }
    BeepCounter(const BeepCounter&) = delete;
    BeepCounter& operator=(const BeepCounter&) = delete;

    [[nodiscard]] int beeps() const noexcept { return count(); }
    void reset() noexcept { count() = 0; }

private:
    static int& count() noexcept
    {
        static int beeps = 0;
        return beeps;
    }
    static void record(UINT) noexcept { ++count(); }

    platform::BeepFunction previous_;
};

}  // namespace testing_support
