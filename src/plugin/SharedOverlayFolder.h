#pragma once
// The form files of the shared overlay folder, a folder (as a rule on a
// network share) where an administrator puts ".ppo" forms for everyone.

#include <string>
#include <vector>

namespace plugin {

// The folder with one trailing '\'.
[[nodiscard]] std::wstring sharedOverlayFolderPath(const std::wstring& folder);

// The names (extension included) of the ".ppo" files directly in the folder,
// in the order the system lists them. Folders and names whose extension only
// starts with ".ppo" are left out. Empty when the folder is missing or cannot
// be searched, or its lock cannot be made. The search holds the folder's
// system-wide lock throughout, waiting for it without time limit.
[[nodiscard]] std::vector<std::wstring> findSharedOverlayFiles(const std::wstring& folder);

}  // namespace plugin
