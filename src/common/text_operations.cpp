/*
 * Changes the case of texts, reverses, classifies and parses them, byte by byte and without locale
 * or shared state. The case changes send each character through a helper that knows the umlauts of
 * code page 437. textFitsKind rests on classifyText, which sorts a text by whether it holds
 * digits, full stops or anything else. readInteger works apart from these classes and borrows the
 * capital helper for hexadecimal digits.
 */
#include "common/text_operations.h"

#include <algorithm>

#include "common/german_letters.h"

namespace common {

namespace {

constexpr int INTEGER_MIN = -32768;
constexpr int INTEGER_MAX = 32767;

char upperCharacter(char character) {
    // Umlaut codes lie above 127 and would be negative where char is signed, so the comparisons
    // work on the unsigned code.
    const auto code = static_cast<unsigned char>(character);
    if (code >= 'a' && code <= 'z') {
        return static_cast<char>(code - 'a' + 'A');
    }
    // The umlaut pairs have no common distance, 25 for ü (129 to 154) but 10 for ä (132 to 142),
    // so each is mapped singly.
    switch (code) {
    case SMALL_U_UMLAUT:
        return static_cast<char>(CAPITAL_U_UMLAUT);
    case SMALL_A_UMLAUT:
        return static_cast<char>(CAPITAL_A_UMLAUT);
    case SMALL_O_UMLAUT:
        return static_cast<char>(CAPITAL_O_UMLAUT);
    default:
        return character;
    }
}

char lowerCharacter(char character) {
    const auto code = static_cast<unsigned char>(character);
    if (code >= 'A' && code <= 'Z') {
        return static_cast<char>(code - 'A' + 'a');
    }
    switch (code) {
    case CAPITAL_U_UMLAUT:
        return static_cast<char>(SMALL_U_UMLAUT);
    case CAPITAL_A_UMLAUT:
        return static_cast<char>(SMALL_A_UMLAUT);
    case CAPITAL_O_UMLAUT:
        return static_cast<char>(SMALL_O_UMLAUT);
    default:
        return character;
    }
}

// The value of a hexadecimal or decimal digit in the base; -1 when it is none.
int digitValue(char character, int base) {
    if (character >= '0' && character <= '9') {
        return character - '0';
    }
    if (base == 16) {
        const char capital = upperCharacter(character);
        if (capital >= 'A' && capital <= 'F') {
            return capital - 'A' + 10;
        }
    }
    return -1;
}

} // namespace

Text toUpperText(std::string_view text) {
    Text result(text);
    std::transform(result.begin(), result.end(), result.begin(), upperCharacter);
    return result;
}

Text toLowerText(std::string_view text) {
    Text result(text);
    std::transform(result.begin(), result.end(), result.begin(), lowerCharacter);
    return result;
}

Text reverseText(std::string_view text) {
    return Text(text.rbegin(), text.rend());
}

TextClass classifyText(std::string_view text) {
    bool digit = false;
    bool other = false;
    int stops = 0;
    for (const char character : text) {
        if (character >= '0' && character <= '9') {
            digit = true;
        } else if (character == '.') {
            ++stops;
        } else {
            // A sign, blank or comma lands here too, so "-5" is mixed rather than digits.
            other = true;
        }
    }
    if (text.empty()) {
        return TextClass::empty;
    }
    // A second full stop spoils a number: "1.5" is decimal, "1.2.3" is mixed.
    if (digit && stops > 1) {
        other = true;
    }
    if (other) {
        return digit ? TextClass::mixed : TextClass::noDigits;
    }
    if (digit) {
        return stops == 0 ? TextClass::digits : TextClass::decimal;
    }
    // Only full stops: no digits, so counted with the texts without digits.
    return TextClass::noDigits;
}

bool textFitsKind(FieldType kind, std::string_view text) {
    // Without this test the mark, code 200, would class as a text without digits and digit fields
    // would refuse it.
    if (text.empty() || text == CANCEL_MARK) {
        return true;
    }
    const TextClass textClass = classifyText(text);
    switch (kind) {
    case FieldType::mixed:
        return textClass == TextClass::mixed;
    case FieldType::noDigits:
        return textClass == TextClass::noDigits;
    case FieldType::digits:
        return textClass == TextClass::digits;
    case FieldType::decimal:
        return textClass == TextClass::digits || textClass == TextClass::decimal;
    case FieldType::any:
        return true;
    default:
        return false;
    }
}

bool readInteger(std::string_view text, int& value) {
    value = 0;
    std::size_t position = 0;
    while (position < text.size() && text[position] == ' ') {
        ++position;
    }
    bool negative = false;
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
        negative = text[position] == '-';
        ++position;
    }
    int base = 10;
    if (position < text.size() && text[position] == '$') {
        base = 16;
        ++position;
    }
    // At least one digit must follow, so an empty text, "-" and "$" are refused.
    if (position == text.size()) {
        return false;
    }
    long magnitude = 0;
    for (; position < text.size(); ++position) {
        const int digit = digitValue(text[position], base);
        if (digit < 0) {
            return false;
        }
        magnitude = magnitude * base + digit;
        // The limit here is 32768, one above the largest positive value, so that "-32768" can
        // pass; stopping at once also keeps long digit strings from overflowing magnitude.
        if (magnitude > -static_cast<long>(INTEGER_MIN)) {
            return false;
        }
    }
    const long result = negative ? -magnitude : magnitude;
    // A positive 32768 gets this far and fails here: "$8000" is refused, "-$8000" gives -32768.
    if (result > INTEGER_MAX) {
        return false;
    }
    value = static_cast<int>(result);
    return true;
}

} // namespace common
