/*
 * Enters and leaves the record's critical section; made must keep its value between the two calls.
 */
#include "storage/LockRecord.h"

namespace storage {

void enterLock(LockRecord* lock) noexcept
{
    if (lock && lock->made) {
        EnterCriticalSection(&lock->section);
    }
}

void leaveLock(LockRecord* lock) noexcept
{
    if (lock && lock->made) {
        LeaveCriticalSection(&lock->section);
    }
}

}  // namespace storage
