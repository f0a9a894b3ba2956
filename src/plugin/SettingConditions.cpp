/*
 * Tests chains of conditions against the known values and corrects a setting's current value by
 * the outcome. anyHolds evaluates and stores a flag in each alternative that has a condition;
 * anyHeld and forcedText only read those flags, so they answer for the last evaluation. The two
 * apply functions build on this and change the definition in place.
 */
#include "plugin/SettingConditions.h"

#include "plugin/HostValues.h"

namespace plugin {

bool lookupValue(const ValueContext& context, const std::wstring& key, std::wstring& out)
{
    const auto found = context.values.find(key);
    if (found != context.values.end()) {
        out = found->second;
        return true;
    }
    if (context.queryCallbacks && context.queryCallbacks->context) {
        return queryHostValue(context.queryCallbacks.get(), key, out);
    }
    return false;
}

bool evaluateCondition(const Condition& condition, const ValueContext& context)
{
    // A failing later condition ends the test here, so the keys before it are not looked up at
    // all.
    if (condition.next && !evaluateCondition(*condition.next, context)) {
        return false;
    }
    std::wstring found;
    if (!lookupValue(context, condition.key, found)) {
        return false;
    }
    if (condition.op == L"==") {
        return found == condition.value;
    }
    if (condition.op == L"!=") {
        return found != condition.value;
    }
    // Any other operator asks only that the key is known, whatever its value.
    return true;
}

bool anyHolds(Constraint& chain, const ValueContext& context)
{
    // Every alternative gets a fresh flag, even after one has held, because
    // the host records report each of them.
    bool any = false;
    for (Constraint* alternative = &chain; alternative; alternative = alternative->next.get()) {
        // An alternative without a condition keeps the flag it already has, and that flag still
        // counts in the result.
        if (alternative->condition) {
            alternative->holds = evaluateCondition(*alternative->condition, context);
        }
        any = any || alternative->holds;
    }
    return any;
}

bool anyHeld(const Constraint* chain)
{
    for (; chain; chain = chain->next.get()) {
        if (chain->holds) {
            return true;
        }
    }
    return false;
}

std::wstring forcedText(const Constraint* chain)
{
    for (; chain; chain = chain->next.get()) {
        if (chain->holds) {
            // The search ends here even when the forced value is empty: if the first two
            // alternatives held, forcing "" and "A", the result is "" and not "A".
            return chain->forcedValue;
        }
    }
    return {};
}

bool applyConstraint(ItemDefinition& definition, const ValueContext& context)
{
    if (!definition.constraint || !anyHolds(*definition.constraint, context)) {
        return false;
    }
    std::wstring forced = forcedText(definition.constraint.get());
    if (!forced.empty()) {
        definition.currentValue = std::move(forced);
    }
    return true;
}

bool applyChoiceConstraints(ItemDefinition& definition, const ValueContext& context)
{
    bool anyEntryHeld = false;
    for (const auto& [choice, chain] : definition.choiceConstraints) {
        // The loop has no early exit because evaluating a chain also refreshes its stored flags,
        // including those of choices that are not current.
        if (!chain || !anyHolds(*chain, context)) {
            continue;
        }
        anyEntryHeld = true;
        // With current value "B" and default "A", a holding chain for "B" sets "A". Entries
        // visited later are then compared with "A".
        if (choice == definition.currentValue) {
            definition.currentValue = definition.defaultValue;
        }
    }
    return anyEntryHeld;
}

}  // namespace plugin
