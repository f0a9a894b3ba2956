#pragma once
// The overlay dialog's world for the tests of its coordinators: a real
// plug-in object over real stores in the prefix (OverlayStore.h) with form
// files in a temporary folder and, on request, a shared overlay
// folder; the stand-in host's dialog object holding the dialog's settings as
// the host reports them for that object; and a real screen context with the
// dialog's value store and listener registry over it. The name and path
// keys are held by the value store, as the dialog's edit boxes hold them.

#include "OverlayStore.h"
#include "gui/framework/ContextValueStore.h"
#include "gui/framework/ListenerRegistry.h"
#include "gui/framework/ScreenContext.h"
#include "host/ui/DialogContextStandin.h"
#include "host/ui/JsonText.h"
#include "plugin/StampSheetPlugin.h"
#include "stampsheet/gui/OverlayDialogKeys.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace overlaytest {

using Values = std::map<std::wstring, std::wstring>;

// The host's texts of the wording keys the coordinators use.
inline const Values& wordings()
{
    static const Values texts{
        {L"dialog_warning", L"Warning"},
        {L"stm_deleteconfirmtitle", L"Delete overlay"},
        {L"stm_deletewarncomment", L"Only your own overlays can be deleted."},
        {L"stm_updateconfirmtitle", L"Update overlay"},
        {L"stm_updatewarncommentpreset", L"A preset overlay cannot be changed."},
        {L"stm_updatewarncommentnameblank", L"Enter a name for the overlay."},
        {L"stm_updatewarncommentoverlap_preset", L"A preset overlay has this name."},
        {L"stm_updatewarncommentoverlap", L"Another overlay has this name, or nothing was changed."},
        {L"stm_updatewarncommenttextblank", L"Enter the path of the form file."},
        {L"stm_updatewarncommentfilenotexist", L"The form file does not exist."},
        {L"stm_addwarncommentnameblank", L"Name the new overlay."},
        {L"stm_addwarncommentoverlap_preset", L"A preset overlay is named so already."},
        {L"stm_addwarncommentoverlap", L"An overlay is named so already."},
        {L"stm_addwarncommenttextblank", L"Give the new overlay's form file."},
        {L"stm_addwarncommentfilenotexist", L"No form file (.ppo) at that path."},
        {L"stm_dialog_filetypename_ppo", L"Overlay form (*.ppo)"},
    };
    return texts;
}

inline std::wstring wording(const std::wstring& key)
{
    return wordings().at(key);
}

// logo.ppo, memo.ppo, draft.ppo, SCAN.PPO and note.pp in a folder of the
// test's own, and a shared overlay folder holding plan.ppo.
class FormFiles {
public:
    FormFiles()
    {
        for (const wchar_t* name : {L"logo.ppo", L"memo.ppo", L"draft.ppo", L"SCAN.PPO", L"note.pp"}) {
            testing_support::writeFileRaw(path(name), "PCL6 Form File Header");
        }
        CreateDirectoryW(sharedFolder().c_str(), nullptr);
        testing_support::writeFileRaw(sharedFolder() + L"\\plan.ppo", "PCL6 Form File Header");
    }

    [[nodiscard]] std::wstring path(const std::wstring& name) const { return folder_ / name; }
    [[nodiscard]] std::wstring sharedFolder() const { return folder_ / L"shared"; }

private:
    testing_support::TempFolder folder_;
};

// A preset, then the shared form (when asked for), then the user's two
// entries: preset_Draft, [shared_plan.ppo,] users__Logo, users__Memo.
inline std::vector<EntryDescription> standardEntries(const FormFiles& forms)
{
    return {{L"preset", L"Draft", forms.path(L"draft.ppo")},
            {L"users", L"Logo", forms.path(L"logo.ppo")},
            {L"users", L"Memo", forms.path(L"memo.ppo")}};
}

// What the dialog shows and the store holds, to tell that a flow changed
// nothing.
struct Snapshot {
    std::vector<std::wstring> entryKeys;
    std::wstring selected;
    Values shown;
    bool operator==(const Snapshot& other) const
    {
        return entryKeys == other.entryKeys && selected == other.selected && shown == other.shown;
    }
};

// The keys of an overlay list setting: the entry list and the page
// references, each offering the entries.
inline std::vector<std::wstring> overlayListKeys()
{
    std::vector<std::wstring> keys{plugin::entry_key::nameList};
    keys.insert(keys.end(), std::begin(stampsheet::gui::overlay_key::pageReferences),
                std::end(stampsheet::gui::overlay_key::pageReferences));
    return keys;
}

// The keys of the dialog's settings: the entry's, the shared flag and the
// page references.
inline std::vector<std::wstring> overlayDialogKeys(const plugin::StampSheetPlugin& plugin)
{
    std::vector<std::wstring> keys = plugin.getKeyNames();
    keys.push_back(stampsheet::gui::overlay_key::selectedShared);
    keys.insert(keys.end(), std::begin(stampsheet::gui::overlay_key::pageReferences),
                std::end(stampsheet::gui::overlay_key::pageReferences));
    return keys;
}

// Each entry as a choice of a list setting.
inline std::vector<standin::Choice> overlayEntryChoices(const plugin::StampSheetPlugin& plugin)
{
    std::vector<standin::Choice> choices;
    for (const std::wstring& key : plugin.getEntryKeys()) {
        choices.emplace_back(key, 0, 0);
    }
    return choices;
}

// Each list shows an entry by its display name.
inline void addOverlayChoiceTexts(standin::DialogContextStandin& host, const plugin::StampSheetPlugin& plugin)
{
    for (const std::wstring& list : overlayListKeys()) {
        for (const std::wstring& key : plugin.getEntryKeys()) {
            host.wordingTable().addChoiceText(list, key, plugin::StampSheetPlugin::displayNameOf(key));
        }
    }
}

// The dialog's settings as the host reports them for the plug-in object:
// the selected entry's values, the lists offering the entries, the shared
// flag, the page references (none chosen), and the lists' texts.
inline void addOverlaySettings(standin::DialogContextStandin& host, const plugin::StampSheetPlugin& plugin)
{
    standin::ValueTableStandin& table = host.valueTable();
    const plugin::EntryValues shownEntry = plugin.getSelectedEntry();
    for (const std::wstring& key : plugin.getKeyNames()) {
        const std::wstring value = plugin::findValue(shownEntry, key);
        if (key == plugin::entry_key::nameList) {
            table.addItem(key, standin::pickOneItem(value, overlayEntryChoices(plugin)));
        } else if (key == plugin::entry_key::firstPageOnly || key == plugin::entry_key::bringToFront) {
            table.addItem(key, standin::pickOneItem(value, {L"off", L"on"}));
        } else {
            table.addItem(key, standin::stringItem(value, {0, 255, L""}));
        }
    }
    const bool shared = plugin::findValue(shownEntry, plugin::entry_key::type) == plugin::entry_type::shared;
    table.addItem(stampsheet::gui::overlay_key::selectedShared,
                  standin::pickOneItem(shared ? L"on" : L"off", {L"off", L"on"}));
    for (const wchar_t* reference : stampsheet::gui::overlay_key::pageReferences) {
        table.addItem(reference, standin::pickOneItem(L"", overlayEntryChoices(plugin)));
    }
    table.setNameLists(overlayDialogKeys(plugin), {});
    addOverlayChoiceTexts(host, plugin);
}

class OverlayDialogWorld {
public:
    using EntriesOf = std::function<std::vector<EntryDescription>(const FormFiles&)>;

    // The entries are made from the world's form files.
    OverlayDialogWorld(const std::wstring& supportLevel, const std::wstring& selected, bool withShared,
                       const EntriesOf& entriesOf = standardEntries)
    {
        made_ = std::make_unique<OverlayStore>(supportLevel, entriesOf(forms), selected,
                                               withShared ? forms.sharedFolder() : L"");
        plugin = made_->plugin;
        if (!plugin) {
            return;
        }
        addOverlaySettings(host, *plugin);
        for (const auto& [key, text] : wordings()) {
            host.wordingTable().addText(key, text);
        }
        context->setLocked(plugin::entry_key::nameString, true);
        context->setLocked(plugin::entry_key::filePath, true);
    }
    ~OverlayDialogWorld()
    {
        context.reset();
        store.reset();
        EXPECT_TRUE(host.valueTable().allGivenBack()) << "every record and value text is given back once";
        plugin.reset();
    }
    OverlayDialogWorld(const OverlayDialogWorld&) = delete;
    OverlayDialogWorld& operator=(const OverlayDialogWorld&) = delete;

    [[nodiscard]] std::vector<std::wstring> dialogKeys() const { return overlayDialogKeys(*plugin); }

    // What the user does in an edit box: its coordinator offers the text.
    void userTypes(const std::wstring& key, const std::wstring& text) { context->setValueChecked(key, text, true); }

    // As the host does after the plug-in's entries changed: the list
    // settings offer the entries now held, and the dialog reads anew.
    void syncHost()
    {
        addOverlayChoiceTexts(host, *plugin);
        for (const std::wstring& key : overlayListKeys()) {
            std::get<standin::PickOneKind>(host.valueTable().item(key).kind).choices = overlayEntryChoices(*plugin);
        }
        context->notifyListeners();
        context->onChanged(true, false);
    }

    [[nodiscard]] std::wstring shown(const std::wstring& key) { return context->valueText(key).text; }

    [[nodiscard]] Snapshot snapshot()
    {
        Snapshot now{plugin->getEntryKeys(), plugin->getSelectedName(), {}};
        for (const std::wstring& key : dialogKeys()) {
            now.shown[key] = shown(key);
        }
        return now;
    }

    // What the last setValues call handed to the host; empty without one.
    [[nodiscard]] Values lastValuesSent()
    {
        const std::vector<standin::Call> calls = host.log().callsOf(L"setValues");
        Values values;
        if (!calls.empty()) {
            for (auto& [key, value] : standin::parseJsonTextObject(calls.back().arguments.at(0).c_str())) {
                values[key] = value;
            }
        }
        return values;
    }
    [[nodiscard]] std::size_t valueSends() { return host.log().callsOf(L"setValues").size(); }

    FormFiles forms;

private:
    std::unique_ptr<OverlayStore> made_;

public:
    std::shared_ptr<plugin::StampSheetPlugin> plugin;
    standin::DialogContextStandin host;
    std::shared_ptr<gui::framework::ContextValueStore> store =
        std::make_shared<gui::framework::ContextValueStore>(&host);
    std::shared_ptr<gui::framework::ListenerRegistry> registry = std::make_shared<gui::framework::ListenerRegistry>();
    std::shared_ptr<gui::framework::ScreenContext> context =
        gui::framework::actCreateScreenContext(&host, nullptr, store, registry);
};

}  // namespace overlaytest
