#pragma once
// A real plug-in object over real stores in the prefix, with known entries
// (tests/plugin/KnownEntries.h). Made in a unit of its own: the stand-ins of
// the plug-in's host and of the dialog's host object both live in namespace
// standin and both declare a HostObject, so no unit can include both.

#include "plugin/StampSheetPlugin.h"

#include <memory>
#include <string>
#include <vector>

namespace overlaytest {

struct EntryDescription {
    std::wstring type;  // "preset" or "users"
    std::wstring name;
    std::wstring filePath;
};

class OverlayStore {
public:
    // The entries loaded at the support level, the named one selected (none
    // for an empty name); with a shared folder, its forms too.
    OverlayStore(const std::wstring& supportLevel, const std::vector<EntryDescription>& entries,
                 const std::wstring& selected, const std::wstring& sharedFolder);
    ~OverlayStore();
    OverlayStore(const OverlayStore&) = delete;
    OverlayStore& operator=(const OverlayStore&) = delete;

    // A plug-in object made anew from what the stores hold now, as the next
    // dialog's hook makes it; empty when it could not be made.
    [[nodiscard]] std::shared_ptr<plugin::StampSheetPlugin> reloaded();
    // From now on the plug-in object cannot write the user's list.
    void blockUserListWrites();

    // Empty when it could not be made. Goes before the stores and the host
    // object it uses.
    std::shared_ptr<plugin::StampSheetPlugin> plugin;

private:
    std::wstring supportLevel_;
    std::wstring sharedFolder_;
    struct Stores;
    std::unique_ptr<Stores> stores_;
};

}  // namespace overlaytest
