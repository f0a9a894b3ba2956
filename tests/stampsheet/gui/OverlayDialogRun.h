#pragma once
// The overlay dialogs as the launcher runs them, for the tests of the
// dialogs themselves: a real plug-in object over real stores with form
// files (OverlayDialogWorld.h), the stand-in host's dialog object holding
// the dialogs' settings (the overlay lists offer the entries the plug-in
// object holds whenever the host is asked for them, as the host learns
// them anew from the plug-in), the host's wordings, the test layouts of
// tests/stampsheet/gui/fixtures in the read-only store's archive with the
// plug-in's layout types registered and the plug-in object bound into each
// module, and a real property sheet whose page owns the dialogs.

#include "OverlayDialogWorld.h"
#include "gui/layout/BuilderTestSupport.h"
#include "gui/layout/LayoutModule.h"
#include "host/ui/HostWordings.h"
#include "host/ui/PropertySheetOwner.h"
#include "stampsheet/gui/OverlayLayoutTypes.h"
#include "stampsheet/gui/OverlayStoreBinding.h"
#include "stampsheet/gui/StampSheetSharedSubDialog.h"
#include "stampsheet/gui/SubDialog.h"
#include "support/TempFolder.h"
#include "support/WindowDriving.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace overlaytest {

// The archive tests/gui/layout/make_layout_fixtures.sh writes from the
// overlay dialogs' fixtures.
inline std::wstring overlayArchive()
{
    return testing_support::programFolder() + L"..\\testdata\\overlay\\layout.zip";
}

// The host's wording of a key, as the stand-in host has it; the key when it
// has none.
inline std::wstring hostText(const std::wstring& key)
{
    for (const standin::HostWording& wording : standin::hostWordings()) {
        if (wording.key == key) {
            return wording.text;
        }
    }
    return key;
}

inline constexpr const wchar_t* kEnableShared = L"enable_sharedoverlaydata";
inline constexpr const wchar_t* kSharedFolder = L"sharedoverlay_folderpath";

class OverlayDialogs {
public:
    // The entries (made from the world's form files) loaded at the support
    // level, the named one selected (none for an empty name).
    explicit OverlayDialogs(const std::wstring& selected,
                            const OverlayDialogWorld::EntriesOf& entriesOf = standardEntries,
                            const std::wstring& supportLevel = L"0")
    {
        made_ = std::make_unique<OverlayStore>(supportLevel, entriesOf(forms), selected, L"");
        plugin = made_->plugin;
        if (!plugin) {
            return;
        }
        addOverlaySettings(host, *plugin);
        standin::ValueTableStandin& table = host.valueTable();
        table.addItem(kEnableShared, standin::pickOneItem(L"off", {L"off", L"on"}));
        table.addItem(kSharedFolder, standin::stringItem(L"", {0, 260, L""}));
        std::vector<std::wstring> names = overlayDialogKeys(*plugin);
        names.insert(names.end(), {kEnableShared, kSharedFolder});
        table.setNameLists(names, {});
        table.setItemRefresher([this](const std::wstring& key, standin::ItemDescription& described) {
            const std::vector<std::wstring> lists = overlayListKeys();
            if (std::find(lists.begin(), lists.end(), key) != lists.end()) {
                std::get<standin::PickOneKind>(described.kind).choices = overlayEntryChoices(*plugin);
                addOverlayChoiceTexts(host, *plugin);
            }
        });
        standin::loadHostWordings(host.wordingTable());
        for (const auto& [key, text] : {std::pair{L"dialog_overlay_buttons", L"Overlays"},
                                        std::pair{L"dialog_overlay_group", L"Overlays"},
                                        std::pair{L"dialog_shared_folder", L"Shared Overlay Folder"},
                                        std::pair{L"sharedoverlay_browse", L"Browse..."}}) {
            host.wordingTable().addText(key, text);
        }
        stampsheet::gui::registerStampSheetComponents(source);
    }
    ~OverlayDialogs()
    {
        release();
        EXPECT_TRUE(host.valueTable().allGivenBack()) << "every record and value text is given back once";
    }
    OverlayDialogs(const OverlayDialogs&) = delete;
    OverlayDialogs& operator=(const OverlayDialogs&) = delete;

    // The overlay dialog of that test layout, owned by the sheet's page.
    [[nodiscard]] std::shared_ptr<stampsheet::gui::SubDialog> overlayDialog(const std::wstring& name)
    {
        bindStore(name);
        auto dialog = std::make_shared<stampsheet::gui::SubDialog>(name, environment(), owner.page(), plugin);
        dialogs_.push_back(dialog);
        return dialog;
    }
    [[nodiscard]] std::shared_ptr<stampsheet::gui::StampSheetSharedSubDialog> sharedDialog()
    {
        const std::wstring name = L"dialog_shared_folder";
        bindStore(name);
        auto dialog =
            std::make_shared<stampsheet::gui::StampSheetSharedSubDialog>(name, environment(), owner.page(), plugin);
        dialogs_.push_back(dialog);
        return dialog;
    }

    // The dialog run modally with the step inside its loop; false when a
    // later safety step had to end it.
    static bool run(gui::framework::Screen::Dialog& dialog, const std::function<void(HWND)>& step,
                    UINT safetyMilliseconds = 8000)
    {
        return buildertest::runModalWithStep(dialog, step, safetyMilliseconds);
    }

    // The window of the dialog's component of that name and class.
    static HWND windowOf(gui::framework::Screen& dialog, const std::wstring& name, const std::wstring& className)
    {
        const auto root = dialog.rootObject();
        const auto component = root ? root->findComponent(className, name) : nullptr;
        return component ? component->getHwnd() : nullptr;
    }
    // What the user types into an edit box: its text replaced.
    static void replaceText(HWND edit, const std::wstring& text)
    {
        SendMessageW(edit, EM_SETSEL, 0, -1);
        if (text.empty()) {
            SendMessageW(edit, WM_CLEAR, 0, 0);
            testing_support::pumpMessages(10);
        } else {
            testing_support::postCharacters(edit, text);
        }
    }
    static void typeInto(gui::framework::Screen& dialog, const std::wstring& name, const std::wstring& text)
    {
        replaceText(windowOf(dialog, name, L"EditBoxComponent"), text);
    }
    static void click(gui::framework::Screen& dialog, const std::wstring& name)
    {
        testing_support::clickButton(windowOf(dialog, name, L"PushButtonComponent"));
    }

    // The entry keys a plug-in object made anew from the stores lists: what
    // the last OK stored.
    [[nodiscard]] std::vector<std::wstring> storedEntryKeys()
    {
        const auto fresh = made_->reloaded();
        return fresh ? fresh->getEntryKeys() : std::vector<std::wstring>{L"<no plug-in object>"};
    }
    void blockUserListWrites() { made_->blockUserListWrites(); }

    // The dialogs, the repository and the value store, which holds the last
    // record it read until it goes.
    void release()
    {
        dialogs_.clear();
        source.reset();
        values.reset();
    }

    FormFiles forms;

private:
    std::unique_ptr<OverlayStore> made_;

public:
    std::shared_ptr<plugin::StampSheetPlugin> plugin;
    standin::DialogContextStandin host;
    storetest::StoreRoot root{L"overlay_dialogs"};
    std::shared_ptr<storage::LocalStorage> store =
        storage::createLocalStorage(root.driver(), L"P1", overlayArchive(), {}, L"ovd");
    std::shared_ptr<gui::layout::LayoutModuleSource> source =
        std::make_shared<gui::layout::LayoutModuleSource>(store, L"plugin/stampsheet/gui/layout");
    std::shared_ptr<gui::framework::ContextValueStore> values =
        std::make_shared<gui::framework::ContextValueStore>(&host);
    std::shared_ptr<gui::framework::ListenerRegistry> registry = std::make_shared<gui::framework::ListenerRegistry>();
    standin::PropertySheetOwner owner;

private:
    [[nodiscard]] gui::framework::ScreenEnvironment environment()
    {
        return gui::framework::ScreenEnvironment(nullptr, &host, nullptr, nullptr, source, values, registry, store,
                                                 nullptr, false);
    }
    // As the launcher does before the first screen resolves the module.
    void bindStore(const std::wstring& name)
    {
        const auto handle = source->loadModule(name);
        ASSERT_NE(handle, nullptr) << "no test layout " << testing::PrintToString(name);
        stampsheet::gui::bindStampSheetStore(*handle->module(), plugin);
    }

    std::vector<std::shared_ptr<gui::framework::Screen::Dialog>> dialogs_;
};

}  // namespace overlaytest
