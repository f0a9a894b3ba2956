#pragma once
// Shared by the tests of the overlay model: the stores of one printer in the
// Wine prefix's real C:\ProgramData and HKCU, under a driver name of the
// test's own (both trees removed before and after), with the host's object
// and callback block stand-ins, and raw access to the files and values the
// stores keep.

#include "host/HostCallbacks.h"
#include "host/HostObject.h"
#include "storage/LocalStorage.h"
#include "storage/LocalStoreTestSupport.h"
#include "storage/UserRegistoryStorage.h"
#include "support/TempFolder.h"
#include "support/TestRegistry.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace modeltest {

inline const std::wstring kPrinterFolder = L"P1";
inline const std::wstring kPrinterName = L"Model Test Printer";

// Creates every level of the file's folder, then writes the file.
inline void writeFileWithFolders(const std::wstring& path, const std::string& bytes)
{
    for (std::size_t at = path.find(L'\\', 3); at != std::wstring::npos; at = path.find(L'\\', at + 1)) {
        CreateDirectoryW(path.substr(0, at).c_str(), nullptr);
    }
    testing_support::writeFileRaw(path, bytes);
}

inline std::string contentOf(const std::wstring& path)
{
    std::string bytes;
    return testing_support::readFileRaw(path, bytes) ? bytes : std::string("<missing>");
}

// The names of the files directly in the folder, sorted.
inline std::vector<std::wstring> filesIn(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW((folder + L"*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            names.push_back(data.cFileName);
        }
    } while (FindNextFileW(search, &data));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

class ModelStores {
public:
    explicit ModelStores(const std::wstring& label)
        : root_(label), registryTree_(std::wstring(storage::kUserRegistryRoot) + root_.driver())
    {
        reopen();
    }

    // Store objects made anew, as the next hook makes them: nothing of what
    // the earlier ones cached is seen.
    void reopen()
    {
        local = storage::createLocalStorage(root_.driver(), kPrinterFolder, L"", {}, L"cfz");
        registry = storage::createUserRegistoryStorage(root_.driver(), kPrinterName, kPrinterFolder,
                                                       [](const std::wstring& driver, const std::wstring& folder) {
                                                           return storage::getLocalStoreFolder(driver, folder, false);
                                                       });
    }

    [[nodiscard]] std::wstring userFolder() const { return root_.userFolder(kPrinterFolder); }
    // The local store's folder of one list ("users" for the user's own).
    [[nodiscard]] std::wstring listFolder(const std::wstring& list) const
    {
        return userFolder() + L"plugin\\stampsheet\\list\\" + list + L"\\";
    }
    // HKCU key of the plug-in's values.
    [[nodiscard]] std::wstring registryKey() const
    {
        return registryTree_.key() + L"\\" + kPrinterFolder + L"\\stampsheet";
    }

    [[nodiscard]] std::string registryText(const std::wstring& name) const
    {
        const auto bytes = testing_support::rawGetBytes(registryKey(), name);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
    }
    void setRegistryText(const std::wstring& name, const std::string& text) const
    {
        ASSERT_EQ(testing_support::rawSetValue(registryKey(), name, REG_BINARY, testing_support::bytesOfText(text)),
                  ERROR_SUCCESS);
    }

    std::shared_ptr<storage::LocalStorage> local;
    std::shared_ptr<storage::UserRegistoryStorage> registry;

private:
    storetest::StoreRoot root_;
    testing_support::ScopedRegistryTree registryTree_;
};

// The host of one test: its object with the factory list names "primary"
// and "fallback", and its callback block.
struct ModelHost {
    ModelHost()
    {
        object.setPrimaryListName(std::wstring(L"primary"));
        object.setFallbackListName(std::wstring(L"fallback"));
    }
    ~ModelHost()
    {
        EXPECT_EQ(object.contractBreaches(), 0u);
        EXPECT_EQ(callbacks.outstandingTexts(), 0u) << "every host text is handed back";
    }

    void useRegistry(bool on)
    {
        if (on) {
            callbacks.setValue(L"usersetting_repository", L"currentuser");
        } else {
            callbacks.eraseValue(L"usersetting_repository");
        }
    }

    standin::HostObject object;
    standin::HostCallbacks callbacks;
};

}  // namespace modeltest
