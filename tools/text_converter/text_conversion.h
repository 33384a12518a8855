#pragma once
// Turns a UTF-8 text (a shipped document's source) into the code page 437
// text that ships: lines of at most 80 characters ended by CR LF.
#include <string>
#include <string_view>

namespace text_converter {

constexpr std::size_t SHIPPED_LINE_WIDTH = 80;

// False, with the line and the reason in error, when a character has no code
// page 437 form (control characters and tabs included) or a line is wider
// than 80 characters. LF or CR LF end the source's lines; a last line without
// an end gets one.
bool convertToCp437(std::string_view utf8, std::string& cp437, std::string& error);

} // namespace text_converter
