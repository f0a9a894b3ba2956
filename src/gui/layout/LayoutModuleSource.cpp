/*
 * Hands out layout modules by name and answers repeated requests from a cache. On a miss,
 * loadModule makes an empty module around the shared registry, lets the loader of the first
 * extension found in the store fill it, and caches the handle once that succeeded. Registration
 * and loading both go through registry(), which makes the one registry on demand, so whichever
 * comes first creates it for the other.
 */
#include "gui/layout/LayoutModuleSource.h"

#include "gui/layout/DijLoader.h"
#include "gui/layout/FeatureRegistry.h"
#include "gui/layout/LayoutFailure.h"
#include "gui/layout/LayoutModule.h"
#include "storage/LocalStorage.h"

namespace gui::layout {

LayoutModuleSource::LayoutModuleSource(std::shared_ptr<storage::LocalStorage> storage, std::wstring folder)
    : storage_(std::move(storage)), folder_(std::move(folder))
{
}

LayoutModuleSource::~LayoutModuleSource() = default;

const std::shared_ptr<FeatureRegistry>& LayoutModuleSource::registry()
{
    if (!registry_) {
        registry_ = std::make_shared<FeatureRegistry>();
    }
    return registry_;
}

void LayoutModuleSource::registerFeature(const std::wstring& typeName, FeatureCreateFunction creator)
{
    runLayoutOperation([&] { registry()->addCreator(typeName, creator); });
}

void LayoutModuleSource::registerCoordinatorCreator(const std::wstring& typeName, const std::wstring& functionName,
                                                    std::shared_ptr<CoordinatorCreatorBase> creator)
{
    runLayoutOperation([&] { registry()->addCoordinatorCreator(typeName, functionName, std::move(creator)); });
}

void LayoutModuleSource::ensureLoaders()
{
    if (loaders_.empty()) {
        auto loader = std::make_shared<DijLoader>(storage_);
        // The std::move is only a cast: emplace takes the pointer after both arguments are
        // evaluated, so extension() still runs on a valid loader.
        loaders_.emplace(loader->extension(), std::move(loader));
    }
}

std::shared_ptr<LayoutModuleHandle> LayoutModuleSource::loadModule(const std::wstring& name)
{
    std::shared_ptr<LayoutModuleHandle> handle;
    runLayoutOperation([&] {
        ensureLoaders();
        if (const auto cached = cache_.find(name); cached != cache_.end()) {
            handle = cached->second;
            return;
        }
        if (!storage_) {
            return;
        }
        const auto module = std::make_shared<LayoutModule>(registry());
        for (const auto& [extension, loader] : loaders_) {
            if (!storage::localStoreExists(*storage_, folder_, name + L"." + extension, 2)) {
                continue;
            }
            if (loader->loadFile(module, folder_, name)) {
                auto loaded = std::make_shared<LayoutModuleHandle>(module);
                cache_.emplace(name, loaded);
                handle = std::move(loaded);
            }
            // The first file that exists decides. When it fails to load, no other extension is
            // tried, the handle stays empty and the cache is left unchanged.
            break;
        }
    });
    return handle;
}

}  // namespace gui::layout
