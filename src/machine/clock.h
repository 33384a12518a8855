// Today's date: from the host clock, or fixed by a test. The host's steady
// millisecond clock.
#pragma once
namespace machine {

struct CalendarDate {
    int day = 1;
    int month = 1;
    int year = 1980;
};

CalendarDate today();
void fixToday(const CalendarDate& date);
void useHostClock();

// Milliseconds from any start, never going back (virtual time on the
// headless machine): for waits measured from an earlier moment.
long long clockMilliseconds();

} // namespace machine
