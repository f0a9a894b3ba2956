#pragma once
// The plug-in library as the host sees it: the three exports it looks up, the
// event table they hand out, and the function type of every event handler.
// The library is built by a different compiler from the host's, so nothing
// but pointers, 32-bit words, bytes and wide texts crosses, and every record
// offset the host reads is checked here.

#include "plugin/HostInterface.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace standin {

//--- the event table

struct EventHookEntry {
    std::uint32_t id;
    std::uint32_t reserved;  // 0 in every entry
    void* handler;           // cast to the event's function type below
};
static_assert(sizeof(EventHookEntry) == 16, "event entry: 16 bytes");
static_assert(offsetof(EventHookEntry, id) == 0, "event entry: id at offset 0");
static_assert(offsetof(EventHookEntry, handler) == 8, "event entry: handler at offset 8");

// The host owns this record; the entries it points to are the library's.
struct EventHookList {
    std::uint32_t count;
    std::uint32_t untouched;  // the library leaves it as the host set it
    const EventHookEntry* entries;
};
static_assert(sizeof(EventHookList) == 16, "event list: 16 bytes");
static_assert(offsetof(EventHookList, count) == 0, "event list: count at offset 0");
static_assert(offsetof(EventHookList, entries) == 8, "event list: entry pointer at offset 8");

// The record behind ActivateHook's mode argument; the library reads only the
// word at offset 8.
struct HostModeBlock {
    std::uint32_t reserved[2];
    std::uint32_t mode;
    std::uint32_t reserved3;
};
static_assert(offsetof(HostModeBlock, mode) == 8, "mode block: mode word at offset 8");

//--- status words

inline constexpr std::uint32_t kStatusFailure = 4;
inline constexpr std::uint32_t kStatusSuccess = 1;
// What the host puts in a status word before a call, so that a handler that
// never wrote it shows up as neither failure nor success.
inline constexpr std::uint32_t kStatusUnwritten = 0;

//--- the exports

using GetEventHookFuncListFunction = std::int32_t (*)(void* context, EventHookList* list);
using ActivateHookFunction = void* (*)(void* module, void* hostContext, const HostModeBlock* modeBlock,
                                       void* hostPrinter, const wchar_t* hookName, const wchar_t* pdlName,
                                       std::uint32_t* status);
using InActivateHookFunction = void (*)(void* hook);

//--- the events, each called with the hook ActivateHook gave

enum EventId : std::uint32_t {
    kEventInitialize = 100,
    kEventUninitialize = 101,
    kEventGetSettingInfoList = 102,
    kEventSetSettingValue = 103,
    kEventGetSettingItem = 104,
    kEventQuerySetting = 105,
    kEventFreeSettingRecords = 107,
    kEventCreateJobHandler = 200,
    kEventNoOperation = 201,
    kEventHookPoint = 202,
    kEventSetActive = 300,
    kEventClearActive = 301,
    kEventOpenDialog = 302,
};

using InitializeHandler = void (*)(void* hook, plugin::HostInitRecord* record);
using UninitializeHandler = void (*)(void* hook);
// Gives the first INFO record or null; the tree goes back through event 107.
using GetSettingInfoListHandler = void* (*)(void* hook);
using SetSettingValueHandler = std::int32_t (*)(void* hook, const wchar_t* name, const wchar_t* value);
using GetSettingItemHandler = void* (*)(void* hook, const wchar_t* name);
using QuerySettingHandler = void (*)(void* hook, const wchar_t* name, std::uint32_t* answer);
using FreeSettingRecordsHandler = void (*)(void* hook, void* record);
using CreateJobHandlerHandler = void (*)(void* hook, std::uint32_t* status);
using NoOperationHandler = void (*)(void* hook);
// The fifth word after the hook is not read by the library; the host passes null.
using HookPointHandler = void (*)(void* hook, const wchar_t* hookPoint, plugin::PageSource* pageSource,
                                  void* jobContext, const plugin::HostJobFunctions* jobFunctions, void* unread,
                                  std::uint32_t* status);
using SetActiveHandler = void (*)(void* hook, std::uint32_t* status);
using ClearActiveHandler = void (*)(void* hook);
using OpenDialogHandler = void (*)(void* hook, const wchar_t* dialogName, HWND owner, void* uiHost,
                                   std::uint32_t* status, std::uint8_t rightToLeft);

}  // namespace standin
