#pragma once
// The root node of a dialog's layout module ("Screen::Dialog"): its build
// collects the dialog's top-level controls (the node's children) in one
// plain container, the screen's control tree, and hands the names of
// "transition_checked_items" to the screen's registration check, which on OK
// checks each such setting's text against its length limits. Its second
// pass sizes the dialog ("width", "height", 100 units each by default) and
// removes the context-help button when "context_help" is false. It makes no
// control of its own and no coordinator.

#include "gui/layout/Feature.h"
#include "gui/layout/ParameterReaders.h"

#include <memory>
#include <string>
#include <vector>

namespace gui::layout {

class DialogScreenFeature : public BasicFeature {
public:
    // Throws std::runtime_error "Not Found : ScreenContext." without a
    // "context" (nothing is built then).
    void build(const std::wstring& name, const ParameterHash& params) override;
    // Nothing without a "screen" of the type "Screen::Dialog".
    void link(const ParameterHash& params) override;

    [[nodiscard]] static std::shared_ptr<Feature> create(const std::wstring& name, const ParameterHash& params)
    {
        return createFeature<DialogScreenFeature>(name, params);
    }
};

// The texts of the array's text values whose type name matches the pattern
// (every text value for an empty pattern), in array order; the other values
// are passed over.
[[nodiscard]] std::vector<std::wstring> collectStringItems(const std::shared_ptr<DI::Set::Array>& array,
                                                           const std::wstring& pattern);

}  // namespace gui::layout
