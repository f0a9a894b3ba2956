#pragma once
// The setting item classes of the plug-in's keys and their creators. Each
// class adds one rule to the base item (plugin/SettingItem.h): keeping a
// choice valid, following the overlay entries of the plug-in object, or
// following another setting's value. All comparisons are exact.

#include "plugin/SettingItem.h"

#include <memory>
#include <string>

namespace plugin {

// A current value that is none of the choices (or any value when there are
// no choices) goes back to the default, checked before each ITEM record.
class PickOneSettingItem : public SettingItem {
public:
    using SettingItem::SettingItem;
    void refreshChoices() override;
    bool validate(const ValueContext& context) override;

protected:
    void keepValidChoice();
    // Shared by the two name-list classes.
    void reloadChoicesFromOwner();
    void fallBackUnlessRelatedIsChoice(const SettingItemSet& set, const std::wstring& relatedKey);
};

// The choices are the plug-in object's entry names, reloaded before each
// record. When the hook is inactive the value falls back to the default
// unless the related item's value is an entry name, and the plug-in object
// then selects the entry the value names.
class NameListSettingItem : public PickOneSettingItem {
public:
    NameListSettingItem(std::shared_ptr<ItemDefinition> definition, std::shared_ptr<StampSheetPlugin> owner,
                        std::wstring relatedKey);
    void refreshChoices() override;
    void onInactive(SettingItemSet& set, const ValueContext& context) override;

private:
    std::wstring relatedKey_;
};

// As the name list, without touching the plug-in object's selection.
class NameListReferSettingItem : public PickOneSettingItem {
public:
    NameListReferSettingItem(std::shared_ptr<ItemDefinition> definition, std::shared_ptr<StampSheetPlugin> owner,
                             std::wstring relatedKey);
    void refreshChoices() override;
    void onInactive(SettingItemSet& set, const ValueContext& context) override;

private:
    std::wstring relatedKey_;
};

// Falls back to the default when the name string names no entry of the name
// list (a name list without choices leaves the value alone).
class PrintSettingItem : public PickOneSettingItem {
public:
    using PickOneSettingItem::PickOneSettingItem;
    void onInactive(SettingItemSet& set, const ValueContext& context) override;

private:
    const std::wstring nameStringKey_ = L"stm_namestring";
    const std::wstring nameListKey_ = L"stm_namelist";
};

// A free text that follows the owner's selected entry while inactive.
class FilePathSettingItem : public SettingItem {
public:
    using SettingItem::SettingItem;
};

// Takes the related item's value without its type prefix while inactive.
class NameStringSettingItem : public FilePathSettingItem {
public:
    NameStringSettingItem(std::shared_ptr<ItemDefinition> definition, std::shared_ptr<StampSheetPlugin> owner,
                          std::wstring relatedKey);
    void onInactive(SettingItemSet& set, const ValueContext& context) override;

private:
    std::wstring relatedKey_;
};

// Takes the "stm_filepath" cell of the entry that the related item names.
class FilePathReferSettingItem : public SettingItem {
public:
    FilePathReferSettingItem(std::shared_ptr<ItemDefinition> definition, std::shared_ptr<StampSheetPlugin> owner,
                             std::wstring relatedKey);
    void onInactive(SettingItemSet& set, const ValueContext& context) override;

private:
    std::wstring relatedKey_;
};

// The creators throw std::bad_alloc on; any other failure gives an empty
// pointer.
std::shared_ptr<SettingItem> createPickOneSettingItem(std::shared_ptr<ItemDefinition> definition,
                                                      std::shared_ptr<StampSheetPlugin> owner);
std::shared_ptr<SettingItem> createNameListSettingItem(std::shared_ptr<ItemDefinition> definition,
                                                       std::shared_ptr<StampSheetPlugin> owner,
                                                       const std::wstring& relatedKey);
std::shared_ptr<SettingItem> createNameListReferSettingItem(std::shared_ptr<ItemDefinition> definition,
                                                            std::shared_ptr<StampSheetPlugin> owner,
                                                            const std::wstring& relatedKey);
std::shared_ptr<SettingItem> createPrintSettingItem(std::shared_ptr<ItemDefinition> definition,
                                                    std::shared_ptr<StampSheetPlugin> owner);
std::shared_ptr<SettingItem> createFilePathSettingItem(std::shared_ptr<ItemDefinition> definition,
                                                       std::shared_ptr<StampSheetPlugin> owner);
std::shared_ptr<SettingItem> createNameStringSettingItem(std::shared_ptr<ItemDefinition> definition,
                                                         std::shared_ptr<StampSheetPlugin> owner,
                                                         const std::wstring& relatedKey);
std::shared_ptr<SettingItem> createFilePathReferSettingItem(std::shared_ptr<ItemDefinition> definition,
                                                            std::shared_ptr<StampSheetPlugin> owner,
                                                            const std::wstring& relatedKey);

}  // namespace plugin
