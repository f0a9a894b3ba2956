// Gives a printer of this machine a shared overlay folder: writes the forms
// into the folder and stores the printer's device settings naming it, sealed
// with the job-code library and info record of the plug-in's folder.

#include "host/SharedOverlaySetup.h"

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 4 && !(argc == 6 && std::wstring(argv[4]) == L"--enable")) {
        std::fwprintf(stderr, L"usage: shared_overlay_setup <printer name> <shared folder> <plug-in folder>"
                              L" [--enable on|off]\n");
        return 2;
    }
    const std::wstring enable = argc == 6 ? argv[5] : L"on";
    const standin::SharedOverlaySetupResult result =
        standin::writeSharedOverlaySetup(argv[1], argv[2], argv[3], enable);
    if (!result.ok) {
        std::fwprintf(stderr, L"shared_overlay_setup: %ls\n", result.error.c_str());
        return 1;
    }
    std::wprintf(L"shared overlay folder of \"%ls\": %ls (enable_sharedoverlaydata \"%ls\")\n", argv[1], argv[2],
                 enable.c_str());
    for (const std::wstring& name : standin::sharedOverlayFormNames()) {
        std::wprintf(L"  form %ls\n", name.c_str());
    }
    return 0;
}
