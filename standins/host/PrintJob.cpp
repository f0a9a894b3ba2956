#include "host/PrintJob.h"

#include <cstring>

namespace standin {

namespace {

// The one key the plug-in reads with flag 0; all others take flag 1.
constexpr wchar_t kSupportLevelKey[] = L"stampsheet_supportlevel";

}  // namespace

PrintJob::PrintJob()
{
    functions_.getJobValue = &PrintJob::getJobValue;
    functions_.placeForm = &PrintJob::placeForm;
    pageFunctions_.currentPage = &PrintJob::currentPage;
    pageSource_.source.functions = &pageFunctions_;
    pageSource_.job = this;
}

void PrintJob::setValue(const std::wstring& key, const std::wstring& value)
{
    values_[key] = value;
}

void PrintJob::eraseValue(const std::wstring& key)
{
    values_.erase(key);
}

void PrintJob::setLogicalPage(std::uint32_t number)
{
    plugin::PageRecord record;
    // The bytes before the page number are the host's; a reader off by a few
    // bytes sees this pattern instead of the number.
    std::memset(record.reserved, 0xA5, sizeof(record.reserved));
    record.logicalPage = number;
    page_ = record;
}

bool PrintJob::raise(const std::wstring& hookPoint, const HookPointCall& call)
{
    hookPoint_ = hookPoint;
    const bool result = call(hookPoint, pageSource(), context(), functions());
    hookPoint_.clear();
    return result;
}

bool PrintJob::printLogicalPage(std::uint32_t number, const HookPointCall& call)
{
    setLogicalPage(number);
    const bool start = raise(L"startlogicalpage", call);
    const bool end = raise(L"endlogicalpage", call);
    return start && end;
}

void PrintJob::clearRecords()
{
    placements_.clear();
    jobValueCalls_ = 0;
    pageRequests_ = 0;
    contractBreaches_.clear();
}

std::uint32_t PrintJob::getJobValue(void* jobContext, const wchar_t* key, wchar_t* buffer, std::uint64_t* size,
                                    std::uint32_t flag)
{
    return static_cast<PrintJob*>(jobContext)->answerJobValue(key, buffer, size, flag);
}

std::uint32_t PrintJob::placeForm(void* jobContext, const wchar_t* overlayName)
{
    auto* job = static_cast<PrintJob*>(jobContext);
    job->placements_.push_back(
        {overlayName ? overlayName : L"", job->hookPoint_, job->page_ ? job->page_->logicalPage : 0});
    return job->placeFormAnswer_;
}

plugin::PageRecord* PrintJob::currentPage(plugin::PageSource* source)
{
    PrintJob* job = reinterpret_cast<PageSourceObject*>(source)->job;
    ++job->pageRequests_;
    return job->page_ ? &*job->page_ : nullptr;
}

std::uint32_t PrintJob::answerJobValue(const wchar_t* key, wchar_t* buffer, std::uint64_t* size, std::uint32_t flag)
{
    ++jobValueCalls_;
    if (!key || !size) {
        contractBreaches_.push_back(key ? key : L"");
        return 0;
    }
    const std::uint32_t expectedFlag = std::wcscmp(key, kSupportLevelKey) == 0 ? 0 : 1;
    // Pass 1 asks with a null buffer and a size of 0.
    if (flag != expectedFlag || (!buffer && *size != 0)) {
        contractBreaches_.push_back(key);
        return 0;
    }
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return 0;
    }
    const std::wstring& value = found->second;
    if (!buffer) {
        *size = value.size();
        return 1;
    }
    // Pass 2: *size is the buffer's room in characters, NUL included; the
    // values do not change during a job, so less room than pass 1 asked for
    // is the caller's mistake.
    if (*size < value.size() + 1) {
        contractBreaches_.push_back(key);
        return 0;
    }
    std::memcpy(buffer, value.c_str(), (value.size() + 1) * sizeof(wchar_t));
    return 1;
}

}  // namespace standin
