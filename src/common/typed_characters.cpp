#include "common/typed_characters.h"

#include "common/german_letters.h"

namespace common {

namespace {

bool isSmallLetter(unsigned char code) {
    return code >= 'a' && code <= 'z';
}
bool isDigit(unsigned char code) {
    return code >= '0' && code <= '9';
}
// Blank and the signs up to the hyphen, the full stop, and colon to grave accent.
bool isSignOrCapital(unsigned char code) {
    // The gaps in the ranges are deliberate steps: "/" (47) lies between them, and the digits (48
    // to 57) are left to isDigit.
    return (code >= ' ' && code <= '-') || code == '.' || (code >= ':' && code <= '`');
}

// The German letters, typed in either case, as capitals; ß stays; 0 for others.
unsigned char germanLetter(unsigned char code) {
    switch (code) {
    case SMALL_U_UMLAUT:
    case CAPITAL_U_UMLAUT:
        return CAPITAL_U_UMLAUT;
    case SMALL_A_UMLAUT:
    case CAPITAL_A_UMLAUT:
        return CAPITAL_A_UMLAUT;
    case SMALL_O_UMLAUT:
    case CAPITAL_O_UMLAUT:
        return CAPITAL_O_UMLAUT;
    case SHARP_S:
        return SHARP_S;
    default:
        return 0;
    }
}

} // namespace

unsigned char typedCharacterOf(FieldType kind, unsigned char typed) {
    if (const unsigned char german = germanLetter(typed); german != 0) {
        return german;
    }
    if (isDigit(typed)) {
        return kind == FieldType::noDigits ? 0 : typed;
    }
    if (typed == '.' && kind == FieldType::decimal) {
        return typed;
    }
    if (kind == FieldType::digits || kind == FieldType::decimal) {
        return 0;
    }
    if (isSmallLetter(typed)) {
        return static_cast<unsigned char>(typed - 'a' + 'A');
    }
    return isSignOrCapital(typed) ? typed : 0;
}

} // namespace common
