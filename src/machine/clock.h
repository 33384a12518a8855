#pragma once
// Today's date: from the host clock, or fixed by a test.
namespace machine {

struct CalendarDate {
    int day = 1;
    int month = 1;
    int year = 1980;
};

CalendarDate today();
void fixToday(const CalendarDate& date);
void useHostClock();

} // namespace machine
