#include "plugin/EntryValidation.h"

#include "storage/LockedFile.h"
#include "storage/TextUtils.h"

namespace plugin {

bool isFormFilePath(const std::wstring& path)
{
    static const std::wstring kExtension = L".ppo";
    if (path.size() < kExtension.size() ||
        storage::toLowerText(path.substr(path.size() - kExtension.size())) != kExtension) {
        return false;
    }
    // A folder that happens to be named like a form is no form the host can
    // place.
    return storage::lockedFileExists(path) && !storage::lockedIsDirectory(path);
}

}  // namespace plugin
