/*
 * Keeps the current beep function in one atomic pointer that is never null, so a call can use it
 * unchecked.
 */
#include "platform/Beep.h"

#include <atomic>

namespace platform {

namespace {

void systemBeep(UINT type) noexcept
{
    MessageBeep(type);
}

std::atomic<BeepFunction> installed{&systemBeep};

}  // namespace

void messageBeep(UINT type) noexcept
{
    installed.load()(type);
}

BeepFunction setBeepFunction(BeepFunction function) noexcept
{
    return installed.exchange(function != nullptr ? function : &systemBeep);
}

}  // namespace platform
