#pragma once
// A sample configuration for one printer, made the way a user makes it in the
// overlay dialog: two form files written into a folder, then registered as
// the user's named overlays through the plug-in's own objects over the
// printer's stores, and stored. Beside them, the driver's factory overlays
// as a driver delivers them: documents of the host's first factory list.

#include <string>
#include <vector>

namespace standin {

struct SampleOverlay {
    std::wstring name;
    std::wstring formPath;
    // False when an entry of that name and path was already stored.
    bool added = false;
};

struct SampleConfigurationResult {
    bool ok = false;
    // What went wrong when ok is false.
    std::wstring error;
    // The user's overlays as a fresh plug-in object lists them after storing.
    std::vector<SampleOverlay> overlays;
};

// The display names of the sample overlays, in the order they are added.
[[nodiscard]] const std::vector<std::wstring>& sampleOverlayNames();

// formFolder must exist; its form files are replaced. Running it again adds
// nothing that is stored already, and points an entry whose form moved at
// the new path.
[[nodiscard]] SampleConfigurationResult writeSampleConfiguration(const std::wstring& printerName,
                                                                 const std::wstring& formFolder);

// Deletes the user's overlays of the printer other than the samples, as the
// overlay dialog deletes them, and stores the rest; presets and shared forms
// stay. Empty when done, else what went wrong.
[[nodiscard]] std::wstring removeOtherUserOverlays(const std::wstring& printerName);

// The display names of the sample presets.
[[nodiscard]] const std::vector<std::wstring>& samplePresetNames();

// Writes each preset's form file into formFolder (which must exist) and the
// documents of the factory list "factory_overlays" (the list document and
// one document per preset) into the printer's store, replacing what that
// list held. The result lists the presets as a fresh plug-in object loads
// them; added is true for each, as the documents are written every time.
[[nodiscard]] SampleConfigurationResult writeSamplePresets(const std::wstring& printerName,
                                                           const std::wstring& formFolder);

}  // namespace standin
