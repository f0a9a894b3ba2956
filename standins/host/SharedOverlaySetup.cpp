/*
 * Prepares a printer for shared overlays by putting form files in a folder and storing sealed
 * settings that name it. writeSharedOverlaySetup drives the rest: the settings become JSON, then a
 * length-prefixed zlib stream, then bytes sealed by the library, which go to the spooler. The
 * first step to fail ends the run with a text in the result. Nothing is rolled back, so forms
 * already written stay when a later step fails.
 */
#include "host/SharedOverlaySetup.h"

#include "host/FormFile.h"

#include <windows.h>
#include <winspool.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>

namespace standin {

namespace {

constexpr const wchar_t* kDeviceSettingsValue = L"ui_scope::Device_Settings";
constexpr std::int32_t kSealKind = 3;
constexpr std::int32_t kTwoPartInfo = 3;  // the older exports' type of the 15-byte record
constexpr std::size_t kInfoRecordSize = 15;

std::string utf8Of(const std::wstring& text)
{
    // WideCharToMultiByte treats a length of 0 as an error, so empty text is answered here.
    if (text.empty()) {
        return {};
    }
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

// Works byte by byte on UTF-8, which is enough because no byte of a multi-byte character equals a
// quote, a backslash or a control code. The path \\srv\forms comes out as "\\\\srv\\forms".
std::string jsonString(const std::wstring& text)
{
    std::string out = "\"";
    for (const char c : utf8Of(text)) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void makeFolders(const std::wstring& folder)
{
    // Starting at index 3 passes over the separator of a drive root. For C:\a\b the first hit is
    // index 4, so C:\a is made here and C:\a\b after the loop. Results are ignored because a level
    // that already exists also makes the call fail; a folder that is really absent shows when a
    // form is written into it.
    for (std::size_t at = folder.find_first_of(L"\\/", 3); at != std::wstring::npos;
         at = folder.find_first_of(L"\\/", at + 1)) {
        CreateDirectoryW(folder.substr(0, at).c_str(), nullptr);
    }
    CreateDirectoryW(folder.c_str(), nullptr);
}

std::wstring withSeparator(std::wstring folder)
{
    // An empty folder stays empty, so a name joined to it stays relative instead of pointing at
    // the drive's root.
    if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') {
        folder += L'\\';
    }
    return folder;
}

// Keeps the module loaded for its own lifetime, so pointers from entry must not be called after it
// is gone. Copying is off because two owners would free the module twice.
struct Library {
    explicit Library(const std::wstring& path) : module(LoadLibraryW(path.c_str())) {}
    ~Library()
    {
        if (module) {
            FreeLibrary(module);
        }
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    template <typename Fn>
    Fn entry(const char* name) const
    {
        return reinterpret_cast<Fn>(GetProcAddress(module, name));
    }

    HMODULE module;
};

struct Printer {
    explicit Printer(const std::wstring& name)
    {
        // Writing printer data needs more than the default access, so an account without full
        // rights to the printer fails here and the handle stays null.
        PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
        if (!OpenPrinterW(const_cast<wchar_t*>(name.c_str()), &handle, &defaults)) {
            handle = nullptr;
        }
    }
    ~Printer()
    {
        if (handle) {
            ClosePrinter(handle);
        }
    }
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    HANDLE handle = nullptr;
};

}  // namespace

const std::vector<std::wstring>& sharedOverlayFormNames()
{
    static const std::vector<std::wstring> names{L"Company Letterhead.ppo", L"Approved.ppo"};
    return names;
}

bool writeSharedOverlayForms(const std::wstring& folder)
{
    makeFolders(folder);
    for (const std::wstring& name : sharedOverlayFormNames()) {
        if (!writeFormFile(withSeparator(folder) + name)) {
            return false;
        }
    }
    return true;
}

std::string deviceSettingsJson(const std::wstring& enable, const std::wstring& folder)
{
    return "{\"enable_sharedoverlaydata\":" + jsonString(enable) +
           ",\"sharedoverlay_folderpath\":" + jsonString(folder) + "}";
}

ByteVector compressedJsonBlob(const std::string& json)
{
    // compressBound gives the worst case for this length. compress then replaces size with the
    // number of bytes really written, and the resize below cuts off the rest.
    uLongf size = compressBound(static_cast<uLong>(json.size()));
    ByteVector blob(4 + size);
    const auto length = static_cast<std::uint32_t>(json.size());
    for (int i = 0; i < 4; ++i) {
        // Shifting makes the byte order independent of the machine: a length of 300 (0x12C) is
        // stored as 2C 01 00 00.
        blob[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (8 * i));
    }
    if (compress(blob.data() + 4, &size, reinterpret_cast<const Bytef*>(json.data()),
                 static_cast<uLong>(json.size())) != Z_OK) {
        // Empty can only mean failure, as a finished blob holds at least the four length bytes.
        return {};
    }
    blob.resize(4 + size);
    return blob;
}

std::optional<ByteVector> infoRecordFromHex(const std::wstring& hex)
{
    if (hex.size() != 2 * kInfoRecordSize) {
        return std::nullopt;
    }
    // Takes both letter cases; -1 marks any other character, which voids the whole record.
    const auto digit = [](wchar_t c) -> int {
        if (c >= L'0' && c <= L'9') {
            return c - L'0';
        }
        if (c >= L'a' && c <= L'f') {
            return c - L'a' + 10;
        }
        if (c >= L'A' && c <= L'F') {
            return c - L'A' + 10;
        }
        return -1;
    };
    ByteVector record;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = digit(hex[i]);
        const int low = digit(hex[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        record.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return record;
}

// Calls the library in a fixed order: create, set the info record, ask for the size, translate,
// dispose. The Library object is destroyed last, so the code stays loaded until dispose has
// returned.
std::optional<ByteVector> sealWithJobCodeLibrary(const std::wstring& libraryPath, const ByteVector& infoRecord,
                                                 const ByteVector& plain)
{
    using Create = std::int32_t (*)(std::int32_t, void**);
    using Dispose = std::int32_t (*)(void*);
    using SetInfo = std::int32_t (*)(void*, std::int32_t, const void*, std::uint32_t);
    using Translate = std::int32_t (*)(void*, const void*, std::uint32_t, void*, std::uint32_t, std::uint32_t*);
    const Library library(libraryPath);
    const auto create = library.entry<Create>("DDT_CreateTranslator");
    const auto dispose = library.entry<Dispose>("DDT_DisposeTranslator");
    const auto setInfo = library.entry<SetInfo>("DDT_SetTranslationInfo");
    const auto translate = library.entry<Translate>("DDT_TranslateData");
    if (!library.module || !create || !dispose || !setInfo || !translate || infoRecord.size() != kInfoRecordSize) {
        return std::nullopt;
    }
    void* handle = nullptr;
    if (create(kSealKind, &handle) != 0) {
        return std::nullopt;
    }
    const auto length = static_cast<std::uint32_t>(plain.size());
    std::uint32_t need = 0;
    std::uint32_t got = 0;
    ByteVector sealed;
    // The chain stops at the first refusal. This translate call has no output buffer and only asks
    // for the size; the second one must then fill exactly that many bytes, or the result is thrown
    // away.
    bool ok = setInfo(handle, kTwoPartInfo, infoRecord.data(), kInfoRecordSize) == 0 &&
              translate(handle, plain.data(), length, nullptr, 0, &need) == 0 && need > 0;
    if (ok) {
        sealed.resize(need);
        ok = translate(handle, plain.data(), length, sealed.data(), need, &got) == 0 && got == need;
    }
    dispose(handle);
    if (!ok) {
        return std::nullopt;
    }
    return sealed;
}

bool storeDeviceSettings(const std::wstring& printerName, const std::optional<ByteVector>& bytes, std::wstring* error)
{
    const Printer printer(printerName);
    if (!printer.handle) {
        if (error) {
            *error =
                L"cannot open the printer \"" + printerName + L"\" (error " + std::to_wstring(GetLastError()) + L")";
        }
        return false;
    }
    // The printer data functions return their error code, so status is reported below and not
    // GetLastError.
    DWORD status = ERROR_SUCCESS;
    if (bytes) {
        status = SetPrinterDataW(printer.handle, const_cast<wchar_t*>(kDeviceSettingsValue), REG_BINARY,
                                 const_cast<BYTE*>(bytes->data()), static_cast<DWORD>(bytes->size()));
    } else {
        // Wine's spooler deletes no printer data, so the value is emptied
        // there instead; the plug-in reads an empty value as none.
        status = DeletePrinterDataExW(printer.handle, L"PrinterDriverData", kDeviceSettingsValue);
        if (status != ERROR_SUCCESS) {
            BYTE none = 0;
            status = SetPrinterDataW(printer.handle, const_cast<wchar_t*>(kDeviceSettingsValue), REG_BINARY, &none, 0);
        }
    }
    if (status != ERROR_SUCCESS && error) {
        *error = L"cannot write the printer data " + std::wstring(kDeviceSettingsValue) + L" (error " +
                 std::to_wstring(status) + L")";
    }
    return status == ERROR_SUCCESS;
}

SharedOverlaySetupResult writeSharedOverlaySetup(const std::wstring& printerName, const std::wstring& sharedFolder,
                                                 const std::wstring& pluginFolder, const std::wstring& enable)
{
    SharedOverlaySetupResult result;
    const std::wstring folder = withSeparator(pluginFolder);
    if (!writeSharedOverlayForms(sharedFolder)) {
        result.error = L"cannot write the forms into " + sharedFolder;
        return result;
    }
    wchar_t hex[64] = {};
    // A missing file or key gives the empty default, which infoRecordFromHex refuses. The buffer
    // holds 63 characters and a terminator; a longer value is cut to 63 and fails the 30-digit
    // check as well.
    GetPrivateProfileStringW(L"common_scope", L"JobCode_TranslationInfo", L"", hex, 64,
                             (folder + L"stmpcl.ini").c_str());
    std::optional<ByteVector> record = infoRecordFromHex(hex);
    SecureZeroMemory(hex, sizeof hex);
    if (!record) {
        result.error = L"the ini file " + folder + L"stmpcl.ini holds no usable JobCode_TranslationInfo";
        return result;
    }
    const std::string json = deviceSettingsJson(enable, sharedFolder);
    const ByteVector blob = compressedJsonBlob(json);
    std::optional<ByteVector> sealed = sealWithJobCodeLibrary(folder + L"stmcjc.dll", *record, blob);
    SecureZeroMemory(record->data(), record->size());
    // A failed compression gives an empty blob and is reported with the same text as a refused
    // seal.
    if (blob.empty() || !sealed) {
        result.error = L"the job-code library " + folder + L"stmcjc.dll did not seal the device settings";
        return result;
    }
    result.ok = storeDeviceSettings(printerName, sealed, &result.error);
    return result;
}

}  // namespace standin
