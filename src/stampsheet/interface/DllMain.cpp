#include "plugin/LibraryEntry.h"

#include <windows.h>

// The library entry does only what loading and unloading need.
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID /*reserved*/)
{
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        plugin::onProcessAttach(module);
        break;
    case DLL_PROCESS_DETACH:
        plugin::onProcessDetach();
        break;
    default:
        break;
    }
    return TRUE;
}
