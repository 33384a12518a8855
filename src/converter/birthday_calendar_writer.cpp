#include "converter/birthday_calendar_writer.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "converter/card_columns.h"
#include "converter/vcard_lines.h"

namespace converter {
namespace {

// The program's own date rules know no leap years (a card may hold
// 29.02.1961); calendars go by the Gregorian rule.
bool isLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int daysInMonth(int month, int year) {
    static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : DAYS[month - 1];
}

CalendarDate nextDay(const CalendarDate& date) {
    if (date.day < daysInMonth(date.month, date.year)) {
        return {date.day + 1, date.month, date.year};
    }
    return date.month < 12 ? CalendarDate{1, date.month + 1, date.year}
                           : CalendarDate{1, 1, date.year + 1};
}

// A UTC date and time as iCalendar writes it: 20240512T083000Z. Times
// outside the years 0001 to 9999 are held at their ends.
std::string utcStampOf(std::int64_t seconds) {
    constexpr std::int64_t FIRST = -62135596800; // 0001-01-01 00:00:00
    constexpr std::int64_t LAST = 253402300799;  // 9999-12-31 23:59:59
    const auto clamped = static_cast<std::time_t>(std::clamp(seconds, FIRST, LAST));
    std::tm parts{};
    gmtime_r(&clamped, &parts);
    char text[80];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

// Appends a content line whose value is already in its written form.
void appendProperty(std::string& out, std::string_view nameAndParameters, std::string_view value) {
    std::string line(nameAndParameters);
    line += ':';
    line.append(value);
    appendFolded(out, line);
}

// Appends a content line of one text (UTF-8), escaped.
void appendText(std::string& out, std::string_view name, std::string_view utf8) {
    std::string line(name);
    line += ':';
    appendEscaped(line, utf8);
    appendFolded(out, line);
}

// The card's UUID (the vCard's UID without "urn:uuid:") and "-birthday",
// as Evolution names the birthdays of its contacts: stable across exports,
// and apart from the card's own UID for stores that keep both.
std::string eventUidOf(const ExportedCard& card) {
    constexpr std::string_view URN = "urn:uuid:";
    return std::string(uidText(card).substr(URN.size())) + "-birthday";
}

// Who has the birthday: first name and name, or the card's number when it
// has neither (as the vCard's FN).
std::string personOf(const ExportedCard& card, const CardTexts& texts) {
    const std::string& first = texts[FIRST_NAME];
    const std::string& name = texts[NAME];
    if (first.empty() && name.empty()) {
        return "KARTE " + std::to_string(card.id);
    }
    return first + (first.empty() || name.empty() ? "" : " ") + name;
}

// One birthday. A 29 February is the last day of February in every year,
// the 28th in common years, as many calendar programs show it; readers
// differ on a plain yearly rule from 29 February (only leap years by RFC
// 5545 and dateutil, 1 March in ical.js). The first is the last day of
// February of the birth year.
void appendBirthday(std::string& out, const ExportedCard& card, const std::string& stamp,
                    const CardTexts& texts, const SourcePlace& place, Diagnostics& diagnostics) {
    CalendarDate born = *card.bornOn;
    const bool endOfFebruary = born.month == 2 && born.day == 29;
    if (endOfFebruary && !isLeapYear(born.year)) {
        warn(diagnostics, place,
             cardLabel(card.id, texts[NAME], texts[FIRST_NAME]) + ": " +
                 std::string(FIELD_LABELS[BORN_ON]) + " " + texts[BORN_ON] +
                 " is no day of that year; the birthday is the last day of February");
        born.day = 28;
    }
    appendProperty(out, "BEGIN", "VEVENT");
    appendProperty(out, "UID", eventUidOf(card));
    appendProperty(out, "DTSTAMP", stamp);
    appendProperty(out, "DTSTART;VALUE=DATE", isoBasicDate(born));
    // The day after 31.12.9999 has no four-digit year; without DTEND a day's
    // event lasts the day.
    if (born.year < 9999 || born.month < 12 || born.day < 31) {
        appendProperty(out, "DTEND;VALUE=DATE", isoBasicDate(nextDay(born)));
    }
    appendProperty(out, "RRULE",
                   endOfFebruary ? "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1" : "FREQ=YEARLY");
    appendText(out, "SUMMARY", "Geburtstag " + personOf(card, texts));
    std::string description = "Geboren " + std::to_string(born.year);
    if (!texts[BORN_IN].empty()) {
        description += " in " + texts[BORN_IN];
    }
    appendText(out, "DESCRIPTION", description);
    appendProperty(out, "CATEGORIES", "Geburtstag");
    appendProperty(out, "TRANSP", "TRANSPARENT");
    appendProperty(out, "END", "VEVENT");
}

} // namespace

bool isLiving(const ExportedCard& card) {
    return card.card->diedOn.text().empty() && card.card->diedIn.text().empty();
}

std::string birthdayCalendarOf(const std::vector<ExportedCard>& cards, std::int64_t stamp,
                               const SourcePlace& place, Diagnostics& diagnostics) {
    std::string out;
    out.reserve(256 + cards.size() * 400);
    appendProperty(out, "BEGIN", "VCALENDAR");
    appendProperty(out, "VERSION", "2.0");
    appendProperty(out, "PRODID", "-//SippKart//WANDLER.EXE 1.0//DE");
    appendProperty(out, "CALSCALE", "GREGORIAN");
    const std::string stampText = utcStampOf(stamp);
    CardTexts texts;
    std::size_t events = 0;
    for (const ExportedCard& card : cards) {
        if (!card.bornOn || !isLiving(card)) {
            continue;
        }
        fillTexts(card, texts);
        appendBirthday(out, card, stampText, texts, place, diagnostics);
        ++events;
    }
    if (events == 0) {
        warn(diagnostics, place, "no living person has a full birth date; the calendar is empty");
    }
    appendProperty(out, "END", "VCALENDAR");
    return out;
}

} // namespace converter
