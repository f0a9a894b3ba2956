#pragma once
// The host's record of one setting item for the length of a scope: looked up
// through findItem and handed back through releaseItem when the scope ends,
// whatever happens in it. Read its fields while it lives; copy what must
// outlast it.

#include "gui/framework/HostUi.h"

#include <string>

namespace gui::framework {

class FoundItem {
public:
    // No table, or a key the host does not know: no record.
    FoundItem(HostFeatures* features, const wchar_t* key)
        : features_(features), item_(features ? features->findItem(key) : nullptr)
    {
    }
    FoundItem(HostFeatures* features, const std::wstring& key) : FoundItem(features, key.c_str()) {}
    ~FoundItem()
    {
        if (item_) {
            features_->releaseItem(item_);
        }
    }
    FoundItem(const FoundItem&) = delete;
    FoundItem& operator=(const FoundItem&) = delete;

    // The record, or null.
    [[nodiscard]] HostItem* get() const noexcept { return item_; }

private:
    HostFeatures* features_;
    HostItem* item_;
};

}  // namespace gui::framework
