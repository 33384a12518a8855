/*
 * Checks how typed dates become day.month.year text and how the clock's date is written in the
 * same form. Tables of typed and expected text run through normalizeDate row by row, and a failing
 * row prints what was typed. Input that is no date must yield cards::NO_DATE. The todayText rows
 * need the machine clock set before each call and handed back to the host afterwards.
 */
#include "cards/dates.h"

#include <gtest/gtest.h>

#include "machine/clock.h"

using cards::normalizeDate;

namespace {

struct DateCase {
    std::string_view typed;
    std::string_view expected;
};

TEST(NormalizeDate, TurnsFreeInputIntoDayMonthYear) {
    // Only a two-digit year gains the century: 60 gives 1960, while 0060 stays 0060 and the
    // unseparated 010560 ends in 0560. Day and month are padded to two digits, but a longer year
    // such as 12345 keeps all of its digits. A leading plus or dollar sign on the day is accepted.
    const DateCase cases[] = {
        {"1.5.60", "01.05.1960"},      {"01.05.1960", "01.05.1960"}, {"12 MAI 1960", "12.05.1960"},
        {"12 mai 1960", "12.05.1960"}, {"3-JAN-61", "03.01.1961"},   {"7 OCT 1999", "07.10.1999"},
        {"010560", "01.05.0560"},      {"29.2.91", "29.02.1991"},    {"30.4.90", "30.04.1990"},
        {"31.12.2026", "31.12.2026"},  {"1.5.12345", "01.05.12345"}, {"1.5.32767", "01.05.32767"},
        {"1.5.0060", "01.05.0060"},    {"1/5/60", "01.05.1960"},     {"1 .5.60", "01.05.1960"},
        {" 5.5.60", "05.05.1960"},     {"+5.5.60", "05.05.1960"},    {"$9.5.60", "09.05.1960"},
        {"12MAI60", "12.05.1960"},
    };
    for (const DateCase& c : cases) {
        EXPECT_EQ(normalizeDate(c.typed), c.expected) << "typed \"" << c.typed << "\"";
    }
}

TEST(NormalizeDate, KnowsGermanAndEnglishMonthNames) {
    // \x84 is the a-umlaut of the DOS code page, so M\x84RZ and the spelling MAERZ must both give
    // month 3.
    const DateCase cases[] = {
        {"1 JAN 60", "01.01.1960"},      {"1 JANUAR 60", "01.01.1960"}, {"1 FEB 60", "01.02.1960"},
        {"1 M\x84RZ 60", "01.03.1960"},  {"1 MAERZ 60", "01.03.1960"},  {"1 MAR 60", "01.03.1960"},
        {"1 MARCH 60", "01.03.1960"},    {"1 APR 60", "01.04.1960"},    {"1 MAI 60", "01.05.1960"},
        {"1 MAY 60", "01.05.1960"},      {"1 JUNI 60", "01.06.1960"},   {"1 JUNE 60", "01.06.1960"},
        {"1 JULI 60", "01.07.1960"},     {"1 JULY 60", "01.07.1960"},   {"1 AUG 60", "01.08.1960"},
        {"1 SEP 60", "01.09.1960"},      {"1 OKT 60", "01.10.1960"},    {"1 OCT 60", "01.10.1960"},
        {"1 NOV 60", "01.11.1960"},      {"1 DEZ 60", "01.12.1960"},    {"1 DEC 60", "01.12.1960"},
        {"1 dezember 60", "01.12.1960"},
    };
    for (const DateCase& c : cases) {
        EXPECT_EQ(normalizeDate(c.typed), c.expected) << "typed \"" << c.typed << "\"";
    }
}

TEST(NormalizeDate, RefusesWhatIsNoDate) {
    const std::string_view cases[] = {
        "31.4.90", // April has 30 days
        "31.6.90",    "31.9.90",   "31.11.90",
        "30.2.91",    // February has at most 29
        "12.13.60",   // no month 13
        "1.5.123",    // three-digit year
        "1.5.6",      // one-digit year
        "1.5.00",     // year 0
        "1.5.40000",  // beyond a 16-bit year
        "12 JAN",     // no year
        "12 AX 1960", // no month name
        "12 MRZ 60",  "12 JXN 60", "12 JUX 60", "12 AB 60", "12 XYZ 60",
        "MAI 1960", // no day
        "0.5.60",     "32.5.60",   "-1.5.60",   "1.0.60",   "",
        "NO DATE",    "...",       "1.5.",      "1...5.60", // a third separator is not skipped
    };
    for (const std::string_view typed : cases) {
        EXPECT_EQ(normalizeDate(typed), cards::NO_DATE) << "typed \"" << typed << "\"";
    }
}

// February may have 29 days in every year, so 1900 passes although it was no leap year; 30.2. is
// still refused.
TEST(NormalizeDate, HasNoLeapYearTest) {
    EXPECT_EQ(normalizeDate("29.2.1900"), "29.02.1900");
    EXPECT_EQ(normalizeDate("29.2.2024"), "29.02.2024");
}

struct TodayCase {
    machine::CalendarDate date;
    std::string_view expected;
};

TEST(TodayText, WritesTheClockDateAsDayMonthYear) {
    const TodayCase cases[] = {
        {{22, 12, 2026}, "22.12.2026"},
        {{1, 1, 2000}, "01.01.2000"},
        {{5, 10, 1999}, "05.10.1999"},
        {{29, 2, 2024}, "29.02.2024"},
    };
    for (const TodayCase& c : cases) {
        machine::fixToday(c.date);
        EXPECT_EQ(cards::todayText(), c.expected)
            << c.date.day << "." << c.date.month << "." << c.date.year;
    }
    // The fixed date would otherwise stay in force for later tests. EXPECT_EQ does not leave the
    // test on a mismatch, so this line is reached even then.
    machine::useHostClock();
}

} // namespace
