// How much the plug-in adds to a print job and to its start-up, measured on
// the built library through its exports:
//   (a) time per logical page of event 202 with one unchanged overlay, as a
//       ratio to a loop that makes the same host calls without the plug-in;
//   (b) file opens per page, counted by hooking the file functions in the
//       plug-in library's import table (FileCalls.h);
//   (c) event 100 against reading the printer's store files once;
//   (d) the heap in use of the process before and after those runs, so that
//       memory the plug-in or the job-code library it loads at each event
//       100 keeps shows as growth per start.
//
//   bench_overlay_pages <library path> <printer name> [pages]

#include "FileCalls.h"
#include "Timing.h"
#include "host/FormFile.h"
#include "host/HostPrinter.h"
#include "host/HostSession.h"
#include "host/PlainHost.h"
#include "host/PluginLibrary.h"
#include "host/PrintJob.h"
#include "host/ProcessHeap.h"
#include "storage/LocalStorage.h"
#include "storage/StoreLocations.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

using namespace standin;
using bench::median;
using bench::now;

namespace {

//--- the job

const std::wstring kStart = L"startlogicalpage";
const std::wstring kEnd = L"endlogicalpage";

// Both the plug-in's job and the baseline's job are filled here, so the two loops work on
// identical values.
void setJobValues(PrintJob& job, const std::wstring& formPath)
{
    job.setValue(L"stampsheet_supportlevel", L"0");
    job.setValue(L"stm_print", L"on");
    job.setValue(L"stm_namestring", L"Logo");
    job.setValue(L"stm_filepath", formPath);
    job.setValue(L"stm_bringtofront", L"on");
    job.setValue(L"stm_firstpageonly", L"off");
}

// Totals over one or more runs, added up from the job's own records before those are cleared.
struct JobCounts {
    std::uint64_t jobValueCalls = 0;
    std::uint64_t pageRequests = 0;
    std::uint64_t placements = 0;
    std::uint64_t breaches = 0;
};

// Runs the pages through call at both logical-page points; the records are
// emptied now and then so that they stay small.
template <typename Call>
double runPages(PrintJob& job, std::uint32_t pages, JobCounts& counts, const Call& call)
{
    // Adds the records gathered since the last call to counts and empties them, so nothing is
    // counted twice. counts itself is not reset here; a caller who wants the figures of one run
    // passes a fresh one.
    auto take = [&] {
        counts.jobValueCalls += job.jobValueCalls();
        counts.pageRequests += job.pageRequests();
        counts.placements += job.placements().size();
        counts.breaches += job.contractBreaches().size();
        job.clearRecords();
    };
    // Drops what an earlier run or the setup left in the records, which would otherwise be added
    // to this run's counts.
    job.clearRecords();
    const double begin = now();
    for (std::uint32_t page = 1; page <= pages; ++page) {
        job.setLogicalPage(page);
        job.raise(kStart, call);
        job.raise(kEnd, call);
        // For 2500 pages the records are taken after pages 1024 and 2048, inside the timed span,
        // and the last 452 pages after the clock has stopped. The plug-in and the baseline bear
        // the same cost, as both go through this loop.
        if (page % 1024 == 0) {
            take();
        }
    }
    const double seconds = now() - begin;
    take();
    return seconds;
}

// One two-pass read of a job value, as a host's caller makes it.
void readValue(void* context, const plugin::HostJobFunctions* functions, const wchar_t* key, std::uint32_t flag,
               std::vector<wchar_t>& buffer)
{
    // The first pass hands in no buffer and only learns the size. Any result other than 1 ends the
    // read, so such a value costs one call instead of two.
    std::uint64_t size = 0;
    if (functions->getJobValue(context, key, nullptr, &size, flag) != 1) {
        return;
    }
    // One element more than the reported size, all zero, so the text stays terminated even if the
    // size leaves the terminator out.
    buffer.assign(static_cast<std::size_t>(size) + 1, L'\0');
    std::uint64_t capacity = buffer.size();
    (void)functions->getJobValue(context, key, buffer.data(), &capacity, flag);
}

// The host calls the plug-in makes at one logical-page point for the values
// of setJobValues: the page, the overlay's name and path, then the print
// settings, and the placement at the end of the page.
bool baselinePoint(const std::wstring& point, plugin::PageSource* source, void* context,
                   const plugin::HostJobFunctions* functions)
{
    // Kept between calls so that its capacity is reused: once it has held the longest value, the
    // baseline's own code allocates nothing more and its time is that of the host calls.
    static std::vector<wchar_t> buffer;
    const plugin::PageRecord* page = source->functions->currentPage(source);
    if (!page) {
        return true;
    }
    readValue(context, functions, L"stampsheet_supportlevel", 0, buffer);
    readValue(context, functions, L"stm_namestring", 1, buffer);
    readValue(context, functions, L"stm_filepath", 1, buffer);
    readValue(context, functions, L"stm_print", 1, buffer);
    // The repeated read is deliberate. The baseline has to match the plug-in call for call, or the
    // totals differ and run prints its note.
    readValue(context, functions, L"stampsheet_supportlevel", 0, buffer);
    readValue(context, functions, L"stm_bringtofront", 1, buffer);
    if (point != kEnd) {
        return true;
    }
    // A page thus costs 6 reads at its start and 6 at its end, plus this one on pages other than
    // 1. Page numbers begin at 1 again in each run, so a round of 20000 pages makes 12 x 20000 +
    // 19999 = 259999 reads.
    if (page->logicalPage != 1) {
        readValue(context, functions, L"stm_firstpageonly", 1, buffer);
    }
    return functions->placeForm(context, L"Logo") == 1;
}

//--- the store files

struct FilesRead {
    // Files that were opened and read; folders and files that could not be opened are left out.
    std::uint64_t files = 0;
    std::uint64_t bytes = 0;
};

// Reads every file below folder and adds to read, which the caller clears. folder must end in a
// backslash, because the search pattern and the child paths are made by appending to it. A folder
// that cannot be searched adds nothing.
void readTree(const std::wstring& folder, FilesRead& read)
{
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW((folder + L"*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const std::wstring name = data.cFileName;
        // Following these two entries would lead back into the same folder or its parent and never
        // end.
        if (name == L"." || name == L"..") {
            continue;
        }
        const std::wstring path = folder + name;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            readTree(path + L"\\", read);
            continue;
        }
        HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            continue;
        }
        char chunk[65536];
        DWORD got = 0;
        // The data is dropped, only its size is kept. At the end of the file ReadFile succeeds
        // with 0 bytes, hence the second condition.
        while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) {
            read.bytes += got;
        }
        CloseHandle(file);
        ++read.files;
    } while (FindNextFileW(search, &data));
    FindClose(search);
}

// The process id keeps runs at the same time apart. A folder that already exists is simply used
// again, and the closing backslash lets callers append a file name.
std::wstring tempFormFolder()
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring folder = std::wstring(temp) + L"stampsheet-bench-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

int run(const std::wstring& libraryPath, const std::wstring& printerName, std::uint32_t pages)
{
    PluginLibrary library(libraryPath);
    HostPrinter printer(printerName, 1);
    if (!printer.getHandle()) {
        std::fwprintf(stderr, L"bench_overlay_pages: cannot open the printer \"%ls\"\n", printerName.c_str());
        return 1;
    }
    // The hooks go in before the session is activated, so they are in place for everything
    // measured below.
    if (!bench::countFileCalls(library.module())) {
        std::fwprintf(stderr, L"bench_overlay_pages: the library does not import every file function counted\n");
        return 1;
    }

    const std::wstring forms = tempFormFolder();
    const std::wstring formPath = forms + L"Logo.ppo";
    if (!writeFormFile(formPath)) {
        std::fwprintf(stderr, L"bench_overlay_pages: cannot write %ls\n", formPath.c_str());
        return 1;
    }

    PlainHost host(L"0");
    HostSession session(library, printer);
    if (session.activate({}) != kStatusSuccess) {
        std::fwprintf(stderr, L"bench_overlay_pages: the hook was not activated\n");
        return 1;
    }
    host.initialize(session);
    if (session.createJobHandler() != kStatusSuccess) {
        std::fwprintf(stderr, L"bench_overlay_pages: no job handler\n");
        return 1;
    }

    // Taken once the session and the job handler exist, so their memory does not show as growth
    // from the pages.
    const std::uint64_t heapAtStart = heapBytesInUse();

    //--- (a) and (b)
    PrintJob pluginJob;
    setJobValues(pluginJob, formPath);
    // Gives the library call the same shape as baselinePoint, so runPages drives both in the same
    // way and its own overhead is in both times.
    const HookPointCall pluginCall = [&](const std::wstring& point, plugin::PageSource* source, void* context,
                                         const plugin::HostJobFunctions* functions) {
        return library.hookPoint(session.hook(), point.c_str(), source, context, functions) == kStatusSuccess;
    };
    // The first page checks the form; every page after it only reads values.
    JobCounts firstCounts;
    bench::resetFileCalls();
    (void)runPages(pluginJob, 1, firstCounts, pluginCall);
    // Copied out at once, because the resets in the rounds below clear the shared counts.
    const std::uint64_t firstOpens = bench::fileCalls().opens;
    const std::uint64_t firstSearches = bench::fileCalls().searches;

    PrintJob baselineJob;
    setJobValues(baselineJob, formPath);
    const HookPointCall baselineCall = baselinePoint;
    // An untimed run whose counts are thrown away. It lets the baseline's buffer reach its size
    // before the first timed round, as the first page above does for the plug-in's check of the
    // form.
    JobCounts warm;
    (void)runPages(baselineJob, 1000, warm, baselineCall);

    std::vector<double> pluginSeconds;
    std::vector<double> baselineSeconds;
    JobCounts pluginCounts;
    JobCounts baselineCounts;
    std::uint64_t laterOpens = 0;
    std::uint64_t laterSearches = 0;
    constexpr int kRounds = 5;
    // Whole pages per round, at least one: 100000 pages give 20000 per round, while 3 pages still
    // give 1. The number really run can therefore differ from the one asked for, and measured
    // below holds the real one.
    const std::uint32_t perRound = std::max<std::uint32_t>(1, pages / kRounds);
    for (int round = 0; round < kRounds; ++round) {
        JobCounts counts;
        bench::resetFileCalls();
        // Plug-in and baseline take turns within each round, so a slow change in the machine's
        // load affects both sides rather than one.
        pluginSeconds.push_back(runPages(pluginJob, perRound, counts, pluginCall));
        laterOpens += bench::fileCalls().opens;
        laterSearches += bench::fileCalls().searches;
        pluginCounts.jobValueCalls += counts.jobValueCalls;
        pluginCounts.pageRequests += counts.pageRequests;
        pluginCounts.placements += counts.placements;
        pluginCounts.breaches += counts.breaches;
        // runPages adds to what it is given, so the plug-in's figures must be cleared before the
        // baseline uses the same variable.
        counts = {};
        baselineSeconds.push_back(runPages(baselineJob, perRound, counts, baselineCall));
        baselineCounts.jobValueCalls += counts.jobValueCalls;
        baselineCounts.pageRequests += counts.pageRequests;
        baselineCounts.placements += counts.placements;
        baselineCounts.breaches += counts.breaches;
    }
    const std::uint64_t measured = static_cast<std::uint64_t>(perRound) * kRounds;
    // The median of the five rounds keeps one disturbed round from moving the result, which an
    // average would not.
    const double pluginPerPage = median(pluginSeconds) / perRound;
    const double baselinePerPage = median(baselineSeconds) / perRound;
    const std::uint64_t heapAfterPages = heapBytesInUse();

    //--- (c)
    std::vector<double> initSeconds;
    std::uint64_t initOpens = 0;
    std::uint64_t initSearches = 0;
    bool settingsBuilt = true;
    constexpr int kStarts = 15;
    std::uint64_t heapAfterFirstStart = 0;
    for (int i = 0; i < kStarts; ++i) {
        // By now the first start's session has been uninitialised and destroyed, so the growth
        // from here on belongs to the remaining 14 starts.
        if (i == 1) {
            heapAfterFirstStart = heapBytesInUse();  // what the first start makes once is not counted as kept
        }
        // A new host and session for each start; both are gone at the end of the pass, so what
        // stays in the heap was kept beyond the session's life.
        PlainHost fresh(L"0");
        HostSession other(library, printer);
        if (other.activate({}) != kStatusSuccess) {
            std::fwprintf(stderr, L"bench_overlay_pages: the hook was not activated\n");
            return 1;
        }
        // Reset after activate, so that the file counts, like the time, cover initialize alone.
        bench::resetFileCalls();
        const double begin = now();
        fresh.initialize(other);
        initSeconds.push_back(now() - begin);
        // Overwritten by each start: the printed opens and searches are those of the last one,
        // while the time is the median of all.
        initOpens = bench::fileCalls().opens;
        initSearches = bench::fileCalls().searches;
        void* list = other.settingInfoList();
        // One start without a list is enough to leave this false for good, and the exit code
        // depends on it.
        settingsBuilt = settingsBuilt && list;
        if (list) {
            // Freed here because a list left behind would show up as memory kept per start.
            other.freeSettingRecords(list);
        }
        other.uninitialize();
    }
    const std::uint64_t heapAfterStarts = heapBytesInUse();
    // Uses the main session's lock record, so this comes before that session is uninitialised
    // below.
    const std::wstring printerFolder = storage::getPrinterDirectoryName(&printer, session.lockRecord());
    const std::wstring driverName = printer.getDriverName();
    const std::vector<std::wstring> storeFolders{storage::getLocalStoreFolder(driverName, printerFolder, true),
                                                 storage::getLocalStoreFolder(driverName, printerFolder, false)};
    std::vector<double> readSeconds;
    FilesRead read;
    for (int i = 0; i < kStarts; ++i) {
        // Cleared for each pass, so the printed files and bytes are those of one reading and not
        // of all 15.
        read = {};
        const double begin = now();
        for (const std::wstring& folder : storeFolders) {
            if (!folder.empty()) {
                readTree(folder, read);
            }
        }
        readSeconds.push_back(now() - begin);
    }

    session.uninitialize();
    session.deactivate();
    // The file goes first, since RemoveDirectoryW removes only an empty folder.
    DeleteFileW(formPath.c_str());
    RemoveDirectoryW(forms.c_str());

    //--- the figures
    std::wprintf(L"overlay pages: %llu logical pages through event 202 (%d rounds, median shown)\n",
                 static_cast<unsigned long long>(measured), kRounds);
    std::wprintf(L"  (a) plug-in   %8.3f us/page   (%llu job values, %llu placements)\n", pluginPerPage * 1e6,
                 static_cast<unsigned long long>(pluginCounts.jobValueCalls),
                 static_cast<unsigned long long>(pluginCounts.placements));
    std::wprintf(L"      baseline  %8.3f us/page   (%llu job values, %llu placements)\n", baselinePerPage * 1e6,
                 static_cast<unsigned long long>(baselineCounts.jobValueCalls),
                 static_cast<unsigned long long>(baselineCounts.placements));
    std::wprintf(L"      ratio     %8.2f x the host calls alone\n", pluginPerPage / baselinePerPage);
    // The ratio means something only when both sides made the same calls, so unequal totals or a
    // breach on either side are reported. This does not change the exit code.
    if (pluginCounts.jobValueCalls != baselineCounts.jobValueCalls ||
        pluginCounts.placements != baselineCounts.placements || pluginCounts.breaches || baselineCounts.breaches) {
        std::wprintf(L"      NOTE: the baseline does not make the same host calls as the plug-in\n");
    }
    std::wprintf(L"  (b) file opens: first page %llu (searches %llu); later pages %.6f per page (%llu in all, "
                 L"searches %llu)\n",
                 static_cast<unsigned long long>(firstOpens), static_cast<unsigned long long>(firstSearches),
                 static_cast<double>(laterOpens) / static_cast<double>(measured),
                 static_cast<unsigned long long>(laterOpens), static_cast<unsigned long long>(laterSearches));
    std::wprintf(L"  (c) event 100  %9.3f ms  (%llu file opens, %llu searches, settings %ls)\n",
                 median(initSeconds) * 1e3, static_cast<unsigned long long>(initOpens),
                 static_cast<unsigned long long>(initSearches), settingsBuilt ? L"built" : L"NOT built");
    std::wprintf(L"      store read %9.3f ms  (%llu files, %llu bytes, read once)\n", median(readSeconds) * 1e3,
                 static_cast<unsigned long long>(read.files), static_cast<unsigned long long>(read.bytes));
    std::wprintf(L"      ratio      %9.2f x reading the store files\n", median(initSeconds) / median(readSeconds));
    const auto kib = [](std::uint64_t bytes) { return static_cast<double>(bytes) / 1024.0; };
    std::wprintf(L"  (d) heap in use %9.1f KiB before the runs, %.1f KiB after the pages, %.1f KiB after event 100\n",
                 kib(heapAtStart), kib(heapAfterPages), kib(heapAfterStarts));
    // Subtracted as floating point because the heap may also have shrunk, and an unsigned
    // difference would wrap to a huge number. Growth of 1400 bytes over the 14 counted starts is
    // shown as 100.
    std::wprintf(L"      kept       %9.0f bytes per start of event 100 (%d starts, the first not counted)\n",
                 (static_cast<double>(heapAfterStarts) - static_cast<double>(heapAfterFirstStart)) / (kStarts - 1),
                 kStarts);
    // Only file opens on later pages or missing settings fail the run; the times, ratios and heap
    // figures are just printed.
    return laterOpens == 0 && settingsBuilt ? 0 : 1;
}

}  // namespace

// Exits with 2 for wrong arguments, 1 for an error or a failed check, and 0 otherwise.
int wmain(int argc, wchar_t** argv)
{
    if (argc < 3 || argc > 4) {
        std::fwprintf(stderr, L"usage: bench_overlay_pages <library path> <printer name> [pages]\n");
        return 2;
    }
    std::uint32_t pages = 100000;
    if (argc == 4) {
        // Text that does not start with a number converts to 0 and is refused together with a
        // plain 0.
        pages = static_cast<std::uint32_t>(std::wcstoul(argv[3], nullptr, 10));
        if (pages == 0) {
            return 2;
        }
    }
    try {
        return run(argv[1], argv[2], pages);
    } catch (const HostError& error) {
        std::fwprintf(stderr, L"bench_overlay_pages: %ls\n", error.text().c_str());
    } catch (const std::exception& error) {
        std::fwprintf(stderr, L"bench_overlay_pages: %hs\n", error.what());
    }
    return 1;
}
