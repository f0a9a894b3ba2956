/*
 * Forwards each file access call unchanged to one locked function, which takes and releases the
 * path's lock itself, so modifiedTime followed by read is two locked steps, not one.
 */
#include "storage/FileAccess.h"
#include "storage/LockedFile.h"

namespace storage {

std::vector<std::wstring> LockedFileAccess::list(const std::wstring& folder)
{
    return lockedEnumerate(folder);
}

bool LockedFileAccess::read(const std::wstring& path, std::vector<std::uint8_t>& out)
{
    return lockedReadFile(path, out);
}

bool LockedFileAccess::write(const std::wstring& path, const std::vector<std::uint8_t>& bytes)
{
    return lockedWriteFile(path, bytes);
}

FileDateTime LockedFileAccess::modifiedTime(const std::wstring& path)
{
    return lockedFileTime(path);
}

}  // namespace storage
