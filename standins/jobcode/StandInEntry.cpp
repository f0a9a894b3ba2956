// The stand-in library's entry. The plug-in loads and frees the job-code
// library for every read, so a long-running host loads it thousands of
// times: a copy must give back everything it took when it is freed.
//
// The C++ runtime is linked into the library, and with it the runtime's
// emergency pool for exceptions thrown when memory runs out (about 73 KB on
// the C runtime's heap), which a static constructor allocates at load and
// nothing frees: without the call below each load of the library kept it.
// __freeres is the runtime's own hook for giving it back.

#include <windows.h>

namespace __gnu_cxx {
void __freeres() noexcept;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved)
{
    // A null reserved word means FreeLibrary; at process exit (non-null)
    // the heaps go with the process, and other threads may still be in the
    // library.
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
        __gnu_cxx::__freeres();
    }
    return TRUE;
}
