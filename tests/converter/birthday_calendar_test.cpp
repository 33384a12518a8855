#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/card_model_state.h"
#include "converter/birthday_calendar_writer.h"
#include "converter/card_columns.h"
#include "converter/vcard_lines.h"
#include "crlf_lines.h"
#include "support/card_families.h"

namespace {

using namespace converter;

using Fields = std::initializer_list<std::pair<std::size_t, const char*>>;

struct Calendar {
    std::string text;
    std::vector<std::string> warnings;
};

// The calendar of the family with the fields (code page 437) stored on its
// first card.
Calendar calendarOf(std::string_view family, Fields fields, std::int64_t stamp = 0) {
    buildFamily(family);
    for (const auto& [field, text] : fields) {
        cards::CARD_FIELDS[field].store(cards::cardModel.cardList.first->card, text);
    }
    Diagnostics diagnostics;
    const std::vector<ExportedCard> cards =
        exportedCardsOf(cards::cardModel.cardList, {"family.adr", 0}, diagnostics);
    diagnostics.messages.clear();
    Calendar calendar;
    calendar.text = birthdayCalendarOf(cards, stamp, {"family.adr", 0}, diagnostics);
    calendar.warnings = diagnostics.messages;
    return calendar;
}

// The logical lines of each event, without BEGIN, UID, DTSTAMP and END.
std::vector<std::vector<std::string>> eventsOf(const std::string& text) {
    std::vector<std::vector<std::string>> events;
    LineReader reader{text};
    LogicalLine line;
    while (readLogicalLine(reader, line)) {
        const std::string content(line.text);
        if (content == "BEGIN:VEVENT") {
            events.emplace_back();
        } else if (!events.empty() && content != "END:VEVENT" && content != "END:VCALENDAR" &&
                   !content.starts_with("UID:") && !content.starts_with("DTSTAMP:")) {
            events.back().push_back(content);
        }
    }
    return events;
}

std::vector<std::string> yearly(const char* start, const char* end, const char* summary,
                                const char* description) {
    return {std::string("DTSTART;VALUE=DATE:") + start,
            std::string("DTEND;VALUE=DATE:") + end,
            "RRULE:FREQ=YEARLY",
            std::string("SUMMARY:") + summary,
            std::string("DESCRIPTION:") + description,
            "CATEGORIES:Geburtstag",
            "TRANSP:TRANSPARENT"};
}

class BirthdayCalendarTest : public CardListTest {};

struct EventCase {
    Fields fields;
    std::vector<std::string> event;
};

// Names and places escaped as iCalendar texts, the birth place beside the
// year, the day after as the end (across a month's and a year's end).
TEST_F(BirthdayCalendarTest, GivesEachLivingPersonWithABirthDateAYearlyAllDayEvent) {
    const EventCase cases[] = {
        {{{FIRST_NAME, "HANS"}, {NAME, "M\x9ALLER"}, {BORN_ON, "12.05.1960"}, {BORN_IN, "BERLIN"}},
         yearly("19600512", "19600513", "Geburtstag HANS M\xC3\x9CLLER", "Geboren 1960 in BERLIN")},
        {{{NAME, "MEIER"}, {BORN_ON, "31.12.1994"}},
         yearly("19941231", "19950101", "Geburtstag MEIER", "Geboren 1994")},
        {{{FIRST_NAME, "LISA"}, {BORN_ON, "30.04.2001"}},
         yearly("20010430", "20010501", "Geburtstag LISA", "Geboren 2001")},
        {{{BORN_ON, "28.02.1961"}},
         yearly("19610228", "19610301", "Geburtstag KARTE 1", "Geboren 1961")},
        {{{BORN_ON, "31.12.9999"}},
         {"DTSTART;VALUE=DATE:99991231", "RRULE:FREQ=YEARLY", "SUMMARY:Geburtstag KARTE 1",
          "DESCRIPTION:Geboren 9999", "CATEGORIES:Geburtstag", "TRANSP:TRANSPARENT"}},
        {{{FIRST_NAME, "A,B;C\\D"},
          {NAME, "O'NEIL"},
          {BORN_ON, "01.01.0900"},
          {BORN_IN, "HALLE, SAALE"}},
         yearly("09000101", "09000102", "Geburtstag A\\,B\\;C\\\\D O'NEIL",
                "Geboren 900 in HALLE\\, SAALE")},
    };
    for (const EventCase& c : cases) {
        const Calendar calendar = calendarOf("1", c.fields);
        EXPECT_EQ(eventsOf(calendar.text), std::vector<std::vector<std::string>>{c.event})
            << c.event.front();
        EXPECT_TRUE(calendar.warnings.empty()) << c.event.front();
    }
}

// 29 February is the last day of February every year: RFC 5545's reading of
// a plain yearly rule from it (leap years only) and ical.js's (1 March in
// common years) differ. A 29 February that the program's date rules let in
// for a common year starts on the 28th, with a warning.
TEST_F(BirthdayCalendarTest, PutsA29FebruaryOnTheLastDayOfFebruary) {
    const struct {
        const char* bornOn;
        const char* start;
        const char* end;
        bool warned;
    } cases[] = {
        {"29.02.1992", "19920229", "19920301", false},
        {"29.02.2000", "20000229", "20000301", false},
        {"29.02.1961", "19610228", "19610301", true},
        {"29.02.1900", "19000228", "19000301", true},
    };
    for (const auto& c : cases) {
        const Calendar calendar =
            calendarOf("1", {{FIRST_NAME, "PETER"}, {NAME, "M\x9ALLER"}, {BORN_ON, c.bornOn}});
        const std::vector<std::vector<std::string>> events = eventsOf(calendar.text);
        ASSERT_EQ(events.size(), 1u) << c.bornOn;
        EXPECT_EQ(events[0][0], std::string("DTSTART;VALUE=DATE:") + c.start);
        EXPECT_EQ(events[0][1], std::string("DTEND;VALUE=DATE:") + c.end);
        EXPECT_EQ(events[0][2], "RRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1");
        const std::vector<std::string> warnings =
            c.warned ? std::vector<std::string>{"family.adr: warning: card 1 (M\xC3\x9CLLER, "
                                                "PETER): GEBOREN AM " +
                                                std::string(c.bornOn) +
                                                " is no day of that year; the birthday is the "
                                                "last day of February"}
                     : std::vector<std::string>{};
        EXPECT_EQ(calendar.warnings, warnings) << c.bornOn;
    }
}

// The dead (a date or only a place of death, or a death date the export
// cannot read) and those without a full birth date have no birthday here.
TEST_F(BirthdayCalendarTest, LeavesOutTheDeadAndThoseWithoutAFullBirthDate) {
    const Fields cases[] = {
        {{BORN_ON, "01.05.1930"}, {DIED_ON, "17.06.1990"}},
        {{BORN_ON, "01.05.1930"}, {DIED_IN, "HAMBURG"}},
        {{BORN_ON, "01.05.1930"}, {DIED_ON, "1990"}},
        {{BORN_ON, "00.05.1930"}},
        {{BORN_ON, "1930"}},
        {{BORN_IN, "BERLIN"}},
    };
    for (const Fields& fields : cases) {
        const Calendar calendar = calendarOf("1", fields);
        EXPECT_TRUE(eventsOf(calendar.text).empty()) << calendar.text;
        EXPECT_EQ(calendar.warnings,
                  std::vector<std::string>{"family.adr: warning: no living person has a full "
                                           "birth date; the calendar is empty"});
    }
}

// The frame RFC 5545 asks for, CR LF throughout; each event's UID is the
// card's UUID with -birthday, its DTSTAMP the time given, in UTC.
TEST_F(BirthdayCalendarTest, WritesTheCalendarFrameAndAStableUidAndStampPerEvent) {
    const Calendar calendar =
        calendarOf("1, 2, 3", {{FIRST_NAME, "HANS"}, {BORN_ON, "12.05.1960"}}, 1700000000);
    EXPECT_EQ(calendar.text.find('\n'), calendar.text.find("\r\n") + 1);
    EXPECT_EQ(calendar.text.find("\n\n"), std::string::npos);
    for (std::size_t i = calendar.text.find('\n'); i != std::string::npos;
         i = calendar.text.find('\n', i + 1)) {
        ASSERT_EQ(calendar.text[i - 1], '\r') << i;
    }
    const std::vector<std::string> lines = crlfLinesOf(calendar.text);
    const std::vector<std::string> frame(lines.begin(), lines.begin() + 5);
    EXPECT_EQ(frame, (std::vector<std::string>{"BEGIN:VCALENDAR", "VERSION:2.0",
                                               "PRODID:-//SippKart//WANDLER.EXE 1.0//DE",
                                               "CALSCALE:GREGORIAN", "BEGIN:VEVENT"}));
    Diagnostics diagnostics;
    const std::vector<ExportedCard> cards =
        exportedCardsOf(cards::cardModel.cardList, {"family.adr", 0}, diagnostics);
    EXPECT_EQ(lines[5], "UID:" + std::string(uidText(cards[0]).substr(9)) + "-birthday");
    EXPECT_EQ(lines[6], "DTSTAMP:20231114T221320Z");
    EXPECT_EQ(lines.back(), "END:VCALENDAR");
}

// The stamp in UTC; a time beyond the years iCalendar writes (0001 to 9999)
// is held at their ends.
TEST_F(BirthdayCalendarTest, WritesTheStampInUtc) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "19700101T000000Z"},
        {1700000000, "20231114T221320Z"},
        {-86400, "19691231T000000Z"},
        {-70000000000, "00010101T000000Z"},
        {300000000000, "99991231T235959Z"},
    };
    for (const auto& [stamp, text] : cases) {
        const std::string calendar = calendarOf("1", {{BORN_ON, "12.05.1960"}}, stamp).text;
        EXPECT_NE(calendar.find(std::string("\r\nDTSTAMP:") + text + "\r\n"), std::string::npos)
            << stamp;
    }
}

// Lines of at most 75 octets, never cut inside a UTF-8 character.
TEST_F(BirthdayCalendarTest, FoldsLongLinesBetweenCharacters) {
    const std::string box(15, '\xC4'); // ─, three octets in UTF-8
    const Calendar calendar = calendarOf("1", {{FIRST_NAME, box.c_str()},
                                               {NAME, box.c_str()},
                                               {BORN_ON, "12.05.1960"},
                                               {BORN_IN, std::string(20, '\xC4').c_str()}});
    std::size_t folded = 0;
    for (const std::string& line : crlfLinesOf(calendar.text)) {
        EXPECT_LE(line.size(), 75u) << line;
        if (line.starts_with(" ")) {
            ++folded;
            EXPECT_NE(static_cast<unsigned char>(line[1]) & 0xC0, 0x80u) << line;
        }
    }
    EXPECT_GE(folded, 2u);
    std::string dash;
    for (int i = 0; i < 15; ++i) {
        dash += "\xE2\x94\x80";
    }
    const std::vector<std::vector<std::string>> events = eventsOf(calendar.text);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0][3], "SUMMARY:Geburtstag " + dash + " " + dash);
}

} // namespace
