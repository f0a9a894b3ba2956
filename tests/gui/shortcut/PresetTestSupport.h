#pragma once
// Shared by the preset tests: the stores of a driver of the tests' own (its
// local store folder with the archive of delivered presets, its registry
// tree), the driver data of the preset test printer (ctest fixture
// "preset_printer"), the host's printer object, and a screen's value context
// as a map.

#include "gui/shortcut/ShortcutAuth.h"
#include "gui/shortcut/ShortcutStorageCreators.h"
#include "gui/shortcut/ShortcutValueContext.h"
#include "platform/Unique.h"
#include "storage/LocalStorage.h"
#include "storage/LocalStoreTestSupport.h"
#include "storage/LockedFile.h"
#include "storage/PrinterDataStorage.h"
#include "storage/SpoolerPrinterHandle.h"
#include "storage/TextUtils.h"
#include "storage/UserRegistoryStorage.h"
#include "storage/WinSpool.h"
#include "support/TempFolder.h"
#include "support/TestRegistry.h"

#include <gtest/gtest.h>
#include <json/writer.h>

#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace presettest {

using Bytes = std::vector<std::uint8_t>;
using gui::shortcut::ShortcutValues;

inline const std::wstring kPrinter = L"StampSheet Preset Test Printer";
inline const std::wstring kPrinterFolder = L"PresetTest";
inline const std::wstring kPrinterDataKey = L"PrinterDriverData";
// For the printer object of a user who cannot administer the printer.
inline const std::wstring kNoSuchPrinter = L"StampSheet Preset Printer That Does Not Exist";

inline Bytes bytesOf(const std::string& text)
{
    return {text.begin(), text.end()};
}

inline std::string textOf(const Bytes& bytes)
{
    return {bytes.begin(), bytes.end()};
}

// The stored form of a document: the compact writer's text.
inline std::string compact(const Json::Value& value)
{
    return Json::FastWriter().write(value);
}

// --- the printer's driver data, read and written past the code under test

inline std::wstring printerRegistryKey(const std::wstring& printer)
{
    return L"System\\CurrentControlSet\\Control\\Print\\Printers\\" + printer + L"\\";
}

// Deletes a printer-data value where the spooler keeps it, in the machine's
// registry: Wine's DeletePrinterDataExW only answers an error.
inline DWORD deleteFromPrinterRegistry(HANDLE printer, const wchar_t* key, const wchar_t* valueName)
{
    DWORD needed = 0;
    GetPrinterW(printer, 4, nullptr, 0, &needed);
    if (needed == 0) {
        return ERROR_INVALID_HANDLE;
    }
    std::vector<BYTE> info(needed);
    if (!GetPrinterW(printer, 4, info.data(), needed, &needed)) {
        return GetLastError();
    }
    const std::wstring name = reinterpret_cast<PRINTER_INFO_4W*>(info.data())->pPrinterName;
    return static_cast<DWORD>(
        RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, (printerRegistryKey(name) + key).c_str(), valueName));
}

// The preset test printer opened for reading past the code under test; the
// presets' values in its data cleared before and after, and printer-data
// deletion done in the registry meanwhile.
class PresetPrinter {
public:
    PresetPrinter() : previousDeleter_(storage::setPrinterDataDeleter(&deleteFromPrinterRegistry))
    {
        HANDLE handle = nullptr;
        if (OpenPrinterW(const_cast<wchar_t*>(kPrinter.c_str()), &handle, nullptr)) {
            printer_.reset(handle);
        }
        clearPresetValues();
    }
    ~PresetPrinter()
    {
        clearPresetValues();
        storage::setPrinterDataDeleter(previousDeleter_);
    }
    PresetPrinter(const PresetPrinter&) = delete;
    PresetPrinter& operator=(const PresetPrinter&) = delete;

    [[nodiscard]] bool valid() const { return printer_.valid(); }

    [[nodiscard]] std::optional<Bytes> read(const std::wstring& name) const
    {
        DWORD type = 0;
        DWORD needed = 0;
        GetPrinterDataExW(printer_.get(), kPrinterDataKey.c_str(), name.c_str(), &type, nullptr, 0, &needed);
        Bytes bytes(needed);
        if (needed == 0 || GetPrinterDataExW(printer_.get(), kPrinterDataKey.c_str(), name.c_str(), &type,
                                             bytes.data(), needed, &needed) != ERROR_SUCCESS) {
            return std::nullopt;
        }
        return bytes;
    }

    void write(const std::wstring& name, const std::string& text) const
    {
        Bytes bytes = bytesOf(text);
        ASSERT_EQ(SetPrinterDataExW(printer_.get(), kPrinterDataKey.c_str(), name.c_str(), REG_BINARY, bytes.data(),
                                    static_cast<DWORD>(bytes.size())),
                  static_cast<DWORD>(ERROR_SUCCESS));
    }

private:
    void clearPresetValues() const
    {
        const std::wstring key = printerRegistryKey(kPrinter) + kPrinterDataKey;
        HKEY handle = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ | KEY_SET_VALUE, &handle) != ERROR_SUCCESS) {
            return;
        }
        std::vector<std::wstring> doomed;
        wchar_t name[512];
        for (DWORD i = 0;; ++i) {
            DWORD size = 512;
            if (RegEnumValueW(handle, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
                break;
            }
            const std::wstring value(name, size);
            if (value.rfind(L"shared_shortcut::", 0) == 0 || value.rfind(L"factory_shortcut::", 0) == 0) {
                doomed.push_back(value);
            }
        }
        for (const std::wstring& value : doomed) {
            RegDeleteValueW(handle, value.c_str());
        }
        RegCloseKey(handle);
    }

    platform::UniquePrinter printer_;
    storage::PrinterDataDeleter previousDeleter_;
};

// The preset test printer opened as the host opens it, for the host's
// printer object; invalid when it is missing.
inline platform::UniquePrinter openPresetPrinter()
{
    HANDLE handle = nullptr;
    platform::UniquePrinter printer;
    if (OpenPrinterW(const_cast<wchar_t*>(kPrinter.c_str()), &handle, nullptr)) {
        printer.reset(handle);
    }
    return printer;
}

// Stands for the host's printer object: the preset printer's handle, opened
// by the test, under a printer name of the test's choosing. A name that does
// not exist makes the administrator test fail for real while the printer's
// data is still read and written.
class HostPrinter : public storage::PrinterHandle {
public:
    HostPrinter(HANDLE handle, std::wstring name, std::wstring driver)
        : handle_(handle), name_(std::move(name)), driver_(std::move(driver))
    {
    }
    ~HostPrinter() = default;

    void* destroy(unsigned int) override { throw std::logic_error("the plug-in must not destroy a host object"); }
    HANDLE getHandle() override { return handle_; }
    DWORD getAccessMode() override { return 0; }
    BOOL isAdministrator() override { return FALSE; }
    const wchar_t* getPrinterName() override { return name_.c_str(); }
    const wchar_t* getGivenName() override { return name_.c_str(); }
    const wchar_t* getDriverName() override { return driver_.c_str(); }
    void attach(HANDLE) override {}
    const wchar_t* getDsPrinterName() override { return name_.c_str(); }
    const wchar_t* getFullPrinterName() override { return name_.c_str(); }

private:
    HANDLE handle_;
    std::wstring name_;
    std::wstring driver_;
};

// --- the stores of a driver of the tests' own

// Everything a preset store of the preset test printer stands on: a driver
// name of the test's own, its local store over the archive of delivered
// presets, its registry tree, and the printer's data through the plug-in's
// own printer object. All of it is removed before and after.
class PresetStoresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(printer_.valid()) << "the preset test printer is missing";
        ASSERT_NE(localStorage_, nullptr);
        ASSERT_NE(printerHandle_, nullptr);
        ASSERT_FALSE(localStorage_->getFolderPath().empty());
    }

    [[nodiscard]] const std::wstring& driver() const { return root_.driver(); }
    // The personal preset files' folder, ending with '\'.
    [[nodiscard]] std::wstring presetFolder() const { return localStorage_->getFolderPath() + L"gui\\shortcut\\"; }
    [[nodiscard]] std::wstring presetFile(const std::wstring& name) const { return presetFolder() + name + L".json"; }
    // The registry key of the personal presets, relative to HKEY_CURRENT_USER.
    [[nodiscard]] std::wstring presetKey() const { return registry_ / (kPrinterFolder + L"\\shortcut"); }

    void writePresetFile(const std::wstring& name, const std::string& text) const
    {
        const std::wstring folder = presetFolder();
        for (std::size_t end = folder.find(L'\\', 3); end != std::wstring::npos; end = folder.find(L'\\', end + 1)) {
            CreateDirectoryW(folder.substr(0, end).c_str(), nullptr);
        }
        testing_support::writeFileRaw(presetFile(name), text);
    }
    [[nodiscard]] std::optional<std::string> readPresetFile(const std::wstring& name) const
    {
        std::string text;
        return testing_support::readFileRaw(presetFile(name), text) ? std::optional<std::string>(text) : std::nullopt;
    }
    void writeRegistryPreset(const std::wstring& name, const std::string& text) const
    {
        ASSERT_EQ(testing_support::rawSetValue(presetKey(), name, REG_BINARY, bytesOf(text)), ERROR_SUCCESS);
    }
    [[nodiscard]] std::optional<std::string> readRegistryPreset(const std::wstring& name) const
    {
        std::optional<Bytes> bytes = testing_support::rawGetBytes(presetKey(), name);
        return bytes ? std::optional<std::string>(textOf(*bytes)) : std::nullopt;
    }

    [[nodiscard]] std::shared_ptr<gui::shortcut::Shortcut::Storage>
    personal(const std::shared_ptr<gui::shortcut::Shortcut::Auth>& auth, const std::wstring& location = L"") const
    {
        return gui::shortcut::createPersonalShortcutStorage(auth, localStorage_, location, driver(), kPrinter,
                                                            printerData_);
    }
    [[nodiscard]] std::shared_ptr<gui::shortcut::Shortcut::Storage>
    shared(const std::shared_ptr<gui::shortcut::Shortcut::Auth>& auth) const
    {
        return gui::shortcut::createSharedShortcutStorage(auth, printerData_, kPrinter);
    }
    [[nodiscard]] std::shared_ptr<gui::shortcut::Shortcut::Storage>
    factory(const std::shared_ptr<gui::shortcut::Shortcut::Auth>& auth) const
    {
        return gui::shortcut::createFactoryShortcutStorage(auth, localStorage_, printerData_, kPrinter);
    }

    // Administrator; user without and with the right to register presets.
    const std::shared_ptr<gui::shortcut::Shortcut::Auth> admin_ = gui::shortcut::makeShortcutAuth(0, 0);
    const std::shared_ptr<gui::shortcut::Shortcut::Auth> user_ = gui::shortcut::makeShortcutAuth(1, 0);
    const std::shared_ptr<gui::shortcut::Shortcut::Auth> registeringUser_ = gui::shortcut::makeShortcutAuth(1, 1);

    storetest::StoreRoot root_{L"presets"};
    testing_support::ScopedRegistryTree registry_{storage::kUserRegistryRoot + root_.driver()};
    PresetPrinter printer_;
    std::shared_ptr<storage::LocalStorage> localStorage_ = storage::createLocalStorage(
        root_.driver(), kPrinterFolder, testing_support::programFolder() + L"..\\testdata\\presets\\presets.zip",
        {L"ext"}, L"cfz");
    std::shared_ptr<storage::SpoolerPrinterHandle> printerHandle_ = storage::createPrinterHandle(kPrinter, 0);
    std::shared_ptr<storage::PrinterDataStorage> printerData_ = std::make_shared<storage::PrinterDataStorage>(
        printerHandle_.get(), nullptr, storage::kPrinterDriverDataKey);
};

// The text of the std::invalid_argument that make throws.
template <typename Make>
std::string invalidArgumentText(const Make& make)
{
    try {
        make();
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    return "(nothing thrown)";
}

// --- a screen's value context

// Settings by key. A key with a value record but no text (a setting that
// cannot be read back as text) is listed in noText; a key whose setting
// refuses new values in locked.
class MapValueContext : public gui::shortcut::Shortcut::ValueContext {
public:
    explicit MapValueContext(ShortcutValues values, std::vector<std::wstring> noText = {})
        : values(std::move(values)), noText(std::move(noText))
    {
    }

    std::optional<std::wstring> valueText(const std::wstring& key) override
    {
        const auto found = values.find(key);
        return found != values.end() ? std::optional<std::wstring>(found->second) : std::nullopt;
    }
    std::optional<std::wstring> currentText(const std::wstring& key) override
    {
        if (std::find(noText.begin(), noText.end(), key) != noText.end()) {
            return std::nullopt;
        }
        return valueText(key);
    }
    // Keys the dialog knows nothing of are not taken.
    void setValueMap(const ShortcutValues& map, bool) override
    {
        for (const auto& [key, value] : map) {
            if (values.count(key) != 0 && std::find(locked.begin(), locked.end(), key) == locked.end()) {
                values[key] = value;
            }
        }
    }
    void setValueList(const std::vector<std::wstring>& keys) override { listedKeys.push_back(keys); }

    ShortcutValues values;
    std::vector<std::wstring> noText;
    std::vector<std::wstring> locked;
    std::vector<std::vector<std::wstring>> listedKeys;
};

}  // namespace presettest
