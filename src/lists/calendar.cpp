/*
 * Runs a modal month calendar over the current screen. showCalendar saves the area under the
 * window, draws the fixed parts once and then reads commands until Enter, Escape or the OK button
 * ends the loop. The month on show lives in a local CalendarView; a button computes its successor,
 * and drawMonth repaints title and grid. drawMonth paints into the window that drawWindow has put
 * up, so it has to come after it.
 */
#include "lists/calendar.h"

#include <string>

#include "cards/date_arithmetic.h"
#include "common/pause.h"
#include "machine/clock.h"
#include "machine/ready_report.h"
#include "main_screen/command_reader.h"
#include "toolkit/drawing.h"
#include "toolkit/icons.h"
#include "toolkit/mouse.h"

using toolkit::BoxStyle;
using toolkit::drawBox;
using toolkit::drawIcon;
using toolkit::hidePointer;
using toolkit::pointerIn;
using toolkit::Rectangle;
using toolkit::showPointer;

namespace lists {

namespace {

constexpr Rectangle WINDOW{120, 160, 375, 395};
constexpr Rectangle TITLE_BOX{130, 170, 360, 185};
constexpr Rectangle OK_BUTTON{335, 355, 365, 385};
constexpr Rectangle NEXT_MONTH_BUTTON{265, 355, 295, 385};
constexpr Rectangle PREVIOUS_MONTH_BUTTON{165, 355, 195, 385};
constexpr Rectangle NEXT_YEAR_BUTTON{300, 355, 330, 385};
constexpr Rectangle PREVIOUS_YEAR_BUTTON{130, 355, 160, 385};
constexpr Rectangle TODAY_BUTTON{200, 355, 260, 385};
// Columns 1, 5 and 6 that a month may leave empty: column 1 from Tuesday on
// (its Monday cell never holds a day), and columns 5 and 6 whole.
constexpr Rectangle FIRST_COLUMN_BLANK{180, 220, 205, 340};
constexpr Rectangle LAST_COLUMNS_BLANK{300, 200, 355, 340};
constexpr std::size_t TITLE_LIMIT = 30;

// Each name ends in a blank, so monthTitle can append the year directly. \x8E is the letter Ä in
// code page 437, and the blank after it ends the hex escape.
constexpr const char* MONTH_TITLES[12] = {
    "J A N ", "F E B ", "M \x8E R ", "A P R ", "M A I ", "J U N ",
    "J U L ", "A U G ", "S E P ",    "O K T ", "N O V ", "D E Z ",
};
constexpr const char* WEEKDAY_LABELS[7] = {"MO", "DI", "MI", "DO", "FR", "SA", "SO"};

// The cell of weekday w (1..7) in week column c (1..6).
Rectangle dayCell(int weekday, int column) {
    // Weeks run across and weekdays down: Wednesday (3) in column 2 gives x 210 to 235 and y 240
    // to 255. weekdayLabelBox uses the same heights, so a new row spacing has to go into both.
    return {150 + 30 * column, 180 + 20 * weekday, 175 + 30 * column, 195 + 20 * weekday};
}

Rectangle weekdayLabelBox(int weekday) {
    return {130, 180 + 20 * weekday, 170, 195 + 20 * weekday};
}

void fill(const Rectangle& area, int colour) {
    toolkit::setFillColour(colour);
    toolkit::fillRectangle(area.x1, area.y1, area.x2, area.y2);
}

common::Text dayCaption(int day) {
    return day < 10 ? " " + std::to_string(day) : std::to_string(day);
}

CalendarView presentMonth() {
    const machine::CalendarDate today = machine::today();
    return {today.month, today.year};
}

void drawWindow() {
    drawBox(BoxStyle::raised, 0, 8, WINDOW, "");
    for (int weekday = 1; weekday <= 7; ++weekday) {
        drawBox(BoxStyle::sunken, 9, 0, weekdayLabelBox(weekday), WEEKDAY_LABELS[weekday - 1]);
    }
    drawIcon("LLEFT", PREVIOUS_YEAR_BUTTON.x1, PREVIOUS_YEAR_BUTTON.y1);
    drawIcon("LEFT", PREVIOUS_MONTH_BUTTON.x1, PREVIOUS_MONTH_BUTTON.y1);
    drawBox(BoxStyle::raised, 0, 8, TODAY_BUTTON, "HEUTE");
    drawIcon("RIGHT", NEXT_MONTH_BUTTON.x1, NEXT_MONTH_BUTTON.y1);
    drawIcon("RRIGHT", NEXT_YEAR_BUTTON.x1, NEXT_YEAR_BUTTON.y1);
    drawIcon("OK", OK_BUTTON.x1, OK_BUTTON.y1);
}

// A button's move: redrawn only when the month changed, paused in any case.
void move(CalendarView& view, CalendarView moved) {
    // A year move at the end of the range returns the view unchanged and so causes no redraw.
    if (moved.month != view.month || moved.year != view.year) {
        hidePointer();
        view = moved;
        drawMonth(view.month, view.year);
        showPointer();
    }
    common::pause(10);
}

// A left click: every button the pointer is in acts; true when OK was clicked.
bool handleClick(CalendarView& view) {
    // The button rectangles do not overlap, so with the pointer at rest at most one of these
    // branches acts.
    const bool closing = pointerIn(OK_BUTTON);
    if (pointerIn(NEXT_MONTH_BUTTON)) {
        move(view, nextMonth(view));
    }
    if (pointerIn(PREVIOUS_MONTH_BUTTON)) {
        move(view, previousMonth(view));
    }
    if (pointerIn(NEXT_YEAR_BUTTON)) {
        move(view, nextYear(view));
    }
    if (pointerIn(PREVIOUS_YEAR_BUTTON)) {
        move(view, previousYear(view));
    }
    if (pointerIn(TODAY_BUTTON)) {
        hidePointer();
        view = presentMonth();
        drawMonth(view.month, view.year);
        showPointer();
        common::pause(10);
    }
    return closing;
}

} // namespace

common::Text monthTitle(int month, int year) {
    // The range check guards the table index: month 0 or 13 yields the bare year instead of a read
    // outside the array.
    const common::Text name = month >= 1 && month <= 12 ? MONTH_TITLES[month - 1] : "";
    return (name + std::to_string(year)).substr(0, TITLE_LIMIT);
}

CalendarView nextMonth(CalendarView view) {
    if (++view.month > 12) {
        if (view.year < cards::LAST_CALENDAR_YEAR) {
            ++view.year;
        }
        view.month = 1;
    }
    return view;
}

CalendarView previousMonth(CalendarView view) {
    if (--view.month < 1) {
        if (view.year > cards::FIRST_CALENDAR_YEAR) {
            --view.year;
        }
        view.month = 12;
    }
    return view;
}

CalendarView nextYear(CalendarView view) {
    if (view.year < cards::LAST_CALENDAR_YEAR) {
        ++view.year;
    }
    return view;
}

CalendarView previousYear(CalendarView view) {
    if (view.year > cards::FIRST_CALENDAR_YEAR) {
        --view.year;
    }
    return view;
}

void drawMonth(int month, int year) {
    // Only cells that the new month might leave undrawn need clearing. Columns 2 to 4 hold the
    // three full weeks from the first Monday on, which end on day 27 at the latest, so every month
    // draws over them.
    fill(FIRST_COLUMN_BLANK, 8);
    fill(LAST_COLUMNS_BLANK, 8);
    drawBox(BoxStyle::raised, 0, 8, TITLE_BOX, monthTitle(month, year));
    int column = 1;
    const auto weekday = [month, year](int day) {
        return cards::weekdayOf(static_cast<std::uint16_t>(day), static_cast<std::uint16_t>(month),
                                static_cast<std::uint16_t>(year));
    };
    // weekdayOf supplies the month's length as well: the loop ends at the first day it calls
    // invalid.
    for (int day = 1, w = weekday(day); w != cards::WEEKDAY_INVALID; w = weekday(++day)) {
        // Monday opens a new column before its cell is drawn. A month starting on Monday therefore
        // begins in column 2, and one of 31 days starting on Sunday puts day 30 in column 6, the
        // last that fits the window.
        if (w == 1) {
            ++column;
        }
        drawBox(BoxStyle::sunken, 7, 0, dayCell(w, column), dayCaption(day));
    }
}

void showCalendar() {
    const std::string screenBefore = machine::setScreenName("calendar");
    hidePointer();
    // The screen has to be saved before drawWindow covers it, and with the pointer hidden so that
    // it is not part of the saved picture.
    toolkit::saveUnder(WINDOW);
    drawWindow();
    CalendarView view = presentMonth();
    drawMonth(view.month, view.year);
    toolkit::limitPointer(WINDOW);
    showPointer();
    for (bool closing = false; !closing;) {
        switch (main_screen::readCommand()) {
        case main_screen::CommandCode::enter:
        case main_screen::CommandCode::escape:
            closing = true;
            break;
        case main_screen::CommandCode::leftClick:
            closing = handleClick(view);
            break;
        default:
            break;
        }
    }
    hidePointer();
    toolkit::restoreUnder(WINDOW);
    toolkit::limitPointer(toolkit::WHOLE_SCREEN);
    showPointer();
    machine::setScreenName(screenBefore);
}

} // namespace lists
