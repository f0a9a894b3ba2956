/*
 * Redirects a loaded module's file calls by overwriting entries of its import address table, so
 * that each hooked call is recorded and then passed on with its arguments unchanged. Installing a
 * hook also saves the address the slot held, and the matching wrapper calls through that saved
 * pointer. The wrappers and the accessors share one unsynchronised set of counts. Resetting clears
 * the figures but leaves the hooks in place.
 */
#include "FileCalls.h"

#include <cstdio>
#include <cstring>
#include <cwctype>
#include <vector>

namespace bench {

namespace {

FileCallCounts counts;

decltype(&CreateFileW) realCreateFileW = nullptr;
decltype(&CreateFileA) realCreateFileA = nullptr;
decltype(&FindFirstFileW) realFindFirstFileW = nullptr;
using WideOpen = FILE* (*)(const wchar_t*, const wchar_t*);
using NarrowOpen = FILE* (*)(const char*, const char*);
WideOpen realWfopen = nullptr;
NarrowOpen realFopen = nullptr;

// Runs before the real call, so an open that fails is counted as well.
void countOpen(const std::wstring& name)
{
    ++counts.opens;
    std::vector<wchar_t> full(MAX_PATH * 4);
    // On success the result is the length without the terminator. It is 0 on failure and the
    // needed size when the buffer is too small; in both cases the name is kept as given.
    const DWORD length = GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    std::wstring path = length > 0 && length < full.size() ? std::wstring(full.data(), length) : name;
    for (wchar_t& c : path) {
        // Gives one key to different spellings: C:/Data/A.TXT and c:\data\a.txt both end up as
        // c:\data\a.txt.
        c = c == L'/' ? L'\\' : static_cast<wchar_t>(std::towlower(c));
    }
    ++counts.openedPaths[path];
}

std::wstring fromAnsi(const char* name)
{
    if (!name) {
        return {};
    }
    // With -1 as the input length the result includes the terminator: "abc" gives 4, and pop_back
    // below leaves 3 characters.
    const int length = MultiByteToWideChar(CP_ACP, 0, name, -1, nullptr, 0);
    std::wstring wide(length > 0 ? static_cast<std::size_t>(length) : 0, L'\0');
    if (length > 0) {
        MultiByteToWideChar(CP_ACP, 0, name, -1, wide.data(), length);
        wide.pop_back();
    }
    return wide;
}

HANDLE WINAPI countedCreateFileW(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                 DWORD disposition, DWORD flags, HANDLE pattern)
{
    // A std::wstring cannot be built from null, so null is counted as an empty name while the real
    // function still gets the null.
    countOpen(name ? name : L"");
    return realCreateFileW(name, access, share, security, disposition, flags, pattern);
}

HANDLE WINAPI countedCreateFileA(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                 DWORD disposition, DWORD flags, HANDLE pattern)
{
    countOpen(fromAnsi(name));
    return realCreateFileA(name, access, share, security, disposition, flags, pattern);
}

HANDLE WINAPI countedFindFirstFileW(LPCWSTR name, LPWIN32_FIND_DATAW data)
{
    ++counts.searches;
    return realFindFirstFileW(name, data);
}

FILE* countedWfopen(const wchar_t* name, const wchar_t* mode)
{
    countOpen(name ? name : L"");
    return realWfopen(name, mode);
}

FILE* countedFopen(const char* name, const char* mode)
{
    countOpen(fromAnsi(name));
    return realFopen(name, mode);
}

// Points the module's import of name at replacement; the import it had is
// written to original. False when the module does not import it.
bool hookImport(HMODULE module, const char* name, void* replacement, void** original)
{
    auto* base = reinterpret_cast<std::uint8_t*>(module);
    const auto* nt =
        reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.Size == 0) {
        return false;
    }
    for (auto* import = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress); import->Name != 0;
         ++import) {
        // The two tables run in parallel: the loader puts addresses into the FirstThunk slots,
        // while OriginalFirstThunk still leads to the names. Both pointers must advance together.
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            // An import by ordinal has no name record, so its value must not be used as an offset
            // to one.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) {
                continue;
            }
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), name) != 0) {
                continue;
            }
            DWORD old = 0;
            // Import slots may lie in read-only pages, so the page is made writable for the swap
            // and gets its old protection back afterwards.
            if (!VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &old)) {
                return false;
            }
            *original = reinterpret_cast<void*>(slots->u1.Function);
            slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, old, &old);
            return true;
        }
    }
    return false;
}

template <typename Function>
bool hook(HMODULE module, const char* name, Function replacement, Function& original)
{
    void* was = nullptr;
    if (!hookImport(module, name, reinterpret_cast<void*>(replacement), &was)) {
        return false;
    }
    original = reinterpret_cast<Function>(was);
    return true;
}

}  // namespace

// Call it once per module: a second call would save the wrappers as the originals, and they would
// then call themselves without end.
bool countFileCalls(HMODULE module)
{
    bool hooked = hook(module, "CreateFileW", &countedCreateFileW, realCreateFileW);
    // hook stands left of && so that it runs even after an earlier import was not found.
    hooked = hook(module, "CreateFileA", &countedCreateFileA, realCreateFileA) && hooked;
    hooked = hook(module, "FindFirstFileW", &countedFindFirstFileW, realFindFirstFileW) && hooked;
    hooked = hook(module, "_wfopen", &countedWfopen, realWfopen) && hooked;
    (void)hook(module, "fopen", &countedFopen, realFopen);
    return hooked;
}

// The reference is to the live counts, so copy a figure out before the next reset.
const FileCallCounts& fileCalls()
{
    return counts;
}

void resetFileCalls()
{
    counts = {};
}

}  // namespace bench
