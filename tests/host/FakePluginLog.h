#pragma once
// What the fake plug-in library (FakePlugin.cpp) records of the host's calls,
// and how a test steers it. The library and the tests are built by the same
// compiler, so this record is shared as it stands; the test reaches it
// through the library's extra export FakePluginLog.

#include <cstdint>

namespace fake_plugin {

// Calls that are not events.
inline constexpr std::uint32_t kCallGetList = 1;
inline constexpr std::uint32_t kCallActivate = 2;
inline constexpr std::uint32_t kCallInActivate = 3;

// statusOnEntry of calls that have no status word.
inline constexpr std::uint32_t kNoStatusWord = 0xEEEEEEEEu;

inline constexpr int kTextLength = 64;
inline constexpr int kMaxCalls = 256;

struct Call {
    std::uint32_t id;             // event id, or one of kCall...
    std::uint32_t statusOnEntry;  // the status word as the host preset it
    void* hook;
    // The arguments after the hook (after the module for ActivateHook), as
    // received.
    std::uintptr_t words[7];
    // The texts among them, in argument order, cut to fit.
    wchar_t texts[2][kTextLength];
    // What the handler read through the host's records, by event:
    // activate: mode word, lock-record ready byte, 1 when the lock's critical
    //   section could be entered and left;
    // 100: 1 when getValue("stampsheetsupport") answered "on", the number of
    //   releaseValue calls it needed, 1 when the host object's entry 3 gave
    //   a text;
    // 202: the page record's logical page or 0 without one, the getJobValue
    //   results of pass 1 and pass 2, placeForm's result;
    // 302: 1 when a dialog was run, the dialog's result (-1: none could be
    //   made), and after OK the host's answer to setValue.
    std::uint32_t numbers[4];
    // activate: the printer object's given name (slot 5); 202: the job value
    // of "stm_namestring"; 302: the host's wording of the dialog name.
    wchar_t readText[kTextLength];
};

struct Log {
    // Steering, set by the test before the calls:
    std::uint32_t failEvent;        // the handler of this event writes 4 and stops
    std::uint32_t refuseList;       // GetEventHookFuncList gives 0
    std::uint32_t hookWithFailure;  // ActivateHook gives a hook but leaves status 4
    wchar_t extraChoice[kTextLength];  // when not empty, a second choice of the ITEM trees
    // Records:
    std::uint32_t callCount;
    Call calls[kMaxCalls];
};

using LogFunction = Log* (*)();

}  // namespace fake_plugin
