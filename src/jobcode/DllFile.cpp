/*
 * Loads a library by absolute path on request and looks up its exports, with the module handle
 * itself serving as the loaded flag.
 */
#include "jobcode/DllFile.h"

#include <shlwapi.h>

#include <new>

namespace jobcode {

bool DllFile::load() noexcept
{
    // A failed load leaves the handle empty, so the next call tries again.
    if (!module_) {
        module_.reset(LoadLibraryExW(name_.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    }
    return module_.valid();
}

FARPROC DllFile::entryPoint(const char* exportName) const noexcept
{
    if (!module_ || !exportName) {
        return nullptr;
    }
    return GetProcAddress(module_.get(), exportName);
}

std::unique_ptr<DllFile> createDllFile(const wchar_t* name) noexcept
{
    if (!name || PathIsRelativeW(name)) {
        return nullptr;
    }
    try {
        return std::make_unique<DllFile>(std::wstring(name));
    } catch (...) {  // the copy of the name or the object itself
        return nullptr;
    }
}

}  // namespace jobcode
