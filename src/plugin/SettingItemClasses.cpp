/*
 * Adds the rules by which choices stay valid and settings follow the entries or each other. Before
 * a record, refreshChoices loads and checks an item's own choices; during a query with an inactive
 * hook, onInactive reads related items through the set, by key, and adjusts the shared definition.
 * Since items read each other's current values, the order in which they are updated affects what
 * they see. The creators at the end return each class as a base item.
 */
#include "plugin/SettingItemClasses.h"

#include "plugin/SettingItemSet.h"
#include "plugin/StampSheetPlugin.h"

#include <algorithm>
#include <new>
#include <utility>

namespace plugin {

namespace {

bool isChoice(const ItemDefinition& definition, const std::wstring& text)
{
    return std::find(definition.values.begin(), definition.values.end(), text) != definition.values.end();
}

// A missing related item is treated like one with an empty value, so callers need no separate
// check.
std::wstring valueOfItem(const SettingItem& self, const SettingItemSet& set, const std::wstring& key)
{
    const auto item = self.findItem(set, key);
    return item ? item->getValue() : std::wstring();
}

// Allocation failures go to the caller, which reports them as its own
// failure; anything else thrown while making an item just gives no item.
template <class Item, class... Keys>
std::shared_ptr<SettingItem> createItem(std::shared_ptr<ItemDefinition> definition,
                                        std::shared_ptr<StampSheetPlugin> owner, const Keys&... keys)
{
    try {
        return std::make_shared<Item>(std::move(definition), std::move(owner), keys...);
    } catch (const std::bad_alloc&) {
        // This handler must stand before the catch-all, which would otherwise turn an allocation
        // failure into an empty pointer.
        throw;
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

//--- PickOneSettingItem

void PickOneSettingItem::keepValidChoice()
{
    ItemDefinition* d = definition();
    // The default is written without being looked up among the choices, so the value can still lie
    // outside the list afterwards. With choices "A" and "B", a value "C" and a default "", the
    // result is "".
    if (d && (d->values.empty() || !isChoice(*d, d->currentValue))) {
        d->currentValue = d->defaultValue;
    }
}

void PickOneSettingItem::reloadChoicesFromOwner()
{
    if (definition() && owner()) {
        // Replaces the whole list in the shared definition, so other items that read this
        // definition see the new names too. The current value is not touched here.
        definition()->values = owner()->getEntryKeys();
    }
}

void PickOneSettingItem::fallBackUnlessRelatedIsChoice(const SettingItemSet& set, const std::wstring& relatedKey)
{
    ItemDefinition* d = definition();
    // The related item's value is what gets tested here, not this item's own, and it is tested
    // against this item's choices as they were last loaded. An item's own stale value is dealt
    // with by keepValidChoice.
    if (d && !isChoice(*d, valueOfItem(*this, set, relatedKey))) {
        d->currentValue = d->defaultValue;
    }
}

void PickOneSettingItem::refreshChoices()
{
    keepValidChoice();
}

bool PickOneSettingItem::validate(const ValueContext& context)
{
    if (definition()) {
        // Runs before the item's own chain so that a value forced by that chain has the last word.
        // Its answer is dropped: a held choice chain may reset the value but does not make this
        // method return true.
        applyChoiceConstraints(*definition(), context);
    }
    return SettingItem::validate(context);
}

//--- name lists

NameListSettingItem::NameListSettingItem(std::shared_ptr<ItemDefinition> definition,
                                         std::shared_ptr<StampSheetPlugin> owner, std::wstring relatedKey)
    : PickOneSettingItem(std::move(definition), std::move(owner)), relatedKey_(std::move(relatedKey))
{
}

void NameListSettingItem::refreshChoices()
{
    // The reload has to come first, or the value would be checked against the previous names and
    // one that has just been removed could survive.
    reloadChoicesFromOwner();
    keepValidChoice();
}

void NameListSettingItem::onInactive(SettingItemSet& set, const ValueContext&)
{
    fallBackUnlessRelatedIsChoice(set, relatedKey_);
    if (owner()) {
        // Must follow the fallback, so that the owner is given the corrected name. This override
        // does not call the base hook, so the value is not taken from the selected entry.
        owner()->selectName(getValue());
    }
}

NameListReferSettingItem::NameListReferSettingItem(std::shared_ptr<ItemDefinition> definition,
                                                   std::shared_ptr<StampSheetPlugin> owner, std::wstring relatedKey)
    : PickOneSettingItem(std::move(definition), std::move(owner)), relatedKey_(std::move(relatedKey))
{
}

void NameListReferSettingItem::refreshChoices()
{
    reloadChoicesFromOwner();
    keepValidChoice();
}

void NameListReferSettingItem::onInactive(SettingItemSet& set, const ValueContext&)
{
    // Uses the choices from the last refreshChoices, since nothing is reloaded during the query.
    fallBackUnlessRelatedIsChoice(set, relatedKey_);
}

//--- PrintSettingItem

void PrintSettingItem::onInactive(SettingItemSet& set, const ValueContext&)
{
    const auto nameString = findItem(set, nameStringKey_);
    const auto nameList = findItem(set, nameListKey_);
    // With either related item missing there is nothing to compare, and the value stays as it is.
    if (!nameString || !nameList || !owner() || !definition()) {
        return;
    }
    const auto listDefinition = nameList->getDefinition();
    if (!listDefinition || listDefinition->values.empty()) {
        return;
    }
    const std::wstring name = nameString->getValue();
    // The choices are full entry names while the name string holds a display name, so each choice
    // is converted before the exact comparison. Comparing the raw choices would miss entries whose
    // two names differ.
    const bool matches =
        std::any_of(listDefinition->values.begin(), listDefinition->values.end(),
                    [&](const std::wstring& choice) { return StampSheetPlugin::displayNameOf(choice) == name; });
    if (!matches) {
        definition()->currentValue = definition()->defaultValue;
    }
}

//--- texts that follow other settings

NameStringSettingItem::NameStringSettingItem(std::shared_ptr<ItemDefinition> definition,
                                             std::shared_ptr<StampSheetPlugin> owner, std::wstring relatedKey)
    : FilePathSettingItem(std::move(definition), std::move(owner)), relatedKey_(std::move(relatedKey))
{
}

void NameStringSettingItem::onInactive(SettingItemSet& set, const ValueContext&)
{
    const auto related = findItem(set, relatedKey_);
    // A missing related item keeps the old text, whereas a present one replaces it even when its
    // value is empty.
    if (related && owner() && definition()) {
        definition()->currentValue = StampSheetPlugin::displayNameOf(related->getValue());
    }
}

FilePathReferSettingItem::FilePathReferSettingItem(std::shared_ptr<ItemDefinition> definition,
                                                   std::shared_ptr<StampSheetPlugin> owner, std::wstring relatedKey)
    : SettingItem(std::move(definition), std::move(owner)), relatedKey_(std::move(relatedKey))
{
}

void FilePathReferSettingItem::onInactive(SettingItemSet& set, const ValueContext&)
{
    if (!owner() || !definition()) {
        return;
    }
    // The entry name is the first argument and the column the second, the reverse of
    // RowTable::getCell. Without the related item the lookup is made with an empty name, and
    // whatever comes back becomes the value.
    std::wstring cell = owner()->getCell(valueOfItem(*this, set, relatedKey_), L"stm_filepath");
    if (definition()->currentValue != cell) {
        definition()->currentValue = std::move(cell);
    }
}

//--- creators

std::shared_ptr<SettingItem> createPickOneSettingItem(std::shared_ptr<ItemDefinition> definition,
                                                      std::shared_ptr<StampSheetPlugin> owner)
{
    return createItem<PickOneSettingItem>(std::move(definition), std::move(owner));
}

std::shared_ptr<SettingItem> createNameListSettingItem(std::shared_ptr<ItemDefinition> definition,
                                                       std::shared_ptr<StampSheetPlugin> owner,
                                                       const std::wstring& relatedKey)
{
    // The key is copied into the item and looked up at each inactive query, so the related item
    // need not exist yet when this one is made.
    return createItem<NameListSettingItem>(std::move(definition), std::move(owner), relatedKey);
}

std::shared_ptr<SettingItem> createNameListReferSettingItem(std::shared_ptr<ItemDefinition> definition,
                                                            std::shared_ptr<StampSheetPlugin> owner,
                                                            const std::wstring& relatedKey)
{
    return createItem<NameListReferSettingItem>(std::move(definition), std::move(owner), relatedKey);
}

std::shared_ptr<SettingItem> createPrintSettingItem(std::shared_ptr<ItemDefinition> definition,
                                                    std::shared_ptr<StampSheetPlugin> owner)
{
    // Takes no related key because the class holds its two keys as fixed members.
    return createItem<PrintSettingItem>(std::move(definition), std::move(owner));
}

std::shared_ptr<SettingItem> createFilePathSettingItem(std::shared_ptr<ItemDefinition> definition,
                                                       std::shared_ptr<StampSheetPlugin> owner)
{
    // This class overrides nothing, so its value comes from the base hook, out of the selected
    // entry's cell named like the setting.
    return createItem<FilePathSettingItem>(std::move(definition), std::move(owner));
}

std::shared_ptr<SettingItem> createNameStringSettingItem(std::shared_ptr<ItemDefinition> definition,
                                                         std::shared_ptr<StampSheetPlugin> owner,
                                                         const std::wstring& relatedKey)
{
    return createItem<NameStringSettingItem>(std::move(definition), std::move(owner), relatedKey);
}

std::shared_ptr<SettingItem> createFilePathReferSettingItem(std::shared_ptr<ItemDefinition> definition,
                                                            std::shared_ptr<StampSheetPlugin> owner,
                                                            const std::wstring& relatedKey)
{
    // Unlike the plain file path item, this one reads the entry named by the related item,
    // whichever entry the owner has selected.
    return createItem<FilePathReferSettingItem>(std::move(definition), std::move(owner), relatedKey);
}

}  // namespace plugin
