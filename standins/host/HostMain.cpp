// The stand-in host on the command line: loads a plug-in library, activates a
// hook for a printer of this machine, initialises it, sets and queries the
// given values, prints the settings it describes, opens the named dialogs
// over a property-sheet page (a screenshot of each while it is shown, then
// OK or Cancel as a user would press it), prints a job and reports, page by
// page, which overlay the plug-in had placed and whether under or over the
// page's content.

#include "host/HostCallbacks.h"
#include "host/HostDialogs.h"
#include "host/HostObject.h"
#include "host/HostPrinter.h"
#include "host/HostSession.h"
#include "host/PluginLibrary.h"
#include "host/PrintJob.h"
#include "host/SettingRecordText.h"
#include "support/Screenshot.h"

#include <cstdio>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

using namespace standin;

namespace {

// What the command line asks for; a flag that is not given leaves its default here, while library
// and printer are positional and have none. The level stays text because it is handed on as a host
// value and a job value, and parse admits just "0" or "1". In the same way close can hold nothing
// but "ok" or "cancel".
struct Options {
    std::wstring library;
    std::wstring printer;
    std::wstring level = L"1";
    std::uint32_t pages = 3;
    std::wstring hookName = L"stampsheet";
    std::wstring pdlName = L"PCLXL";
    // Kept in the order given, duplicates included: runSettings sets them one after the other, and
    // run gives the same pairs to the print job.
    std::vector<std::pair<std::wstring, std::wstring>> settings;
    // Go to two places: the callbacks used at initialisation and, when a dialog is named, the
    // dialog host.
    std::vector<std::pair<std::wstring, std::wstring>> hostValues;
    std::vector<std::wstring> dialogs;
    bool rightToLeft = false;
    std::wstring screenshotPrefix;
    std::wstring close = L"cancel";
};

void printUsage()
{
    std::fwprintf(stderr, L"usage: stampsheet_host <library path> <printer name> [--level 1|0] [--pages N]\n"
                          L"                       [--set key=value ...] [--host key=value ...]\n"
                          L"                       [--pdl NAME] [--hook NAME]\n"
                          L"                       [--dialog NAME ...] [--rtl] [--screenshot PREFIX] [--close ok|cancel]\n");
}

// Splits at the first equals sign, so the value may be empty or hold further signs: "a=b=c" gives
// "a" and "b=c", and "a=" gives "a" and an empty text. Text without a sign or with nothing before
// it is refused, and pair is left as it was.
bool splitPair(const std::wstring& text, std::pair<std::wstring, std::wstring>& pair)
{
    const auto equals = text.find(L'=');
    if (equals == std::wstring::npos || equals == 0) {
        return false;
    }
    pair = {text.substr(0, equals), text.substr(equals + 1)};
    return true;
}

// Stops with false at the first argument it cannot take, with options perhaps partly filled; wmain
// then prints the usage and does not use them. When a flag is repeated the last value wins, except
// for --set, --host and --dialog, which collect their values.
bool parse(int argc, wchar_t** argv, Options& options)
{
    if (argc < 3) {
        return false;
    }
    options.library = argv[1];
    options.printer = argv[2];
    for (int i = 3; i < argc; ++i) {
        const std::wstring flag = argv[i];
        // The one flag without a value, so it has to be handled before the check for a following
        // argument, which would refuse it at the end of the line.
        if (flag == L"--rtl") {
            options.rightToLeft = true;
            continue;
        }
        if (i + 1 >= argc) {
            return false;
        }
        // The next argument is taken as the value whatever it looks like: "--hook --rtl" makes
        // "--rtl" the hook name and does not turn on right to left.
        const std::wstring value = argv[++i];
        std::pair<std::wstring, std::wstring> pair;
        // The value is tested together with the flag, so a known flag with a value it does not
        // admit runs through to the last branch and is refused like an unknown flag.
        if (flag == L"--level" && (value == L"0" || value == L"1")) {
            options.level = value;
        } else if (flag == L"--pages") {
            wchar_t* end = nullptr;
            const unsigned long pages = std::wcstoul(value.c_str(), &end, 10);
            // An empty text needs its own test, since the number parser then stops at the
            // terminator as it does after a good number. "12x" stops at the x, and "-1" wraps
            // round to a value far above the limit. Zero pages are admitted.
            if (value.empty() || *end != L'\0' || pages > 10000) {
                return false;
            }
            options.pages = static_cast<std::uint32_t>(pages);
        } else if (flag == L"--set" && splitPair(value, pair)) {
            options.settings.push_back(pair);
        } else if (flag == L"--host" && splitPair(value, pair)) {
            options.hostValues.push_back(pair);
        } else if (flag == L"--pdl") {
            options.pdlName = value;
        } else if (flag == L"--hook") {
            options.hookName = value;
        } else if (flag == L"--dialog" && !value.empty()) {
            options.dialogs.push_back(value);
        } else if (flag == L"--screenshot" && !value.empty()) {
            options.screenshotPrefix = value;
        } else if (flag == L"--close" && (value == L"ok" || value == L"cancel")) {
            options.close = value;
        } else {
            return false;
        }
    }
    return true;
}

// Tells a status the plug-in left unwritten from one it wrote with a value that is neither success
// nor failure.
const wchar_t* statusText(std::uint32_t status)
{
    switch (status) {
    case kStatusSuccess:
        return L"success";
    case kStatusFailure:
        return L"failure";
    case kStatusUnwritten:
        return L"not written";
    default:
        return L"not a status";
    }
}

void printEvents(const PluginLibrary& library)
{
    std::wprintf(L"events (%u):\n", static_cast<unsigned>(library.events().size()));
    for (const EventEntry& entry : library.events()) {
        std::wprintf(L"  %ls\n", eventName(entry.id).c_str());
    }
}

// Where a form placed at this hook point lands relative to the page.
const wchar_t* layerOf(const std::wstring& hookPoint)
{
    // What is drawn later covers what was drawn before, so a form placed at the start of the page
    // ends up beneath the content and one placed at its end on top.
    if (hookPoint == L"startlogicalpage") {
        return L"under the content";
    }
    if (hookPoint == L"endlogicalpage") {
        return L"over the content";
    }
    return L"outside a logical page";
}

// Reports failed hook points first, then the pages in order, then the placements that belong to no
// printed page. The last two parts split the placements between them: with 3 pages, one for page 2
// appears under its page, and one for page 0 or 4 in the closing part.
void printPages(const PrintJob& job, const std::vector<HookPointOutcome>& outcomes, std::uint32_t pages)
{
    for (const HookPointOutcome& outcome : outcomes) {
        if (outcome.status != kStatusSuccess) {
            // The page text is a temporary string that lives until the whole call has ended, so
            // its pointer is still valid while the line is printed. A logical page of 0 leaves
            // that part out.
            std::wprintf(L"hook point %ls%ls: status %u (%ls)\n", outcome.hookPoint.c_str(),
                         outcome.logicalPage ? (L" of page " + std::to_wstring(outcome.logicalPage)).c_str() : L"",
                         outcome.status, statusText(outcome.status));
        }
    }
    for (std::uint32_t page = 1; page <= pages; ++page) {
        bool any = false;
        // The whole list is walked again for each page, which gives page order whatever the order
        // of the placements; those of one page keep the job's order.
        for (const FormPlacement& placement : job.placements()) {
            if (placement.logicalPage != page) {
                continue;
            }
            std::wprintf(L"page %u: overlay \"%ls\" %ls (placed at %ls)\n", page, placement.overlayName.c_str(),
                         layerOf(placement.hookPoint), placement.hookPoint.c_str());
            any = true;
        }
        if (!any) {
            std::wprintf(L"page %u: no overlay\n", page);
        }
    }
    for (const FormPlacement& placement : job.placements()) {
        if (placement.logicalPage == 0 || placement.logicalPage > pages) {
            std::wprintf(L"outside the pages: overlay \"%ls\" (placed at %ls)\n", placement.overlayName.c_str(),
                         placement.hookPoint.c_str());
        }
    }
    for (const std::wstring& key : job.contractBreaches()) {
        std::wprintf(L"job value \"%ls\" was asked against the host's rules\n", key.c_str());
    }
}

void printLines(const std::vector<std::wstring>& lines, const wchar_t* indent)
{
    for (const std::wstring& line : lines) {
        std::wprintf(L"%ls%ls\n", indent, line.c_str());
    }
}

// Every record tree of events 102 and 104 is printed and handed straight
// back through event 107.
void printSettingItem(HostSession& session, const std::wstring& name)
{
    void* item = session.settingItem(name);
    // The description has to be made before the tree goes back, as it reads the records
    // themselves. A null item is described too, and just the handing back is left out.
    printLines(describeSettingItem(static_cast<const plugin::ItemRecord*>(item)), L"  ");
    if (item) {
        session.freeSettingRecords(item);
    }
}

// Shows the settings as the plug-in first describes them, then applies the given values one by
// one. The query and the item printed after a set are fetched afresh, so they reflect that set and
// those before it, not the later ones.
void runSettings(HostSession& session, const Options& options)
{
    void* list = session.settingInfoList();
    if (!list) {
        std::wprintf(L"settings: none\n");
    } else {
        const auto* first = static_cast<const plugin::InfoRecord*>(list);
        // The names are copied into strings of their own, because the loop below still needs them
        // after the list has been handed back.
        const std::vector<std::wstring> names = settingNames(first);
        std::wprintf(L"settings (%u):\n", static_cast<unsigned>(names.size()));
        printLines(describeSettingInfoList(first), L"  ");
        session.freeSettingRecords(list);
        std::wprintf(L"setting items:\n");
        for (const std::wstring& name : names) {
            printSettingItem(session, name);
        }
    }
    for (const auto& [key, value] : options.settings) {
        std::wprintf(L"set %ls = \"%ls\": %d\n", key.c_str(), value.c_str(), session.setValue(key, value));
        const auto answer = session.query(key);
        // The answer has three states: no answer at all is kept apart from an answer of "not
        // constrained".
        if (answer) {
            std::wprintf(L"  query: %ls\n", *answer ? L"constrained" : L"not constrained");
        } else {
            std::wprintf(L"  query: no answer\n");
        }
        printSettingItem(session, key);
    }
}

// Presses the dialog's OK or Cancel button as a click the dialog's own loop
// takes; without such a button, the command itself.
void pressClose(HWND dialog, const std::wstring& close)
{
    const int id = close == L"ok" ? IDOK : IDCANCEL;
    // Posted rather than sent, so this returns at once and the code running inside the modal loop
    // can finish before the dialog starts to close.
    if (HWND button = GetDlgItem(dialog, id)) {
        PostMessageW(button, BM_CLICK, 0, 0);
    } else {
        PostMessageW(dialog, WM_COMMAND, id, 0);
    }
}

// Answers false when a request did not succeed, when the host had to cancel a dialog, or when the
// records and texts lent to the plug-in do not balance at the end. A failed dialog does not stop
// the ones after it.
bool runDialogs(HostSession& session, const Options& options)
{
    HostDialogs dialogs(session);
    for (const auto& [key, value] : options.hostValues) {
        dialogs.setHostValue(key, value);
    }
    const std::vector<std::wstring> settings = dialogs.loadPluginSettings();
    std::wprintf(L"dialog host: %u plug-in setting(s) as the host's items\n", static_cast<unsigned>(settings.size()));
    bool ok = true;
    for (const std::wstring& name : options.dialogs) {
        DialogRequest request;
        request.name = name;
        request.rightToLeft = options.rightToLeft;
        std::wstring screenshot;
        // Captures this round's variables by reference, which works because open runs the function
        // before it returns. If no dialog appears, the screenshot path stays empty and no line is
        // printed for it.
        request.insideLoop = [&](HWND dialog) {
            if (!options.screenshotPrefix.empty()) {
                // Taken before the button is pressed, while the dialog is still up. The prefix
                // "shot" and the dialog "main" give "shot-main", or "shot-main-rtl" with right to
                // left.
                screenshot = testing_support::saveScreenshot(
                    dialog, options.screenshotPrefix + L"-" + name + (options.rightToLeft ? L"-rtl" : L""));
            }
            // Without this the request would stay in its modal loop until the host gives up, by
            // default after 30000 milliseconds.
            pressClose(dialog, options.close);
        };
        const DialogOutcome outcome = dialogs.open(request);
        // The change count covers this request alone, while the Apply state is read from the one
        // sheet page that the dialogs share.
        std::wprintf(L"dialog \"%ls\"%ls: status %u (%ls), %ls, sheet changed %u time(s), Apply %ls\n", name.c_str(),
                     options.rightToLeft ? L" right to left" : L"", outcome.status, statusText(outcome.status),
                     outcome.dialogSeen ? L"shown" : L"not shown", static_cast<unsigned>(outcome.sheetChanges),
                     dialogs.owner().applyEnabled() ? L"enabled" : L"disabled");
        if (!screenshot.empty()) {
            std::wprintf(L"  screenshot: %ls\n", screenshot.c_str());
        }
        // Tested apart from the status, since a dialog the host had to cancel counts as a failure
        // even if the plug-in reports success.
        if (outcome.closedByHost) {
            std::wprintf(L"  the dialog did not close; the host cancelled it\n");
            ok = false;
        }
        if (outcome.status != kStatusSuccess) {
            ok = false;
        }
    }
    for (const std::wstring& key : kHostDialogSettings) {
        const auto value = dialogs.values().value(key);
        std::wprintf(L"host value %ls = \"%ls\"\n", key.c_str(), value ? value->c_str() : L"(none)");
    }
    // Checked after the last request has returned, when the plug-in should hold nothing of the
    // host's any more.
    if (!dialogs.values().allGivenBack()) {
        std::wprintf(L"the plug-in kept %u record(s) and %u text(s) of the host, or gave one back twice\n",
                     static_cast<unsigned>(dialogs.values().outstandingItems()),
                     static_cast<unsigned>(dialogs.values().outstandingTexts()));
        ok = false;
    }
    return ok;
}

// Takes a hook through its whole life: activate, initialise, set active, create the job handler,
// print, and undo. The result is 1 when there is no hook or when a dialog, the job handler or a
// hook point fails; the status of setting active and the answers to the set values are printed
// without changing it.
int run(const Options& options)
{
    PluginLibrary library(options.library);
    std::wprintf(L"loaded %ls\n", options.library.c_str());
    printEvents(library);

    // Mode 1 asks for full access to the printer. The object opens nothing by itself, so the
    // getHandle call below is what brings a wrong name or a lack of rights to light before the
    // session is built on it.
    HostPrinter printer(options.printer, 1);
    if (!printer.getHandle()) {
        throw HostError(L"cannot open the printer \"" + options.printer + L"\" (error " +
                        std::to_wstring(GetLastError()) + L")");
    }
    std::wprintf(L"printer \"%ls\", driver \"%ls\"\n", printer.getPrinterName(), printer.getDriverName());

    // Declared after the library and the printer and therefore destroyed before them.
    HostSession session(library, printer);
    ActivationOptions activation;
    activation.hookName = options.hookName;
    activation.pdlName = options.pdlName;
    const std::uint32_t activated = session.activate(activation);
    std::wprintf(L"activate hook \"%ls\" for \"%ls\": status %u (%ls)\n", options.hookName.c_str(),
                 options.pdlName.c_str(), activated, statusText(activated));
    // The hook itself decides, not the status: without one there is nothing to initialise or to
    // give back.
    if (!session.hook()) {
        return 1;
    }

    HostCallbacks callbacks;
    // The values have to be in place before initialize, as the count of asked keys printed after
    // it covers what the plug-in asked by then.
    callbacks.setValue(L"stampsheetsupport", L"on");
    callbacks.setValue(L"stampsheet_supportlevel", options.level);
    // The plug-in reads an empty answer as it reads none: the default store.
    callbacks.setValue(L"usersetting_repository", L"");
    for (const auto& [key, value] : options.hostValues) {
        callbacks.setValue(key, value);
    }
    HostObject hostObject;
    hostObject.setPrimaryListName(L"factory_overlays");
    hostObject.setFallbackListName(L"default_overlays");
    // Handed on to the plug-in's setting rules and never read through.
    static std::uint64_t ruleWord = 0;
    // The three arguments are passed by address, so what they point to has to last until the hook
    // is uninitialised at the end of this function.
    session.initialize(&callbacks.block(), hostObject.object(), &ruleWord);
    std::wprintf(L"initialised (%u host value(s) asked, %u not handed back)\n",
                 static_cast<unsigned>(callbacks.askedKeys().size()),
                 static_cast<unsigned>(callbacks.outstandingTexts()));

    runSettings(session, options);

    int result = 0;
    const std::uint32_t active = session.setActive();
    std::wprintf(L"set active: status %u (%ls)\n", active, statusText(active));
    // With no dialog named, the dialog host is not even made, and its values are not printed.
    if (!options.dialogs.empty() && !runDialogs(session, options)) {
        result = 1;
    }
    const std::uint32_t handler = session.createJobHandler();
    std::wprintf(L"create job handler: status %u (%ls)\n", handler, statusText(handler));
    // Not a reason to stop: the job is still printed, so that the report shows what the hook
    // points answer without a handler.
    if (handler != kStatusSuccess) {
        result = 1;
    }

    PrintJob job;
    // The job holds its own values, so the level and the settings are given to it again, although
    // the callbacks and the session have had them.
    job.setValue(L"stampsheet_supportlevel", options.level);
    for (const auto& [key, value] : options.settings) {
        job.setValue(key, value);
    }
    std::wprintf(L"printing %u page(s)\n", options.pages);
    const auto outcomes = session.printJob(job, options.pages);
    for (const HookPointOutcome& outcome : outcomes) {
        if (outcome.status != kStatusSuccess) {
            result = 1;
        }
    }
    printPages(job, outcomes, options.pages);

    // Undoes the set-up in reverse order, while the callbacks and the host object that the plug-in
    // was given still exist.
    session.clearActive();
    session.uninitialize();
    session.deactivate();
    std::wprintf(L"hook given back\n");
    return result;
}

}  // namespace

// The exit code is 2 for a command line that parse refuses, 1 for a failed run or an error thrown
// in it, and 0 otherwise. HostError has its own handler because its text is wide, whereas what()
// gives narrow text and needs the other format.
int wmain(int argc, wchar_t** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        printUsage();
        return 2;
    }
    try {
        return run(options);
    } catch (const HostError& error) {
        std::fwprintf(stderr, L"stampsheet_host: %ls\n", error.text().c_str());
    } catch (const std::exception& error) {
        std::fwprintf(stderr, L"stampsheet_host: %hs\n", error.what());
    }
    return 1;
}
