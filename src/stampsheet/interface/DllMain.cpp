#include "plugin/LibraryEntry.h"

#include <windows.h>

namespace __gnu_cxx {
void __freeres() noexcept;
}

// The library entry does only what loading and unloading need.
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved)
{
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        plugin::onProcessAttach(module);
        break;
    case DLL_PROCESS_DETACH:
        plugin::onProcessDetach();
        // The C++ runtime linked into the library keeps an emergency pool for
        // exceptions thrown when memory runs out (about 73 KB on the C
        // runtime's heap), made at load and freed by nothing else: without
        // this every load of a host that loads and frees the plug-in kept it.
        // Only for FreeLibrary (null reserved word): at process exit the heaps
        // go with the process, and other threads may still be inside.
        if (reserved == nullptr) {
            __gnu_cxx::__freeres();
        }
        break;
    default:
        break;
    }
    return TRUE;
}
