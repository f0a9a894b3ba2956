#pragma once
// A reader of one kind of layout file, kept by the layout repository under
// the file extension it reads. It only translates the file into builder
// calls on a LayoutModule; it caches nothing and builds no feature.

#include <memory>
#include <string>

namespace gui::layout {

class LayoutModule;  // gui/layout/LayoutModule.h

class ModuleLoader {
public:
    ModuleLoader() = default;
    ModuleLoader(const ModuleLoader&) = delete;
    ModuleLoader& operator=(const ModuleLoader&) = delete;
    virtual ~ModuleLoader() = default;

    // Builds the module from UTF-8 JSON text; false when it does not parse.
    virtual bool loadText(const std::shared_ptr<LayoutModule>& module, const std::wstring& name,
                          const std::string& text) = 0;
    // Builds the module from the stored document name + "." + extension() in
    // the folder; false when there is none.
    virtual bool loadFile(const std::shared_ptr<LayoutModule>& module, const std::wstring& folder,
                          const std::wstring& name) = 0;
    // Without the dot.
    [[nodiscard]] virtual std::wstring extension() const = 0;
};

}  // namespace gui::layout
