#pragma once
// The tagged records through which the host learns the settings (events 102
// and 104), and the host's two other setting operations (events 103, 105).
//
// The host reads the records by byte offset, so they are laid out as it lays
// them out: a 4-byte tag first, 8-byte pointers, 32-bit words, every text a
// NUL-terminated UTF-16 string in its own block. All of them are allocated
// and freed in HostSettingRecords.cpp only; the host hands every tree back
// through event 107 (freeSettingRecords) and keeps no part of it.

#include "plugin/SettingItemSet.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace plugin {

// The tag as the host compares it: the four characters as a little-endian
// word.
constexpr std::uint32_t recordTag(const char (&text)[5])
{
    return std::uint32_t(std::uint8_t(text[0])) | std::uint32_t(std::uint8_t(text[1])) << 8 |
           std::uint32_t(std::uint8_t(text[2])) << 16 | std::uint32_t(std::uint8_t(text[3])) << 24;
}

inline constexpr std::uint32_t kInfoTag = recordTag("INFO");
inline constexpr std::uint32_t kItemTag = recordTag("ITEM");
inline constexpr std::uint32_t kPickTag = recordTag("PICK");
inline constexpr std::uint32_t kDvalTag = recordTag("DVAL");
inline constexpr std::uint32_t kRangTag = recordTag("RANG");
inline constexpr std::uint32_t kStrnTag = recordTag("STRN");
inline constexpr std::uint32_t kTablTag = recordTag("TABL");
inline constexpr std::uint32_t kConsTag = recordTag("CONS");
inline constexpr std::uint32_t kCondTag = recordTag("COND");
static_assert(kInfoTag == 0x4F464E49 && kCondTag == 0x444E4F43, "tags are the characters in byte order");

// Any record: only the tag is common. Every record begins with this header,
// so a record and its header are the same address.
struct SettingRecord {
    std::uint32_t tag;
};

// One alternative's condition. The dialogs read only the first byte of the
// skip word; the plug-in writes 0.
struct CondRecord {
    SettingRecord header;
    CondRecord* next;
    wchar_t* key;
    wchar_t* value;
    wchar_t* op;
    std::uint8_t skip;
};
static_assert(sizeof(CondRecord) == 48, "COND: 48 bytes");
static_assert(offsetof(CondRecord, next) == 8 && offsetof(CondRecord, key) == 16, "COND: next, key");
static_assert(offsetof(CondRecord, value) == 24 && offsetof(CondRecord, op) == 32, "COND: value, operator");
static_assert(offsetof(CondRecord, skip) == 40, "COND: skip flag at 40");

// One alternative of a chain. Forced values stay inside the plug-in.
struct ConsRecord {
    SettingRecord header;
    ConsRecord* next;
    std::uint32_t holds;  // as last evaluated, 0 or 1
    CondRecord* firstCondition;
};
static_assert(sizeof(ConsRecord) == 32, "CONS: 32 bytes");
static_assert(offsetof(ConsRecord, next) == 8 && offsetof(ConsRecord, holds) == 16, "CONS: next, flag");
static_assert(offsetof(ConsRecord, firstCondition) == 24, "CONS: first COND at 24");

struct DvalRecord {
    SettingRecord header;
    SettingRecord* child;  // always null here
    wchar_t* value;
};
static_assert(sizeof(DvalRecord) == 24, "DVAL: 24 bytes");
static_assert(offsetof(DvalRecord, child) == 8 && offsetof(DvalRecord, value) == 16, "DVAL: child, value");

struct PickRecord {
    SettingRecord header;
    PickRecord* next;
    wchar_t* value;
    wchar_t* displayText;
    std::uint32_t constrained;
    DvalRecord* defaultValue;
    ConsRecord* constraint;
};
static_assert(sizeof(PickRecord) == 56, "PICK: 56 bytes");
static_assert(offsetof(PickRecord, next) == 8 && offsetof(PickRecord, value) == 16, "PICK: next, value");
static_assert(offsetof(PickRecord, displayText) == 24 && offsetof(PickRecord, constrained) == 32, "PICK: text, flag");
static_assert(offsetof(PickRecord, defaultValue) == 40 && offsetof(PickRecord, constraint) == 48, "PICK: DVAL, CONS");

// No pointer inside, so the host lays it out on 4-byte words.
struct RangRecord {
    SettingRecord header;
    std::int32_t number2;  // rangeText2
    std::int32_t number1;  // rangeText1
    std::uint32_t one;
    std::int32_t number3;  // rangeText3
};
static_assert(sizeof(RangRecord) == 20, "RANG: 20 bytes");
static_assert(offsetof(RangRecord, number2) == 4 && offsetof(RangRecord, number1) == 8, "RANG: numbers 2, 1");
static_assert(offsetof(RangRecord, one) == 12 && offsetof(RangRecord, number3) == 16, "RANG: 1, number 3");

struct StrnRecord {
    SettingRecord header;
    std::int32_t minimum;
    std::int32_t maximum;
    wchar_t* check;  // "nocheck"
    void* reserved1;
    void* reserved2;
};
static_assert(sizeof(StrnRecord) == 40, "STRN: 40 bytes");
static_assert(offsetof(StrnRecord, minimum) == 4 && offsetof(StrnRecord, maximum) == 8, "STRN: limits");
static_assert(offsetof(StrnRecord, check) == 16 && offsetof(StrnRecord, reserved1) == 24, "STRN: text, zero");
static_assert(offsetof(StrnRecord, reserved2) == 32, "STRN: zero at 32");

struct TablRecord {
    SettingRecord header;
    wchar_t* text;         // always empty
    std::int32_t number2;  // tableText2
    std::int32_t number1;  // tableText1
    std::uint32_t one;
    std::uint32_t reserved;
};
static_assert(sizeof(TablRecord) == 32, "TABL: 32 bytes");
static_assert(offsetof(TablRecord, text) == 8 && offsetof(TablRecord, number2) == 16, "TABL: text, number 2");
static_assert(offsetof(TablRecord, number1) == 20 && offsetof(TablRecord, one) == 24, "TABL: number 1, 1");
static_assert(offsetof(TablRecord, reserved) == 28, "TABL: zero at 28");

struct ItemRecord {
    SettingRecord header;
    wchar_t* name;
    wchar_t* currentValue;
    std::uint32_t constrained;
    std::uint32_t infoItemFlag;
    wchar_t* kind;
    SettingRecord* kindRecord;  // first PICK, or RANG, STRN, TABL; null otherwise
    std::uint32_t choiceCount;
    ConsRecord* constraint;
};
static_assert(sizeof(ItemRecord) == 64, "ITEM: 64 bytes");
static_assert(offsetof(ItemRecord, name) == 8 && offsetof(ItemRecord, currentValue) == 16, "ITEM: name, value");
static_assert(offsetof(ItemRecord, constrained) == 24 && offsetof(ItemRecord, infoItemFlag) == 28, "ITEM: flags");
static_assert(offsetof(ItemRecord, kind) == 32 && offsetof(ItemRecord, kindRecord) == 40, "ITEM: kind, record");
static_assert(offsetof(ItemRecord, choiceCount) == 48 && offsetof(ItemRecord, constraint) == 56, "ITEM: count, CONS");

struct InfoRecord {
    SettingRecord header;
    InfoRecord* next;
    wchar_t* name;
    wchar_t* emptyText;
    wchar_t* defaultValue;
    std::uint32_t infoItemFlag;
    std::uint32_t infoNumber;
    wchar_t* kind;
    std::uint32_t infoFlag;
};
static_assert(sizeof(InfoRecord) == 64, "INFO: 64 bytes");
static_assert(offsetof(InfoRecord, next) == 8 && offsetof(InfoRecord, name) == 16, "INFO: next, name");
static_assert(offsetof(InfoRecord, emptyText) == 24 && offsetof(InfoRecord, defaultValue) == 32, "INFO: texts");
static_assert(offsetof(InfoRecord, infoItemFlag) == 40 && offsetof(InfoRecord, infoNumber) == 44, "INFO: words");
static_assert(offsetof(InfoRecord, kind) == 48 && offsetof(InfoRecord, infoFlag) == 56, "INFO: kind, flag");

// One INFO record per item with a definition, in list order; null for none.
// Throws std::bad_alloc, leaving nothing allocated.
InfoRecord* buildSettingInfoList(const SettingItemSet& set);

// The ITEM tree of the named setting after its refreshChoices; null when no
// item has the name or it has no definition. The constrained flags are those
// of the last query, not evaluated anew. Throws std::bad_alloc, leaving
// nothing allocated.
ItemRecord* buildSettingItem(const SettingItemSet& set, const std::wstring& name);

// Frees a tree by the tag of its root; a null record or an unknown tag frees
// nothing. The set is not used. A record that cannot be read faults, and the
// translated exception goes to the caller (what was freed before it stays
// freed).
void freeSettingRecords(const SettingItemSet* set, SettingRecord* record);

// The item's setValue; 0 when no item has the name.
std::int32_t setSettingValue(SettingItemSet& set, const std::wstring& name, const std::wstring& value);

// Under the plug-in lock: copies every setting's value into the set's value
// map and runs the named item's update. Writes 1 when it reports the setting
// constrained, 0 when not or when no item has the name. Any exception is
// dropped: the lock is left and the answer stays unwritten.
void querySetting(SettingItemSet& set, bool active, const std::wstring& name, std::uint32_t* answer) noexcept;

}  // namespace plugin
