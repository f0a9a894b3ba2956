#pragma once
// How one setting behaves: where its value comes from and how the query of
// the host (event 105) checks and corrects it. The item shares its
// ItemDefinition, which holds the value itself, and the plug-in object it
// reads entries from; the SettingItemSet owns the items.
//
// Nothing here reports an error: a key nobody answers, a missing item or an
// unknown operator simply gives the outcome the rules name. Only allocation
// failures leave these functions.

#include "plugin/HostInterface.h"
#include "plugin/ItemDefinition.h"
#include "plugin/SettingConditions.h"

#include <map>
#include <memory>
#include <string>

namespace plugin {

class StampSheetPlugin;
struct SettingItemSet;

class SettingItem {
public:
    SettingItem(std::shared_ptr<ItemDefinition> definition, std::shared_ptr<StampSheetPlugin> owner)
        : definition_(std::move(definition)), owner_(std::move(owner))
    {
    }
    virtual ~SettingItem() = default;
    SettingItem(const SettingItem&) = delete;
    SettingItem& operator=(const SettingItem&) = delete;

    virtual std::wstring getName() const;
    // The host's value is taken as it comes; choices and limits are enforced
    // later, by refreshChoices and the query.
    virtual bool setValue(const std::wstring& text, SettingItemSet& set);
    // Kept beside setValue with the same behaviour.
    virtual bool putValue(const std::wstring& text, SettingItemSet& set);
    virtual std::wstring getValue() const;
    virtual std::shared_ptr<ItemDefinition> getDefinition() const;

    // One query of the host: the item's own rule for an active or inactive
    // hook, then its check against its constraint chain, whose answer is the
    // result. `callbacks` is only used during the call.
    virtual bool update(bool active, SettingItemSet& set, const ValueContext& context,
                        const std::shared_ptr<HostCallbacks>& callbacks);
    // Runs just before the item's ITEM record is built.
    virtual void refreshChoices() {}
    virtual void onActive(SettingItemSet& set, const ValueContext& context);
    virtual void onInactive(SettingItemSet& set, const ValueContext& context);
    virtual bool validate(const ValueContext& context);
    // Takes the current value from the owner's selected entry when that entry
    // has a cell for this setting's key.
    virtual void refreshFromOwner();
    virtual std::shared_ptr<SettingItem> findItem(const SettingItemSet& set, const std::wstring& key) const;

protected:
    // Null only for an item made without a definition; every rule then does
    // nothing.
    ItemDefinition* definition() const { return definition_.get(); }
    StampSheetPlugin* owner() const { return owner_.get(); }

private:
    std::shared_ptr<ItemDefinition> definition_;
    std::shared_ptr<StampSheetPlugin> owner_;
};

}  // namespace plugin
