// Texts that come in from outside files: the test that a file is UTF-8 text
// at all, and turning one UTF-8 value into a card's code page 437 text.
#pragma once
#include <cstddef>
#include <optional>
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

// The same but for bytes that are not UTF-8: only binary data and UTF-16
// text are faults (for a file whose values name their own character set).
TextFault findBinaryFault(std::string_view bytes);

// True when the bytes are UTF-8 (control characters allowed).
bool isUtf8(std::string_view bytes);

// The hint that an "invalid UTF-8" fault gives.
constexpr std::string_view CHARSET_HINT =
    "invalid UTF-8 (a file in another character set needs --charset latin1 or cp1252)";

// The character sets an input may be written in.
enum class Charset { UTF8, LATIN1, CP1252 };

// The character set of a name in any case: UTF-8 (or US-ASCII, a part of
// it), ISO-8859-1 (latin1) or WINDOWS-1252 (cp1252), as options and CHARSET
// parameters write them.
std::optional<Charset> charsetNamed(std::string_view name);

// Bytes in the character set as UTF-8 (UTF-8 bytes unchanged, unchecked).
std::string utf8Of(std::string_view bytes, Charset charset);

// The line (from 1) that the byte offset lies on.
int lineOfOffset(std::string_view bytes, std::size_t offset);

// The text without its leading and trailing blanks and tabs.
std::string_view withoutOuterBlanks(std::string_view text);

// A UTF-8 value (checked by findTextFault) as a card text: code page 437,
// each character in its closest form (closest_characters.h), capitals by the
// program's own rule unless keepCase. Not cut to any capacity.
struct CardTextInput {
    common::Text text;
    // Characters that had no code of their own and were replaced.
    int replaced = 0;
};

CardTextInput cardTextOf(std::string_view utf8, bool keepCase);

} // namespace converter
