/*
 * Gives the date fixed by fixToday while one is set, else the host's local date; the millisecond
 * clock ignores a fixed date.
 */
#include "machine/clock.h"

#include <ctime>
#include <optional>

#include "machine/host.h"

namespace machine {
namespace {

std::optional<CalendarDate> fixedDate;

} // namespace

CalendarDate today() {
    if (fixedDate) {
        return *fixedDate;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_mon counts from 0 and tm_year from 1900.
    return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

void fixToday(const CalendarDate& date) {
    fixedDate = date;
}
void useHostClock() {
    fixedDate.reset();
}

long long clockMilliseconds() {
    return currentHost().clockMilliseconds();
}

} // namespace machine
