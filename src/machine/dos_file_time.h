// File dates and times in the DOS directory format, and their conversion to
// and from the host's modification times (DOS times are local time).
#pragma once
#include <cstdint>
#include <ctime>

namespace machine {

// date = (year - 1980) << 9 | month << 5 | day,
// time = hour << 11 | minute << 5 | seconds / 2.
struct DosFileTime {
    std::uint16_t date = 0;
    std::uint16_t time = 0;
    bool operator==(const DosFileTime&) const = default;
};

// The DOS date and time of a host time; times before 1980 become
// 1980-01-01 00:00:00, times after 2107 become 2107-12-31 23:59:58.
DosFileTime dosFileTimeOf(std::time_t hostTime);

// The host time of a DOS date and time (seconds even, as DOS keeps them).
std::time_t hostTimeOf(DosFileTime time);

} // namespace machine
