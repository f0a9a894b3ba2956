#pragma once
// A folder laid out as a driver installs the plug-in: the plug-in module (a
// copy of the library without entry points, loaded as stmpui.dll), its ini
// file beside it (stmpcl.ini) and the job-code library copies a test places.
// Each folder is fresh, so every copy loaded from it is a library instance of
// its own with its own stand-in state.

#include "StandInState.h"
#include "platform/Unique.h"
#include "storage/ByteBuffer.h"
#include "support/TempFolder.h"

#include <string>
#include <vector>

namespace jobcode_testing {

// Libraries built beside the test program.
inline constexpr const wchar_t* kStandIn = L"jobcode_standin.dll";  // both generations
inline constexpr const wchar_t* kStandInOlder = L"jobcode_standin_older.dll";
inline constexpr const wchar_t* kStandInPartial = L"jobcode_standin_partial.dll";  // no DDT_TranslateData
inline constexpr const wchar_t* kNoExports = L"jobcode_noexports.dll";

// stmpui.dll without its last 7 characters, then "cjc.dll".
inline constexpr const wchar_t* kSiblingName = L"stmcjc.dll";

// A made-up info record for the tests, as the ini setting gives it, and its
// two parts.
inline constexpr const char* kTestInfoHex = "0123456789abcdefFEDCBA98765432";
inline constexpr std::uint8_t kTestFirstPart[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};
inline constexpr std::uint8_t kTestSecondPart[7] = {0xfe, 0xdc, 0xba, 0x98, 0x76, 0x54, 0x32};

class PluginFolder {
public:
    PluginFolder();
    // Frees the libraries it loaded; the files go with the folder. Destroy
    // translators made on this folder first.
    ~PluginFolder() = default;
    PluginFolder(const PluginFolder&) = delete;
    PluginFolder& operator=(const PluginFolder&) = delete;

    [[nodiscard]] HMODULE module() const noexcept { return module_.get(); }
    [[nodiscard]] std::wstring path(const std::wstring& name) const { return folder_ / name; }

    // The whole ini file.
    void writeIni(const std::string& content) const;
    // "[common_scope]" and the lines given.
    void writeCommonScope(const std::string& lines) const { writeIni("[common_scope]\r\n" + lines); }

    // A copy of a library built beside the test program, under the name
    // given (which may hold a sub-folder, made as needed).
    void placeLibrary(const wchar_t* built, const std::wstring& name) const;

    // The stand-in state of the copy of that name, loading it (or taking the
    // instance already loaded) and keeping it loaded for the folder's life.
    standin::StandInState& state(const std::wstring& name);

    // Whether some module of the process is the file of that name.
    [[nodiscard]] bool isLoaded(const std::wstring& name) const;

private:
    testing_support::TempFolder folder_;  // first made, last gone
    platform::UniqueModule module_;
    std::vector<platform::UniqueModule> held_;
};

// --- bytes

[[nodiscard]] storage::ByteBuffer8 bufferOf(const std::string& bytes);
[[nodiscard]] storage::ByteBuffer8 bufferOf(const std::uint8_t* bytes, std::size_t length);
[[nodiscard]] std::string textOf(const storage::ByteBuffer8& buffer);

// What the stand-in library of that copy makes of the bytes when it seals
// them with the test info record, asked directly through its older exports
// (not through the plug-in's translator).
[[nodiscard]] std::string sealedByStandIn(PluginFolder& folder, const std::wstring& name, const std::string& plain);

}  // namespace jobcode_testing
