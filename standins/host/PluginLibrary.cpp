/*
 * Loads the plug-in library, resolves its exports and copies its event table, then turns each
 * typed call into a lookup by event id and a call through the handler found. Construction either
 * completes with all three exports and a table or throws HostError with the module freed again.
 * Handlers are code inside the module, so hooks must be given back and calls finished before the
 * PluginLibrary object is destroyed.
 */
#include "host/PluginLibrary.h"

namespace standin {

namespace {

// More entries than this means the count word is garbage, not a table.
constexpr std::uint32_t kMaxEvents = 256;

// Makes the char text that std::runtime_error needs. Characters from 0x80 up each become one '?',
// so a path with an umlaut loses it here, while HostError::text() keeps the wide original.
std::string narrow(const std::wstring& text)
{
    std::string result;
    for (wchar_t c : text) {
        result.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    }
    return result;
}

}  // namespace

// The base class is initialised before the member, so narrow reads the text before it is moved
// from.
HostError::HostError(std::wstring text) : std::runtime_error(narrow(text)), text_(std::move(text)) {}

PluginLibrary::PluginLibrary(const std::wstring& path)
{
    module_ = LoadLibraryW(path.c_str());
    if (!module_) {
        throw HostError(L"cannot load " + path + L" (error " + std::to_wstring(GetLastError()) + L")");
    }
    // A constructor that throws never gets its destructor run, so the handler below has to free
    // the module for every failure after loading, including a failed allocation while the table is
    // copied.
    try {
        auto getList = reinterpret_cast<GetEventHookFuncListFunction>(GetProcAddress(module_, "GetEventHookFuncList"));
        activate_ = reinterpret_cast<ActivateHookFunction>(GetProcAddress(module_, "ActivateHook"));
        inActivate_ = reinterpret_cast<InActivateHookFunction>(GetProcAddress(module_, "InActivateHook"));
        if (!getList) {
            throw HostError(L"the library exports no GetEventHookFuncList");
        }
        if (!activate_) {
            throw HostError(L"the library exports no ActivateHook");
        }
        if (!inActivate_) {
            throw HostError(L"the library exports no InActivateHook");
        }
        // The untouched word is preset so that a library writing it is seen.
        EventHookList list{0, 0xCCCCCCCCu, nullptr};
        // Only a return value of 1 counts as success here; the list's contents are not looked at
        // otherwise.
        if (getList(nullptr, &list) != 1) {
            throw HostError(L"GetEventHookFuncList refused to give its table");
        }
        // The count is checked before any entry is read. A count of 0 passes even with a null
        // entry pointer and gives an empty table, so every event then counts as unhandled.
        if (list.count > kMaxEvents || (list.count > 0 && !list.entries)) {
            throw HostError(L"GetEventHookFuncList gave a table of " + std::to_wstring(list.count) +
                            L" entries at address 0");
        }
        // Ids and handler addresses are copied in table order, so later lookups do not depend on
        // the library's own array staying unchanged.
        for (std::uint32_t i = 0; i < list.count; ++i) {
            events_.push_back({list.entries[i].id, list.entries[i].handler});
        }
    } catch (...) {
        FreeLibrary(module_);
        throw;
    }
}

PluginLibrary::~PluginLibrary()
{
    FreeLibrary(module_);
}

// The first entry with the id wins if the table lists it twice. An entry whose handler is null
// gives the same result as a missing one, so handles() is false for both.
void* PluginLibrary::handler(std::uint32_t id) const
{
    for (const EventEntry& entry : events_) {
        if (entry.id == id) {
            return entry.handler;
        }
    }
    return nullptr;
}

void* PluginLibrary::activateHook(void* hostContext, const HostModeBlock* modeBlock, void* hostPrinter,
                                  const wchar_t* hookName, const wchar_t* pdlName, std::uint32_t* status) const
{
    // The module handle goes in as the first argument, so callers supply only the rest. There is
    // no null test because the constructor refuses a library without this export.
    return activate_(module_, hostContext, modeBlock, hostPrinter, hookName, pdlName, status);
}

void PluginLibrary::inActivateHook(void* hook) const
{
    inActivate_(hook);
}

void PluginLibrary::initialize(void* hook, plugin::HostInitRecord* record) const
{
    // handlerAs only casts the stored address, so the function type named here must match the
    // event id; the compiler cannot detect a wrong pairing. The same holds for the calls below.
    if (auto call = handlerAs<InitializeHandler>(kEventInitialize)) {
        call(hook, record);
    }
}

void PluginLibrary::uninitialize(void* hook) const
{
    if (auto call = handlerAs<UninitializeHandler>(kEventUninitialize)) {
        call(hook);
    }
}

void* PluginLibrary::getSettingInfoList(void* hook) const
{
    auto call = handlerAs<GetSettingInfoListHandler>(kEventGetSettingInfoList);
    // Null may mean that there is no handler or that the handler itself returned null; a caller
    // who must tell them apart can ask handles().
    return call ? call(hook) : nullptr;
}

std::int32_t PluginLibrary::setSettingValue(void* hook, const wchar_t* name, const wchar_t* value) const
{
    auto call = handlerAs<SetSettingValueHandler>(kEventSetSettingValue);
    return call ? call(hook, name, value) : 0;
}

void* PluginLibrary::getSettingItem(void* hook, const wchar_t* name) const
{
    auto call = handlerAs<GetSettingItemHandler>(kEventGetSettingItem);
    return call ? call(hook, name) : nullptr;
}

std::optional<std::uint32_t> PluginLibrary::querySetting(void* hook, const wchar_t* name) const
{
    auto call = handlerAs<QuerySettingHandler>(kEventQuerySetting);
    // Without a handler the result is empty, which differs from an answer of 0: that comes back as
    // a value.
    if (!call) {
        return std::nullopt;
    }
    // Only 0 and 1 are answers; anything else left here means none was given.
    constexpr std::uint32_t kUnanswered = 0xFFFFFFFFu;
    std::uint32_t answer = kUnanswered;
    call(hook, name, &answer);
    // The preset is compared after the call, so a handler that returns without writing is reported
    // as no answer.
    if (answer == kUnanswered) {
        return std::nullopt;
    }
    return answer;
}

void PluginLibrary::freeSettingRecords(void* hook, void* record) const
{
    if (auto call = handlerAs<FreeSettingRecordsHandler>(kEventFreeSettingRecords)) {
        call(hook, record);
    }
}

std::uint32_t PluginLibrary::createJobHandler(void* hook) const
{
    // Starts at 0, which is neither success (1) nor failure (4), so a missing handler can be told
    // from one that reported a failure.
    std::uint32_t status = kStatusUnwritten;
    if (auto call = handlerAs<CreateJobHandlerHandler>(kEventCreateJobHandler)) {
        call(hook, &status);
    }
    return status;
}

void PluginLibrary::noOperation(void* hook) const
{
    if (auto call = handlerAs<NoOperationHandler>(kEventNoOperation)) {
        call(hook);
    }
}

std::uint32_t PluginLibrary::hookPoint(void* hook, const wchar_t* hookPoint, plugin::PageSource* pageSource,
                                       void* jobContext, const plugin::HostJobFunctions* jobFunctions) const
{
    std::uint32_t status = kStatusUnwritten;
    if (auto call = handlerAs<HookPointHandler>(kEventHookPoint)) {
        // The null fills the argument the library does not read; it must stay in place, or the
        // status pointer would arrive in the wrong position.
        call(hook, hookPoint, pageSource, jobContext, jobFunctions, nullptr, &status);
    }
    return status;
}

std::uint32_t PluginLibrary::setActive(void* hook) const
{
    std::uint32_t status = kStatusUnwritten;
    if (auto call = handlerAs<SetActiveHandler>(kEventSetActive)) {
        call(hook, &status);
    }
    return status;
}

void PluginLibrary::clearActive(void* hook) const
{
    if (auto call = handlerAs<ClearActiveHandler>(kEventClearActive)) {
        call(hook);
    }
}

std::uint32_t PluginLibrary::openDialog(void* hook, const wchar_t* dialogName, HWND owner, void* uiHost,
                                        bool rightToLeft) const
{
    std::uint32_t status = kStatusUnwritten;
    if (auto call = handlerAs<OpenDialogHandler>(kEventOpenDialog)) {
        // The status pointer comes before the direction flag, unlike in the other status calls,
        // where it is last. The bool is turned into a byte of 1 or 0 to fit the handler's type.
        call(hook, dialogName, owner, uiHost, &status, rightToLeft ? 1 : 0);
    }
    return status;
}

std::wstring eventName(std::uint32_t id)
{
    static const std::map<std::uint32_t, const wchar_t*> names = {
        {kEventInitialize, L"initialize"},
        {kEventUninitialize, L"uninitialize"},
        {kEventGetSettingInfoList, L"get setting list"},
        {kEventSetSettingValue, L"set setting value"},
        {kEventGetSettingItem, L"get setting item"},
        {kEventQuerySetting, L"query setting"},
        {kEventFreeSettingRecords, L"free setting records"},
        {kEventCreateJobHandler, L"create job handler"},
        {kEventNoOperation, L"no operation"},
        {kEventHookPoint, L"hook point"},
        {kEventSetActive, L"set active"},
        {kEventClearActive, L"clear active"},
        {kEventOpenDialog, L"open dialog"},
    };
    // An id without a name is still printed: 106 gives "106", while 105 gives "105 query setting".
    const auto found = names.find(id);
    std::wstring text = std::to_wstring(id);
    if (found != names.end()) {
        text += L" ";
        text += found->second;
    }
    return text;
}

}  // namespace standin
