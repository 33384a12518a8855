/*
 * Checks the month sheet by reading its pixels back, the four navigation functions by their
 * results, and the calendar window through scripted clicks. SetUp loads the icons and fixes today
 * to 15 January 1990; TearDown returns to the host clock, so that the fixed date does not outlive
 * the test. Cells are addressed by weekday row and week column, and showMonth clears the window to
 * colour 8 first, which is what cellBlank looks for.
 */
#include "lists/calendar.h"

#include <gtest/gtest.h>

#include <string>

#include "machine/clock.h"
#include "support/icon_file_writer.h"
#include "support/program_fixture.h"
#include "support/screen_reading.h"
#include "toolkit/icons.h"

using lists::CalendarView;

namespace {

class CalendarTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        writeIconFile(driveDirectory);
        // The icon file must have been written by now, since it is read back here through the
        // drive path.
        ASSERT_TRUE(toolkit::loadIcons("C:\\SIPPKART.ICN"));
        machine::fixToday({15, 1, 1990});
    }
    void TearDown() override {
        machine::useHostClock();
        ProgramTest::TearDown();
    }

    // The day's number in the cell of the weekday (1 Monday) and week column.
    static bool dayIn(int weekday, int column, int day) {
        // Each cell is 26 by 16 pixels: Monday in column 2 covers x 210 to 235 and y 200 to 215.
        const int x1 = 150 + 30 * column;
        const int y1 = 180 + 20 * weekday;
        // Days below 10 carry a leading blank, so that every caption is two characters wide.
        const std::string caption = (day < 10 ? " " : "") + std::to_string(day);
        int x = 0;
        int y = 0;
        return screen_reading::findText(x1, y1, x1 + 25, y1 + 15, caption, 7, x, y);
    }
    static bool cellBlank(int weekday, int column) {
        const int x1 = 150 + 30 * column;
        const int y1 = 180 + 20 * weekday;
        // A cell counts as blank only if each pixel has the panel colour 8, so a leftover digit of
        // another month is noticed.
        return screen_reading::filledWith(x1, y1, x1 + 25, y1 + 15, 8);
    }
    static bool titleShows(std::string_view title) {
        int x = 0;
        int y = 0;
        return screen_reading::findText(130, 170, 360, 185, title, 0, x, y);
    }
    // Draws the month into an empty window of the panel colour.
    static void showMonth(int month, int year) {
        toolkit::setFillColour(8);
        toolkit::fillRectangle(120, 160, 375, 395);
        lists::drawMonth(month, year);
    }
};

TEST_F(CalendarTest, JanuaryNineteenNinetyStartsOnAMondayInTheSecondColumn) {
    showMonth(1, 1990);
    EXPECT_TRUE(titleShows("J A N 1990"));
    for (int weekday = 1; weekday <= 7; ++weekday) {
        // 1 January 1990 is a Monday, yet the days begin in column 2 and column 1 stays empty.
        // Column 6 then begins with 1 + 4 * 7 = 29.
        EXPECT_TRUE(cellBlank(weekday, 1)) << weekday;
        EXPECT_TRUE(dayIn(weekday, 2, weekday)) << weekday;
    }
    EXPECT_TRUE(dayIn(1, 6, 29));
    EXPECT_TRUE(dayIn(3, 6, 31));
    EXPECT_TRUE(cellBlank(4, 6));
}

TEST_F(CalendarTest, DecemberNineteenNinetyOneHasOnlyItsFirstDayInColumnOne) {
    showMonth(12, 1991);
    EXPECT_TRUE(titleShows("D E Z 1991"));
    // 1 December 1991 is a Sunday, the last row of column 1. Column 2 begins with the 2nd and
    // column 6 with 2 + 4 * 7 = 30.
    EXPECT_TRUE(dayIn(7, 1, 1));
    for (int weekday = 1; weekday <= 6; ++weekday) {
        EXPECT_TRUE(cellBlank(weekday, 1)) << weekday;
    }
    EXPECT_TRUE(dayIn(1, 6, 30));
    EXPECT_TRUE(dayIn(2, 6, 31));
}

TEST_F(CalendarTest, FebruaryHasTwentyNineDaysInEveryFourthYearAndColumnSixIsBlankedAgain) {
    struct Case {
        int year;
        int days;
    };
    // 1900 and 2100 get 29 days as well: a year divisible by four is enough, without the Gregorian
    // exception for centuries.
    const Case cases[] = {{1900, 29}, {2100, 29}, {2000, 29}, {2001, 28}, {2199, 28}};
    for (const Case& c : cases) {
        showMonth(1, 1990); // uses column 6
        // drawMonth is called without clearing the window, so it has to wipe the days of January
        // itself; any that stayed would raise the count.
        lists::drawMonth(2, c.year);
        int shown = 0;
        for (int column = 1; column <= 6; ++column) {
            for (int weekday = 1; weekday <= 7; ++weekday) {
                shown += cellBlank(weekday, column) ? 0 : 1;
            }
        }
        EXPECT_EQ(shown, c.days) << c.year;
    }
    lists::drawMonth(2, 1990);
    for (int weekday = 1; weekday <= 7; ++weekday) {
        EXPECT_TRUE(cellBlank(weekday, 6)) << weekday;
    }
}

TEST_F(CalendarTest, TheButtonsWrapTheMonthAtTheEndsWhileTheYearStays) {
    struct Case {
        CalendarView (*move)(CalendarView);
        CalendarView from;
        CalendarView to;
    };
    // At the ends of the range 1900 to 2199 the month still wraps but the year stays: 12.2199 goes
    // to 1.2199, while 12.1999 goes on to 1.2000.
    const Case cases[] = {
        {lists::nextMonth, {12, 2199}, {1, 2199}}, {lists::previousMonth, {1, 1900}, {12, 1900}},
        {lists::nextMonth, {12, 1999}, {1, 2000}}, {lists::previousMonth, {1, 2000}, {12, 1999}},
        {lists::nextYear, {6, 2199}, {6, 2199}},   {lists::previousYear, {6, 1900}, {6, 1900}},
        {lists::nextYear, {6, 2000}, {6, 2001}},   {lists::previousYear, {6, 2000}, {6, 1999}},
        {lists::nextMonth, {5, 2000}, {6, 2000}},
    };
    for (const Case& c : cases) {
        const CalendarView moved = c.move(c.from);
        EXPECT_EQ(moved.month, c.to.month) << c.from.month << "." << c.from.year;
        EXPECT_EQ(moved.year, c.to.year) << c.from.month << "." << c.from.year;
    }
}

TEST_F(CalendarTest, TheWindowOpensAtTheSystemsMonthAndEnterClosesIt) {
    toolkit::setFillColour(5);
    toolkit::fillRectangle(0, 0, 639, 479);
    headless::scriptClick(280, 370); // RIGHT
    // With nothing queued after the click the window throws while waiting, which leaves it on the
    // screen with the month it moved to.
    try {
        lists::showCalendar();
    } catch (const headless::ScriptExhausted&) {
    }
    EXPECT_TRUE(titleShows("F E B 1990"));
    toolkit::setFillColour(5); // the window left open above is gone
    toolkit::fillRectangle(0, 0, 639, 479);
    // The second opening is closed by Enter, so this time the call returns and must have restored
    // colour 5 under the window.
    headless::scriptClick(230, 370); // HEUTE
    headless::scriptKey(13);
    lists::showCalendar();
    EXPECT_TRUE(screen_reading::filledWith(120, 160, 375, 395, 5)) << "the screen is put back";
}

} // namespace
