#pragma once
// The host's side of the plug-in's dialog requests (event 302) for one
// session: the user-interface object handed in with each request, loaded
// with the plug-in's settings as the host's items, the host's own values of
// the dialogs and the wording of every key the dialogs look up; the
// property-sheet page that owns the dialogs; and a hook through which a
// caller (a test, the demo) acts inside the dialog's modal loop.
//
// Everything runs on the thread that makes this object; the session (with
// its initialised hook) and its library must outlive it.
//
// The user-interface object's own header is not included here: its names
// clash with those of the event-100 host object (host/HostObject.h), which a
// caller of both needs; values(), wordings() and log() reach what it holds.

#include "host/HostSession.h"
#include "host/ui/CallLog.h"
#include "host/ui/PropertySheetOwner.h"
#include "host/ui/ValueTableStandin.h"
#include "host/ui/WordingTableStandin.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace standin {

class DialogContextStandin;

// The host's own settings of the dialogs, with their values at the start.
inline const wchar_t* const kEnableSharedOverlay = L"enable_sharedoverlaydata";      // "off"
inline const wchar_t* const kSharedOverlayFolder = L"sharedoverlay_folderpath";      // empty
inline const wchar_t* const kSelectedSharedOverlay = L"selected_sharedoverlaydata";  // "off"
inline const wchar_t* const kSaveOverlayDataPath = L"saveoverlaydata_filepath";      // empty
// All four, in this order: the host's second name list.
inline const std::vector<std::wstring> kHostDialogSettings = {kEnableSharedOverlay, kSharedOverlayFolder,
                                                              kSelectedSharedOverlay, kSaveOverlayDataPath};

struct DialogRequest {
    std::wstring name;
    bool rightToLeft = false;
    // The owner window handed over; the property-sheet page when not given.
    std::optional<HWND> owner;
    // Runs once from inside the modal loop of the request, with the dialog
    // the plug-in shows: the first visible dialog window of this thread
    // owned by the property sheet (or, when none is, any other enabled
    // one). It may look, take screenshots, click and type; windows it opens
    // run their own loops inside it. What it throws is rethrown by open
    // after the request has returned.
    std::function<void(HWND dialog)> insideLoop;
    // When the hook first looks for the dialog, in milliseconds; it looks
    // again every 20 ms until it finds one or the host gives up.
    UINT firstLook = 30;
    // After this long the host cancels every dialog window of the thread
    // but the sheet (message boxes too) until the request returns, so that
    // a dialog left open cannot hold the caller for ever.
    UINT giveUpAfter = 30000;
};

struct DialogOutcome {
    std::uint32_t status = kStatusUnwritten;
    bool dialogSeen = false;    // insideLoop ran (or would have) with a dialog
    bool closedByHost = false;  // the request outlived giveUpAfter
    // PSM_CHANGED messages the sheet received during the request.
    std::size_t sheetChanges = 0;
};

class HostDialogs {
public:
    explicit HostDialogs(const HostSession& session);
    ~HostDialogs();
    HostDialogs(const HostDialogs&) = delete;
    HostDialogs& operator=(const HostDialogs&) = delete;

    // The object handed in with each request (a DialogContextStandin).
    [[nodiscard]] DialogContextStandin& uiHost() noexcept { return *uiHost_; }
    [[nodiscard]] ValueTableStandin& values() noexcept;
    [[nodiscard]] WordingTableStandin& wordings() noexcept;
    [[nodiscard]] CallLog& log() noexcept;
    [[nodiscard]] PropertySheetOwner& owner() noexcept { return owner_; }

    // Events 102, then 104 for every setting the list names, each tree
    // handed back through 107: the plug-in's settings become the host's
    // items (value, default, kind record, chains the host evaluates), the
    // host's first name list, and the display texts of their choices the
    // wording of those choices. From then on every record of such a setting
    // is made from a fresh event 104, so that the choices follow the
    // plug-in's overlay list. Answers the setting names, none when the hook
    // offers none.
    std::vector<std::wstring> loadPluginSettings();
    [[nodiscard]] const std::vector<std::wstring>& pluginSettings() const noexcept { return pluginNames_; }

    // A value the host keeps: the value of its item, or a plain value (one
    // the plug-in's conditions may ask for) when it has no item of the key.
    void setHostValue(const std::wstring& key, const std::wstring& value);

    // Event 302 with the request's name, the owner, the user-interface
    // object and the right-to-left flag; returns when the plug-in does.
    DialogOutcome open(const DialogRequest& request);

    // The visible dialog windows of this thread other than the owner's
    // sheet, the topmost first (none once every request has ended cleanly).
    [[nodiscard]] std::vector<HWND> openDialogs() const;

private:
    void refresh(const std::wstring& key, ItemDescription& described);
    void learnChoiceTexts(const std::wstring& key, const ItemDescription& described);

    const HostSession& session_;
    std::unique_ptr<DialogContextStandin> uiHost_;
    PropertySheetOwner owner_;
    std::vector<std::wstring> pluginNames_;
    std::set<std::wstring> pluginKeys_;
};

}  // namespace standin
