#pragma once
// The event table as the host reads it.

#include <cstddef>
#include <cstdint>

namespace stampsheet::interface {

struct EventHookEntry {
    std::uint32_t id;
    std::uint32_t reserved;  // always 0
    const void* handler;
};
static_assert(sizeof(EventHookEntry) == 16, "event entry: 16 bytes");
static_assert(offsetof(EventHookEntry, handler) == 8, "event entry: handler address at offset 8");

// Filled by GetEventHookFuncList; the host owns it.
struct EventHookList {
    std::uint32_t count;
    std::uint32_t untouched;  // the host's; never written
    const EventHookEntry* entries;
};
static_assert(offsetof(EventHookList, entries) == 8, "event list: table address at offset 8");

constexpr std::uint32_t kStatusFailure = 4;
constexpr std::uint32_t kStatusSuccess = 1;

}  // namespace stampsheet::interface
