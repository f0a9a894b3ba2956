#pragma once
// The layout repository of one dialog (one per dialog launcher): the layout
// types the dialog supports, and the modules of its layout folder, each
// loaded from its file the first time it is asked for and kept for every
// later request, so that all screens of the dialog share one module per name.
//
// Register everything before the first loadModule: a module takes the
// registry that exists when it is made. Dialog thread only.

#include "gui/layout/DiDeferred.h"
#include "gui/layout/DiFunction.h"

#include <map>
#include <memory>
#include <string>

namespace storage {
class LocalStorage;
}

namespace gui::layout {

class FeatureRegistry;     // gui/layout/FeatureRegistry.h
class LayoutModuleHandle;  // gui/layout/LayoutModule.h
class ModuleLoader;        // gui/layout/ModuleLoader.h

class LayoutModuleSource {
public:
    // folder: the layout folder inside the store ("plugin/stampsheet/gui/layout").
    LayoutModuleSource(std::shared_ptr<storage::LocalStorage> storage, std::wstring folder);
    LayoutModuleSource(const LayoutModuleSource&) = delete;
    LayoutModuleSource& operator=(const LayoutModuleSource&) = delete;
    virtual ~LayoutModuleSource();

    // The first registration of a type name stays.
    void registerFeature(const std::wstring& typeName, FeatureCreateFunction creator);
    // typeName may be a pattern of type names; functionName is the role that
    // a "call::object.role" value names.
    void registerCoordinatorCreator(const std::wstring& typeName, const std::wstring& functionName,
                                    std::shared_ptr<CoordinatorCreatorBase> creator);

    // The module of that name: the cached one, else the one loaded now from
    // the first loader whose file (name + "." + extension) the store has in
    // the folder, either part. Empty when there is no file or it did not
    // load; only a module that loaded is cached, so a later request tries
    // again.
    [[nodiscard]] std::shared_ptr<LayoutModuleHandle> loadModule(const std::wstring& name);

    // Never null: an empty registry until the first registration.
    [[nodiscard]] const std::shared_ptr<FeatureRegistry>& registry();

private:
    void ensureLoaders();

    std::shared_ptr<FeatureRegistry> registry_;
    std::map<std::wstring, std::shared_ptr<LayoutModuleHandle>> cache_;
    std::shared_ptr<storage::LocalStorage> storage_;
    std::map<std::wstring, std::shared_ptr<ModuleLoader>> loaders_;
    std::wstring folder_;
};

}  // namespace gui::layout
