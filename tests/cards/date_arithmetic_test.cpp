/*
 * Tests the date functions on German dates written as day.month.year: ages, splitting into parts,
 * sort keys for birthdays, and weekdays. The ages are measured against the global cardModel.today,
 * which the fixture sets before a test and clears after it.
 */
#include "cards/card_model_state.h"
#include "cards/date_arithmetic.h"

#include <gtest/gtest.h>

using cards::birthdayKey;

namespace {

class DateArithmetic : public ::testing::Test {
  protected:
    void SetUp() override { cards::cardModel.today = {10, 5, 2000}; }
    void TearDown() override { cards::cardModel.today = {}; }
};

TEST_F(DateArithmetic, AgesCountCompletedYearsAndTheBirthdayItselfStillCountsTheYearBefore) {
    struct Case {
        const char* born;
        int age;
        const char* text;
    };
    // With today at 10.05.2000, a birth on 09.05.1960 gives 40 and one on 10.05.1960 still 39. The
    // text is three characters wide: blank without a date, and a question mark for -150 and 1995,
    // which do not fit.
    const Case cases[] = {
        {"11.05.1960", 39, " 39"},  {"10.05.1960", 39, " 39"},   {"09.05.1960", 40, " 40"},
        {"01.12.1960", 39, " 39"},  {"01.01.1960", 40, " 40"},   {"", 0, "   "},
        {"01.01.1993", 7, "  7"},   {"11.05.1999", 0, "  0"},    {"01.01.2005", -5, " -5"},
        {"01.01.2015", -15, "-15"}, {"01.01.2150", -150, "  ?"}, {"01.01.0005", 1995, "  ?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cards::ageInYears(c.born), c.age) << c.born;
        EXPECT_EQ(cards::ageText(c.born), c.text) << c.born;
    }
}

TEST_F(DateArithmetic, PartsOfAShortOrBrokenDateCountAsZero) {
    struct Case {
        const char* date;
        cards::DateParts parts;
    };
    // A part that cannot be read does not spoil the others: AB.05.1961 keeps month 5 and year
    // 1961. Blanks before the digits are skipped.
    const Case cases[] = {
        {"03.05.1961", {3, 5, 1961}}, {"03.05", {3, 5, 0}},        {"3", {3, 0, 0}},
        {"AB.05.1961", {0, 5, 1961}}, {" 3. 5. 196", {3, 5, 196}}, {"", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const cards::DateParts parts = cards::datePartsOf(c.date);
        EXPECT_EQ(parts.day, c.parts.day) << c.date;
        EXPECT_EQ(parts.month, c.parts.month) << c.date;
        EXPECT_EQ(parts.year, c.parts.year) << c.date;
    }
}

// The key is month * 50 + day, so 29.02. gives 2 * 50 + 29 = 129. As no day exceeds 49, months
// cannot overlap: 31.01. is 81 and 01.02. is 101.
TEST_F(DateArithmetic, BirthdayKeysOrderDayAndMonthWithoutTheYear) {
    EXPECT_EQ(birthdayKey("29.02.1960"), 129);
    EXPECT_EQ(birthdayKey("01.03.1900"), 151);
    EXPECT_EQ(birthdayKey("31.01.1950"), 81);
    EXPECT_EQ(birthdayKey("01.02.2010"), 101);
    EXPECT_EQ(birthdayKey("24.12.1950"), birthdayKey("24.12.1980"));
}

TEST_F(DateArithmetic, WeekdaysFollowTheEveryFourthYearLeapRuleWithinTheCalendarsYears) {
    struct Case {
        int day, month, year, weekday;
    };
    // 1 is Monday, 7 is Sunday and 8 marks a date that does not exist or lies outside 1900 to
    // 2199. Since 2100 counts as a leap year here, 29.2.2100 is a Monday and 1.3.2100 the Tuesday
    // after it.
    const Case cases[] = {
        {1, 1, 1990, 1},   {31, 12, 1999, 5}, {29, 2, 2001, 8},  {29, 2, 2000, 2}, {31, 4, 1995, 8},
        {1, 1, 1899, 8},   {1, 1, 2200, 8},   {31, 12, 2199, 3}, {1, 1, 2068, 7},  {0, 5, 1990, 8},
        {1, 13, 1990, 8},  {1, 1, 1900, 7},   {29, 2, 1900, 3},  {29, 2, 2100, 1}, {1, 3, 2100, 2},
        {22, 12, 2026, 2}, {1, 12, 1991, 7},  {28, 2, 2001, 3},  {32, 1, 1990, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cards::weekdayOf(c.day, c.month, c.year), c.weekday)
            << c.day << "." << c.month << "." << c.year;
    }
    EXPECT_TRUE(cards::isLeapYear(1900));
    EXPECT_TRUE(cards::isLeapYear(2100));
    EXPECT_FALSE(cards::isLeapYear(2001));
}

} // namespace
