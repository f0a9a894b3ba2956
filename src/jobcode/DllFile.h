#pragma once
// One library file of the job-code bridge, loaded on request and freed with
// the object.

#include "platform/Unique.h"

#include <windows.h>

#include <memory>
#include <string>

namespace jobcode {

class DllFile {
public:
    // Takes an absolute path; createDllFile is the checked way in.
    explicit DllFile(std::wstring name) noexcept : name_(std::move(name)) {}
    // Frees the library when it was loaded.
    virtual ~DllFile() = default;
    DllFile(const DllFile&) = delete;
    DllFile& operator=(const DllFile&) = delete;

    // LoadLibraryExW with LOAD_WITH_ALTERED_SEARCH_PATH, so that the
    // libraries it needs are looked for in its own folder first. True when a
    // module handle is held afterwards; a loaded file is not loaded again.
    [[nodiscard]] bool load() noexcept;

    // The exported function, or null when the file is not loaded or does not
    // export it.
    [[nodiscard]] FARPROC entryPoint(const char* exportName) const noexcept;

    [[nodiscard]] const std::wstring& name() const noexcept { return name_; }
    [[nodiscard]] HMODULE handle() const noexcept { return module_.get(); }
    [[nodiscard]] bool loaded() const noexcept { return module_.valid(); }

private:
    std::wstring name_;
    platform::UniqueModule module_;
};

// A holder for the file, not loaded yet; null when the name is null or a
// relative path (which would make the loader search for it), or when memory
// runs out. Never throws.
[[nodiscard]] std::unique_ptr<DllFile> createDllFile(const wchar_t* name) noexcept;

}  // namespace jobcode
