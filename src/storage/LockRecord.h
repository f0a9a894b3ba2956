#pragma once
// The lock record that the host hands in as its context word: writes of
// printer data hold its critical section. The plug-in's own process-wide lock
// has the same layout (plugin/PluginLock.h).

#include <windows.h>

#include <cstddef>

namespace storage {

// Laid out as the host lays out its lock record: a critical section at offset
// 8 and, at offset 48, a byte that is non-zero once the section is initialised.
struct LockRecord {
    void* reserved;  // not used by the plug-in
    CRITICAL_SECTION section;
    BYTE made;
};
static_assert(offsetof(LockRecord, section) == 8, "host lock record: critical section at offset 8");
static_assert(offsetof(LockRecord, made) == 48, "host lock record: initialised flag at offset 48");

// Enter or leave the record's critical section; nothing happens for a null
// record or one whose section is not initialised.
void enterLock(LockRecord* lock) noexcept;
void leaveLock(LockRecord* lock) noexcept;

// Holds a lock record for the lifetime of the object.
class LockHold {
public:
    explicit LockHold(LockRecord* lock) noexcept : lock_(lock) { enterLock(lock_); }
    ~LockHold() { leaveLock(lock_); }
    LockHold(const LockHold&) = delete;
    LockHold& operator=(const LockHold&) = delete;

private:
    LockRecord* lock_;
};

}  // namespace storage
