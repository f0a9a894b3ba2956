#pragma once
// The launcher of the plug-in's own dialogs, made by the hook object for one
// dialog request (event 302) and run once. It owns the layout repository of
// the dialog (the plug-in's layout folder in the read-only store, with the
// plug-in's layout types registered) and hands the dialog its environment:
// the host's words, the stores and a value store and listener registry of
// its own over the request's user-interface object.
//
//   "dialog_stampsheet", "dialog_stampsheet_v2"  the overlay dialog of that
//       layout module, with the plug-in object bound into it as its store
//   "dialog_sharedoverlaydata_setting"           the shared overlay folder
//   "dialog_saveoverlaydata"                     no layout: the common save
//       dialog for the path under which overlay data is saved
//
// What stays stored is decided by the dialog's own OK and Cancel.

#include "gui/framework/HostUi.h"
#include "plugin/PluginLock.h"

#include <windows.h>

#include <memory>
#include <string>

namespace storage {
class DriverInfo;
class LocalStorage;
class PrinterHandle;
}  // namespace storage

namespace gui::layout {
class LayoutModuleHandle;
class LayoutModuleSource;
}  // namespace gui::layout

namespace plugin {
class StampSheetPlugin;
}

namespace stampsheet::gui {

// The folder of the plug-in's layout modules in the read-only store.
inline constexpr const wchar_t* kLayoutFolder = L"plugin/stampsheet/gui/layout";

// The dialog names the launcher serves (exact, case-sensitive).
inline constexpr const wchar_t* kOverlayDialog = L"dialog_stampsheet";
inline constexpr const wchar_t* kOverlayDialogV2 = L"dialog_stampsheet_v2";
inline constexpr const wchar_t* kSaveOverlayDataDialog = L"dialog_saveoverlaydata";
inline constexpr const wchar_t* kSharedOverlayDialog = L"dialog_sharedoverlaydata_setting";

// The host's values the launcher itself reads and writes.
inline constexpr const wchar_t* kSaveOverlayDataPathKey = L"saveoverlaydata_filepath";
inline constexpr const wchar_t* kSaveOverlayDataTypeKey = L"saveoverlaydata_file_ppo";

[[nodiscard]] bool isPluginDialogName(const std::wstring& name) noexcept;

class DialogLauncher {
public:
    // Keeps every argument; nothing is shown or asked yet.
    DialogLauncher(plugin::LockRecord* hostContext, storage::PrinterHandle* hostPrinter,
                   std::shared_ptr<storage::DriverInfo> driverInfo,
                   std::shared_ptr<storage::LocalStorage> localStorage, HWND owner, ::gui::framework::UiHost* uiHost,
                   std::shared_ptr<plugin::StampSheetPlugin> plugin, std::wstring dialogName, bool rightToLeft);
    virtual ~DialogLauncher();
    DialogLauncher(const DialogLauncher&) = delete;
    DialogLauncher& operator=(const DialogLauncher&) = delete;

    // Shows the dialog named at creation modally and returns when the user
    // has closed it. A dialog that cannot be built (its layout module is
    // missing or does not load, or the overlay dialog has no plug-in object
    // to work on) is not shown: a line goes to the debugger output and
    // std::runtime_error is thrown, so that the request reports failure.
    virtual void run();

    // Tells the host, in "selected_sharedoverlaydata", whether the selected
    // overlay is a form of the shared folder: "on" for a "stm_type" of
    // exactly "shared", "off" for any other. Without a selected entry (or
    // plug-in object), a "stm_type" cell, the user-interface object or its
    // value table the value stays as it is. Answers whether it was set.
    bool publishSharedSelection();

    // "dialog_saveoverlaydata": the common save dialog for a ".ppo" file,
    // opened in the folder of "saveoverlaydata_filepath" (the documents
    // folder when the value names none) with the value's file name, less
    // its last extension, proposed. The chosen path becomes the value; a
    // cancelled dialog changes nothing. Nothing happens without the
    // user-interface object, its value or wording table, or the value.
    void chooseSaveOverlayDataPath();

    // The dialog's layout repository; empty until run makes it (it never
    // does for "dialog_saveoverlaydata").
    [[nodiscard]] const std::shared_ptr<::gui::layout::LayoutModuleSource>& repository() const noexcept
    {
        return repository_;
    }
    [[nodiscard]] const std::wstring& dialogName() const noexcept { return dialogName_; }

private:
    // The module of the dialog's name through the repository; throws, after
    // the debugger line, when there is none.
    std::shared_ptr<::gui::layout::LayoutModuleHandle> requireModule();

    plugin::LockRecord* hostContext_;
    storage::PrinterHandle* hostPrinter_;
    HWND owner_;
    ::gui::framework::UiHost* uiHost_;
    bool rightToLeft_;
    // The hook's plug-in object; it outlives the request.
    std::shared_ptr<plugin::StampSheetPlugin> plugin_;
    std::shared_ptr<::gui::layout::LayoutModuleSource> repository_;
    std::shared_ptr<storage::LocalStorage> localStorage_;
    std::shared_ptr<storage::DriverInfo> driverInfo_;
    std::wstring dialogName_;
};

// The launcher for one of the plug-in's dialog names, with the shared
// selection published. Running out of memory is passed on as
// std::runtime_error with the same text; any other failure gives the
// launcher made so far, possibly none.
[[nodiscard]] std::shared_ptr<DialogLauncher>
createDialogLauncher(plugin::LockRecord* hostContext, storage::PrinterHandle* hostPrinter,
                     const std::shared_ptr<storage::DriverInfo>& driverInfo,
                     const std::shared_ptr<storage::LocalStorage>& localStorage, HWND owner,
                     ::gui::framework::UiHost* uiHost, const std::shared_ptr<plugin::StampSheetPlugin>& plugin,
                     const std::wstring& dialogName, bool rightToLeft);

}  // namespace stampsheet::gui
