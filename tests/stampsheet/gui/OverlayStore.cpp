/*
 * Turns plain entry descriptions into a working plug-in object over stores that a hidden helper
 * owns. The support level and shared folder are remembered, so that a reload reads those stores
 * under the same conditions.
 */
#include "OverlayStore.h"

#include "plugin/KnownEntries.h"

namespace overlaytest {

struct OverlayStore::Stores {
    settingstest::KnownEntries known{L"overlay-coord"};
};

OverlayStore::OverlayStore(const std::wstring& supportLevel, const std::vector<EntryDescription>& entries,
                           const std::wstring& selected, const std::wstring& sharedFolder)
    : supportLevel_(supportLevel), sharedFolder_(sharedFolder), stores_(std::make_unique<Stores>())
{
    std::vector<settingstest::KnownEntry> known;
    for (const EntryDescription& entry : entries) {
        known.push_back({entry.type, entry.name, entry.filePath, L""});
    }
    plugin = stores_->known.make(supportLevel, known, selected, sharedFolder);
}

std::shared_ptr<plugin::StampSheetPlugin> OverlayStore::reloaded()
{
    return stores_->known.reload(supportLevel_, sharedFolder_);
}

void OverlayStore::blockUserListWrites()
{
    stores_->known.blockUserListWrites();
}

OverlayStore::~OverlayStore()
{
    // Needed explicitly: stores_ is declared after plugin and would otherwise be destroyed first.
    plugin.reset();
}

}  // namespace overlaytest
