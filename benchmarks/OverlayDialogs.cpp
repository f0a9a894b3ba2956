// How long the overlay dialogs take to open and close through the host's
// dialog request (event 302), and which files the plug-in opens for it,
// measured on the built library through its exports and the stand-in host:
//   (a) "dialog_stampsheet_v2" at support level "1" and "dialog_stampsheet"
//       at level "0", open to closed, against a baseline dialog made straight
//       from an in-memory template that holds the controls the plug-in's
//       dialog showed (class, style, extended style, id, rectangle and text of
//       each of its windows, read from the dialog opened first), with its
//       size, style, title and font, opened over the same owner;
//   (b) the files the plug-in opens per open, by path (FileCalls.h): each at
//       most once.
// Both dialogs are closed from inside their own modal loop as soon as they
// are shown: at the loop's first idle message to the owner (WM_ENTERIDLE),
// after painting every window, by a click of Cancel.
//
//   bench_overlay_dialogs <library path> <printer name> [opens]

#include "FileCalls.h"
#include "Timing.h"
#include "host/HostDialogs.h"
#include "host/HostPrinter.h"
#include "host/HostSession.h"
#include "host/PlainHost.h"
#include "host/PluginLibrary.h"
#include "platform/ActivationContext.h"
#include "support/DialogTemplate.h"
#include "support/WindowDriving.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <map>
#include <string>
#include <vector>

using namespace standin;
using bench::median;
using bench::now;

namespace {

//--- closing a dialog as soon as its loop has shown it

void clickCancel(HWND dialog)
{
    if (HWND cancel = GetDlgItem(dialog, IDCANCEL)) {
        SendMessageW(cancel, BM_CLICK, 0, 0);
    } else {
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    }
}

// Watches the owners of the dialogs: a modal loop sends its owner (the
// top-level window of the owner handed in) WM_ENTERIDLE each time its queue
// runs empty, the first time right after it has shown the dialog. Once
// armed, the first such message paints the dialog through and clicks its
// Cancel, inside the loop.
class IdleClose {
public:
    explicit IdleClose(std::vector<HWND> owners) : owners_(std::move(owners))
    {
        for (HWND owner : owners_) {
            SetWindowSubclass(owner, &IdleClose::onMessage, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
        }
    }
    ~IdleClose()
    {
        for (HWND owner : owners_) {
            RemoveWindowSubclass(owner, &IdleClose::onMessage, kSubclassId);
        }
    }
    IdleClose(const IdleClose&) = delete;
    IdleClose& operator=(const IdleClose&) = delete;

    void arm()
    {
        armed_ = true;
        closed_ = nullptr;
    }
    // The dialog closed since arm, or null.
    [[nodiscard]] HWND closed() const noexcept { return closed_; }

private:
    static constexpr UINT_PTR kSubclassId = 0x5302;

    static LRESULT CALLBACK onMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                      DWORD_PTR data)
    {
        auto* self = reinterpret_cast<IdleClose*>(data);
        if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX && self->armed_ && lParam) {
            self->armed_ = false;
            const HWND dialog = reinterpret_cast<HWND>(lParam);
            self->closed_ = dialog;
            RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            clickCancel(dialog);
        }
        return DefSubclassProc(window, message, wParam, lParam);
    }

    std::vector<HWND> owners_;
    bool armed_ = false;
    HWND closed_ = nullptr;
};

//--- the baseline: the same controls from an in-memory template

struct ControlCopy {
    std::wstring className;
    DWORD style = 0;
    DWORD extendedStyle = 0;
    int id = 0;
    std::wstring text;
    RECT rect{};  // in the dialog's client coordinates, pixels
};

struct DialogCopy {
    DWORD style = 0;
    DWORD extendedStyle = 0;
    std::wstring title;
    SIZE client{};
    RECT units{0, 0, 4, 8};  // 4 by 8 dialog units in pixels
    std::wstring face;
    WORD points = 8;
    std::vector<ControlCopy> controls;
    std::size_t innerWindows = 0;  // made by a control itself, not copied
};

// Whether the window is one of the dialog's controls: every window between
// it and the dialog is a group or a frame. The children of any other control
// (the combo box and edit box inside a ComboBoxEx32) that control makes.
bool isDialogControl(HWND window, HWND dialog)
{
    for (HWND parent = GetParent(window); parent && parent != dialog; parent = GetParent(parent)) {
        const std::wstring kind = testing_support::windowClass(parent);
        if (kind != L"Button" && kind != L"Static" && kind != L"#32770") {
            return false;
        }
    }
    return true;
}

DialogCopy copyOf(HWND dialog)
{
    DialogCopy copy;
    copy.style = static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE));
    copy.extendedStyle = static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE));
    copy.title = testing_support::windowText(dialog);
    RECT client{};
    GetClientRect(dialog, &client);
    copy.client = {client.right, client.bottom};
    MapDialogRect(dialog, &copy.units);
    if (auto* font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0))) {
        LOGFONTW described{};
        if (GetObjectW(font, sizeof described, &described)) {
            copy.face = described.lfFaceName;
            HDC screen = GetDC(nullptr);
            copy.points = static_cast<WORD>(MulDiv(std::abs(described.lfHeight), 72, GetDeviceCaps(screen, LOGPIXELSY)));
            ReleaseDC(nullptr, screen);
        }
    }
    if (copy.face.empty()) {
        copy.face = L"MS Shell Dlg";
    }
    for (const testing_support::ChildWindow& child : testing_support::childWindows(dialog)) {
        if (!isDialogControl(child.window, dialog)) {
            ++copy.innerWindows;
            continue;
        }
        copy.controls.push_back({child.className, child.style, child.extendedStyle, child.id, child.text, child.rect});
    }
    return copy;
}

short unitsX(int pixels, const RECT& units)
{
    return static_cast<short>(MulDiv(pixels, 4, units.right));
}

short unitsY(int pixels, const RECT& units)
{
    return static_cast<short>(MulDiv(pixels, 8, units.bottom));
}

testing_support::DialogTemplate templateOf(const DialogCopy& copy)
{
    testing_support::DialogTemplate made(copy.style & ~(WS_VISIBLE | WS_DISABLED), copy.extendedStyle, 0, 0,
                                         unitsX(copy.client.cx, copy.units), unitsY(copy.client.cy, copy.units),
                                         copy.title.c_str(), copy.points, copy.face.c_str());
    for (const ControlCopy& control : copy.controls) {
        const RECT& r = control.rect;
        made.addItem(control.style, control.extendedStyle, unitsX(r.left, copy.units), unitsY(r.top, copy.units),
                     unitsX(r.right - r.left, copy.units), unitsY(r.bottom - r.top, copy.units),
                     static_cast<WORD>(control.id), control.className.c_str(), control.text.c_str());
    }
    return made;
}

INT_PTR CALLBACK baselineProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

//--- one overlay dialog at its support level

struct FileFigures {
    std::uint64_t opens = 0;
    std::size_t files = 0;
    std::uint64_t mostOfOneFile = 0;
    std::uint64_t searches = 0;
    std::map<std::wstring, std::uint64_t> overOnce;  // path to the most opens of it in one open
};

void takeFiles(FileFigures& figures)
{
    const bench::FileCallCounts& counts = bench::fileCalls();
    figures.opens = std::max(figures.opens, counts.opens);
    figures.files = std::max(figures.files, counts.openedPaths.size());
    figures.searches = std::max(figures.searches, counts.searches);
    for (const auto& [path, opens] : counts.openedPaths) {
        figures.mostOfOneFile = std::max(figures.mostOfOneFile, opens);
        if (opens > 1) {
            figures.overOnce[path] = std::max(figures.overOnce[path], opens);
        }
    }
}

struct DialogFigures {
    std::wstring name;
    std::wstring level;
    bool ok = false;
    std::wstring failure;
    std::size_t controls = 0;
    std::size_t innerWindows = 0;
    std::vector<double> pluginSeconds;
    std::vector<double> baselineSeconds;
    FileFigures firstOpen;  // the first open, caches empty
    FileFigures laterOpens;  // the most of any later open
};

DialogFigures measure(PluginLibrary& library, HostPrinter& printer, const std::wstring& name,
                      const std::wstring& level, int opens)
{
    DialogFigures figures;
    figures.name = name;
    figures.level = level;
    PlainHost host(level);
    HostSession session(library, printer);
    if (session.activate({}) != kStatusSuccess) {
        figures.failure = L"the hook was not activated";
        return figures;
    }
    host.initialize(session);
    (void)session.setActive();
    HostDialogs dialogs(session);
    (void)dialogs.loadPluginSettings();

    // The first open, through the host's hook inside the loop: the copy of
    // the dialog's windows for the baseline, then Cancel.
    DialogCopy copy;
    DialogRequest first;
    first.name = name;
    first.insideLoop = [&copy](HWND dialog) {
        copy = copyOf(dialog);
        clickCancel(dialog);
    };
    bench::resetFileCalls();
    const DialogOutcome seen = dialogs.open(first);
    takeFiles(figures.firstOpen);
    if (seen.status != kStatusSuccess || !seen.dialogSeen || seen.closedByHost) {
        figures.failure = L"the first open gave status " + std::to_wstring(seen.status) +
                          (seen.dialogSeen ? L"" : L", no dialog shown");
        session.clearActive();
        session.uninitialize();
        session.deactivate();
        return figures;
    }
    figures.controls = copy.controls.size();
    figures.innerWindows = copy.innerWindows;
    const testing_support::DialogTemplate baseline = templateOf(copy);

    IdleClose closer({dialogs.owner().sheet(), dialogs.owner().page()});
    DialogRequest timed;
    timed.name = name;
    // The host's own look comes too late to matter; the idle message closes
    // the dialog before it.
    timed.firstLook = 10000;
    figures.ok = true;
    for (int i = 0; i < opens && figures.ok; ++i) {
        closer.arm();
        bench::resetFileCalls();
        double begin = now();
        const DialogOutcome outcome = dialogs.open(timed);
        figures.pluginSeconds.push_back(now() - begin);
        takeFiles(figures.laterOpens);
        if (outcome.status != kStatusSuccess || !closer.closed() || outcome.closedByHost) {
            figures.ok = false;
            figures.failure = L"open " + std::to_wstring(i + 2) + L" gave status " + std::to_wstring(outcome.status) +
                              (closer.closed() ? L"" : L", no dialog shown");
            break;
        }

        closer.arm();
        begin = now();
        INT_PTR ended = 0;
        {
            platform::ActivationScope commonControls;
            ended = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), baseline.get(), dialogs.owner().page(),
                                            &baselineProcedure, 0);
        }
        figures.baselineSeconds.push_back(now() - begin);
        if (ended != IDCANCEL || !closer.closed()) {
            figures.ok = false;
            figures.failure = L"the baseline dialog could not be made from its template";
        }
    }
    session.clearActive();
    session.uninitialize();
    session.deactivate();
    return figures;
}

const std::wstring kLayoutArchiveName = L"stmpres.zip";
constexpr std::uint64_t kArchiveDocumentsOfAFirstOpen = 2;

bool namesFile(const std::wstring& path, const std::wstring& fileName)
{
    const std::size_t slash = path.find_last_of(L"\\/");
    const std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    return CompareStringOrdinal(name.c_str(), -1, fileName.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// Counts of one open above 1 only: the files opened more than once.
std::uint64_t opensOfFileNamed(const FileFigures& files, const std::wstring& fileName)
{
    std::uint64_t opens = 0;
    for (const auto& [path, count] : files.overOnce) {
        if (namesFile(path, fileName)) {
            opens = std::max(opens, count);
        }
    }
    return opens;
}

std::uint64_t mostOfOneFileBut(const FileFigures& files, const std::wstring& fileName)
{
    std::uint64_t most = std::min<std::uint64_t>(files.mostOfOneFile, 1);
    for (const auto& [path, count] : files.overOnce) {
        if (!namesFile(path, fileName)) {
            most = std::max(most, count);
        }
    }
    return most;
}

void printFiles(const wchar_t* label, const FileFigures& files)
{
    std::wprintf(L"      %ls %llu file opens of %zu files, at most %llu of one file (%llu searches)\n", label,
                 static_cast<unsigned long long>(files.opens), files.files,
                 static_cast<unsigned long long>(files.mostOfOneFile), static_cast<unsigned long long>(files.searches));
    for (const auto& [path, opens] : files.overOnce) {
        std::wprintf(L"        %llu x %ls\n", static_cast<unsigned long long>(opens), path.c_str());
    }
}

int run(const std::wstring& libraryPath, const std::wstring& printerName, int opens)
{
    PluginLibrary library(libraryPath);
    HostPrinter printer(printerName, 1);
    if (!printer.getHandle()) {
        std::fwprintf(stderr, L"bench_overlay_dialogs: cannot open the printer \"%ls\"\n", printerName.c_str());
        return 1;
    }
    if (!bench::countFileCalls(library.module())) {
        std::fwprintf(stderr, L"bench_overlay_dialogs: the library does not import every file function counted\n");
        return 1;
    }
    const std::vector<DialogFigures> all{measure(library, printer, L"dialog_stampsheet_v2", L"1", opens),
                                         measure(library, printer, L"dialog_stampsheet", L"0", opens)};

    std::wprintf(L"overlay dialogs: opened and cancelled through event 302, %d times each after a first open "
                 L"(median shown)\n",
                 opens);
    bool filesOnce = true;
    bool allOpened = true;
    for (const DialogFigures& f : all) {
        std::wprintf(L"  \"%ls\" at support level \"%ls\"\n", f.name.c_str(), f.level.c_str());
        if (!f.ok) {
            std::wprintf(L"      FAILED: %ls\n", f.failure.c_str());
            allOpened = false;
            if (f.pluginSeconds.empty() || f.baselineSeconds.empty()) {
                continue;
            }
        }
        const double plugin = median(f.pluginSeconds);
        const double baseline = median(f.baselineSeconds);
        std::wprintf(L"  (a) plug-in  %8.3f ms per open and close\n", plugin * 1e3);
        std::wprintf(L"      baseline %8.3f ms   (the same %zu controls from an in-memory template; %zu inner "
                     L"windows of controls not copied)\n",
                     baseline * 1e3, f.controls, f.innerWindows);
        std::wprintf(L"      ratio    %8.2f x the baseline (goal: at most 2)\n", plugin / baseline);
        std::wprintf(L"  (b) files the plug-in opened per open:\n");
        printFiles(L"first open: ", f.firstOpen);
        printFiles(L"later opens:", f.laterOpens);
        // A session's first open takes two documents from the layout archive:
        // the dialog's layout module as it opens, the lock icon's image at the
        // first paint. The store keeps both, so later opens read neither.
        const std::uint64_t archiveOpens = opensOfFileNamed(f.firstOpen, kLayoutArchiveName);
        const bool once = mostOfOneFileBut(f.firstOpen, kLayoutArchiveName) <= 1 &&
                          archiveOpens <= kArchiveDocumentsOfAFirstOpen && f.laterOpens.mostOfOneFile <= 1;
        std::wprintf(L"      each file at most once per open, the layout archive once per document: %ls\n",
                     once ? L"yes" : L"NO");
        filesOnce = filesOnce && once;
    }
    return filesOnce && allOpened ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3 || argc > 4) {
        std::fwprintf(stderr, L"usage: bench_overlay_dialogs <library path> <printer name> [opens]\n");
        return 2;
    }
    int opens = 40;
    if (argc == 4) {
        opens = static_cast<int>(std::wcstol(argv[3], nullptr, 10));
        if (opens <= 0 || opens > 10000) {
            return 2;
        }
    }
    try {
        return run(argv[1], argv[2], opens);
    } catch (const HostError& error) {
        std::fwprintf(stderr, L"bench_overlay_dialogs: %ls\n", error.text().c_str());
    } catch (const std::exception& error) {
        std::fwprintf(stderr, L"bench_overlay_dialogs: %hs\n", error.what());
    }
    return 1;
}
