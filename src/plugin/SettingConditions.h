#pragma once
// Evaluation of constraint chains (plugin/ItemDefinition.h) against the
// settings' values and the host's. A key that neither knows makes its
// condition fail; nothing here throws but allocation failures.

#include "plugin/HostInterface.h"
#include "plugin/ItemDefinition.h"

#include <map>
#include <memory>
#include <string>

namespace plugin {

// The values that conditions read: the settings' own values, copied in at
// each query, and the host's callback block for every other key.
struct ValueContext {
    std::map<std::wstring, std::wstring> values;
    std::shared_ptr<HostCallbacks> queryCallbacks;
};

// The set's values first; then, when there is a callback block with a
// context word, whatever the host answers. False when neither knows the key.
bool lookupValue(const ValueContext& context, const std::wstring& key, std::wstring& out);

// True when this condition and every later one of its chain hold. The chain
// is tested from its end towards its head, so the host may be asked for
// later keys before earlier ones.
bool evaluateCondition(const Condition& condition, const ValueContext& context);

// Evaluates every alternative of the chain, storing each one's outcome, and
// tells whether any holds.
bool anyHolds(Constraint& chain, const ValueContext& context);
// The same from the stored outcomes, without evaluating.
bool anyHeld(const Constraint* chain);
// The forced value of the first alternative that held at its last
// evaluation; empty when none held or that one forces nothing.
std::wstring forcedText(const Constraint* chain);

// Evaluates the definition's chain; when an alternative holds, its forced
// value (if any) becomes the current value and the answer is true.
bool applyConstraint(ItemDefinition& definition, const ValueContext& context);
// A current value whose own choice chain holds goes back to the default.
// True when any choice chain held.
bool applyChoiceConstraints(ItemDefinition& definition, const ValueContext& context);

}  // namespace plugin
