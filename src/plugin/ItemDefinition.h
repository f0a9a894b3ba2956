#pragma once
// What one setting offered to the host is: its key, kind, choices, limits,
// current and default value and the chain of alternatives under which it is
// locked. The setting definitions fill these records once per hook; the
// setting items change the current value afterwards, and the host records
// (plugin/HostSettingRecords.h) are built from them.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plugin {

// One test of an alternative: the current value of `key` compared with
// `value`. Conditions of one alternative are chained through `next` and must
// all hold.
struct Condition {
    Condition(std::wstring key, std::wstring value, std::wstring op)
        : key(std::move(key)), value(std::move(value)), op(std::move(op))
    {
    }

    std::wstring key;
    std::wstring value;
    std::wstring op;  // "==" or "!="; any other text passes once the key is found
    std::shared_ptr<Condition> next;
};

// One alternative of a chain. `holds` keeps the outcome of the last
// evaluation, which is what the host records report; it is never reset.
struct Constraint {
    Constraint(std::shared_ptr<Condition> condition, std::wstring forcedValue)
        : condition(std::move(condition)), forcedValue(std::move(forcedValue))
    {
    }

    bool holds = false;
    std::shared_ptr<Constraint> next;
    std::shared_ptr<Condition> condition;
    // Taken by the setting when this is the first alternative that holds;
    // empty forces nothing and only locks the setting.
    std::wstring forcedValue;
};

// Both link at the end of the chain, so the order of the calls is the
// evaluation and reporting order.
inline void appendConstraint(std::shared_ptr<Constraint>& chain, std::shared_ptr<Constraint> alternative)
{
    std::shared_ptr<Constraint>* slot = &chain;
    while (*slot) {
        slot = &(*slot)->next;
    }
    *slot = std::move(alternative);
}

inline void appendCondition(std::shared_ptr<Condition>& chain, std::shared_ptr<Condition> condition)
{
    std::shared_ptr<Condition>* slot = &chain;
    while (*slot) {
        slot = &(*slot)->next;
    }
    *slot = std::move(condition);
}

struct ItemDefinition {
    explicit ItemDefinition(std::shared_ptr<Constraint> constraint = nullptr) : constraint(std::move(constraint)) {}

    std::wstring name;
    std::wstring kind;  // "pickone", "range", "string" or "table"
    std::wstring defaultValue;
    std::wstring currentValue;
    bool infoItemFlag = false;
    bool infoFlag = false;
    // Decimal texts, read as numbers only when the host records are built.
    std::wstring rangeText1 = L"0";
    std::wstring rangeText2 = L"0";
    std::wstring rangeText3 = L"0";
    std::wstring maxText = L"0";
    std::wstring minText = L"0";
    std::vector<std::wstring> values;  // the choices of a "pickone" setting, in order
    std::vector<std::wstring> extraList1;
    std::vector<std::wstring> extraList2;
    std::wstring tableText1 = L"0";
    std::wstring tableText2 = L"0";
    std::uint32_t infoNumber = 0;
    std::shared_ptr<Constraint> constraint;  // may be empty
    // Per-choice chains; none of this plug-in's definitions fills it, but the
    // records and the rules honour it.
    std::map<std::wstring, std::shared_ptr<Constraint>> choiceConstraints;
};

}  // namespace plugin
