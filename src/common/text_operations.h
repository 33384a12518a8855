// Texts are code page 437 byte strings of at most 255 characters. These text
// operations and input kinds are shared by both programs' line editors.
#pragma once
#include <string>
#include <string_view>

namespace common {

using Text = std::string;

constexpr std::size_t TEXT_LIMIT = 255;

// The one-character text that a line editor returns for Esc.
inline const Text CANCEL_MARK = Text(1, static_cast<char>(200));

enum class FieldType {
    mixed = 1,
    noDigits = 2,
    digits = 3,
    decimal = 4,
    date = 5,
    any = 6,
};

enum class TextClass {
    empty = 0,
    mixed = 1,
    noDigits = 2,
    digits = 3,
    decimal = 4,
};

// a..z and ü ä ö to capitals; ß and all others stay.
Text toUpperText(std::string_view text);
Text toLowerText(std::string_view text);
Text reverseText(std::string_view text);
TextClass classifyText(std::string_view text);
// Whether a line editor's Enter takes the text for a field of the kind, by
// the text's class: an empty text and the cancel mark always; the mixed,
// no-digit and digit kinds their class, the decimal kind digits and decimals,
// FIELD_ANY every text; any other kind (a date) none, for an editor that
// knows dates checks them itself.
bool textFitsKind(FieldType kind, std::string_view text);

// Reads an integer literal as the old Pascal runtime did: leading blanks, an
// optional sign, then decimal digits or a dollar sign and hexadecimal digits,
// nothing after them, within 16-bit signed range. False otherwise (value 0).
bool readInteger(std::string_view text, int& value);

} // namespace common
