/*
 * Checks dates in both directions: outside forms into the card's DD.MM.YYYY, and card dates out to
 * ISO and GEDCOM forms. A refused date comes back as an empty optional. The last test takes
 * cards::normalizeDate as the measure and holds both converter functions to its verdict.
 */
#include <gtest/gtest.h>

#include <string>

#include "cards/dates.h"
#include "converter/outside_dates.h"

namespace {

struct DateCase {
    std::string value;
    std::string cardDate; // empty: no date
};

// A two-digit year such as 60 becomes 1960, and a time after the date is dropped. 29 February
// passes in any year, but 30 February does not.
TEST(CardDateOf, ReadsOutsideFormsThroughTheProgramsDateRules) {
    const DateCase cases[] = {
        {"1960-05-12", "12.05.1960"},
        {"19600512", "12.05.1960"},
        {"1960-05-12T10:30:00Z", "12.05.1960"},
        {" 12.05.1960 ", "12.05.1960"},
        {"1.5.60", "01.05.1960"},
        {"12 M\xC3\x84RZ 1960", "12.03.1960"}, // MÄRZ in UTF-8
        {"7 oct 1999", "07.10.1999"},
        {"29.02.1991", "29.02.1991"}, // the program has no leap-year test
        {"1991-02-30", ""},
        {"19601312", ""},   // month 13
        {"1960-04-31", ""}, // April has 30 days
        {"19600532", ""},
        {"0000-05-12", ""}, // year 0
        {"1960-O5-12", ""}, // a letter O among the digits
        {"--0512", ""},
        {"1960-05", ""},
        {"1.5.12345", ""}, // five-digit year: no ten-character date
        {"circa 1800", ""},
        {"", ""},
    };
    for (const DateCase& c : cases) {
        const std::optional<common::Text> date = converter::cardDateOf(c.value);
        EXPECT_EQ(date.value_or(""), c.cardDate) << "value: " << c.value;
    }
}

TEST(CalendarDateOf, WritesCardDatesInTheOutsideForms) {
    const std::optional<converter::CalendarDate> date = converter::calendarDateOf("03.05.0961");
    // The checks below dereference the result, so the test must stop here if there is none.
    ASSERT_TRUE(date);
    EXPECT_EQ(converter::isoExtendedDate(*date), "0961-05-03");
    EXPECT_EQ(converter::isoBasicDate(*date), "09610503");
    // ISO keeps the year's four digits, 0961, while GEDCOM drops the leading zeros of day and
    // year.
    EXPECT_EQ(converter::gedcomDate(*date), "3 MAY 961");
    EXPECT_EQ(converter::gedcomDate(*converter::calendarDateOf("31.12.1999")), "31 DEC 1999");
    // Unlike cardDateOf, which accepts 1.5.60, this function takes nothing but the full
    // ten-character form.
    for (const char* notADate : {"", "1.5.60", "31.02.1960", "12.05.19600", "AB.CD.EFGH"}) {
        EXPECT_FALSE(converter::calendarDateOf(notADate)) << notADate;
    }
}

// The converter decides dates already in the form DD.MM.YYYY without running
// the program's date rules; it must decide them as those rules do.
TEST(CardDateOf, DecidesEveryDayAndMonthAsTheProgramsDateRulesDo) {
    for (const char* year : {"0000", "0001", "0099", "0961", "1900", "1960", "2000", "9999"}) {
        // Day and month each run from 00 to 99, so impossible values are compared as well: 10,000
        // pairs for each year.
        for (int day = 0; day < 100; ++day) {
            for (int month = 0; month < 100; ++month) {
                const std::string dd = std::string(day < 10 ? "0" : "") + std::to_string(day);
                const std::string mm = std::string(month < 10 ? "0" : "") + std::to_string(month);
                const std::string cardDate = dd + "." + mm + "." + year;
                const common::Text normalized = cards::normalizeDate(cardDate);
                const bool kept = normalized == cardDate;
                // The rules must either return the date unchanged or give NO_DATE. A third result
                // would make kept false and look like a refusal.
                ASSERT_TRUE(kept || normalized == cards::NO_DATE) << cardDate;
                EXPECT_EQ(converter::calendarDateOf(cardDate).has_value(), kept) << cardDate;
                const std::string iso = std::string(year) + "-" + mm + "-" + dd;
                // The dash stands for no date on both sides: 31.02.1960 is refused, so 1960-02-31
                // must give a dash too.
                EXPECT_EQ(converter::cardDateOf(iso).value_or("-"), kept ? cardDate : "-") << iso;
            }
        }
    }
}

} // namespace
