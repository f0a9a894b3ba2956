// A library with nothing in it but its version resource (VersionedModule.rc,
// UntranslatedModule.rc), for the file version tests.

#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
