#pragma once
// Texts that come in from outside files: the test that a file is UTF-8 text
// at all, and turning one UTF-8 value into a card's code page 437 text.
#include <cstddef>
#include <string>
#include <string_view>

#include "common/text_operations.h"

namespace converter {

// Why bytes are no UTF-8 text, and where: the byte offset of the first fault.
struct TextFault {
    // Empty when the bytes are UTF-8 text.
    std::string reason;
    std::size_t offset = 0;
};

// Finds the first fault of bytes meant as UTF-8 text: a byte sequence that is
// not UTF-8 (overlong forms and surrogates included), or a control character
// other than tab, line feed, form feed and carriage return, which marks a
// binary file. A text of UTF-16 is named as such.
TextFault findTextFault(std::string_view bytes);

// The line (from 1) that the byte offset lies on.
int lineOfOffset(std::string_view bytes, std::size_t offset);

// A UTF-8 value (checked by findTextFault) as a card text: code page 437,
// each character in its closest form (closest_characters.h), capitals by the
// program's own rule unless keepCase. Not cut to any capacity.
struct CardTextInput {
    Text text;
    // Characters that had no code of their own and were replaced.
    int replaced = 0;
};

CardTextInput cardTextOf(std::string_view utf8, bool keepCase);

} // namespace converter
