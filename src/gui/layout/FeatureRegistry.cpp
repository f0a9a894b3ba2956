/*
 * Two lookup tables filled at registration and asked while a layout is resolved. Creators are
 * found by exact type name only, coordinator creators first by function name and then by exact
 * type name or pattern. A lookup changes nothing, and a miss answers null for the caller to
 * handle.
 */
#include "gui/layout/FeatureRegistry.h"

#include "gui/layout/PatternMatch.h"

namespace gui::layout {

void FeatureRegistry::addCreator(const std::wstring& typeName, FeatureCreateFunction creator)
{
    creators_.emplace(typeName, creator);
}

FeatureCreateFunction FeatureRegistry::findCreator(const std::wstring& typeName) const
{
    const auto found = creators_.find(typeName);
    return found != creators_.end() ? found->second : nullptr;
}

void FeatureRegistry::addCoordinatorCreator(const std::wstring& typeName, const std::wstring& functionName,
                                            std::shared_ptr<CoordinatorCreatorBase> creator)
{
    coordinatorCreators_[functionName].emplace(typeName, std::move(creator));
}

std::shared_ptr<CoordinatorCreatorBase> FeatureRegistry::findCoordinatorCreator(const std::wstring& typeName,
                                                                                const std::wstring& functionName) const
{
    const auto role = coordinatorCreators_.find(functionName);
    if (role == coordinatorCreators_.end()) {
        return nullptr;
    }
    const CreatorsByType& byType = role->second;
    // The exact key is tried before the scan, since "Gui::.*" sorts before "Gui::Image" and would
    // otherwise win.
    if (const auto exact = byType.find(typeName); exact != byType.end()) {
        return exact->second;
    }
    // Map order decides between patterns: for "Gui::Image", "Gui::.*" is met before "Gui::I.*",
    // because '.' sorts before 'I'.
    for (const auto& [pattern, creator] : byType) {
        if (matchesPattern(typeName, pattern)) {
            return creator;
        }
    }
    return nullptr;
}

}  // namespace gui::layout
