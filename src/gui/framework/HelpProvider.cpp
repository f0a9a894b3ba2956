/*
 * Turns a help request into an HTML Help call by trying candidate names in turn until one yields a
 * topic. findHelpFile and resolveHelpName differ only in their candidates; both hand each one to
 * prepareHelpFile, which joins the help file path from the repository with the topic from the
 * local store. The class keeps no result between attempts, so each one asks for the languages, the
 * ini value and the topic afresh. Without a wording table or a topic, a request ends silently.
 */
#include "gui/framework/HelpProvider.h"

#include "gui/framework/HostText.h"
#include "platform/HtmlHelp.h"
#include "plugin/JsonStoreAccess.h"
#include "storage/LocalStorage.h"
#include "storage/ModuleIni.h"
#include "storage/StoreLocations.h"

#include <shlwapi.h>

namespace gui::framework {

namespace {

const std::wstring kHelpFolder = L"gui/help";
const std::wstring kHelpKey = L"help";

}  // namespace

// The store is held by shared ownership and lives as long as the provider, while the raw host
// pointers and the window handle must stay valid for as long as help can be requested.
HelpProvider::HelpProvider(HMODULE module, storage::LockRecord* hostContext, storage::PrinterHandle* hostPrinter,
                           UiHost* uiHost, std::shared_ptr<storage::LocalStorage> localStorage, HWND owner)
    : module_(module),
      repository_(hostContext, module, hostPrinter,
                  storage::getStoreFileNames(module, static_cast<int>(storage::StoreFile::pluginRepository)),
                  storage::kPluginRepositoryTag),
      uiHost_(uiHost), localStorage_(std::move(localStorage)), owner_(owner)
{
}

// Short-circuiting stops at the first topic shown. Both exact lookups come first so that a broad
// child pattern such as "*" cannot hide a topic stored under the screen's exact name.
void HelpProvider::findHelpFile(const std::wstring& screenName, const std::wstring& childName)
{
    (void)(prepareHelpFile(childName, false) || prepareHelpFile(screenName, false) ||
           prepareHelpFile(childName, true) || prepareHelpFile(screenName, true));
}

void HelpProvider::resolveHelpName(const std::wstring& screenName, const std::wstring& controlName)
{
    const std::wstring both = screenName + L"_" + controlName;
    (void)(prepareHelpFile(both, false) || prepareHelpFile(controlName, false) || prepareHelpFile(both, true) ||
           prepareHelpFile(controlName, true));
}

bool HelpProvider::prepareHelpFile(const std::wstring& name, bool patternSearch)
{
    HostWordingTable* wording = uiHost_ != nullptr ? uiHost_->wording() : nullptr;
    if (wording == nullptr) {
        return false;
    }
    const std::wstring path = helpFilePath(*wording);
    const std::wstring topic = findTopic(name, patternSearch);
    if (topic.empty()) {
        return false;
    }
    platform::showHtmlHelp(owner_, path + L"::" + topic, platform::kHtmlHelpDisplayTopic, 0);
    return true;
}

std::wstring HelpProvider::helpFilePath(HostWordingTable& wording)
{
    // Copied at once: the wording table's answers last only until its next call.
    const std::wstring languages[] = {copyHostText(wording.language()), copyHostText(wording.alternateLanguage())};
    const std::wstring core = storage::readIniString(module_, L"UICore_DllName", L"ui_scope");
    // Cuts at the first dot and keeps the whole name when there is none: "core.dll" with language
    // "en" gives "core", so the names asked for are "en.chm" and "core_en.chm".
    const std::wstring base = core.substr(0, core.find(L'.'));
    for (const std::wstring& language : languages) {
        if (language.empty()) {
            continue;
        }
        std::wstring path = repository_.getModulePath(L"help", language + L".chm", base + L"_" + language + L".chm");
        if (!path.empty()) {
            return path;
        }
    }
    return {};
}

std::wstring HelpProvider::findTopic(const std::wstring& name, bool patternSearch)
{
    if (!localStorage_) {
        return {};
    }
    std::wstring topic = plugin::readStoreString(*localStorage_, kHelpFolder, kHelpKey, L".%", plugin::makeKeyPath(name));
    if (!topic.empty() || !patternSearch) {
        return topic;
    }
    for (const std::wstring& member : localStorage_->getMemberNames(kHelpFolder, kHelpKey, L"", {})) {
        // The '*' test keeps plain names out of the matching, so a member holding only '?' is
        // never a pattern. The first match in the store's order ends the search, even if its topic
        // is empty.
        if (member.find(L'*') != std::wstring::npos && PathMatchSpecW(name.c_str(), member.c_str())) {
            return plugin::readStoreString(*localStorage_, kHelpFolder, kHelpKey, L".%", plugin::makeKeyPath(member));
        }
    }
    return {};
}

std::unique_ptr<HelpProvider> openPluginRepository(HMODULE module, storage::LockRecord* hostContext,
                                                   storage::PrinterHandle* hostPrinter, UiHost* uiHost,
                                                   std::shared_ptr<storage::LocalStorage> localStorage, HWND owner)
{
    return std::make_unique<HelpProvider>(module, hostContext, hostPrinter, uiHost, std::move(localStorage), owner);
}

}  // namespace gui::framework
