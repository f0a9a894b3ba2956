/*
 * Copies a plug-in's linked setting records into ItemDescription values that own all their texts,
 * so nothing in a result points back into the plug-in's memory. itemDescriptionOfRecord fills
 * value, default and type once and leaves kind and chains to refreshFromRecord, which can be
 * called again later with a newer record. Lists are walked by tag and next pointer, and a walk
 * ends at null, at a foreign tag or at the link limit, keeping what it read before.
 * choiceDisplayTexts needs only the finished description.
 */
#include "PluginSettingRecords.h"

namespace standin {

namespace {

// Longer lists than this are taken for a loop in the links.
constexpr int kMaxLinks = 10000;

// Null and empty texts both come out empty, so a field where the difference matters must not go
// through here.
std::wstring textOf(const wchar_t* text)
{
    return text ? std::wstring(text) : std::wstring();
}

ConstraintChain chainOf(const plugin::ConsRecord* cons)
{
    ConstraintChain chain;
    // The limit counts each list by itself: conditions starts again at zero for every alternative.
    for (int count = 0; cons && count < kMaxLinks && cons->header.tag == plugin::kConsTag;
         cons = cons->next, ++count) {
        ConstraintDescription alternative;
        // This flag reaches the host's record only while evaluateChains is off; with it on,
        // ValueTableStandin works the flag out anew.
        alternative.active = cons->holds;
        int conditions = 0;
        for (const plugin::CondRecord* cond = cons->firstCondition;
             cond && conditions < kMaxLinks && cond->header.tag == plugin::kCondTag; cond = cond->next, ++conditions) {
            alternative.conditions.push_back({textOf(cond->key), textOf(cond->value), textOf(cond->op), cond->skip});
        }
        chain.push_back(std::move(alternative));
    }
    return chain;
}

ItemKind kindOf(const plugin::SettingRecord* record)
{
    if (!record) {
        return std::monostate{};
    }
    switch (record->tag) {
    case plugin::kPickTag: {
        PickOneKind pick;
        int count = 0;
        // The kind record is itself the first choice, so the walk starts at record and not at its
        // next.
        for (auto* choice = reinterpret_cast<const plugin::PickRecord*>(record);
             choice && count < kMaxLinks && choice->header.tag == plugin::kPickTag; choice = choice->next, ++count) {
            Choice out(textOf(choice->value), choice->constrained, 0);
            out.displayText = textOf(choice->displayText);
            out.constraints = chainOf(choice->constraint);
            pick.choices.push_back(std::move(out));
        }
        return pick;
    }
    case plugin::kStrnTag: {
        // Read as the host lays its own string record out: the plug-in's
        // record leaves the word at 12, whether the lengths are checked, at
        // zero, and its check text ("nocheck") is the input filter.
        const auto* strn = reinterpret_cast<const plugin::StrnRecord*>(record);
        StringKind kind;
        kind.minimum = static_cast<std::uint32_t>(strn->minimum);
        kind.maximum = static_cast<std::uint32_t>(strn->maximum);
        kind.filter = textOf(strn->check);
        kind.limitsApply = 0;
        return kind;
    }
    case plugin::kRangTag: {
        const auto* rang = reinterpret_cast<const plugin::RangRecord*>(record);
        // RangeKind takes minimum, maximum, third, so number2 becomes the minimum and number1 the
        // maximum.
        return RangeKind{rang->number2, rang->number1, rang->number3};
    }
    case plugin::kTablTag: {
        const auto* tabl = reinterpret_cast<const plugin::TablRecord*>(record);
        return TableKind{tabl->number1, tabl->number2, textOf(tabl->text)};
    }
    default:
        return std::monostate{};
    }
}

bool readable(const plugin::ItemRecord* item)
{
    return item && item->header.tag == plugin::kItemTag;
}

}  // namespace

std::optional<ItemDescription> itemDescriptionOfRecord(const plugin::ItemRecord* item, std::wstring defaultValue)
{
    if (!readable(item)) {
        return std::nullopt;
    }
    ItemDescription described;
    // Tested here instead of using textOf, so that a null current value stays nullopt and is not
    // turned into an empty text.
    if (item->currentValue) {
        described.value = item->currentValue;
    }
    described.defaultValue = std::move(defaultValue);
    described.type = textOf(item->kind);
    described.evaluateChains = true;
    // The result can be dropped, because readable has already accepted the same record above.
    refreshFromRecord(described, item);
    return described;
}

bool refreshFromRecord(ItemDescription& described, const plugin::ItemRecord* item)
{
    if (!readable(item)) {
        return false;
    }
    // Both members are replaced whole, not merged: a choice or alternative absent from the new
    // record is gone afterwards.
    described.kind = kindOf(item->kindRecord);
    described.constraints = chainOf(item->constraint);
    return true;
}

std::vector<std::pair<std::wstring, std::wstring>> choiceDisplayTexts(const ItemDescription& described)
{
    std::vector<std::pair<std::wstring, std::wstring>> texts;
    if (const auto* pick = std::get_if<PickOneKind>(&described.kind)) {
        for (const Choice& choice : pick->choices) {
            if (!choice.displayText.empty()) {
                texts.emplace_back(choice.name, choice.displayText);
            }
        }
    }
    return texts;
}

}  // namespace standin
