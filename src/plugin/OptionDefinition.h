#pragma once
// The definitions that describe the plug-in's settings to the host. Each one
// fills the ItemDefinition of one setting key from the table of keys
// (plugin/OptionDefinitions.h), reading what it needs from the plug-in object
// at that moment, and makes the key's SettingItem. A definition lives only
// until its item has been taken.

#include "plugin/HostInterface.h"
#include "plugin/SettingItem.h"

#include <memory>
#include <vector>

namespace plugin {

class StampSheetPlugin;
struct OptionRow;

class OptionDefinition {
public:
    OptionDefinition(const OptionDefinition&) = delete;
    OptionDefinition& operator=(const OptionDefinition&) = delete;

    // Empty until define has run, and after a define that failed.
    virtual std::shared_ptr<SettingItem> getItem();
    virtual void define() = 0;

protected:
    explicit OptionDefinition(std::shared_ptr<StampSheetPlugin> owner) : owner_(std::move(owner)) {}
    // Not virtual: every definition is owned through a shared pointer made
    // for its concrete class.
    ~OptionDefinition();

    std::shared_ptr<SettingItem> item_;
    std::shared_ptr<StampSheetPlugin> owner_;
};

// The definition of one key of the table.
class KeyOptionDefinition final : public OptionDefinition {
public:
    KeyOptionDefinition(const OptionRow& row, std::shared_ptr<StampSheetPlugin> owner)
        : OptionDefinition(std::move(owner)), row_(row)
    {
    }
    ~KeyOptionDefinition() = default;

    void define() override;

private:
    const OptionRow& row_;
};

// Makes the definition and runs its define. std::bad_alloc is thrown on; any
// other failure of define leaves the definition without an item.
std::shared_ptr<OptionDefinition> createOptionDefinition(const OptionRow& row, std::shared_ptr<StampSheetPlugin> owner);

// Appends the items of the keys for the host's support level, in their fixed
// order: 18 at support level "1", 7 at any other. False, with nothing
// appended, for a missing owner, host word or callback block; false also
// when a failure stops the building, keeping the items appended before it.
// `hostWord` is only checked, never read through.
bool buildSettingRules(const std::shared_ptr<StampSheetPlugin>& owner, void* hostWord,
                       const std::shared_ptr<HostCallbacks>& callbacks,
                       std::vector<std::shared_ptr<SettingItem>>& items);

}  // namespace plugin
