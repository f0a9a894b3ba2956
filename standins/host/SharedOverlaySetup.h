#pragma once
// The administrator's side of shared overlays, as the driver's own tools do
// it: ".ppo" forms in a shared folder, and the printer's device settings
// naming that folder, stored the way the driver stores them (a compressed
// JSON blob sealed by the job-code library with the deployment's info
// record). The library is asked through its own exports, so that what the
// plug-in later deciphers was made independently of the plug-in's bridge.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace standin {

using ByteVector = std::vector<std::uint8_t>;

// The form file names (extension included) written by writeSharedOverlayForms.
[[nodiscard]] const std::vector<std::wstring>& sharedOverlayFormNames();

// Makes the folder (every missing level) and writes the forms into it; false
// when one cannot be written.
[[nodiscard]] bool writeSharedOverlayForms(const std::wstring& folder);

// {"enable_sharedoverlaydata":"<enable>","sharedoverlay_folderpath":"<folder>"}
// as UTF-8 JSON text.
[[nodiscard]] std::string deviceSettingsJson(const std::wstring& enable, const std::wstring& folder);

// A 32-bit little-endian length of the text, then the text as a zlib stream.
[[nodiscard]] ByteVector compressedJsonBlob(const std::string& json);

// The 15 bytes of an info record from its 30 hex digits; none for anything
// else.
[[nodiscard]] std::optional<ByteVector> infoRecordFromHex(const std::wstring& hex);

// The bytes sealed (kind 3) by the job-code library at that path with the
// record; none when the library cannot be loaded or refuses.
[[nodiscard]] std::optional<ByteVector> sealWithJobCodeLibrary(const std::wstring& libraryPath,
                                                               const ByteVector& infoRecord, const ByteVector& plain);

// Stores the bytes as the printer's "ui_scope::Device_Settings" (REG_BINARY),
// or removes that value (empties it where the spooler cannot remove it)
// when bytes is none. False with the spooler's error
// in *error when the printer cannot be opened or written.
[[nodiscard]] bool storeDeviceSettings(const std::wstring& printerName, const std::optional<ByteVector>& bytes,
                                       std::wstring* error = nullptr);

struct SharedOverlaySetupResult {
    bool ok = false;
    std::wstring error;
};

// The whole set-up for a plug-in folder laid out as a deployment: the
// job-code library stmcjc.dll and the ini stmpcl.ini beside the plug-in, the
// info record read from the ini's [common_scope] JobCode_TranslationInfo.
[[nodiscard]] SharedOverlaySetupResult writeSharedOverlaySetup(const std::wstring& printerName,
                                                               const std::wstring& sharedFolder,
                                                               const std::wstring& pluginFolder,
                                                               const std::wstring& enable = L"on");

}  // namespace standin
