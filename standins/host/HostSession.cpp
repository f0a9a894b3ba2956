/*
 * Drives one library hook from activation through settings, dialogs and print jobs to its release.
 * Activation stores the hook pointer, and the event calls hand it on without testing it, so they
 * need a successful activation first. A print job goes through PrintJob, which supplies the page
 * source, context and function table for each hook point, while the library's status word travels
 * back as the result.
 */
#include "host/HostSession.h"

namespace standin {

const std::vector<std::wstring>& jobStartPoints()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::wstring> points = {
        L"queryaddgraphicssupport", L"setconfig", L"grpre_startjob", L"startjob", L"solution_command", L"beginstream"};
    return points;
}

const std::vector<std::wstring>& pageStartPoints()
{
    static const std::vector<std::wstring> points = {L"grpre_startpage", L"startphysicalpage", L"startlogicalpage",
                                                     L"transferimage"};
    return points;
}

const std::vector<std::wstring>& pageEndPoints()
{
    static const std::vector<std::wstring> points = {L"endlogicalpage", L"endphysicalpage"};
    return points;
}

const std::vector<std::wstring>& jobEndPoints()
{
    static const std::vector<std::wstring> points = {L"endstream", L"last_writeprinter", L"endjob",
                                                     L"solution_formatlog"};
    return points;
}

HostSession::HostSession(const PluginLibrary& library, HostPrinter& printer) : library_(library), printer_(printer)
{
    // The section must exist before the record is marked as made, and both must be done before
    // activation hands the record's address to the library.
    InitializeCriticalSection(&lock_.section);
    lock_.made = 1;
}

HostSession::~HostSession()
{
    // The hook goes back first because the library was given the address of the lock record; only
    // then is the record unmarked and its section deleted.
    deactivate();
    lock_.made = 0;
    DeleteCriticalSection(&lock_.section);
}

std::uint32_t HostSession::activate(const ActivationOptions& options)
{
    // A second activation releases the earlier hook before the mode block and names it was given
    // are overwritten.
    deactivate();
    modeBlock_ = HostModeBlock{};
    modeBlock_.mode = options.mode;
    // The names are copied into members so that the pointers passed below do not depend on the
    // caller's options; they hold until the next activation.
    hookName_ = options.hookName;
    pdlName_ = options.pdlName;
    std::uint32_t status = kStatusUnwritten;
    void* hook =
        library_.activateHook(&lock_, &modeBlock_, printer_.word(), hookName_.c_str(), pdlName_.c_str(), &status);
    // Success needs exactly 1. A status of 0 (never written) or 4 (failure) leaves the session
    // without a hook.
    if (status == kStatusSuccess) {
        hook_ = hook;
    } else if (hook) {
        // A hook with a failure status is not the host's to use; give it back.
        library_.inActivateHook(hook);
    }
    return status;
}

void HostSession::initialize(const plugin::HostCallbacks* callbacks, plugin::HostObject* hostObject, void* ruleWord)
{
    // The record's pointer is not const in the host's layout, but the library
    // only copies the block.
    initRecord_ = {const_cast<plugin::HostCallbacks*>(callbacks), hostObject, ruleWord};
    library_.initialize(hook_, &initRecord_);
}

void HostSession::uninitialize()
{
    library_.uninitialize(hook_);
}

void* HostSession::settingInfoList() const
{
    return library_.getSettingInfoList(hook_);
}

void* HostSession::settingItem(const std::wstring& name) const
{
    return library_.getSettingItem(hook_, name.c_str());
}

void HostSession::freeSettingRecords(void* record) const
{
    library_.freeSettingRecords(hook_, record);
}

std::int32_t HostSession::setValue(const std::wstring& name, const std::wstring& value) const
{
    return library_.setSettingValue(hook_, name.c_str(), value.c_str());
}

std::optional<std::uint32_t> HostSession::query(const std::wstring& name) const
{
    return library_.querySetting(hook_, name.c_str());
}

std::uint32_t HostSession::setActive() const
{
    return library_.setActive(hook_);
}

void HostSession::clearActive() const
{
    library_.clearActive(hook_);
}

std::uint32_t HostSession::openDialog(const std::wstring& name, HWND owner, void* uiHost, bool rightToLeft) const
{
    return library_.openDialog(hook_, name.c_str(), owner, uiHost, rightToLeft);
}

std::uint32_t HostSession::createJobHandler() const
{
    return library_.createJobHandler(hook_);
}

std::uint32_t HostSession::raise(PrintJob& job, const std::wstring& hookPoint) const
{
    std::uint32_t status = kStatusUnwritten;
    // The job calls this function before raise returns, so capturing the local status by reference
    // works; the caller gets the full status word, not just the job's success flag.
    job.raise(hookPoint, [&](const std::wstring& point, plugin::PageSource* source, void* context,
                             const plugin::HostJobFunctions* functions) {
        status = library_.hookPoint(hook_, point.c_str(), source, context, functions);
        return status == kStatusSuccess;
    });
    return status;
}

std::vector<HookPointOutcome> HostSession::printJob(PrintJob& job, std::uint32_t pages) const
{
    std::vector<HookPointOutcome> outcomes;
    // A failing point does not stop the job: its status is recorded and the next point follows.
    // Two pages give 6 + 2 * (4 + 2) + 4 = 22 outcomes.
    auto raiseAll = [&](const std::vector<std::wstring>& points, std::uint32_t page) {
        for (const std::wstring& point : points) {
            outcomes.push_back({point, page, raise(job, point)});
        }
    };
    // Drops a page left from earlier use, so the job start points see none.
    job.clearPage();
    raiseAll(jobStartPoints(), 0);
    for (std::uint32_t page = 1; page <= pages; ++page) {
        job.setLogicalPage(page);
        raiseAll(pageStartPoints(), page);
        raiseAll(pageEndPoints(), page);
        job.clearPage();
    }
    raiseAll(jobEndPoints(), 0);
    return outcomes;
}

void HostSession::deactivate()
{
    // Clearing the pointer makes a repeated call harmless, such as the destructor's after an
    // explicit release.
    if (hook_) {
        library_.inActivateHook(hook_);
        hook_ = nullptr;
    }
}

}  // namespace standin
