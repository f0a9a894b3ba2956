#pragma once
// The host's side of one print job, as the plug-in meets it at the hook points
// of event 202: the job context with its function table (getJobValue,
// placeForm) and the page source with its page record. The records are the
// plug-in's own declarations of the host layout, filled from the host side.
//
// The job keeps its setting values as texts, records every placeForm call
// with the hook point it came within, and notes every getJobValue call that
// breaks the host's contract (wrong flag, pass-1 size not 0) so that tests can
// insist there were none.

#include "plugin/HostInterface.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace standin {

// One placeForm call.
struct FormPlacement {
    std::wstring overlayName;
    std::wstring hookPoint;     // the hook point raised when the call came; empty outside one
    std::uint32_t logicalPage;  // the page the page source gave at the time, 0 for none
};

// The plug-in's side of one hook point, what the host reaches through event 202.
using HookPointCall = std::function<bool(const std::wstring& hookPoint, plugin::PageSource* pageSource,
                                         void* jobContext, const plugin::HostJobFunctions* jobFunctions)>;

class PrintJob {
public:
    PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    //--- the job's settings

    void setValue(const std::wstring& key, const std::wstring& value);
    void eraseValue(const std::wstring& key);

    // What placeForm answers; 1 (placed) unless set otherwise.
    void setPlaceFormAnswer(std::uint32_t answer) { placeFormAnswer_ = answer; }

    // The page the page source gives; after clearPage it gives null.
    void setLogicalPage(std::uint32_t number);
    void clearPage() { page_.reset(); }

    //--- the objects handed to the plug-in; they live as long as the job

    [[nodiscard]] void* context() { return this; }
    [[nodiscard]] const plugin::HostJobFunctions* functions() const { return &functions_; }
    [[nodiscard]] plugin::PageSource* pageSource() { return &pageSource_.source; }

    //--- running the job

    // Calls the plug-in for one hook point with the job's objects; placeForm
    // calls made meanwhile are recorded as made within that point.
    bool raise(const std::wstring& hookPoint, const HookPointCall& call);
    // "startlogicalpage" and "endlogicalpage" of one logical page; true when
    // the plug-in reported success at both.
    bool printLogicalPage(std::uint32_t number, const HookPointCall& call);

    //--- what the plug-in did

    [[nodiscard]] const std::vector<FormPlacement>& placements() const { return placements_; }
    [[nodiscard]] std::size_t jobValueCalls() const { return jobValueCalls_; }
    [[nodiscard]] std::size_t pageRequests() const { return pageRequests_; }
    // Keys of getJobValue calls that broke the contract; they got no value.
    [[nodiscard]] const std::vector<std::wstring>& contractBreaches() const { return contractBreaches_; }
    void clearRecords();

private:
    // Laid out as the host's page source: its first word is the table.
    struct PageSourceObject {
        plugin::PageSource source;
        PrintJob* job;
    };

    static std::uint32_t getJobValue(void* jobContext, const wchar_t* key, wchar_t* buffer, std::uint64_t* size,
                                     std::uint32_t flag);
    static std::uint32_t placeForm(void* jobContext, const wchar_t* overlayName);
    static plugin::PageRecord* currentPage(plugin::PageSource* source);

    std::uint32_t answerJobValue(const wchar_t* key, wchar_t* buffer, std::uint64_t* size, std::uint32_t flag);

    std::map<std::wstring, std::wstring> values_;
    std::uint32_t placeFormAnswer_ = 1;
    std::optional<plugin::PageRecord> page_;
    std::wstring hookPoint_;

    plugin::HostJobFunctions functions_{};
    plugin::PageSourceFunctions pageFunctions_{};
    PageSourceObject pageSource_{};

    std::vector<FormPlacement> placements_;
    std::size_t jobValueCalls_ = 0;
    std::size_t pageRequests_ = 0;
    std::vector<std::wstring> contractBreaches_;
};

}  // namespace standin
