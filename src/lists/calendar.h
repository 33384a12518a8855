// The month calendar: one month at a time, weeks as columns and weekdays as
// rows, with buttons for a month or a year back and forth and for today.
#pragma once
#include "common/text_operations.h"

namespace lists {

struct CalendarView {
    int month = 1;
    int year = 1900;
};

// The command behind the KALENDER icon; returns when the window closes.
void showCalendar();
// Draws the title and the day grid of the month into the open window.
void drawMonth(int month, int year);

// The month's title: its spaced-out name and the year ("J A N 1994").
common::Text monthTitle(int month, int year);
// The buttons' moves. The month wraps at either end of the calendar's years
// while the year stays; a year move past either end does nothing.
CalendarView nextMonth(CalendarView view);
CalendarView previousMonth(CalendarView view);
CalendarView nextYear(CalendarView view);
CalendarView previousYear(CalendarView view);

} // namespace lists
