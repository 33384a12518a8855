#include <gtest/gtest.h>

#include <string>

#include "converter/outside_dates.h"

namespace {

struct DateCase {
    std::string value;
    std::string cardDate; // empty: no date
};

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
        {"--0512", ""},
        {"1960-05", ""},
        {"1.5.12345", ""}, // five-digit year: no ten-character date
        {"circa 1800", ""},
        {"", ""},
    };
    for (const DateCase& c : cases) {
        const std::optional<Text> date = converter::cardDateOf(c.value);
        EXPECT_EQ(date.value_or(""), c.cardDate) << "value: " << c.value;
    }
}

TEST(CalendarDateOf, WritesCardDatesInTheOutsideForms) {
    const std::optional<converter::CalendarDate> date = converter::calendarDateOf("03.05.0961");
    ASSERT_TRUE(date);
    EXPECT_EQ(converter::isoExtendedDate(*date), "0961-05-03");
    EXPECT_EQ(converter::isoBasicDate(*date), "09610503");
    EXPECT_EQ(converter::gedcomDate(*date), "3 MAY 961");
    EXPECT_EQ(converter::gedcomDate(*converter::calendarDateOf("31.12.1999")), "31 DEC 1999");
    for (const char* notADate : {"", "1.5.60", "31.02.1960", "12.05.19600", "AB.CD.EFGH"}) {
        EXPECT_FALSE(converter::calendarDateOf(notADate)) << notADate;
    }
}

} // namespace
