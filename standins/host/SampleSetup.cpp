// Gives a printer of this machine the sample configuration: two form files
// in a folder and two named overlays of the user's for them in the printer's
// stores, and a preset (a factory overlay of the driver's) with its form in
// the same folder. Prints what the stores hold afterwards.

#include "host/SampleConfiguration.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

bool allListed(const standin::SampleConfigurationResult& result, const std::vector<std::wstring>& names)
{
    for (const std::wstring& name : names) {
        const auto listed = std::find_if(result.overlays.begin(), result.overlays.end(),
                                         [&name](const standin::SampleOverlay& o) { return o.name == name; });
        if (listed == result.overlays.end()) {
            std::fwprintf(stderr, L"sample_setup: \"%ls\" is missing from the stores\n", name.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) {
        std::fwprintf(stderr, L"usage: sample_setup <printer name> <form folder>\n");
        return 2;
    }
    // Every missing level of the folder is made; existing ones are fine.
    const std::wstring folder = argv[2];
    for (std::size_t at = folder.find_first_of(L"\\/", 3); at != std::wstring::npos;
         at = folder.find_first_of(L"\\/", at + 1)) {
        CreateDirectoryW(folder.substr(0, at).c_str(), nullptr);
    }
    CreateDirectoryW(folder.c_str(), nullptr);
    const standin::SampleConfigurationResult result = standin::writeSampleConfiguration(argv[1], argv[2]);
    if (!result.ok) {
        std::fwprintf(stderr, L"sample_setup: %ls\n", result.error.c_str());
        return 1;
    }
    std::wprintf(L"user overlays of \"%ls\" (%u):\n", argv[1], static_cast<unsigned>(result.overlays.size()));
    for (const standin::SampleOverlay& overlay : result.overlays) {
        std::wprintf(L"  \"%ls\" -> %ls (%ls)\n", overlay.name.c_str(), overlay.formPath.c_str(),
                     overlay.added ? L"stored now" : L"already stored");
    }
    const standin::SampleConfigurationResult presets = standin::writeSamplePresets(argv[1], argv[2]);
    if (!presets.ok) {
        std::fwprintf(stderr, L"sample_setup: %ls\n", presets.error.c_str());
        return 1;
    }
    std::wprintf(L"preset overlays of \"%ls\" (%u):\n", argv[1], static_cast<unsigned>(presets.overlays.size()));
    for (const standin::SampleOverlay& overlay : presets.overlays) {
        std::wprintf(L"  \"%ls\" -> %ls\n", overlay.name.c_str(), overlay.formPath.c_str());
    }
    return allListed(result, standin::sampleOverlayNames()) && allListed(presets, standin::samplePresetNames()) ? 0 : 1;
}
