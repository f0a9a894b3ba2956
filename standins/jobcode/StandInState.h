#pragma once
// The stand-in job-code library's window for tests: one record, reached
// through the extra export StandIn_State, in which a test switches on the
// faults it wants and reads what the library was asked to do. Each loaded
// copy of the library has its own record, zeroed at load.

#include <cstdint>

namespace standin {

// Faults, as bits of StandInState::faults.
enum Fault : std::uint32_t {
    kRefuseVersion644 = 1u << 0,
    kRefuseVersion643 = 1u << 1,
    kRefuseVersion642 = 1u << 2,
    kFailCreate = 1u << 3,
    kFailSetInfo = 1u << 4,
    kFailSizeQuery = 1u << 5,          // the translate call without an output area
    kFailTranslate = 1u << 6,          // the translate call with one
    kReportNoOutput = 1u << 7,         // the size query answers 0
    kTableWithoutTranslate = 1u << 8,  // the interface table's translate entry is null
    kSucceedWithoutTable = 1u << 9,    // JCGetInterface answers 0 but hands out no table
    kOverstateOutput = 1u << 10,       // the translate call claims more bytes than it had room for
};
inline constexpr std::uint32_t kRefuseAllVersions = kRefuseVersion644 | kRefuseVersion643 | kRefuseVersion642;

struct StandInState {
    std::uint32_t faults;

    // JCGetInterface calls, in order (the first eight).
    std::uint32_t versionsAsked[8];
    std::uint32_t versionCount;
    // Tables handed out and not given back yet.
    std::int32_t interfacesHeld;

    std::int32_t translatorsCreated;
    // Only handles the library made count; a second dispose does not.
    std::int32_t translatorsDisposed;
    std::int32_t lastKind;

    // The last set-info call: its type, size and record bytes as given, and
    // what a pointer record pointed to.
    std::int32_t lastInfoType;
    std::uint32_t lastInfoSize;
    std::uint8_t lastInfo[48];
    wchar_t lastUserName[160];
    wchar_t lastKey[64];
    std::uint8_t lastFirstBytes[160];
    std::uint32_t lastFirstLength;
    std::uint8_t lastSecondBytes[64];
    std::uint32_t lastSecondLength;

    // Translate calls without and with an output area, and the last one's
    // input length and capacity.
    std::uint32_t sizeQueries;
    std::uint32_t translateCalls;
    std::uint32_t lastInputLength;
    std::uint32_t lastCapacity;
};

using StateFn = StandInState* (*)();
inline constexpr const char* kStateExport = "StandIn_State";

}  // namespace standin
