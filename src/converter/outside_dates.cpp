#include "converter/outside_dates.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <utility>

#include "cards/date_arithmetic.h"
#include "cards/dates.h"
#include "converter/text_input.h"

using common::Text;

namespace converter {
namespace {

constexpr std::size_t DATE_LENGTH = 10;

bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The date part before a time ("1960-05-12T10:00:00Z").
std::string_view withoutTime(std::string_view value) {
    const auto time =
        std::find_if(value.begin(), value.end(), [](char c) { return c == 'T' || c == 't'; });
    return value.substr(0, static_cast<std::size_t>(time - value.begin()));
}

// A date in digits as DD.MM.YYYY, the form the program's date rules write.
bool hasCardDateForm(std::string_view text) {
    return text.size() == DATE_LENGTH && text[2] == '.' && text[5] == '.' &&
           allDigits(text.substr(0, 2)) && allDigits(text.substr(3, 2)) &&
           allDigits(text.substr(6, 4));
}

// YYYY-MM-DD or YYYYMMDD as DD.MM.YYYY into cardDate; false for other forms.
bool fromIsoForm(std::string_view value, Text& cardDate) {
    const std::string_view date = withoutTime(value);
    const bool extended = date.size() == 10 && date[4] == '-' && date[7] == '-';
    if (!extended && date.size() != 8) {
        return false;
    }
    const std::size_t month = extended ? 5 : 4;
    const std::size_t day = extended ? 8 : 6;
    const char digits[DATE_LENGTH] = {date[day],       date[day + 1], '.',     date[month],
                                      date[month + 1], '.',           date[0], date[1],
                                      date[2],         date[3]};
    const std::string_view written(digits, DATE_LENGTH);
    if (!hasCardDateForm(written)) {
        return false;
    }
    cardDate.assign(written);
    return true;
}

// Appends the number with at least width digits (zeros in front).
void appendPadded(std::string& out, int number, std::size_t width) {
    char digits[16];
    const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), number);
    const auto length = static_cast<std::size_t>(end - digits);
    out.append(length < width ? width - length : 0, '0');
    out.append(digits, end);
}

// The number of the digits at from in a card date.
int numberAt(std::string_view cardDate, std::size_t from, std::size_t length) {
    int number = 0;
    for (const char c : cardDate.substr(from, length)) {
        number = number * 10 + (c - '0');
    }
    return number;
}

// What the program's date rules (normalizeDate) make of a text. A text that
// already has their form they give back as it is, or refuse, without being
// run: kept when the month is 1 to 12, the day fits it (29 in February, as
// they have no leap-year test) and the year is above 0. The tests hold this
// against normalizeDate for every day and month.
bool keptAsItIs(std::string_view cardDate) {
    const int day = numberAt(cardDate, 0, 2);
    const int month = numberAt(cardDate, 3, 2);
    const int year = numberAt(cardDate, 6, 4);
    return month >= 1 && month <= 12 && day >= 1 && day <= cards::longestDayOf(month) && year >= 1;
}

Text normalizedDate(std::string_view text) {
    if (!hasCardDateForm(text)) {
        return cards::normalizeDate(text);
    }
    return keptAsItIs(text) ? Text(text) : Text(cards::NO_DATE);
}

} // namespace

std::optional<Text> cardDateOf(std::string_view value) {
    while (!value.empty() && value.front() == ' ') {
        value.remove_prefix(1);
    }
    while (!value.empty() && value.back() == ' ') {
        value.remove_suffix(1);
    }
    // Most dates come in the card's own form (as CSV rows hold them) or in
    // one of the ISO forms, which gives it at once.
    if (hasCardDateForm(value)) {
        return keptAsItIs(value) ? std::optional<Text>(value) : std::nullopt;
    }
    if (Text date; fromIsoForm(value, date)) {
        return keptAsItIs(date) ? std::optional<Text>(std::move(date)) : std::nullopt;
    }
    Text date = normalizedDate(cardTextOf(value, false).text);
    if (date == cards::NO_DATE || date.size() != DATE_LENGTH) {
        return std::nullopt;
    }
    return date;
}

std::string assumedOf(std::string_view value) {
    while (!value.empty() && value.front() == ' ') {
        value.remove_prefix(1);
    }
    while (!value.empty() && value.back() == ' ') {
        value.remove_suffix(1);
    }
    // The ISO forms begin with their year of four digits (and may end with a time).
    if (value.size() >= 4 && allDigits(value.substr(0, 4))) {
        return {};
    }
    std::string assumed;
    if (value.find('/') != std::string_view::npos) {
        assumed = "day first";
    }
    const std::size_t lastOther = value.find_last_not_of("0123456789");
    if (lastOther != std::string_view::npos && value.size() - lastOther - 1 == 2) {
        const std::string_view year = value.substr(lastOther + 1);
        assumed += (assumed.empty() ? "" : "; ") + std::string(year) + " as 19" + std::string(year);
    }
    return assumed;
}

std::optional<CalendarDate> calendarDateOf(std::string_view cardDate) {
    // What normalizeDate gives back unchanged is digits and points only: a
    // text of the card's form when it is kept as it is.
    if (!hasCardDateForm(cardDate) || !keptAsItIs(cardDate)) {
        return std::nullopt;
    }
    return CalendarDate{numberAt(cardDate, 0, 2), numberAt(cardDate, 3, 2),
                        numberAt(cardDate, 6, 4)};
}

std::string isoExtendedDate(const CalendarDate& date) {
    std::string text;
    appendPadded(text, date.year, 4);
    text += '-';
    appendPadded(text, date.month, 2);
    text += '-';
    appendPadded(text, date.day, 2);
    return text;
}

std::string isoBasicDate(const CalendarDate& date) {
    std::string text;
    appendPadded(text, date.year, 4);
    appendPadded(text, date.month, 2);
    appendPadded(text, date.day, 2);
    return text;
}

std::string gedcomDate(const CalendarDate& date) {
    static constexpr std::array<const char*, 12> MONTHS = {
        "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    std::string text = std::to_string(date.day) + " " + MONTHS[date.month - 1] + " ";
    appendPadded(text, date.year, 3);
    return text;
}

} // namespace converter
