#pragma once
// The help of one screen window. Topics are looked up by help name in the
// document "help" of the folder "gui/help" of the screen's local store (so
// the read-only defaults and their extensions apply): each member maps a help
// name to a topic, and a member whose name holds '*' is a pattern that
// serves every help name it matches (PathMatchSpecW). The help file comes out
// of the plugin repository in the user's language, else the alternate one,
// and is shown with HTML Help (platform/HtmlHelp.h).
//
// Neither the host objects nor the owner window are owned. Not thread-safe:
// used on the dialog's thread. Exceptions (memory) pass to the caller; the
// screens guard their calls.

#include "gui/framework/HostUi.h"
#include "storage/PluginRepository.h"

#include <windows.h>

#include <memory>
#include <string>

namespace storage {
class LocalStorage;
class PrinterHandle;
struct LockRecord;
}  // namespace storage

namespace gui::framework {

class HelpProvider {
public:
    // The repository is the ini path "Plugin_Repository_Filename" of the
    // module's ini file; nothing is opened before the first help request.
    HelpProvider(HMODULE module, storage::LockRecord* hostContext, storage::PrinterHandle* hostPrinter,
                 UiHost* uiHost, std::shared_ptr<storage::LocalStorage> localStorage, HWND owner);
    HelpProvider(const HelpProvider&) = delete;
    HelpProvider& operator=(const HelpProvider&) = delete;

    // The Help command: the child screen's topic, else the screen's, exact
    // names before patterns; the first topic found is shown.
    void findHelpFile(const std::wstring& screenName, const std::wstring& childName);

    // Help on a control: "<screen>_<control>", else the control's name,
    // exact names before patterns.
    void resolveHelpName(const std::wstring& screenName, const std::wstring& controlName);

    // The topic of the help name (exactly, or with patternSearch through the
    // table's patterns too), shown in the help file. True when a topic was
    // found and HTML Help asked to show it, also when no help file could be
    // had (HTML Help then gets "::" and the topic and shows nothing). False
    // without the host's wording table or without a topic.
    bool prepareHelpFile(const std::wstring& name, bool patternSearch);

private:
    // The help file extracted for the first language that has one; empty when
    // none has.
    [[nodiscard]] std::wstring helpFilePath(HostWordingTable& wording);
    [[nodiscard]] std::wstring findTopic(const std::wstring& name, bool patternSearch);

    HMODULE module_;
    storage::PluginRepository repository_;
    UiHost* uiHost_;
    std::shared_ptr<storage::LocalStorage> localStorage_;
    HWND owner_;
};

// The provider of a screen window; the caller puts it under shared ownership.
// Throws std::bad_alloc when memory runs out.
[[nodiscard]] std::unique_ptr<HelpProvider> openPluginRepository(HMODULE module, storage::LockRecord* hostContext,
                                                                 storage::PrinterHandle* hostPrinter, UiHost* uiHost,
                                                                 std::shared_ptr<storage::LocalStorage> localStorage,
                                                                 HWND owner);

}  // namespace gui::framework
