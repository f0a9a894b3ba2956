/*
 * Turns setting items into linked, tagged records on the process heap for the host, and frees such
 * trees again. The two builders link each zeroed record into a guarded tree before they fill its
 * texts, so an allocation failure frees what exists through freeSettingRecords, the same way a
 * finished tree goes. That function chooses the routine by the record's tag, which is why
 * newRecord sets the tag before anything is linked. Setting and querying a value work on the items
 * themselves and build no records; querySetting does so under the plug-in lock and lets no
 * exception out.
 */
#include "plugin/HostSettingRecords.h"

#include "plugin/PluginLock.h"
#include "storage/TextUtils.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

namespace plugin {

namespace {

//--- the one place where records and their texts are allocated and freed
//
// Freeing reads records that the host hands back: none of it is noexcept, so
// that a record that cannot be read ends as a translated exception of the
// event instead of ending the process.

// Zeroed blocks from the process heap: every byte a record table does not
// name must reach the host as zero.
void* allocateZeroed(std::size_t size)
{
    // Without the flag for heap exceptions a failure comes back as null; turning it into bad_alloc
    // spares the builders a check after each allocation.
    void* block = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size);
    if (!block) {
        throw std::bad_alloc();
    }
    return block;
}

// Takes null, which is what lets a half-filled record be freed: a text not yet allocated is still
// zero. Other blocks must come from the process heap.
void release(void* block)
{
    if (block) {
        HeapFree(GetProcessHeap(), 0, block);
    }
}

// Record must begin with its header, because freeSettingRecords reads the tag through a plain
// SettingRecord pointer.
template <class Record>
Record* newRecord(std::uint32_t tag)
{
    auto* record = static_cast<Record*>(allocateZeroed(sizeof(Record)));
    record->header.tag = tag;
    return record;
}

// The extra character stays zero and ends the text: "abc" takes 4 characters, 8 bytes on Windows.
// An empty text still gets a block of its own, not null.
wchar_t* newText(const std::wstring& text)
{
    auto* copy = static_cast<wchar_t*>(allocateZeroed((text.size() + 1) * sizeof(wchar_t)));
    std::copy(text.begin(), text.end(), copy);
    return copy;
}

// An unchecked cast; the tag must have been looked at first.
template <class Record>
Record* as(SettingRecord* record)
{
    return reinterpret_cast<Record*>(record);
}

template <class Record>
SettingRecord* asRecord(Record* record)
{
    return reinterpret_cast<SettingRecord*>(record);
}

void freeConditions(CondRecord* condition)
{
    while (condition) {
        // Read before the release, as the link lies in the block about to be freed.
        CondRecord* next = condition->next;
        release(condition->key);
        release(condition->value);
        release(condition->op);
        release(condition);
        condition = next;
    }
}

void freeConstraints(ConsRecord* alternative)
{
    while (alternative) {
        ConsRecord* next = alternative->next;
        freeConditions(alternative->firstCondition);
        release(alternative);
        alternative = next;
    }
}

// The record must not be null. Its child may be of another kind and so goes back through the
// dispatcher; the builders here leave it null.
void freeDval(DvalRecord* record)
{
    freeSettingRecords(nullptr, record->child);
    release(record->value);
    release(record);
}

void freePicks(PickRecord* pick)
{
    while (pick) {
        PickRecord* next = pick->next;
        // Still null when building stopped between linking the pick and allocating this record.
        if (pick->defaultValue) {
            freeDval(pick->defaultValue);
        }
        freeConstraints(pick->constraint);
        release(pick->value);
        release(pick->displayText);
        release(pick);
        pick = next;
    }
}

void freeInfos(InfoRecord* info)
{
    while (info) {
        InfoRecord* next = info->next;
        release(info->name);
        release(info->emptyText);
        release(info->defaultValue);
        release(info->kind);
        release(info);
        info = next;
    }
}

void freeItem(ItemRecord* item)
{
    release(item->name);
    release(item->currentValue);
    release(item->kind);
    // Depending on the item's kind this is a chain of picks, one range, string or table record, or
    // null; the tag decides how it is freed.
    freeSettingRecords(nullptr, item->kindRecord);
    freeConstraints(item->constraint);
    release(item);
}

// Owns a tree while it is being filled, so that an allocation failure half
// way frees what was built. Records are linked into the tree as soon as they
// exist, and a zeroed record is always safe to free.
class TreeGuard {
public:
    explicit TreeGuard(SettingRecord* root = nullptr) noexcept : root_(root) {}
    ~TreeGuard() { freeSettingRecords(nullptr, root_); }
    TreeGuard(const TreeGuard&) = delete;
    TreeGuard& operator=(const TreeGuard&) = delete;

    // Does not free the root held before, so the same list can be set again as it grows.
    void reset(SettingRecord* root) noexcept { root_ = root; }
    // Called once nothing more can throw; from then on the tree belongs to the builder's caller.
    void release() noexcept { root_ = nullptr; }

private:
    SettingRecord* root_;
};

//--- building

// The chain as the host sees it: every alternative with its stored flag and
// its conditions, in chain order. Built straight into `slot` of a guarded
// record.
void buildConstraints(const Constraint* chain, ConsRecord** slot)
{
    for (; chain; chain = chain->next.get()) {
        ConsRecord* alternative = newRecord<ConsRecord>(kConsTag);
        *slot = alternative;
        // Moving on to the new record's own link appends the next alternative behind it, which
        // keeps the order without a search for the end.
        slot = &alternative->next;
        alternative->holds = chain->holds ? 1 : 0;
        CondRecord** conditionSlot = &alternative->firstCondition;
        for (const Condition* condition = chain->condition.get(); condition; condition = condition->next.get()) {
            CondRecord* record = newRecord<CondRecord>(kCondTag);
            *conditionSlot = record;
            conditionSlot = &record->next;
            record->key = newText(condition->key);
            record->value = newText(condition->value);
            record->op = newText(condition->op);
        }
    }
}

// The name-list settings show a choice without its seven-character type
// prefix; every other setting shows no text of its own.
std::wstring displayTextOf(const std::wstring& settingName, const std::wstring& choice)
{
    static const std::array<const wchar_t*, 5> nameLists = {
        L"stm_namelist", L"stm_namelist_refer_all", L"stm_namelist_refer_1st_page", L"stm_namelist_refer_2nd_page",
        L"stm_namelist_refer_3rd_page"};
    constexpr std::size_t prefixLength = 7;
    if (std::find(nameLists.begin(), nameLists.end(), settingName) == nameLists.end()) {
        return {};
    }
    // A choice of 10 characters shows its last 3; one of 7 or fewer is shown whole rather than cut
    // to nothing.
    return choice.size() > prefixLength ? choice.substr(prefixLength) : choice;
}

// The first PICK goes straight into the guarded item, each later one behind
// its predecessor.
void buildPicks(const ItemDefinition& definition, ItemRecord& item)
{
    PickRecord* previous = nullptr;
    for (const auto& choice : definition.values) {
        PickRecord* pick = newRecord<PickRecord>(kPickTag);
        if (previous) {
            previous->next = pick;
        } else {
            item.kindRecord = asRecord(pick);
        }
        previous = pick;
        pick->value = newText(choice);
        pick->displayText = newText(displayTextOf(definition.name, choice));
        pick->defaultValue = newRecord<DvalRecord>(kDvalTag);
        // A second copy of the choice, not the pointer in pick->value: freePicks and freeDval each
        // release their own.
        pick->defaultValue->value = newText(choice);
        const auto own = definition.choiceConstraints.find(choice);
        // A choice without a chain keeps the zeros of its record: not constrained, no
        // alternatives.
        if (own != definition.choiceConstraints.end() && own->second) {
            pick->constrained = anyHeld(own->second.get()) ? 1 : 0;
            buildConstraints(own->second.get(), &pick->constraint);
        }
    }
}

std::int32_t numberOf(const std::wstring& text)
{
    return storage::parseScaledNumber(text, 0);
}

// Each record is hung on the item before its texts are allocated, so the guard in buildSettingItem
// reaches it if newText throws. A kind other than these four leaves kindRecord null, which
// freeItem accepts.
void buildKindRecord(const ItemDefinition& definition, ItemRecord& item)
{
    if (definition.kind == L"pickone") {
        // Matches the length of the chain, as buildPicks makes one record per value, repeated
        // values included; with no values the count is 0 and the chain null.
        item.choiceCount = static_cast<std::uint32_t>(definition.values.size());
        buildPicks(definition, item);
    } else if (definition.kind == L"range") {
        RangRecord* range = newRecord<RangRecord>(kRangTag);
        item.kindRecord = asRecord(range);
        range->number2 = numberOf(definition.rangeText2);
        range->number1 = numberOf(definition.rangeText1);
        range->one = 1;
        range->number3 = numberOf(definition.rangeText3);
    } else if (definition.kind == L"string") {
        StrnRecord* limits = newRecord<StrnRecord>(kStrnTag);
        item.kindRecord = asRecord(limits);
        limits->minimum = numberOf(definition.minText);
        limits->maximum = numberOf(definition.maxText);
        limits->check = newText(L"nocheck");
    } else if (definition.kind == L"table") {
        TablRecord* table = newRecord<TablRecord>(kTablTag);
        item.kindRecord = asRecord(table);
        table->text = newText(L"");
        table->number2 = numberOf(definition.tableText2);
        table->number1 = numberOf(definition.tableText1);
        table->one = 1;
    }
}

}  // namespace

// Gives null when no item has a definition. Items without one are skipped, so the list can be
// shorter than the set.
InfoRecord* buildSettingInfoList(const SettingItemSet& set)
{
    InfoRecord* first = nullptr;
    TreeGuard guard;
    InfoRecord** slot = &first;
    for (const auto& item : set.items) {
        const auto definition = item ? item->getDefinition() : nullptr;
        if (!definition) {
            continue;
        }
        InfoRecord* info = newRecord<InfoRecord>(kInfoTag);
        *slot = info;
        slot = &info->next;
        // The root stays the first record, but it must be set before the texts below are
        // allocated; the first round would otherwise leave its record unguarded.
        guard.reset(asRecord(first));
        info->name = newText(definition->name);
        info->emptyText = newText(L"");
        info->defaultValue = newText(definition->defaultValue);
        info->infoItemFlag = definition->infoItemFlag ? 1 : 0;
        info->infoNumber = definition->infoNumber;
        info->kind = newText(definition->kind);
        info->infoFlag = definition->infoFlag ? 1 : 0;
    }
    guard.release();
    return first;
}

// An unknown name or an item without a definition gives null before anything is allocated.
ItemRecord* buildSettingItem(const SettingItemSet& set, const std::wstring& name)
{
    const auto item = findItem(set, name);
    if (!item) {
        return nullptr;
    }
    // Refreshed before the definition is read, since the record holds copies that do not follow
    // later changes.
    item->refreshChoices();
    const auto definition = item->getDefinition();
    if (!definition) {
        return nullptr;
    }
    ItemRecord* record = newRecord<ItemRecord>(kItemTag);
    // Nothing between the allocation and this line can throw, so the record is never without an
    // owner.
    TreeGuard guard(asRecord(record));
    record->name = newText(definition->name);
    record->currentValue = newText(definition->currentValue);
    record->infoItemFlag = definition->infoItemFlag ? 1 : 0;
    record->kind = newText(definition->kind);
    buildKindRecord(*definition, *record);
    if (definition->constraint) {
        record->constrained = anyHeld(definition->constraint.get()) ? 1 : 0;
        buildConstraints(definition->constraint.get(), &record->constraint);
    }
    guard.release();
    return record;
}

// The set is not used and may be null. INFO, PICK, CONS and COND records are freed together with
// all that follow them, so pass the head of a chain, and only once.
void freeSettingRecords(const SettingItemSet*, SettingRecord* record)
{
    if (!record) {
        return;
    }
    switch (record->tag) {
    case kInfoTag:
        freeInfos(as<InfoRecord>(record));
        break;
    case kItemTag:
        freeItem(as<ItemRecord>(record));
        break;
    case kPickTag:
        freePicks(as<PickRecord>(record));
        break;
    case kDvalTag:
        freeDval(as<DvalRecord>(record));
        break;
    case kStrnTag:
        // Goes first, as its pointer is read from the record released next.
        release(as<StrnRecord>(record)->check);
        release(record);
        break;
    case kTablTag:
        release(as<TablRecord>(record)->text);
        release(record);
        break;
    case kRangTag:
        release(record);
        break;
    case kConsTag:
        freeConstraints(as<ConsRecord>(record));
        break;
    case kCondTag:
        freeConditions(as<CondRecord>(record));
        break;
    default:
        break;  // not ours: leave it alone
    }
}

// Gives 1 only when the item exists and its setValue reports success; an unknown name gives 0.
// Exceptions pass on to the caller.
std::int32_t setSettingValue(SettingItemSet& set, const std::wstring& name, const std::wstring& value)
{
    const auto item = findItem(set, name);
    return item && item->setValue(value, set) ? 1 : 0;
}

void querySetting(SettingItemSet& set, bool active, const std::wstring& name, std::uint32_t* answer) noexcept
{
    try {
        // The value map and the items' values are shared by every query.
        LockHold hold(pluginLock());
        set.context.queryCallbacks = set.callbacks;
        const auto item = findItem(set, name);
        std::uint32_t result = 0;
        if (item) {
            for (const auto& each : set.items) {
                if (each) {
                    // The values of all items, not just the one asked for, are in the context
                    // before update receives it. Entries are overwritten by name, so of two items
                    // with one name the later counts.
                    set.context.values[each->getName()] = each->getValue();
                }
            }
            result = item->update(active, set, set.context, set.callbacks) ? 1 : 0;
        }
        // Written only after update has returned, so an exception cannot leave a half-made answer.
        // An unknown name answers 0; with a null answer the update still runs.
        if (answer) {
            *answer = result;
        }
    } catch (...) {
        // Leaves the answer as the host gave it.
    }
}

}  // namespace plugin
