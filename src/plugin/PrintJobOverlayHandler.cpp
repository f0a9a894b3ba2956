#include "plugin/PrintJobOverlayHandler.h"

#include "plugin/HostValues.h"
#include "storage/LockedFile.h"
#include "storage/TextUtils.h"

#include <cstring>
#include <new>
#include <vector>

namespace plugin {

namespace {

constexpr wchar_t kStartLogicalPage[] = L"startlogicalpage";
constexpr wchar_t kEndLogicalPage[] = L"endlogicalpage";
constexpr wchar_t kSupportLevelKey[] = L"stampsheet_supportlevel";
constexpr wchar_t kFullSupportLevel[] = L"1";
constexpr wchar_t kOn[] = L"on";
constexpr wchar_t kOff[] = L"off";

// The form file's header: an 8-bit text in a 32-byte field and a decimal
// number in a 16-byte field, each read up to its first NUL with the field's
// last byte taken as NUL whatever it holds.
constexpr char kFormHeaderText[] = "PCL6 Form File Header";
constexpr std::size_t kHeaderTextOffset = 0;
constexpr std::size_t kHeaderTextLength = 32;
constexpr std::size_t kVersionOffset = 32;
constexpr std::size_t kVersionLength = 16;
constexpr std::size_t kMinimumFormFileSize = 64;  // the file must be longer than this
constexpr std::int32_t kFormVersion = 1;

// The keys of one page slot of the per-page selection.
struct PageKeys {
    const wchar_t* enable;
    const wchar_t* name;
    const wchar_t* path;
};

constexpr PageKeys kFirstPageKeys{L"stm_enable_1st_page", L"stm_namelist_refer_1st_page",
                                  L"stm_filepath_refer_1st_page"};
constexpr PageKeys kSecondPageKeys{L"stm_enable_2nd_page", L"stm_namelist_refer_2nd_page",
                                   L"stm_filepath_refer_2nd_page"};
// Every page after the second, and a page numbered 0.
constexpr PageKeys kLaterPageKeys{L"stm_enable_3rd_page", L"stm_namelist_refer_3rd_page",
                                  L"stm_filepath_refer_3rd_page"};

const PageKeys& pageKeysFor(std::uint32_t logicalPage)
{
    switch (logicalPage) {
    case 1:
        return kFirstPageKeys;
    case 2:
        return kSecondPageKeys;
    default:
        return kLaterPageKeys;
    }
}

// The text of a NUL-terminated field of the file, its last byte taken as NUL.
std::string fieldText(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t length)
{
    const char* begin = reinterpret_cast<const char*>(bytes.data() + offset);
    return std::string(begin, strnlen(begin, length - 1));
}

}  // namespace

PrintJobOverlayHandler::PrintJobOverlayHandler(std::wstring name) : name_(std::move(name)) {}

bool PrintJobOverlayHandler::run(const std::wstring& hookPoint, PageSource* pageSource, void* jobContext,
                                 const HostJobFunctions* jobFunctions)
{
    if (hookPoint.empty() || !pageSource || !jobContext || !jobFunctions) {
        return true;
    }
    if (hookPoint != kStartLogicalPage && hookPoint != kEndLogicalPage) {
        return true;
    }
    if (!pageSource->functions || !pageSource->functions->currentPage) {
        return true;
    }
    const PageRecord* page = pageSource->functions->currentPage(pageSource);
    if (!page) {
        return true;
    }
    const Job job{jobContext, jobFunctions};
    PageSelection selection = readPageSelection(job, *page);
    if (selection.overlayName != lastName_) {
        const FormState state = checkOverlayFormFile(selection.formPath);
        lastName_.swap(selection.overlayName);
        formState_ = state;
    }
    if (formState_ != kFormUsable) {
        return true;
    }
    return placeOverlay(job, *page, hookPoint);
}

PrintJobOverlayHandler::PageSelection PrintJobOverlayHandler::readPageSelection(const Job& job,
                                                                                const PageRecord& page) const
{
    PageSelection selection;
    // Each read leaves its text empty when the job has no such value.
    const auto read = [&job](const wchar_t* key, std::wstring& out, std::uint32_t flag = 1) {
        (void)readHostJobValue(job.context, job.functions, key, out, flag);
    };
    std::wstring level;
    read(kSupportLevelKey, level, 0);
    if (level != kFullSupportLevel) {
        read(L"stm_namestring", selection.overlayName);
        read(L"stm_filepath", selection.formPath);
        return selection;
    }
    std::wstring select;
    read(L"stm_select", select);
    if (select == L"allpagessame") {
        read(L"stm_namelist_refer_all", selection.overlayName);
        read(L"stm_filepath_refer_all", selection.formPath);
    } else if (select == L"selectforeachpage") {
        const PageKeys& keys = pageKeysFor(page.logicalPage);
        std::wstring enabled;
        read(keys.enable, enabled);
        if (enabled == kOn) {
            read(keys.name, selection.overlayName);
            read(keys.path, selection.formPath);
        }
    }
    return selection;
}

PrintJobOverlayHandler::FormState PrintJobOverlayHandler::checkOverlayFormFile(const std::wstring& formPath) noexcept
{
    try {
        if (formPath.empty() || !storage::lockedFileExists(formPath)) {
            return kFormUnusable;
        }
        std::vector<std::uint8_t> bytes;
        if (!storage::lockedReadFile(formPath, bytes) || bytes.size() <= kMinimumFormFileSize) {
            return kFormUnusable;
        }
        if (fieldText(bytes, kHeaderTextOffset, kHeaderTextLength) != kFormHeaderText) {
            return kFormUnusable;
        }
        // The number is written in the code page of the user's interface
        // language and read with the user's decimal separator: "1.0" and
        // "0.5" both round to 1.
        const std::wstring version = storage::multiByteToWide(fieldText(bytes, kVersionOffset, kVersionLength),
                                                              static_cast<UINT>(storage::uiLanguageCodePage()));
        return storage::parseScaledNumber(version, 0) == kFormVersion ? kFormUsable : kFormUnusable;
    } catch (...) {
        return kFormUnusable;
    }
}

bool PrintJobOverlayHandler::placeOverlay(const Job& job, const PageRecord& page, const std::wstring& hookPoint) const
{
    if (!readPrintSettings(job, &page, hookPoint)) {
        return true;
    }
    // A table without the function cannot place what the settings ask for:
    // reported like a refusal.
    if (!job.functions->placeForm) {
        return false;
    }
    // The host places by the overlay name value, not by the path.
    return job.functions->placeForm(job.context, lastName_.c_str()) == 1;
}

bool PrintJobOverlayHandler::readPrintSettings(const Job& job, const PageRecord* page,
                                               const std::wstring& hookPoint) const
{
    if (!job.context || !job.functions || !page || hookPoint.empty()) {
        return false;
    }
    std::wstring print;
    if (!readHostJobValue(job.context, job.functions, L"stm_print", print, 1) || print != kOn) {
        return false;
    }
    std::wstring level;
    (void)readHostJobValue(job.context, job.functions, kSupportLevelKey, level, 0);
    const bool fullSupport = level == kFullSupportLevel;
    std::wstring front;
    (void)readHostJobValue(job.context, job.functions,
                           fullSupport ? L"stm_bringtofront_on_all_pages" : L"stm_bringtofront", front, 1);
    // Under the page's content means placing at its start, over it at its
    // end: for each page at most one of the two points places the form.
    const bool applies =
        (hookPoint == kStartLogicalPage && front == kOff) || (hookPoint == kEndLogicalPage && front == kOn);
    if (!applies) {
        return false;
    }
    if (fullSupport) {
        return !lastName_.empty();
    }
    if (page->logicalPage == 1) {
        return true;
    }
    std::wstring firstPageOnly;
    if (!readHostJobValue(job.context, job.functions, L"stm_firstpageonly", firstPageOnly, 1)) {
        return true;
    }
    return firstPageOnly != kOn;
}

std::shared_ptr<PrintJobOverlayHandler> createPrintJobOverlayHandler(const std::wstring& name)
{
    try {
        return std::make_shared<PrintJobOverlayHandler>(name);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        return {};
    }
}

}  // namespace plugin
