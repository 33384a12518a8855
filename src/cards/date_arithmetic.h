// Computing with the DD.MM.YYYY date texts of the cards: their parts, ages in
// completed years against today, the birthday order and the weekday.
#pragma once
#include <cstdint>
#include <string_view>

#include "common/text_operations.h"

namespace cards {

// The three parts of a date text.
struct DateParts {
    std::int16_t day = 0;
    std::int16_t month = 0;
    std::int16_t year = 0;
};

constexpr std::uint16_t FIRST_CALENDAR_YEAR = 1900;
constexpr std::uint16_t LAST_CALENDAR_YEAR = 2199;
constexpr int WEEKDAY_INVALID = 8;

// Day from characters 1-2, month from 4-5, year from 7-10; a part that is
// empty or no number counts as 0.
DateParts datePartsOf(std::string_view date);

// Completed years at cardModel.today; 0 for the empty text. The birthday itself
// still counts as the year before.
std::int16_t ageInYears(std::string_view date);
// The age right-aligned in three characters, three blanks for the empty
// text; an age that three characters cannot hold (above 999, below -99)
// shows as "  ?".
common::Text ageText(std::string_view date);
// month x 50 + day: the year does not count.
std::uint16_t birthdayKey(std::string_view date);
// The most days the month can have: 29 for February.
int longestDayOf(int month);
// Every year divisible by 4, 1900 and 2100 included.
bool isLeapYear(std::uint16_t year);
// 1 Monday .. 7 Sunday; WEEKDAY_INVALID for a date that does not exist under
// that leap rule or lies outside FIRST_CALENDAR_YEAR..LAST_CALENDAR_YEAR.
int weekdayOf(std::uint16_t day, std::uint16_t month, std::uint16_t year);

} // namespace cards
