#pragma once
// Real plug-in objects with known entries for the tests of the setting
// items: the entries are written as the documents the setting repository
// reads (presets into the host's "primary" factory list, the rest into the
// user's stored list) in stores of their own, then loaded by the factory.

#include "ModelTestSupport.h"
#include "plugin/StampSheetPlugin.h"
#include "storage/TextUtils.h"
#include "support/JsonDocuments.h"

#include <memory>
#include <string>
#include <vector>

namespace settingstest {

struct KnownEntry {
    std::wstring type;  // "preset" or "users"
    std::wstring name;
    std::wstring filePath;
    std::wstring firstPageOnly;  // empty leaves the option out of the document
};

// The plug-in objects it makes must go before it: they use its host object.
class KnownEntries {
public:
    // Every label gives stores of their own; one fixture serves one set of
    // entries.
    explicit KnownEntries(const std::wstring& label) : stores_(label) {}

    // The entries loaded in order at the support level, and the named one
    // selected (none for an empty name); with a shared folder, its forms
    // too.
    std::shared_ptr<plugin::StampSheetPlugin> make(const std::wstring& supportLevel,
                                                   const std::vector<KnownEntry>& entries, const std::wstring& selected,
                                                   const std::wstring& sharedFolder = L"")
    {
        Json::Value presets;
        Json::Value users;
        presets["factory_list"] = Json::Value(Json::arrayValue);
        users["factory_list"] = Json::Value(Json::arrayValue);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const KnownEntry& entry = entries[i];
            Json::Value document;
            Json::Value& settings = document["settings"];
            settings["type"] = storage::wideToUtf8(entry.type);
            settings["name"] = storage::wideToUtf8(entry.name);
            settings["filepath"] = storage::wideToUtf8(entry.filePath);
            if (!entry.firstPageOnly.empty()) {
                settings["firstpageonly"] = storage::wideToUtf8(entry.firstPageOnly);
            }
            const std::wstring list = entry.type == plugin::entry_type::preset ? L"primary" : L"users";
            const std::string name = "entry" + std::to_string(i);
            modeltest::writeFileWithFolders(stores_.listFolder(list) + storage::utf8ToWide(name) + L".json",
                                            jsontest::show(document));
            (list == L"primary" ? presets : users)["factory_list"].append(name);
        }
        modeltest::writeFileWithFolders(stores_.listFolder(L"primary") + L"settings.json", jsontest::show(presets));
        modeltest::writeFileWithFolders(stores_.listFolder(L"users") + L"settings.json", jsontest::show(users));

        stores_.reopen();
        auto made = plugin::createStampSheetPlugin(stores_.local, stores_.registry, host_.object.object(),
                                                   host_.callbacks.copy(), supportLevel, sharedFolder);
        EXPECT_TRUE(made);
        if (made && !selected.empty()) {
            made->selectName(selected);
            EXPECT_EQ(made->getSelectedName(), selected) << "the entry was not loaded";
        }
        return made;
    }

    // A plug-in object made anew from what the stores hold now, as the next
    // hook makes it (nothing cached by the earlier ones is seen).
    std::shared_ptr<plugin::StampSheetPlugin> reload(const std::wstring& supportLevel,
                                                     const std::wstring& sharedFolder = L"")
    {
        stores_.reopen();
        return plugin::createStampSheetPlugin(stores_.local, stores_.registry, host_.object.object(),
                                              host_.callbacks.copy(), supportLevel, sharedFolder);
    }

    // From now on the user's list cannot be written: a file stands where
    // its folder was (the list read before stays cached where it was read).
    void blockUserListWrites()
    {
        std::wstring folder = stores_.listFolder(L"users");
        folder.pop_back();
        testing_support::removeTreeRaw(folder);
        testing_support::writeFileRaw(folder, "no folder");
    }

    // A preset and two user entries, the last selected; only it has the
    // first-page option on.
    std::shared_ptr<plugin::StampSheetPlugin> threeEntries(const std::wstring& supportLevel)
    {
        return make(supportLevel,
                    {{L"preset", L"Draft", L"C:\\d.ppo", L""},
                     {L"users", L"Mine", L"C:\\m.ppo", L""},
                     {L"users", L"Copy", L"C:\\c.ppo", L"on"}},
                    L"users__Copy");
    }

private:
    modeltest::ModelStores stores_;
    modeltest::ModelHost host_;
};

}  // namespace settingstest
