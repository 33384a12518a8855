// Code page 437, the character set of every text inside the programs, and its
// conversion to and from the host's Unicode (UTF-8) at the machine's edges.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace machine {

// The Unicode character shown for a code page 437 byte (glyphs for 1..31 and
// 127 as on the PC screen; 0 shows as a blank).
char32_t cp437ToUnicode(std::uint8_t code);

// The code page 437 byte of a Unicode character, or -1 when there is none.
int unicodeToCp437(char32_t character);

// UTF-8 text to code page 437; characters without a code are dropped whole.
std::string utf8ToCp437(std::string_view utf8);

// Code page 437 text to UTF-8, every byte shown as its screen glyph.
std::string cp437ToUtf8(std::string_view text);

// Appends one Unicode character to a UTF-8 string.
void appendUtf8(std::string& out, char32_t character);

// Decodes the next UTF-8 character at position (advanced past it); malformed
// bytes decode as U+FFFD, one byte each.
char32_t nextUtf8(std::string_view utf8, std::size_t& position);

} // namespace machine
