// A library that loads and offers nothing: the job-code loader must refuse
// it, and tests load copies of it as the plug-in module that locates the ini
// file and the library beside it.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
