#pragma once
// A file's date and time to the second, as the stores compare them.

#include <windows.h>

#include <cstdint>
#include <tuple>

namespace storage {

struct FileDateTime {
    std::uint16_t year = 0;
    std::uint16_t month = 1;
    std::uint16_t day = 1;
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    std::uint16_t second = 0;

    // Day of week and milliseconds are dropped.
    [[nodiscard]] static FileDateTime fromSystemTime(const SYSTEMTIME& time) noexcept
    {
        return {time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond};
    }
    // Day of week and milliseconds are 0.
    [[nodiscard]] SYSTEMTIME toSystemTime() const noexcept
    {
        SYSTEMTIME time{};
        time.wYear = year;
        time.wMonth = month;
        time.wDay = day;
        time.wHour = hour;
        time.wMinute = minute;
        time.wSecond = second;
        return time;
    }

    [[nodiscard]] auto fields() const noexcept { return std::tie(year, month, day, hour, minute, second); }
    friend bool operator==(const FileDateTime& a, const FileDateTime& b) noexcept { return a.fields() == b.fields(); }
    friend bool operator!=(const FileDateTime& a, const FileDateTime& b) noexcept { return !(a == b); }
    friend bool operator<(const FileDateTime& a, const FileDateTime& b) noexcept { return a.fields() < b.fields(); }
};

}  // namespace storage
