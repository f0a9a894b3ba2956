/*
 * Gives the base behaviour of a setting, whose value lives in the shared definition and not in the
 * item. A query goes through update, which runs the active or inactive hook and then validate, so
 * a value forced by the constraint chain overrides what the hook has just set. Unless a class
 * overrides the hook, an inactive item copies its value from the owner's selected entry.
 */
#include "plugin/SettingItem.h"

#include "plugin/SettingItemSet.h"
#include "plugin/StampSheetPlugin.h"

namespace plugin {

//--- SettingItem

std::wstring SettingItem::getName() const
{
    return definition_ ? definition_->name : std::wstring();
}

bool SettingItem::setValue(const std::wstring& text, SettingItemSet&)
{
    if (definition_) {
        definition_->currentValue = text;
    }
    return true;
}

bool SettingItem::putValue(const std::wstring& text, SettingItemSet& set)
{
    // The qualified name bypasses virtual dispatch, so a class that overrides setValue does not
    // change putValue.
    return SettingItem::setValue(text, set);
}

std::wstring SettingItem::getValue() const
{
    return definition_ ? definition_->currentValue : std::wstring();
}

std::shared_ptr<ItemDefinition> SettingItem::getDefinition() const
{
    return definition_;
}

bool SettingItem::update(bool active, SettingItemSet& set, const ValueContext& context,
                         const std::shared_ptr<HostCallbacks>&)
{
    if (active) {
        onActive(set, context);
    } else {
        onInactive(set, context);
    }
    return validate(context);
}

void SettingItem::onActive(SettingItemSet&, const ValueContext&) {}

void SettingItem::onInactive(SettingItemSet&, const ValueContext&)
{
    refreshFromOwner();
}

bool SettingItem::validate(const ValueContext& context)
{
    return definition_ && applyConstraint(*definition_, context);
}

void SettingItem::refreshFromOwner()
{
    if (!owner_ || !definition_) {
        return;
    }
    const auto entry = owner_->getSelectedEntry();
    const auto cell = entry.find(definition_->name);
    // A cell that exists but is empty still replaces the value; only a missing cell leaves it as
    // it was.
    if (cell != entry.end()) {
        definition_->currentValue = cell->second;
    }
}

std::shared_ptr<SettingItem> SettingItem::findItem(const SettingItemSet& set, const std::wstring& key) const
{
    // The qualifier is needed: inside the class the plain name would find this method and call it
    // again without end.
    return plugin::findItem(set, key);
}

}  // namespace plugin
