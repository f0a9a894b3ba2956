#pragma once
// What the host process holds on its heaps: the process heap, the C
// runtime's heap and any other heap of the process. A library that keeps
// memory after it is freed shows here as growth from one load to the next.

#include <cstdint>

namespace standin {

// The bytes of every block in use on every heap of the process, walked while
// each heap is locked. Only a figure to compare: the heaps' own bookkeeping is
// not counted, and another thread may allocate the moment after.
[[nodiscard]] std::uint64_t heapBytesInUse();

}  // namespace standin
