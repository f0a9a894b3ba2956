/*
 * Lists the form files of one folder while holding the lock made from that folder's path. A failed
 * lock or search gives an empty list and no error, so a caller cannot tell an empty folder from
 * one that is out of reach.
 */
#include "plugin/SharedOverlayFolder.h"

#include "platform/Unique.h"
#include "storage/FileMutex.h"
#include "storage/PathHelpers.h"
#include "storage/TextUtils.h"

#include <windows.h>

namespace plugin {

namespace {

// The pattern "*.ppo" also matches through short names, so that "a.ppox"
// would be listed; only names that really end so count.
bool endsWithFormExtension(const std::wstring& name)
{
    static const std::wstring kExtension = L".ppo";
    // The name must be longer than the extension: "A.PPO" counts, a bare ".ppo" does not.
    return name.size() > kExtension.size() &&
           storage::toLowerText(name.substr(name.size() - kExtension.size())) == kExtension;
}

}  // namespace

std::wstring sharedOverlayFolderPath(const std::wstring& folder)
{
    return storage::addTrailingChar(folder, L'\\');
}

std::vector<std::wstring> findSharedOverlayFiles(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    const std::wstring path = sharedOverlayFolderPath(folder);
    if (path.empty()) {
        return names;
    }
    const storage::FileLock lock(path);
    if (!lock.held()) {
        return names;
    }
    WIN32_FIND_DATAW data{};
    platform::UniqueFind search(FindFirstFileW((path + L"*.ppo").c_str(), &data));
    if (!search) {
        return names;
    }
    // FindFirstFileW has already filled data with the first match, so that one is handled before
    // FindNextFileW is asked.
    do {
        const std::wstring name = data.cFileName;
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && endsWithFormExtension(name)) {
            names.push_back(name);
        }
    } while (FindNextFileW(search.get(), &data));
    return names;
}

}  // namespace plugin
