/*
 * Plays the host's side of the plug-in's dialogs: it fills a value table and a wording table from
 * the plug-in's setting records, then opens dialogs against them. Loading the plug-in settings
 * also installs a refresher, through which the table has single items read again from the plug-in.
 * Opening a dialog blocks in the plug-in's call, so thread timers do the work meanwhile: one finds
 * the dialog and runs the request's hook, the other cancels what stays open too long. Both report
 * through the timer object, which is read once the call returns.
 */
#include "host/HostDialogs.h"

#include "host/SettingRecordText.h"
#include "host/ui/DialogContextStandin.h"
#include "host/ui/HostWordings.h"
#include "host/ui/PluginSettingRecords.h"
#include "support/WindowDriving.h"

#include <algorithm>
#include <map>

namespace standin {

namespace {

const wchar_t* const kDialogClass = L"#32770";
// How often the hook looks again for a dialog not shown yet, and how often
// the host repeats its cancelling once it has given up.
constexpr UINT kLookAgain = 20;
constexpr UINT kCancelAgain = 250;

// The host's settings that the plug-in's constraint chains name, with the
// values of a plain print job in which no other print feature is in use.
const std::pair<const wchar_t*, const wchar_t*> kHostConditionValues[] = {
    {L"jobtype", L"normal"}, {L"cc_print", L"off"},  {L"poster", L"off"},
    {L"pwmk_print", L"off"}, {L"piw_print", L"off"},
};

// The top-level dialog windows of this thread other than the sheet, in the
// system's order (the topmost first).
std::vector<HWND> threadDialogs(HWND sheet)
{
    std::vector<HWND> dialogs = testing_support::visibleThreadWindows(kDialogClass);
    dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), sheet), dialogs.end());
    return dialogs;
}

// Looks first for a dialog owned by the sheet or the page. Failing that, it takes the topmost
// enabled one, since a modal dialog disables its owner and the enabled window is the one awaiting
// input. Null means that nothing suitable is shown yet.
HWND findRequestDialog(HWND sheet, HWND page)
{
    const std::vector<HWND> dialogs = threadDialogs(sheet);
    for (HWND dialog : dialogs) {
        const HWND owner = GetWindow(dialog, GW_OWNER);
        if (owner == sheet || owner == page) {
            return dialog;
        }
    }
    for (HWND dialog : dialogs) {
        if (IsWindowEnabled(dialog)) {
            return dialog;
        }
    }
    return nullptr;
}

// Cancels what a dialog request left open, the topmost first: Cancel where
// there is one, No for a question without it.
void cancelThreadDialogs(HWND sheet)
{
    for (HWND dialog : threadDialogs(sheet)) {
        const bool noCancel = !GetDlgItem(dialog, IDCANCEL) && GetDlgItem(dialog, IDNO);
        // Posted, not sent, so the timer callback returns without waiting for the dialog to handle
        // the command.
        PostMessageW(dialog, WM_COMMAND, noCancel ? IDNO : IDCANCEL, 0);
    }
}

// The two thread timers of one request: the look for the dialog, and the
// host's giving up. Thread timers fire in whatever loop the thread runs, the
// plug-in's modal loop among them.
class RequestTimers {
public:
    RequestTimers(const DialogRequest& request, HWND sheet, HWND page)
        : request_(request), sheet_(sheet), page_(page)
    {
        look_ = arm(request.firstLook);
        giveUp_ = arm(request.giveUpAfter);
    }
    ~RequestTimers()
    {
        disarm(look_);
        disarm(giveUp_);
    }
    RequestTimers(const RequestTimers&) = delete;
    RequestTimers& operator=(const RequestTimers&) = delete;

    [[nodiscard]] bool dialogSeen() const noexcept { return seen_; }
    [[nodiscard]] bool gaveUp() const noexcept { return gaveUp_; }
    void rethrowFailure() const
    {
        if (failure_) {
            std::rethrow_exception(failure_);
        }
    }

private:
    // A thread timer's callback gets an id but no context pointer, so this map leads from the id
    // to the object that armed it.
    static std::map<UINT_PTR, RequestTimers*>& live()
    {
        static std::map<UINT_PTR, RequestTimers*> timers;
        return timers;
    }
    UINT_PTR arm(UINT delay)
    {
        // Without a window the system picks the id itself. On failure it is 0, which is not
        // entered in the map and which disarm skips.
        const UINT_PTR id = SetTimer(nullptr, 0, delay, &RequestTimers::onTimer);
        if (id) {
            live()[id] = this;
        }
        return id;
    }
    static void disarm(UINT_PTR& id)
    {
        if (id) {
            KillTimer(nullptr, id);
            live().erase(id);
            id = 0;
        }
    }
    static void CALLBACK onTimer(HWND, UINT, UINT_PTR id, DWORD)
    {
        auto found = live().find(id);
        // Killing a timer does not remove a message already queued for it, so a late one can
        // arrive after disarm, even after the object is gone. Its id is no longer in the map, and
        // it ends here.
        if (found == live().end()) {
            KillTimer(nullptr, id);
            return;
        }
        RequestTimers& self = *found->second;
        if (id == self.look_) {
            self.look();
        } else if (id == self.giveUp_) {
            self.giveUp();
        }
    }
    void look()
    {
        // Disarmed before the hook runs: the hook may run a message loop of its own, in which a
        // timer still armed would call it again.
        disarm(look_);
        const HWND dialog = findRequestDialog(sheet_, page_);
        if (!dialog) {
            // Once the host has given up, the search is not armed again; only the cancelling goes
            // on.
            if (!gaveUp_) {
                look_ = arm(kLookAgain);
            }
            return;
        }
        seen_ = true;
        if (request_.insideLoop) {
            try {
                request_.insideLoop(dialog);
            } catch (...) {
                // An exception must not unwind through the system's callback and the plug-in's
                // modal loop. It is kept here and thrown again by open; until then the dialog runs
                // on, and the giving-up timer can still close it.
                failure_ = std::current_exception();
            }
        }
    }
    void giveUp()
    {
        // The first firing swaps the single long delay for a repeating one. With giveUpAfter at
        // 5000, cancelling happens at about 5000, 5250, 5500 ms and so on, which also reaches
        // dialogs that appear only after another was closed.
        if (!gaveUp_) {
            gaveUp_ = true;
            disarm(giveUp_);
            giveUp_ = arm(kCancelAgain);
        }
        cancelThreadDialogs(sheet_);
    }

    // A reference, so the request must outlive the timers; open keeps both within one call.
    const DialogRequest& request_;
    HWND sheet_;
    HWND page_;
    UINT_PTR look_ = 0;
    UINT_PTR giveUp_ = 0;
    bool seen_ = false;
    bool gaveUp_ = false;
    std::exception_ptr failure_;
};

ItemDescription hostPickOne(const wchar_t* value)
{
    return pickOneItem(value, {L"off", L"on"}).withDefault(value);
}

ItemDescription hostPath()
{
    // The lengths are not checked: an empty path is a valid answer until
    // the dialog that uses it says otherwise.
    return stringItem(L"", {0, 260, L"", 0, 0});
}

}  // namespace

HostDialogs::HostDialogs(const HostSession& session)
    : session_(session), uiHost_(std::make_unique<DialogContextStandin>())
{
    ValueTableStandin& table = values();
    table.addItem(kEnableSharedOverlay, hostPickOne(L"off"));
    table.addItem(kSharedOverlayFolder, hostPath());
    table.addItem(kSelectedSharedOverlay, hostPickOne(L"off"));
    table.addItem(kSaveOverlayDataPath, hostPath());
    for (const auto& [key, value] : kHostConditionValues) {
        table.addValue(key, value);
    }
    table.setNameLists({}, kHostDialogSettings);
    loadHostWordings(wordings());
}

HostDialogs::~HostDialogs()
{
    // The refresher captures this object, so it is taken out before the members it uses are
    // destroyed.
    values().setItemRefresher(nullptr);
}

ValueTableStandin& HostDialogs::values() noexcept
{
    return uiHost_->valueTable();
}

WordingTableStandin& HostDialogs::wordings() noexcept
{
    return uiHost_->wordingTable();
}

CallLog& HostDialogs::log() noexcept
{
    return uiHost_->log();
}

std::vector<std::wstring> HostDialogs::loadPluginSettings()
{
    ValueTableStandin& table = values();
    std::vector<SettingDefault> settings;
    if (void* list = session_.settingInfoList()) {
        settings = settingDefaults(static_cast<const plugin::InfoRecord*>(list));
        // The defaults were copied out above, so the plug-in's list can go back at once.
        session_.freeSettingRecords(list);
    }
    pluginNames_.clear();
    pluginKeys_.clear();
    for (const auto& [name, defaultValue] : settings) {
        void* tree = session_.settingItem(name);
        std::optional<ItemDescription> described =
            itemDescriptionOfRecord(static_cast<const plugin::ItemRecord*>(tree), defaultValue);
        if (tree) {
            session_.freeSettingRecords(tree);
        }
        if (!described || name.empty()) {
            continue;
        }
        // Must come before the next line, which moves the description away.
        learnChoiceTexts(name, *described);
        table.addItem(name, std::move(*described));
        pluginNames_.push_back(name);
        pluginKeys_.insert(name);
    }
    table.setNameLists(pluginNames_, kHostDialogSettings);
    table.setItemRefresher([this](const std::wstring& key, ItemDescription& described) { refresh(key, described); });
    return pluginNames_;
}

void HostDialogs::refresh(const std::wstring& key, ItemDescription& described)
{
    // Only names learned from the plug-in are asked for again; the host's own items keep the
    // values set here.
    if (pluginKeys_.count(key) == 0) {
        return;
    }
    void* tree = session_.settingItem(key);
    if (!tree) {
        return;
    }
    const bool read = refreshFromRecord(described, static_cast<const plugin::ItemRecord*>(tree));
    session_.freeSettingRecords(tree);
    if (read) {
        learnChoiceTexts(key, described);
    }
}

void HostDialogs::learnChoiceTexts(const std::wstring& key, const ItemDescription& described)
{
    for (const auto& [choice, text] : choiceDisplayTexts(described)) {
        wordings().addChoiceText(key, choice, text);
    }
}

void HostDialogs::setHostValue(const std::wstring& key, const std::wstring& value)
{
    ValueTableStandin& table = values();
    // Settings with a full item keep their description and change only the value; other names
    // become plain values.
    if (table.hasItem(key)) {
        table.item(key).value = value;
    } else {
        table.addValue(key, value);
    }
}

std::vector<HWND> HostDialogs::openDialogs() const
{
    return threadDialogs(owner_.sheet());
}

DialogOutcome HostDialogs::open(const DialogRequest& request)
{
    DialogOutcome outcome;
    // The sheet's list of changes spans dialogs, so the outcome takes the difference: 3 entries
    // before and 5 after give 2.
    const std::size_t changesBefore = owner_.changedPages().size();
    // An owner given in the request wins, even a null one; the page stands in only when none was
    // given.
    const HWND owner = request.owner.value_or(owner_.page());
    {
        // Armed before the call, because a modal dialog does not return until it is closed. The
        // scope disarms both timers on each way out, including an exception.
        RequestTimers timers(request, owner_.sheet(), owner_.page());
        outcome.status = session_.openDialog(request.name, owner,
                                             static_cast<gui::framework::HostDialogContext*>(uiHost_.get()),
                                             request.rightToLeft);
        outcome.dialogSeen = timers.dialogSeen();
        outcome.closedByHost = timers.gaveUp();
        outcome.sheetChanges = owner_.changedPages().size() - changesBefore;
        // Comes last, so a failure inside the hook surfaces only after the plug-in's call has
        // ended.
        timers.rethrowFailure();
    }
    return outcome;
}

}  // namespace standin
