#include "storage/FileMutex.h"

#include "storage/PathHelpers.h"
#include "storage/SecurityDescriptor.h"

namespace storage {

namespace {

// What waiting for and releasing the mutex need, and nothing more: full
// access would include changing the mutex's access list, with which any local
// user could lock every other user out.
constexpr DWORD kMutexUse = SYNCHRONIZE | MUTEX_MODIFY_STATE;

}  // namespace

platform::UniqueHandle createGlobalMutex(const std::wstring& slashPath) noexcept
{
    try {
        std::wstring name = L"Global\\" + slashPath;
        if (name.size() >= MAX_PATH) {
            return {};
        }
        PSECURITY_DESCRIPTOR descriptor = buildSecurityDescriptor({AccessEntry{3, true, kMutexUse, L""}});
        SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), descriptor, TRUE};
        // CreateMutexW would ask for all rights and be refused the mutex that
        // another user made; ask for just the rights the lock uses.
        platform::UniqueHandle mutex(CreateMutexExW(&attributes, name.c_str(), 0, kMutexUse));
        freeSecurityDescriptor(descriptor);  // the mutex keeps its own copy
        return mutex;
    } catch (...) {
        return {};
    }
}

FileLock::FileLock(const std::wstring& path) noexcept
{
    try {
        mutex_ = createGlobalMutex(normalizeSeparators(path, L'/'));
    } catch (...) {
        mutex_.reset();
    }
    if (mutex_) {
        WaitForSingleObject(mutex_.get(), INFINITE);
    }
}

FileLock::~FileLock()
{
    if (mutex_) {
        ReleaseMutex(mutex_.get());
    }
}

}  // namespace storage
