/*
 * Adds up the busy blocks of the process's heaps, holding each heap's lock while walking it so its
 * block list stays still.
 */
#include "host/ProcessHeap.h"

#include <windows.h>

#include <vector>

namespace standin {

std::uint64_t heapBytesInUse()
{
    std::vector<HANDLE> heaps(16);
    for (;;) {
        const DWORD count = GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
        // A count above the array's size means the array was too small and its handles cannot be
        // used.
        if (count <= heaps.size()) {
            heaps.resize(count);
            break;
        }
        heaps.resize(count + 16);  // a heap was made meanwhile: ask again
    }
    std::uint64_t bytes = 0;
    for (HANDLE heap : heaps) {
        if (!HeapLock(heap)) {
            continue;
        }
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heap, &entry)) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) {
                bytes += entry.cbData;
            }
        }
        HeapUnlock(heap);
    }
    return bytes;
}

}  // namespace standin
