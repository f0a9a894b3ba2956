/*
 * Builds the setting items from option rows. buildSettingRules takes the keys in order and finds
 * each one's row; a KeyOptionDefinition then fills an ItemDefinition from the row and the owner's
 * present values, and the row's class picks the factory that wraps it in an item. The definition
 * object is only a carrier: the item is shared out of it and outlives it. A failed allocation ends
 * the whole build, while any other exception in a definition costs just that key.
 */
#include "plugin/OptionDefinition.h"

#include "plugin/HostValues.h"
#include "plugin/OptionDefinitions.h"
#include "plugin/SettingItemClasses.h"
#include "plugin/StampSheetPlugin.h"

#include <new>

namespace plugin {

namespace {

// Two alternatives, the first with conditions a and b, give a chain of two constraints whose first
// holds a, then b. An alternative without conditions gets a null condition pointer, and no
// alternatives at all give a null chain.
std::shared_ptr<Constraint> buildChain(const std::vector<AlternativeRow>& alternatives)
{
    std::shared_ptr<Constraint> chain;
    for (const auto& alternative : alternatives) {
        std::shared_ptr<Condition> conditions;
        for (const auto& c : alternative.conditions) {
            appendCondition(conditions, std::make_shared<Condition>(c.key, c.value, c.op));
        }
        appendConstraint(chain, std::make_shared<Constraint>(conditions, alternative.forcedValue));
    }
    return chain;
}

// A snapshot of the owner taken once per definition; the items keep the
// values current afterwards.
std::wstring valueFrom(ValueSource source, const wchar_t* text, const std::wstring& key, StampSheetPlugin& owner)
{
    const auto firstName = [&] {
        const auto names = owner.getEntryKeys();
        return names.empty() ? std::wstring() : names.front();
    };
    switch (source) {
    case ValueSource::fixedText:
        // The row must supply a text for this source, since a std::wstring cannot be built from a
        // null pointer.
        return text;
    case ValueSource::selectedName:
        return owner.getSelectedName();
    case ValueSource::selectedNameBare:
        return StampSheetPlugin::displayNameOf(owner.getSelectedName());
    case ValueSource::firstName:
        return firstName();
    case ValueSource::firstNameBare:
        return StampSheetPlugin::displayNameOf(firstName());
    case ValueSource::selectedCell: {
        const auto entry = owner.getSelectedEntry();
        // Looked up with find, so an entry lacking the key reads as empty.
        const auto cell = entry.find(key);
        return cell == entry.end() ? std::wstring() : cell->second;
    }
    // Reads a fixed cell of the first entry, whatever the row's key is; with no entries the owner
    // is not asked for a cell.
    case ValueSource::firstEntryFilePath: {
        const std::wstring name = firstName();
        return name.empty() ? std::wstring() : owner.getCell(name, L"stm_filepath");
    }
    }
    return {};
}

std::shared_ptr<SettingItem> createItemOfClass(const OptionRow& row, std::shared_ptr<ItemDefinition> definition,
                                               std::shared_ptr<StampSheetPlugin> owner)
{
    // A null related key becomes an empty text here; the classes that take no related key ignore
    // it.
    const std::wstring related = row.relatedKey ? row.relatedKey : L"";
    switch (row.itemClass) {
    case ItemClass::pickOne:
        return createPickOneSettingItem(std::move(definition), std::move(owner));
    case ItemClass::print:
        return createPrintSettingItem(std::move(definition), std::move(owner));
    case ItemClass::nameList:
        return createNameListSettingItem(std::move(definition), std::move(owner), related);
    case ItemClass::nameListRefer:
        return createNameListReferSettingItem(std::move(definition), std::move(owner), related);
    case ItemClass::nameString:
        return createNameStringSettingItem(std::move(definition), std::move(owner), related);
    case ItemClass::filePath:
        return createFilePathSettingItem(std::move(definition), std::move(owner));
    case ItemClass::filePathRefer:
        return createFilePathReferSettingItem(std::move(definition), std::move(owner), related);
    }
    // A null item makes the caller leave the key out, just as a failed definition does.
    return nullptr;
}

// Gives the item of one key, or none when the key's definition failed;
// allocation failures go to the caller.
std::shared_ptr<SettingItem> itemOfKey(const wchar_t* key, const std::shared_ptr<StampSheetPlugin>& owner)
{
    const OptionRow* row = findOptionRow(key);
    if (!row) {
        return nullptr;
    }
    const auto definition = createOptionDefinition(*row, owner);
    return definition ? definition->getItem() : nullptr;
}

}  // namespace

OptionDefinition::~OptionDefinition()
{
    owner_.reset();
    item_.reset();
}

std::shared_ptr<SettingItem> OptionDefinition::getItem()
{
    return item_;
}

void KeyOptionDefinition::define()
{
    auto definition = std::make_shared<ItemDefinition>(buildChain(row_.chain));
    definition->name = row_.key;
    definition->kind = row_.kind;
    // Without an owner the item is still made, but its current and default values stay empty, and
    // so do choices drawn from entry names.
    if (owner_) {
        definition->currentValue = valueFrom(row_.current, row_.currentText, row_.key, *owner_);
        definition->defaultValue = valueFrom(row_.fallback, row_.fallbackText, row_.key, *owner_);
        if (row_.choicesAreEntryNames) {
            definition->values = owner_->getEntryKeys();
        }
    }
    if (!row_.choicesAreEntryNames) {
        definition->values.assign(row_.choices.begin(), row_.choices.end());
    }
    // A row without a limit keeps the "0" that ItemDefinition starts with.
    if (row_.minText) {
        definition->minText = row_.minText;
    }
    if (row_.maxText) {
        definition->maxText = row_.maxText;
    }
    definition->infoItemFlag = row_.infoItemFlag;
    definition->infoFlag = row_.infoFlag;
    definition->infoNumber = row_.infoNumber;
    // Must stay last: the definition is moved away here, and a throw in any earlier step leaves
    // item_ null, which is how a failed key is recognised.
    item_ = createItemOfClass(row_, std::move(definition), owner_);
}

std::shared_ptr<OptionDefinition> createOptionDefinition(const OptionRow& row, std::shared_ptr<StampSheetPlugin> owner)
{
    const auto definition = std::make_shared<KeyOptionDefinition>(row, std::move(owner));
    try {
        definition->define();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        // Kept without an item; the key is left out.
    }
    return definition;
}

bool buildSettingRules(const std::shared_ptr<StampSheetPlugin>& owner, void* hostWord,
                       const std::shared_ptr<HostCallbacks>& callbacks,
                       std::vector<std::shared_ptr<SettingItem>>& items)
{
    // hostWord is only tested for presence; nothing is read through it.
    if (!owner || !hostWord || !callbacks) {
        return false;
    }
    try {
        std::wstring supportLevel;
        // With no context the host is not asked, and the level stays empty, which selects the
        // single-page keys below.
        if (callbacks->context && !queryHostValue(callbacks.get(), L"stampsheet_supportlevel", supportLevel)) {
            supportLevel.clear();
        }
        const auto append = [&](const std::vector<const wchar_t*>& keys) {
            for (const wchar_t* key : keys) {
                // On a later failure the items already appended remain in the caller's list,
                // although the result is false.
                if (auto item = itemOfKey(key, owner)) {
                    items.push_back(std::move(item));
                }
            }
        };
        append(commonOptionKeys());
        // Only the exact text "1" selects the per-page keys; "01", "2" or a missing answer gives
        // the single-page ones. Either group follows the common keys in the list.
        append(supportLevel == L"1" ? perPageOptionKeys() : singlePageOptionKeys());
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace plugin
