#pragma once
// What a piece of work done over and over leaves on the host's heaps: a
// library that keeps memory after it is freed shows as growth from one round
// to the next.

#include "host/ProcessHeap.h"

#include <cstdint>

namespace testing_support {

// How much more the process heaps hold after `rounds` runs of round than
// before them. One run goes first, so that what the first run makes once
// (the loader's tables, the runtime's first-use data) is not counted.
template <typename Round>
std::int64_t heapGrowthOver(int rounds, const Round& round)
{
    round();
    const std::uint64_t before = standin::heapBytesInUse();
    for (int i = 0; i < rounds; ++i) {
        round();
    }
    return static_cast<std::int64_t>(standin::heapBytesInUse()) - static_cast<std::int64_t>(before);
}

}  // namespace testing_support
