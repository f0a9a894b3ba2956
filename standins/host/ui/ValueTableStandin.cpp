/*
 * Keeps settings in a map and hands out heap-allocated snapshots of them, each owned by items_ or
 * texts_ under the very pointer the caller received, until that pointer is given back. findItem
 * lets the refresher update the description, then copies it into an IssuedItem and links the kind
 * and constraint records inside that. Changes by setValue, setValues or the resets therefore show
 * only in records and texts asked for later. Calls through the host interface are logged; the
 * loading and checking methods are not.
 */
#include "ValueTableStandin.h"

#include "JsonText.h"

#include "plugin/HostSettingRecords.h"

#include <cstring>
#include <stdexcept>

namespace standin {

using gui::framework::HostBool;
using gui::framework::HostChoice;
using gui::framework::HostItem;
using gui::framework::HostNameRecord;

namespace {

// Everything not passed in keeps its default: no flags set, no constraints, chains not evaluated.
ItemDescription itemOfKind(std::optional<std::wstring> value, const wchar_t* type, ItemKind kind)
{
    ItemDescription described;
    described.value = std::move(value);
    described.type = type;
    described.kind = std::move(kind);
    return described;
}

}  // namespace

ItemDescription stringItem(std::optional<std::wstring> value, StringKind kind)
{
    return itemOfKind(std::move(value), L"string", std::move(kind));
}

ItemDescription rangeItem(std::wstring value, RangeKind kind)
{
    return itemOfKind(std::move(value), L"range", kind);
}

ItemDescription pickOneItem(std::wstring value, std::vector<Choice> choices)
{
    return itemOfKind(std::move(value), L"pickone", PickOneKind{std::move(choices)});
}

ItemDescription tableItem(std::wstring value, TableKind kind)
{
    return itemOfKind(std::move(value), L"table", kind);
}

ValueTableStandin::~ValueTableStandin() = default;

ItemDescription& ValueTableStandin::item(const std::wstring& key)
{
    // at() throws std::out_of_range for an unknown key, and the test below throws the same type
    // for a key that has only a value.
    Setting& setting = settings_.at(key);
    if (!setting.hasItem) {
        throw std::out_of_range("the stand-in knows this setting by its value only");
    }
    return setting.item;
}

bool ValueTableStandin::hasItem(const std::wstring& key) const
{
    auto found = settings_.find(key);
    return found != settings_.end() && found->second.hasItem;
}

// Fills the storage inside issued and points the record into it. When no kind is set, no branch is
// taken and kindRecord stays as findItem assigned it.
void ValueTableStandin::buildKind(IssuedItem& issued, const ItemDescription& described) const
{
    HostItem& record = issued.record;
    const ItemKind& kind = described.kind;
    if (const auto* text = std::get_if<StringKind>(&kind)) {
        // The text is moved into issued before its address is taken, because the record holds only
        // a pointer to it.
        issued.texts = {text->filter};
        issued.stringKind = {plugin::kStrnTag, text->minimum, text->maximum, text->limitsApply,
                             issued.texts[0].c_str(), 0, text->option};
        record.kindRecord = &issued.stringKind;
    } else if (const auto* range = std::get_if<RangeKind>(&kind)) {
        issued.rangeKind = {plugin::kRangTag, range->minimum, range->maximum, 1, range->third};
        record.kindRecord = &issued.rangeKind;
    } else if (const auto* table = std::get_if<TableKind>(&kind)) {
        issued.texts = {table->columns};
        // The record takes number2 before number1, the reverse of their order in TableKind.
        issued.tableKind = {plugin::kTablTag, 0, issued.texts[0].c_str(), table->number2, table->number1, 1, 0};
        record.kindRecord = &issued.tableKind;
    } else if (const auto* pick = std::get_if<PickOneKind>(&kind)) {
        // Names first, then display texts, all before any record points
        // into the vector.
        for (const Choice& choice : pick->choices) {
            issued.texts.push_back(choice.name);
        }
        for (const Choice& choice : pick->choices) {
            // Names fill the first count places and display texts the next count: with 3 choices,
            // choice 1 has its name at texts[1] and its display text at texts[4].
            issued.texts.push_back(choice.displayText.empty() ? choice.name : choice.displayText);
        }
        const std::size_t count = pick->choices.size();
        // The vector gets its full size at once, since growing it in the loop would move records
        // whose addresses are already stored in next.
        issued.choices.assign(count, HostChoice{});
        for (std::size_t i = 0; i < count; ++i) {
            HostChoice& out = issued.choices[i];
            const Choice& choice = pick->choices[i];
            out.tag = plugin::kPickTag;
            out.next = i + 1 < count ? &issued.choices[i + 1] : nullptr;
            out.name = issued.texts[i].c_str();
            out.displayText = issued.texts[count + i].c_str();
            bool holds = false;
            out.constraint = buildChain(issued, choice.constraints, described.evaluateChains, holds);
            // A chain that holds overrides the given flag with 1; one that does not hold, or is
            // not evaluated, leaves the given flag in force.
            out.constrained = holds ? 1 : choice.constrained;
            out.locked = choice.locked;
        }
        // A pick-one kind without choices gives a null kind record, even if the description
        // carries a kindRecord of its own.
        record.kindRecord = issued.choices.empty() ? nullptr : issued.choices.data();
        record.choiceCount = static_cast<std::uint32_t>(count);
    }
}

// All tested conditions must hold together. With size at "A4" and tray at "1", the pair size ==
// "A4" and tray != "2" holds, while size == "A4" and tray != "1" does not.
bool ValueTableStandin::holdsNow(const ConstraintDescription& alternative) const
{
    bool tested = false;
    for (const ConditionDescription& condition : alternative.conditions) {
        if (condition.skip != 0) {
            continue;
        }
        tested = true;
        const std::optional<std::wstring> current = value(condition.key);
        // An unknown key and a known setting with a null value both end here, and both fail the
        // alternative even for "!=".
        if (!current) {
            return false;
        }
        // Only failures are looked for, so a condition with any other operator passes once its key
        // has a value.
        if ((condition.op == L"==" && *current != condition.value) ||
            (condition.op == L"!=" && *current == condition.value)) {
            return false;
        }
    }
    // An alternative without a condition to test constrains nothing.
    return tested;
}

// Appends to the deques of issued, which the item's own chain and those of all its choices share.
// This relies on a deque's emplace_back leaving references to earlier elements valid; a vector
// could move them and break the links already made.
const gui::framework::HostConstraint* ValueTableStandin::buildChain(IssuedItem& issued, const ConstraintChain& chain,
                                                                    bool evaluate, bool& holds) const
{
    holds = false;
    const gui::framework::HostConstraint* first = nullptr;
    gui::framework::HostConstraint* previous = nullptr;
    for (const ConstraintDescription& alternative : chain) {
        gui::framework::HostConstraint& record = issued.constraints.emplace_back();
        record.tag = plugin::kConsTag;
        record.active = evaluate ? (holdsNow(alternative) ? 1 : 0) : alternative.active;
        // Stays false without evaluate, so a chain handed out with active set does not by itself
        // gray the item or constrain the choice.
        holds = holds || (evaluate && record.active != 0);
        gui::framework::HostCondition* previousCondition = nullptr;
        for (const ConditionDescription& condition : alternative.conditions) {
            gui::framework::HostCondition& out = issued.conditions.emplace_back();
            out.tag = plugin::kCondTag;
            // Each text is copied into issued, so the record survives later changes to the
            // setting's description.
            out.key = issued.conditionTexts.emplace_back(condition.key).c_str();
            out.value = issued.conditionTexts.emplace_back(condition.value).c_str();
            out.op = issued.conditionTexts.emplace_back(condition.op).c_str();
            out.skip = condition.skip;
            (previousCondition ? previousCondition->next : record.firstCondition) = &out;
            previousCondition = &out;
        }
        (previous ? previous->next : first) = &record;
        previous = &record;
    }
    return first;
}

void ValueTableStandin::addItem(const std::wstring& key, ItemDescription described)
{
    // Replaces whatever the key had before, a bare value included; records already handed out are
    // separate copies and stay as they are.
    settings_[key] = Setting{true, std::move(described)};
}

void ValueTableStandin::addValue(const std::wstring& key, std::wstring value)
{
    // hasItem stays false, so adding a value under a key that had an item makes findItem stop
    // finding it.
    Setting setting;
    setting.item.value = std::move(value);
    settings_[key] = std::move(setting);
}

void ValueTableStandin::setNameLists(const std::vector<std::wstring>& first, const std::vector<std::wstring>& second)
{
    // Both lists are rebuilt in place, so pointers got earlier from firstNameList or
    // secondNameList must not be used after this.
    fill(firstNames_, first);
    fill(secondNames_, second);
}

void ValueTableStandin::fill(NameList& list, const std::vector<std::wstring>& names)
{
    // The names are copied into the list first, because the records point at the list's own copies
    // and not at the caller's.
    list.names = names;
    // Sized once before the loop, so the addresses stored in next stay valid.
    list.records.assign(names.size(), HostNameRecord{});
    for (std::size_t i = 0; i < names.size(); ++i) {
        list.records[i].tag = plugin::kInfoTag;
        list.records[i].name = list.names[i].c_str();
        list.records[i].emptyText = L"";
        list.records[i].defaultValue = L"";
        list.records[i].kind = L"string";
        list.records[i].next = i + 1 < names.size() ? &list.records[i + 1] : nullptr;
    }
}

std::optional<std::wstring> ValueTableStandin::value(const std::wstring& key) const
{
    auto found = settings_.find(key);
    return found == settings_.end() ? std::nullopt : found->second.item.value;
}

// True only if the stored value really differs: "a" over "a" gives false, as does an unknown key.
// A null value counts as different from the empty text, so storing "" over it gives true.
bool ValueTableStandin::store(const std::wstring& key, const std::wstring& value)
{
    auto found = settings_.find(key);
    if (found == settings_.end()) {
        return false;  // the host keeps no settings it does not know
    }
    bool changed = found->second.item.value != value;
    found->second.item.value = value;
    return changed;
}

void ValueTableStandin::reset(const std::wstring& key)
{
    auto found = settings_.find(key);
    // A setting known by its value alone has no default to return to, so it is left as it is.
    if (found != settings_.end() && found->second.hasItem) {
        found->second.item.value = found->second.item.defaultValue;
    }
}

HostItem* ValueTableStandin::findItem(const wchar_t* key)
{
    log_.add(L"findItem", {argument(key)});
    auto found = key ? settings_.find(key) : settings_.end();
    if (found == settings_.end() || !found->second.hasItem) {
        return nullptr;
    }
    if (refresher_) {
        // The refresher works on a copy that is taken over only on success. If it throws, the
        // failure is logged and the record below is made from the old description.
        ItemDescription refreshed = found->second.item;
        try {
            refresher_(found->first, refreshed);
            found->second.item = std::move(refreshed);
        } catch (...) {
            log_.add(L"refresh failed", {found->first});
        }
    }
    const ItemDescription& described = found->second.item;
    // The snapshot lives on the heap, so the addresses its records hold stay good when the
    // unique_ptr moves into items_.
    auto issued = std::make_unique<IssuedItem>();
    issued->name = found->first;
    issued->value = described.value.value_or(L"");
    issued->defaultValue = described.defaultValue;
    issued->type = described.type;
    HostItem& record = issued->record;
    record.name = issued->name.c_str();
    // A null value must reach the caller as null, although issued->value holds an empty text in
    // that case.
    record.value = described.value ? issued->value.c_str() : nullptr;
    record.defaultValue = issued->defaultValue.c_str();
    record.grayed = described.grayed;
    record.hostValueWins = described.hostValueWins;
    record.hidden = described.hidden;
    record.type = issued->type.c_str();
    // Has to come before buildKind, which overwrites it when the description has a kind of its
    // own.
    record.kindRecord = described.kindRecord;
    record.readOnly = described.readOnly;
    buildKind(*issued, described);
    bool holds = false;
    record.constraint = buildChain(*issued, described.constraints, described.evaluateChains, holds);
    // Only ever adds graying: a flag set in the description stays when no alternative holds.
    if (holds) {
        record.grayed = 1;
    }
    // Taken before issued is moved away; the same pointer is the key by which releaseItem finds
    // the snapshot.
    HostItem* result = &issued->record;
    items_.emplace(result, std::move(issued));
    return result;
}

void ValueTableStandin::releaseItem(HostItem* item)
{
    auto found = items_.find(item);
    // The name is read from the snapshot, so this comes before the erase. An unknown pointer is
    // logged as a number and never followed.
    log_.add(L"releaseItem", {found == items_.end() ? pointerArgument(item) : found->second->name});
    if (found == items_.end()) {
        // The count is never lowered, so one bad release keeps allGivenBack false from then on.
        ++badReleases_;
        return;
    }
    items_.erase(found);
}

void ValueTableStandin::setValues(const wchar_t* values)
{
    log_.add(L"setValues", {argument(values)});
    for (const auto& [key, value] : parseJsonTextObject(values)) {
        // The result is ignored: keys the table does not know are passed over and the rest are
        // still stored.
        store(key, value);
    }
}

void ValueTableStandin::resetItem(const wchar_t* key)
{
    log_.add(L"resetItem", {argument(key)});
    if (key) {
        reset(key);
    }
}

void ValueTableStandin::resetItems(const wchar_t* keys)
{
    log_.add(L"resetItems", {argument(keys)});
    for (const std::wstring& key : parseJsonTextArray(keys)) {
        reset(key);
    }
}

const wchar_t* ValueTableStandin::stampText()
{
    log_.add(L"stampText");
    // Points into stamp_ and is not tracked as handed out; it holds until setStamp is called
    // again.
    return stamp_ ? stamp_->c_str() : nullptr;
}

const wchar_t* ValueTableStandin::getValue(const wchar_t* key)
{
    log_.add(L"getValue", {argument(key)});
    std::optional<std::wstring> text = key ? value(key) : std::nullopt;
    if (!text) {
        return nullptr;
    }
    // Each call makes its own copy, so asking twice for one key gives two pointers, and each needs
    // its own releaseValue. The extra element is for the terminator: "abc" takes 4.
    auto copy = std::make_unique<wchar_t[]>(text->size() + 1);
    std::memcpy(copy.get(), text->c_str(), (text->size() + 1) * sizeof(wchar_t));
    const wchar_t* result = copy.get();
    texts_.emplace(result, std::move(copy));
    return result;
}

std::int32_t ValueTableStandin::updateAll(HostBool flag)
{
    // The flag is only logged; the answer is whatever setUpdateAllResult last set, or 0.
    log_.add(L"updateAll", {argument(static_cast<std::uint64_t>(static_cast<std::uint32_t>(flag)))});
    return updateAllResult_;
}

const HostNameRecord* ValueTableStandin::firstNameList()
{
    log_.add(L"firstNameList");
    // The records belong to the table and are not counted as outstanding, so there is nothing to
    // give back.
    return firstNames_.records.empty() ? nullptr : firstNames_.records.data();
}

const HostNameRecord* ValueTableStandin::secondNameList()
{
    log_.add(L"secondNameList");
    return secondNames_.records.empty() ? nullptr : secondNames_.records.data();
}

void ValueTableStandin::releaseValue(const wchar_t* text)
{
    // The search compares addresses, not characters, so an equal text from elsewhere counts as a
    // bad release.
    auto found = texts_.find(text);
    // The text itself is recorded only while it is still the host's to read.
    log_.add(L"releaseValue", {found == texts_.end() ? pointerArgument(text) : std::wstring(text)});
    if (found == texts_.end()) {
        ++badReleases_;
        return;
    }
    texts_.erase(found);
}

HostBool ValueTableStandin::setValue(const wchar_t* key, const wchar_t* value, std::uint32_t reserved)
{
    log_.add(L"setValue", {argument(key), argument(value), argument(std::uint64_t{reserved})});
    // A null key gives 0 without reaching store, and a null value is stored as an empty text. 1
    // means the value changed, so setting the value already there gives 0.
    return key && store(key, value ? value : L"") ? 1 : 0;
}

}  // namespace standin
