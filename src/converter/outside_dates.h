// Dates from outside files as the card's DD.MM.YYYY, through the program's
// own date rules (normalizeDate), and the card's dates in the forms outside
// files use.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "common/text_operations.h"

namespace converter {

// A date read from a vCard or a CSV cell (UTF-8): 1960-05-12 and 19600512 (each
// possibly followed by a time after "T"), or anything the program's date entry
// understands (12.05.1960, 1.5.60, 12 MAI 1960). Nothing when the result is no
// full date of ten characters (--0512, 1960-05, a five-digit year).
std::optional<common::Text> cardDateOf(std::string_view value);

// What the date rules assumed of a date that cardDateOf reads but that is
// ambiguous: "day first" for one with slashes (11/12/44 could be 12 November
// elsewhere), and the century of a two-digit year ("68 as 1968"), joined by
// "; ". Empty for a date that says what it means.
std::string assumedOf(std::string_view value);

// Day, month and year of a card date. Nothing unless it is a DD.MM.YYYY that
// the program's date rules leave as it is.
struct CalendarDate {
    int day = 0;
    int month = 0;
    int year = 0;
};
std::optional<CalendarDate> calendarDateOf(std::string_view cardDate);

// 1960-05-12, 19600512 and 12 MAY 1960.
std::string isoExtendedDate(const CalendarDate& date);
std::string isoBasicDate(const CalendarDate& date);
std::string gedcomDate(const CalendarDate& date);

} // namespace converter
