#include "cards/dates.h"

#include <string>

#include "cards/date_arithmetic.h"
#include "machine/clock.h"

using common::Text;

namespace cards {

namespace {

// The character at a 1-based position; 0 (no character) beyond the end.
unsigned char characterAt(std::string_view text, std::size_t position) {
    if (position < 1 || position > text.size()) {
        return 0;
    }
    return static_cast<unsigned char>(text[position - 1]);
}

bool isDigit(unsigned char character) {
    return character >= '0' && character <= '9';
}

// The position of the last digit among positions 1 and 2; 0 if neither is one.
std::size_t leadingNumberLength(std::string_view text) {
    if (isDigit(characterAt(text, 2))) {
        return 2;
    }
    return isDigit(characterAt(text, 1)) ? 1 : 0;
}

// An integer literal's value; 0 for an empty text or one that is none.
int valueOf(std::string_view text) {
    int value = 0;
    return common::readInteger(text, value) ? value : 0;
}

// Drops one leading blank or sign ("!" to "/"), or anything else below "0".
void dropSeparator(Text& text) {
    if (!text.empty() && static_cast<unsigned char>(text.front()) < '0') {
        text.erase(0, 1);
    }
}

// The month of a German or English month name; 0 when there is none.
int monthOfName(std::string_view name) {
    const unsigned char first = characterAt(name, 1);
    const unsigned char second = characterAt(name, 2);
    const unsigned char third = characterAt(name, 3);
    switch (first) {
    case 'D':
        return 12;
    case 'N':
        return 11;
    case 'O':
        return 10;
    case 'S':
        return 9;
    case 'F':
        return 2;
    case 'A':
        return second == 'P' ? 4 : second == 'U' ? 8 : 0;
    case 'J':
        if (second == 'A') {
            return 1;
        }
        if (second == 'U') {
            return third == 'N' ? 6 : third == 'L' ? 7 : 0;
        }
        return 0;
    case 'M':
        if (third == 'I' || third == 'Y') {
            return 5;
        }
        return third == 'E' || third == 'R' ? 3 : 0;
    default:
        return 0;
    }
}

// The year from the digits after the last other character; 0 when unusable.
int yearOf(std::string_view text) {
    const std::size_t lastOther = text.find_last_not_of("0123456789");
    const std::string_view digits =
        lastOther == std::string_view::npos ? text : text.substr(lastOther + 1);
    const int year = valueOf(digits);
    if (year < 1 || digits.size() == 1 || digits.size() == 3) {
        return 0;
    }
    return digits.size() == 2 ? year + 1900 : year;
}

// The number right-aligned in the width, blanks as zeros.
std::string zeroPadded(int number, std::size_t width) {
    std::string digits = std::to_string(number);
    if (digits.size() < width) {
        digits.insert(0, width - digits.size(), '0');
    }
    return digits;
}

} // namespace

Text normalizeDate(std::string_view text) {
    Text s = common::toUpperText(text);

    const std::size_t dayLength = leadingNumberLength(s);
    const int day = valueOf(std::string_view(s).substr(0, dayLength));
    bool bad = day < 1 || day > 31;
    s.erase(0, dayLength);

    dropSeparator(s);
    dropSeparator(s);

    int month = valueOf(std::string_view(s).substr(0, leadingNumberLength(s)));
    bad = bad || month > 12;
    if (month < 1 && !bad) {
        month = monthOfName(s);
        bad = month == 0;
    }

    const int year = yearOf(s);
    bad = bad || year < 1;

    if (!bad && day > longestDayOf(month)) {
        bad = true;
    }
    if (bad) {
        return Text(NO_DATE);
    }
    return zeroPadded(day, 2) + "." + zeroPadded(month, 2) + "." + zeroPadded(year, 4);
}

Text todayText() {
    const machine::CalendarDate date = machine::today();
    return normalizeDate(std::to_string(date.day) + " " + std::to_string(date.month) + " " +
                         std::to_string(date.year));
}

} // namespace cards
