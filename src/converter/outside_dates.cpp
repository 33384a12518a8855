#include "converter/outside_dates.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>

#include "cards/dates.h"
#include "converter/text_input.h"

namespace converter {
namespace {

constexpr std::size_t DATE_LENGTH = 10;

bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The date part before a time ("1960-05-12T10:00:00Z").
std::string_view withoutTime(std::string_view value) {
    const std::size_t time = value.find_first_of("Tt");
    return time == std::string_view::npos ? value : value.substr(0, time);
}

// YYYY-MM-DD or YYYYMMDD as DD.MM.YYYY; nothing for other forms.
std::optional<std::string> fromIsoForm(std::string_view value) {
    const std::string_view date = withoutTime(value);
    if (date.size() == 10 && date[4] == '-' && date[7] == '-' && allDigits(date.substr(0, 4)) &&
        allDigits(date.substr(5, 2)) && allDigits(date.substr(8, 2))) {
        return std::string(date.substr(8, 2)) + "." + std::string(date.substr(5, 2)) + "." +
               std::string(date.substr(0, 4));
    }
    if (date.size() == 8 && allDigits(date)) {
        return std::string(date.substr(6, 2)) + "." + std::string(date.substr(4, 2)) + "." +
               std::string(date.substr(0, 4));
    }
    return std::nullopt;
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

} // namespace

std::optional<Text> cardDateOf(std::string_view value) {
    while (!value.empty() && value.front() == ' ') {
        value.remove_prefix(1);
    }
    while (!value.empty() && value.back() == ' ') {
        value.remove_suffix(1);
    }
    const std::optional<std::string> iso = fromIsoForm(value);
    const Text date = normalizeDate(iso ? *iso : cardTextOf(value, false).text);
    if (date == NO_DATE || date.size() != DATE_LENGTH) {
        return std::nullopt;
    }
    return date;
}

std::optional<CalendarDate> calendarDateOf(std::string_view cardDate) {
    // What normalizeDate gives back unchanged is digits and points only.
    if (cardDate.size() != DATE_LENGTH || normalizeDate(cardDate) != cardDate) {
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
