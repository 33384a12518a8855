/*
 * Reads fixed-position date texts into numbers and computes ages, sort keys and weekdays from
 * them. Ages rest on shared state: ageInYears compares with cardModel.today, which has to be
 * filled before an age is asked for, and ageText formats that same result. The weekday needs
 * numbers only and checks first that the date exists.
 */
#include "cards/date_arithmetic.h"

#include <array>
#include <string>

#include "cards/card_model_state.h"

namespace cards {

namespace {

// Entry 0 is a filler, so that months 1 to 12 index directly. February counts 28 days here;
// weekdayOf adds the leap day itself.
constexpr std::array<int, 13> DAYS_BEFORE_MONTH = {0,   0,   31,  59,  90,  120, 151,
                                                   181, 212, 243, 273, 304, 334};

// The part from 1-based position `first`, `length` characters (fewer at the end).
std::int16_t partOf(std::string_view date, std::size_t first, std::size_t length) {
    // substr would throw for a start beyond the end of a short text.
    if (date.size() < first) {
        return 0;
    }
    int value = 0;
    return common::readInteger(date.substr(first - 1, length), value)
               ? static_cast<std::int16_t>(value)
               : std::int16_t{0};
}

bool dateExists(std::uint16_t day, std::uint16_t month, std::uint16_t year) {
    return day >= 1 && month >= 1 && month <= 12 && day <= longestDayOf(month) &&
           year >= FIRST_CALENDAR_YEAR && year <= LAST_CALENDAR_YEAR &&
           !(month == 2 && day > 28 && !isLeapYear(year));
}

} // namespace

int longestDayOf(int month) {
    switch (month) {
    case 2:
        return 29;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return 31;
    }
}

DateParts datePartsOf(std::string_view date) {
    return {partOf(date, 1, 2), partOf(date, 4, 2), partOf(date, 7, 4)};
}

std::int16_t ageInYears(std::string_view date) {
    if (date.empty()) {
        return 0;
    }
    const DateParts born = datePartsOf(date);
    const auto todayMonth = static_cast<std::uint16_t>(cardModel.today.month);
    const auto bornMonth = static_cast<std::uint16_t>(born.month);
    const int years = cardModel.today.year - born.year;
    int age = years - 1;
    if (todayMonth > bornMonth ||
        (todayMonth == bornMonth &&
         static_cast<std::uint16_t>(cardModel.today.day) > static_cast<std::uint16_t>(born.day))) {
        age = years;
    }
    return static_cast<std::int16_t>(age);
}

common::Text ageText(std::string_view date) {
    if (date.empty()) {
        return "   ";
    }
    const int age = ageInYears(date);
    if (age > 999 || age < -99) {
        return "  ?";
    }
    // The range check above keeps this to three characters; a longer text would make the unsigned
    // 3 - size wrap to a huge count.
    common::Text digits = std::to_string(age);
    return common::Text(3 - digits.size(), ' ') + digits;
}

std::uint16_t birthdayKey(std::string_view date) {
    const DateParts parts = datePartsOf(date);
    // The factor 50 exceeds the longest month, so months never overlap: 31.01. gives 81, 01.02.
    // gives 101.
    return static_cast<std::uint16_t>(parts.month * 50 + parts.day);
}

bool isLeapYear(std::uint16_t year) {
    return year % 4 == 0;
}

int weekdayOf(std::uint16_t day, std::uint16_t month, std::uint16_t year) {
    if (!dateExists(day, month, year)) {
        return WEEKDAY_INVALID;
    }
    const long y = static_cast<long>(year) - 1888;
    const long leapDay = isLeapYear(year) && month > 2 ? 1 : 0;
    // Days counted from 1888, with (y - 1) / 4 for the leap days of earlier years after 1888; the
    // -2 aligns the result so that remainder 0 is Monday. For 01.01.2000, y is 112: 40880 + 0 + 0
    // + 1 + 27 - 2 = 40906, remainder 5, so 6, Saturday.
    const long n = y * 365 + DAYS_BEFORE_MONTH[month] + leapDay + day + (y - 1) / 4 - 2;
    return static_cast<int>(n % 7) + 1;
}

} // namespace cards
