/*
 * Checks how chains of conditions are judged against a set of values, and how the alternatives
 * they guard force or reset an item's current value. A value is looked up in the context's own map
 * first and then asked of the host, which is played here by a map with a log of the keys asked
 * for. The conditions of one chain must all hold, while among alternatives the first that holds
 * decides. Judging alternatives also leaves a flag on each of them, so the functions that read
 * flags make sense only after an evaluation.
 */
#include "plugin/SettingConditions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace plugin;

namespace {

// A host that answers from a map and counts what it was asked.
struct AnsweringHost {
    std::map<std::wstring, std::wstring> values;
    std::vector<std::wstring> asked;
};

// Hands out a copy made with _wcsdup, which has to go back through releaseAnswer. A null result
// means an unknown key and differs from a known key with empty text. The key is logged before the
// search, so misses count as asked too.
const wchar_t* answer(void* context, const wchar_t* key)
{
    auto& host = *static_cast<AnsweringHost*>(context);
    host.asked.push_back(key);
    const auto found = host.values.find(key);
    return found == host.values.end() ? nullptr : _wcsdup(found->second.c_str());
}

void releaseAnswer(const wchar_t* text)
{
    free(const_cast<wchar_t*>(text));
}

// The callbacks keep a plain pointer to the host, so the host must outlive every context that uses
// them.
std::shared_ptr<HostCallbacks> callbacksFor(AnsweringHost* host)
{
    return std::make_shared<HostCallbacks>(HostCallbacks{host, &answer, &releaseAnswer, nullptr, nullptr});
}

std::shared_ptr<Condition> conditions(std::vector<Condition> list)
{
    std::shared_ptr<Condition> chain;
    for (auto& c : list) {
        appendCondition(chain, std::make_shared<Condition>(c));
    }
    return chain;
}

}  // namespace

TEST(SettingConditions, ConditionOutcomes)
{
    AnsweringHost host{{{L"poster", L""}, {L"jobtype", L"normal"}}, {}};
    ValueContext context;
    context.values = {{L"stm_print", L"on"}};
    context.queryCallbacks = callbacksFor(&host);

    struct Case {
        const char* what;
        std::vector<Condition> chain;
        bool holds;
    };
    // stm_print comes from the context, the other known keys from the host. An empty answer still
    // counts as found, so poster != "off" holds. cc_print is known to neither side, and then the
    // condition fails whatever its operator, even with !=.
    const Case cases[] = {
        {"own value equal", {{L"stm_print", L"on", L"=="}}, true},
        {"own value differs", {{L"stm_print", L"off", L"=="}}, false},
        {"host value, != on the empty text", {{L"poster", L"off", L"!="}}, true},
        {"key nobody knows", {{L"cc_print", L"off", L"!="}}, false},
        {"other operator holds once found", {{L"jobtype", L"x", L"<>"}}, true},
        {"other operator on an unknown key", {{L"cc_print", L"x", L"<>"}}, false},
        {"all must hold: first fails", {{L"stm_print", L"off", L"=="}, {L"jobtype", L"normal", L"=="}}, false},
        {"all must hold: last fails", {{L"stm_print", L"on", L"=="}, {L"jobtype", L"x", L"=="}}, false},
        {"all hold", {{L"stm_print", L"on", L"=="}, {L"jobtype", L"normal", L"=="}}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(evaluateCondition(*conditions(c.chain), context), c.holds) << c.what;
    }
}

TEST(SettingConditions, OwnValuesWinAndAHostWithoutContextIsNotAsked)
{
    AnsweringHost host{{{L"stm_print", L"off"}}, {}};
    ValueContext context;
    context.values = {{L"stm_print", L"on"}};
    context.queryCallbacks = callbacksFor(&host);
    std::wstring out;
    ASSERT_TRUE(lookupValue(context, L"stm_print", out));
    EXPECT_EQ(out, L"on");
    EXPECT_TRUE(host.asked.empty());

    // A null context pointer makes the host count as absent: the lookup fails without a call, so
    // the log stays empty.
    context.queryCallbacks->context = nullptr;
    EXPECT_FALSE(lookupValue(context, L"jobtype", out));
    EXPECT_TRUE(host.asked.empty());
    context.queryCallbacks.reset();
    EXPECT_FALSE(lookupValue(context, L"jobtype", out));
}

TEST(SettingConditions, FirstHoldingAlternativeDecidesTheForcedValue)
{
    ValueContext context;
    context.values = {{L"a", L"1"}, {L"b", L"1"}};
    // Each call builds a new chain, so no two cases share conditions.
    const auto holdsA = [] { return conditions({{L"a", L"1", L"=="}}); };
    const auto holdsB = [] { return conditions({{L"b", L"1", L"=="}}); };
    const auto fails = [] { return conditions({{L"a", L"2", L"=="}}); };

    struct Case {
        const char* what;
        std::vector<std::pair<std::shared_ptr<Condition>, std::wstring>> alternatives;
        bool constrained;
        std::wstring value;
    };
    // An alternative that holds with nothing to force still ends the search: in the second row
    // "second" is not applied and "kept" stays, yet the item counts as constrained.
    const Case cases[] = {
        {"both hold: first forced value wins", {{holdsA(), L"first"}, {holdsB(), L"second"}}, true, L"first"},
        {"first holds with nothing to force", {{holdsA(), L""}, {holdsB(), L"second"}}, true, L"kept"},
        {"only the later one holds", {{fails(), L"first"}, {holdsB(), L"second"}}, true, L"second"},
        {"none holds", {{fails(), L"first"}}, false, L"kept"},
    };
    for (const auto& c : cases) {
        ItemDefinition definition;
        definition.currentValue = L"kept";
        for (const auto& [condition, forced] : c.alternatives) {
            appendConstraint(definition.constraint, std::make_shared<Constraint>(condition, forced));
        }
        EXPECT_EQ(applyConstraint(definition, context), c.constrained) << c.what;
        EXPECT_EQ(definition.currentValue, c.value) << c.what;
        EXPECT_EQ(anyHeld(definition.constraint.get()), c.constrained) << c.what;
    }
}

TEST(SettingConditions, EveryAlternativeGetsItsFlag)
{
    ValueContext context;
    context.values = {{L"a", L"1"}};
    auto chain = std::make_shared<Constraint>(conditions({{L"a", L"1", L"=="}}), L"");
    appendConstraint(chain, std::make_shared<Constraint>(conditions({{L"a", L"2", L"!="}}), L"x"));
    appendConstraint(chain, std::make_shared<Constraint>(conditions({{L"a", L"1", L"!="}}), L"y"));
    chain->next->next->holds = true;  // a stale flag from an earlier query

    // Evaluation does not stop at the first success. With a = "1" the first alternative holds, the
    // second (a != "2") holds too, and the third (a != "1") fails and loses its stale flag.
    EXPECT_TRUE(anyHolds(*chain, context));
    EXPECT_TRUE(chain->holds);
    EXPECT_TRUE(chain->next->holds);
    EXPECT_FALSE(chain->next->next->holds);
    // Read from the head, the answer is the empty text of the first alternative, although the
    // second would force "x".
    EXPECT_EQ(forcedText(chain.get()), L"");
    EXPECT_EQ(forcedText(chain->next.get()), L"x");
}

TEST(SettingConditions, NoChainConstrainsNothing)
{
    ItemDefinition definition;
    definition.currentValue = L"v";
    EXPECT_FALSE(applyConstraint(definition, ValueContext{}));
    EXPECT_FALSE(anyHeld(nullptr));
    EXPECT_EQ(forcedText(nullptr), L"");
}

TEST(SettingConditions, HoldingChoiceChainSendsThatChoiceBackToTheDefault)
{
    ValueContext context;
    context.values = {{L"lock", L"on"}};
    ItemDefinition definition;
    definition.defaultValue = L"off";
    definition.choiceConstraints[L"on"] = std::make_shared<Constraint>(conditions({{L"lock", L"on", L"=="}}), L"");
    definition.choiceConstraints[L"big"] = std::make_shared<Constraint>(conditions({{L"lock", L"x", L"=="}}), L"");

    definition.currentValue = L"big";
    // The result tells whether the chain of some choice held, not whether the value changed: lock
    // is "on", so the chain of "on" holds while "big" is current.
    EXPECT_TRUE(applyChoiceConstraints(definition, context));
    EXPECT_EQ(definition.currentValue, L"big");  // a held chain of another choice changes nothing

    definition.currentValue = L"on";
    EXPECT_TRUE(applyChoiceConstraints(definition, context));
    EXPECT_EQ(definition.currentValue, L"off");

    context.values[L"lock"] = L"off";
    EXPECT_FALSE(applyChoiceConstraints(definition, context));
}
