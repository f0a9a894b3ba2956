#pragma once
// The host's item records for a plug-in's settings, made from the setting
// records the plug-in hands out (the ITEM tree of event 104 and the default
// of the setting's INFO record of event 102). The host keeps the value
// itself from then on; what it takes from every fresh ITEM tree is the
// setting's description: its kind record (choices with their display texts,
// or limits) and its constraint chains, which the host evaluates against its
// own values each time it hands out a record (ItemDescription::evaluateChains).
//
// The trees are read by tag and pointer only, as the host reads them: a
// kind record or chain record whose tag is not the one its place calls for
// is left out, and so is everything after it in its list.

#include "ValueTableStandin.h"

#include "plugin/HostSettingRecords.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace standin {

// The description of one setting; nullopt for a null ITEM record or one
// that is not tagged "ITEM". The value is the record's current value (none
// when the record has none).
[[nodiscard]] std::optional<ItemDescription> itemDescriptionOfRecord(const plugin::ItemRecord* item,
                                                                     std::wstring defaultValue);

// Replaces the kind and the chains of described by those of a fresh ITEM record
// of the same setting; value, default and the host's own flags stay. False,
// with described untouched, for a record itemDescriptionOfRecord would refuse.
bool refreshFromRecord(ItemDescription& described, const plugin::ItemRecord* item);

// The display texts of a setting's choices as the plug-in gave them (the
// overlay lists name their entries by the bare name), (choice, text) for
// each choice with a non-empty text.
[[nodiscard]] std::vector<std::pair<std::wstring, std::wstring>> choiceDisplayTexts(const ItemDescription& described);

}  // namespace standin
