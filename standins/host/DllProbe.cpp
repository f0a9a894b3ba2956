// Loads a library by path, as the plug-in host does, and lists the names it
// exports.
#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv)
{
    // Exit codes tell the outcomes apart: 2 for wrong arguments, 1 when the library does not load,
    // 0 after a full run, whether or not it exports any names.
    if (argc != 2) {
        std::fwprintf(stderr, L"usage: dll_probe <library path>\n");
        return 2;
    }
    HMODULE module = LoadLibraryW(argv[1]);
    if (!module) {
        std::fwprintf(stderr, L"cannot load %ls (error %lu)\n", argv[1], GetLastError());
        return 1;
    }
    auto base = reinterpret_cast<const BYTE*>(module);
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    // The module handle is the image's base address, so offsets found in the mapped headers and
    // tables are simply added to it.
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    std::wprintf(L"loaded %ls\n", argv[1]);
    if (dir.VirtualAddress == 0) {
        std::wprintf(L"exports: none\n");
    } else {
        auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
        auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
        std::wprintf(L"exports (%lu):\n", exports->NumberOfNames);
        // The table holds offsets of 8-bit names; functions exported by ordinal alone have no
        // entry in it.
        for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
            std::printf("  %s\n", reinterpret_cast<const char*>(base + names[i]));
        }
    }
    FreeLibrary(module);
    std::wprintf(L"unloaded\n");
    return 0;
}
