#pragma once
// The table behind a dialog's layout registrations, shared by every module
// of the dialog: the create function of each layout type name, and the
// coordinator creators that "call::" values reach by function name (the
// role, such as "refer") and the type of the object they call. Keys are
// ordered by UTF-16 code units; a second registration under a key is
// ignored.

#include "gui/layout/DiDeferred.h"
#include "gui/layout/DiFunction.h"

#include <map>
#include <memory>
#include <string>

namespace gui::layout {

class FeatureRegistry {
public:
    FeatureRegistry() = default;
    FeatureRegistry(const FeatureRegistry&) = delete;
    FeatureRegistry& operator=(const FeatureRegistry&) = delete;
    virtual ~FeatureRegistry() = default;

    void addCreator(const std::wstring& typeName, FeatureCreateFunction creator);
    // Exact, case-sensitive lookup; null when the type name is not there.
    [[nodiscard]] FeatureCreateFunction findCreator(const std::wstring& typeName) const;

    // typeName is a type name or a pattern of type names.
    void addCoordinatorCreator(const std::wstring& typeName, const std::wstring& functionName,
                               std::shared_ptr<CoordinatorCreatorBase> creator);
    // The creator registered for the function name under the exact type
    // name, else under the first key, in key order, that matches the type name
    // as a pattern (matchesPattern); empty when there is none.
    [[nodiscard]] std::shared_ptr<CoordinatorCreatorBase> findCoordinatorCreator(
        const std::wstring& typeName, const std::wstring& functionName) const;

private:
    using CreatorsByType = std::map<std::wstring, std::shared_ptr<CoordinatorCreatorBase>>;

    std::map<std::wstring, FeatureCreateFunction> creators_;
    std::map<std::wstring, CreatorsByType> coordinatorCreators_;
};

}  // namespace gui::layout
