#pragma once
// The plug-in's setting keys as data: kind, where the current and default
// values come from, choices or limits, the numbers and flags the host is
// told, the constraint chain and the item class. OptionDefinition.cpp turns
// a row into an ItemDefinition and a SettingItem.

#include <cstdint>
#include <string>
#include <vector>

namespace plugin {

enum class ValueSource {
    fixedText,
    selectedName,        // the owner's selected entry name
    selectedNameBare,    // the same without its type prefix
    firstName,           // the first entry name, empty without entries
    firstNameBare,       // the same without its type prefix
    selectedCell,        // the selected entry's cell under the setting's own key
    firstEntryFilePath,  // the "stm_filepath" cell of the first entry
};

enum class ItemClass { pickOne, print, nameList, nameListRefer, nameString, filePath, filePathRefer };

struct ConditionRow {
    const wchar_t* key;
    const wchar_t* op;
    const wchar_t* value;
};

struct AlternativeRow {
    std::vector<ConditionRow> conditions;
    const wchar_t* forcedValue;
};

struct OptionRow {
    const wchar_t* key;
    ItemClass itemClass;
    const wchar_t* kind;
    ValueSource current;
    const wchar_t* currentText;   // for fixedText
    ValueSource fallback;         // the default value
    const wchar_t* fallbackText;  // for fixedText
    bool choicesAreEntryNames;
    std::vector<const wchar_t*> choices;
    const wchar_t* minText;  // null keeps the ItemDefinition's own
    const wchar_t* maxText;
    bool infoItemFlag;
    bool infoFlag;
    std::uint32_t infoNumber;
    std::vector<AlternativeRow> chain;
    const wchar_t* relatedKey;  // null for classes without one
};

// The row of a key; null for a key the plug-in does not define.
const OptionRow* findOptionRow(const std::wstring& key);

// The keys built at every support level, then those of level "1" only, then
// those of every other level.
const std::vector<const wchar_t*>& commonOptionKeys();
const std::vector<const wchar_t*>& perPageOptionKeys();
const std::vector<const wchar_t*>& singlePageOptionKeys();

}  // namespace plugin
