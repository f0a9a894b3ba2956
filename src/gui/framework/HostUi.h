#pragma once
// The host's user-interface object and the objects it hands out, declared as
// the host lays them out. The host is built with the platform's own compiler
// and the plug-in calls these objects by their position in the table of
// virtual operations, so each object is an abstract class whose virtual
// operations appear in table order (position 0 first) and:
// - has no virtual destructor: GCC would give it two slots where the host's
//   compiler gives one, shifting every later position;
// - has no two virtual operations of the same name: the host's compiler puts
//   overloads next to each other in reverse order, so an overload set would
//   not keep declaration order;
// - is left only through plain types: pointers, 32-bit words and
//   NUL-terminated UTF-16 texts.
// Where the dialog code knows an operation under two names, the second name is
// a non-virtual alias that leaves the table alone.
//
// Truth values cross as a 32-bit word (HostBool, the platform's BOOL): 0 is
// false, any other value is true.
//
// Ownership of texts: only getValue (valueText) hands out a text the plug-in
// must give back, through releaseValue (freeText) of the same table. Every
// other text, item record and list record stays the host's: the plug-in never
// frees it and copies what it keeps (item records are handed back through
// releaseItem, and their texts are read only until then).
//
// The stand-in host (standins/host/ui) implements these same declarations.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace gui::framework {

using HostBool = std::int32_t;

class HostDialogContext;

//--- records

// The constraint chains of an item or a choice, in the layout of the
// plug-in's own CONS and COND setting records. A chain is a list of
// alternatives; each alternative is a list of conditions that together
// constrain the item. Only the named fields are read.
struct HostCondition {
    std::uint32_t tag;
    std::uint32_t reserved4;
    const HostCondition* next;
    const wchar_t* key;    // the other setting
    const wchar_t* value;  // its value
    const wchar_t* op;     // "==", "!=", ...
    std::uint8_t skip;     // non-zero: the condition is left out (only this byte is read)
};
static_assert(offsetof(HostCondition, next) == 8 && offsetof(HostCondition, key) == 16, "COND: next, key");
static_assert(offsetof(HostCondition, value) == 24 && offsetof(HostCondition, op) == 32, "COND: value, operator");
static_assert(offsetof(HostCondition, skip) == 40 && sizeof(HostCondition) == 48, "COND: skip byte at 40");

struct HostConstraint {
    std::uint32_t tag;
    std::uint32_t reserved4;
    const HostConstraint* next;
    std::uint32_t active;  // non-zero: the alternative holds now
    std::uint32_t reserved20;
    const HostCondition* firstCondition;
};
static_assert(offsetof(HostConstraint, next) == 8 && offsetof(HostConstraint, active) == 16, "CONS: next, flag");
static_assert(offsetof(HostConstraint, firstCondition) == 24 && sizeof(HostConstraint) == 32, "CONS: 32 bytes");

// The host's record of one setting item. Only the named fields are read; the
// reserved ones are the host's. The dialog's value store copies the whole
// record, so its size matters too.
struct HostItem {
    void* reserved0;
    const wchar_t* name;
    void* reserved16;
    const wchar_t* value;  // null when the item has no value
    const wchar_t* defaultValue;
    std::uint32_t grayed;
    std::uint32_t hostValueWins;  // the host's value overrides one the dialog holds
    std::uint32_t hidden;
    std::uint32_t reserved52;
    const wchar_t* type;        // "string", "pickone", "range", ...
    const void* kindRecord;     // laid out by type (records below); null for kinds without one
    std::uint32_t choiceCount;  // "pickone": the number of choices in the kind record's list
    std::uint32_t readOnly;     // the host has locked the item
    const HostConstraint* constraint;  // first constraint record of the item, or null
};
static_assert(offsetof(HostItem, name) == 8, "host item: name text at byte 8");
static_assert(offsetof(HostItem, value) == 24, "host item: value text at byte 24");
static_assert(offsetof(HostItem, defaultValue) == 32, "host item: default text at byte 32");
static_assert(offsetof(HostItem, grayed) == 40, "host item: grayed at byte 40");
static_assert(offsetof(HostItem, hostValueWins) == 44, "host item: host value wins at byte 44");
static_assert(offsetof(HostItem, hidden) == 48, "host item: hidden at byte 48");
static_assert(offsetof(HostItem, type) == 56, "host item: type word at byte 56");
static_assert(offsetof(HostItem, kindRecord) == 64, "host item: kind record at byte 64");
static_assert(offsetof(HostItem, choiceCount) == 72, "host item: number of choices at byte 72");
static_assert(offsetof(HostItem, readOnly) == 76, "host item: read-only at byte 76");
static_assert(offsetof(HostItem, constraint) == 80, "host item: first constraint record at byte 80");
static_assert(sizeof(HostItem) == 88, "host item: 88 bytes");

// The kind records an item's kindRecord points at, by its type word. They
// have the layout of the plug-in's own setting records of the same kind (its
// STRN, RANG, PICK and TABL records, each with its tag first) with the fields
// the host adds; the dialogs read only the named fields.

// "string"
struct HostStringKind {
    std::uint32_t tag;
    std::uint32_t minimum;  // length in characters
    std::uint32_t maximum;
    std::uint32_t limitsApply;  // the two lengths are checked
    const wchar_t* filter;      // input filter text, such as "numeric"
    std::uint32_t reserved24;
    std::uint32_t option;  // 1: an empty text is checked against the limits too
};
static_assert(offsetof(HostStringKind, minimum) == 4 && offsetof(HostStringKind, maximum) == 8,
              "string kind: lengths at bytes 4 and 8");
static_assert(offsetof(HostStringKind, limitsApply) == 12, "string kind: limits flag at byte 12");
static_assert(offsetof(HostStringKind, filter) == 16, "string kind: filter text at byte 16");
static_assert(offsetof(HostStringKind, option) == 28, "string kind: option flag at byte 28");

// "range"
struct HostRangeKind {
    std::uint32_t tag;
    std::int32_t minimum;
    std::int32_t maximum;
    std::uint32_t reserved12;
    std::int32_t third;  // the host's third number of the range
};
static_assert(offsetof(HostRangeKind, minimum) == 4 && offsetof(HostRangeKind, maximum) == 8,
              "range kind: limits at bytes 4 and 8");
static_assert(offsetof(HostRangeKind, third) == 16 && sizeof(HostRangeKind) == 20, "range kind: 20 bytes");

// "pickone": the kind record is the first choice of a null-terminated list.
struct HostChoice {
    std::uint32_t tag;
    std::uint32_t reserved4;
    const HostChoice* next;
    const wchar_t* name;
    const wchar_t* displayText;
    std::uint32_t constrained;  // constraints make the choice unavailable
    std::uint32_t locked;       // the host has locked the choice
    const void* defaultValue;
    const HostConstraint* constraint;  // first constraint record of the choice, or null
};
static_assert(offsetof(HostChoice, next) == 8 && offsetof(HostChoice, name) == 16, "choice: next, name");
static_assert(offsetof(HostChoice, displayText) == 24, "choice: display text at byte 24");
static_assert(offsetof(HostChoice, constrained) == 32 && offsetof(HostChoice, locked) == 36, "choice: flags");
static_assert(offsetof(HostChoice, constraint) == 48 && sizeof(HostChoice) == 56, "choice: 56 bytes");

// "table"
struct HostTableKind {
    std::uint32_t tag;
    std::uint32_t reserved4;
    const wchar_t* text;
    std::int32_t number2;
    std::int32_t number1;
    std::uint32_t one;
    std::uint32_t reserved28;
};
static_assert(offsetof(HostTableKind, text) == 8 && offsetof(HostTableKind, number2) == 16, "table kind: text");
static_assert(offsetof(HostTableKind, number1) == 20 && sizeof(HostTableKind) == 32, "table kind: 32 bytes");

// One record of the host's name lists, in the layout of the plug-in's INFO
// setting record. Only the link and the name are read. A null next ends the
// list.
struct HostNameRecord {
    std::uint32_t tag;
    std::uint32_t reserved4;
    const HostNameRecord* next;
    const wchar_t* name;
    const wchar_t* emptyText;
    const wchar_t* defaultValue;
    std::uint32_t itemFlag;
    std::uint32_t number;
    const wchar_t* kind;
    std::uint32_t flag;
    std::uint32_t reserved60;
};
static_assert(offsetof(HostNameRecord, next) == 8, "host name record: next record at byte 8");
static_assert(offsetof(HostNameRecord, name) == 16, "host name record: name text at byte 16");
static_assert(offsetof(HostNameRecord, kind) == 48 && sizeof(HostNameRecord) == 64, "host name record: 64 bytes");

// Filled by the host's limit service.
struct SizeLimits {
    std::uint32_t lower;
    std::uint32_t upper;
};
static_assert(sizeof(SizeLimits) == 8, "size limits: two 32-bit words");

// Only the flags word is read; the rest of the record is the host's.
struct HostWindowOptions {
    std::uint8_t reserved[8];
    std::uint32_t flags;
};
static_assert(offsetof(HostWindowOptions, flags) == 8, "window options: flags word at byte 8");

inline constexpr std::uint32_t windowOptionCentreOnDesktop = 1u << 0;
inline constexpr std::uint32_t windowOptionKeepTopmost = 1u << 7;

//--- value table (the feature set)

// Setting values and item records of one dialog. Keys and values are
// NUL-terminated UTF-16 texts.
class HostValueTable {
public:
    // 0: the record of a setting item, or null; hand it back through releaseItem.
    virtual HostItem* findItem(const wchar_t* key) = 0;
    // 1
    virtual void releaseItem(HostItem* item) = 0;
    // 2: values is a JSON object of key to value texts, all set at once.
    virtual void setValues(const wchar_t* values) = 0;
    // 3: restores the item's default value.
    virtual void resetItem(const wchar_t* key) = 0;
    // 4: keys is a JSON array of key texts; the empty text names no key.
    virtual void resetItems(const wchar_t* keys) = 0;
    // 5: a text that changes when the host's name lists change; null counts as
    // empty.
    virtual const wchar_t* stampText() = 0;
    // 6: a new text, or null when the host has no value; give it back through
    // releaseValue.
    virtual const wchar_t* getValue(const wchar_t* key) = 0;
    // 7: after it, any value may have changed.
    virtual std::int32_t updateAll(HostBool flag) = 0;
    // 8, 9: heads of the host's two lists of setting names, or null.
    virtual const HostNameRecord* firstNameList() = 0;
    virtual const HostNameRecord* secondNameList() = 0;
    // 10: the host's; never called.
    virtual void reserved10() = 0;
    // 11: takes back a text from getValue.
    virtual void releaseValue(const wchar_t* text) = 0;
    // 12 to 14: the host's; never called.
    virtual void reserved12() = 0;
    virtual void reserved13() = 0;
    virtual void reserved14() = 0;
    // 15: reserved is always 0; answers whether the value changed.
    virtual HostBool setValue(const wchar_t* key, const wchar_t* value, std::uint32_t reserved) = 0;

    // The dialog toolkit's names of positions 6 and 11.
    const wchar_t* valueText(const wchar_t* key) { return getValue(key); }
    void freeText(const wchar_t* text) { releaseValue(text); }

protected:
    ~HostValueTable() = default;
};
using HostFeatures = HostValueTable;

//--- wording table

// Display texts of wording keys. Answers are the host's texts (null or empty
// when it has none), valid until the next call on the table.
class HostWordingTable {
public:
    // 0: the host's; never called.
    virtual void reserved0() = 0;
    // 1: mode 0 for plain texts, 1 for the custom balloon text, 2 for captions.
    virtual const wchar_t* lookup(const wchar_t* key, std::uint32_t mode) = 0;
    // 2: the display text of one value (key) of a choice setting (section).
    virtual const wchar_t* lookupChoice(const wchar_t* section, const wchar_t* key, std::uint32_t mode) = 0;
    // 3, 4: the user's language and the one to fall back on, such as "en".
    virtual const wchar_t* language() = 0;
    virtual const wchar_t* alternateLanguage() = 0;

    // The dialog toolkit's names of positions 1 and 2.
    const wchar_t* text(const wchar_t* key, std::uint32_t mode) { return lookup(key, mode); }
    const wchar_t* text(const wchar_t* section, const wchar_t* key, std::uint32_t mode)
    {
        return lookupChoice(section, key, mode);
    }

protected:
    ~HostWordingTable() = default;
};

//--- limit service

class HostLimits {
public:
    // 0: the key whose value the limits depend on, or null; the host's text.
    virtual const wchar_t* limitKey() = 0;
    // 1: fills out for the feature; value is the text of limitKey's setting or
    // null; unit is 0 for millimetres. The two last arguments are always 0xFFFF.
    virtual HostBool computeLimits(SizeLimits* out, const wchar_t* value, const wchar_t* featureName,
                                   std::uint32_t unit, std::uint16_t reserved1, std::uint16_t reserved2) = 0;

protected:
    ~HostLimits() = default;
};

//--- plug-in screen service

// Screens that another plug-in of the host shows. The plug-in does not look at
// the answers.
class HostPluginScreens {
public:
    // 0
    virtual HostBool beginPlugin(const wchar_t* pluginName) = 0;
    // 1: screenName is empty for the plug-in's main screen.
    virtual HostBool showPluginScreen(const wchar_t* pluginName, const wchar_t* screenName, HWND parent,
                                      HostDialogContext* uiHost, HostBool rightToLeft) = 0;
    // 2
    virtual HostBool endPlugin(const wchar_t* pluginName) = 0;

protected:
    ~HostPluginScreens() = default;
};

//--- the user-interface object

// Comes with each dialog request and lives as long as the request. Every
// answer may be null; a null object ends the caller's work quietly.
class HostDialogContext {
public:
    // 0: the host's; never called.
    virtual void reserved0() = 0;
    // 1
    virtual HostValueTable* values() = 0;
    // 2
    virtual HostWordingTable* wordings() = 0;
    // 3
    virtual HostLimits* limits() = 0;
    // 4
    virtual const HostWindowOptions* windowOptions() = 0;
    // 5
    virtual HostPluginScreens* pluginScreens() = 0;

    // The dialog toolkit's names of positions 1 and 2.
    HostFeatures* features() { return values(); }
    HostWordingTable* wording() { return wordings(); }

protected:
    ~HostDialogContext() = default;
};
using UiHost = HostDialogContext;

static_assert(!std::has_virtual_destructor_v<HostValueTable> && !std::has_virtual_destructor_v<HostWordingTable> &&
                  !std::has_virtual_destructor_v<HostLimits> && !std::has_virtual_destructor_v<HostPluginScreens> &&
                  !std::has_virtual_destructor_v<HostDialogContext>,
              "host objects: a virtual destructor would shift the table");
static_assert(sizeof(HostDialogContext) == sizeof(void*), "host objects: one table pointer and nothing else");

}  // namespace gui::framework
