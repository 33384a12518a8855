/*
 * Converts both ways through the C library's local calendar time, so results depend on the
 * process's time zone and an odd second comes back one lower.
 */
#include "machine/dos_file_time.h"

namespace machine {
namespace {

constexpr int FIRST_YEAR = 1980;
// The year field has seven bits: 1980 + 127.
constexpr int LAST_YEAR = 2107;

DosFileTime packed(int year, int month, int day, int hour, int minute, int second) {
    return DosFileTime{static_cast<std::uint16_t>((year - FIRST_YEAR) << 9 | month << 5 | day),
                       static_cast<std::uint16_t>(hour << 11 | minute << 5 | second / 2)};
}

} // namespace

DosFileTime dosFileTimeOf(std::time_t hostTime) {
    std::tm local{};
    // A failed conversion also gets the earliest date.
    if (::localtime_r(&hostTime, &local) == nullptr || local.tm_year + 1900 < FIRST_YEAR) {
        return packed(FIRST_YEAR, 1, 1, 0, 0, 0);
    }
    if (local.tm_year + 1900 > LAST_YEAR) {
        return packed(LAST_YEAR, 12, 31, 23, 59, 58);
    }
    return packed(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec);
}

std::time_t hostTimeOf(DosFileTime time) {
    std::tm local{};
    local.tm_year = FIRST_YEAR - 1900 + (time.date >> 9);
    // mktime normalises zero fields: date 0 becomes 30 November 1979.
    local.tm_mon = ((time.date >> 5) & 15) - 1;
    local.tm_mday = time.date & 31;
    local.tm_hour = time.time >> 11;
    local.tm_min = (time.time >> 5) & 63;
    local.tm_sec = (time.time & 31) * 2;
    // Lets mktime work out daylight saving; the initial zero would claim standard time and shift
    // summer times.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

} // namespace machine
