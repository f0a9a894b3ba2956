#pragma once
// The system-wide lock of one path: a named mutex "Global\" + the path with
// every '\' written as '/'. Two operations on the same path text exclude each
// other in every process of every session; other spellings of the path do not.

#include "platform/Unique.h"

#include <string>

namespace storage {

// The mutex for a path already written with '/', or an invalid handle (also
// when the name would be longer than a kernel object name may be).
[[nodiscard]] platform::UniqueHandle createGlobalMutex(const std::wstring& slashPath) noexcept;

// Holds the lock of a path for its lifetime; the wait has no time limit and an
// abandoned mutex counts as taken.
class FileLock {
public:
    explicit FileLock(const std::wstring& path) noexcept;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // False when the mutex could not be made: the caller must not touch the disk.
    [[nodiscard]] bool held() const noexcept { return mutex_.valid(); }

private:
    platform::UniqueHandle mutex_;
};

}  // namespace storage
