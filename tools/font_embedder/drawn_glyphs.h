#pragma once
// Reading the glyphs drawn for this program, kept as text next to the other assets.
//
// The text holds glyphs one after the other. A glyph starts with a line
//     code <byte> <character>
// naming the code page 437 byte and the character it shows (written as itself or
// as U+XXXX), followed by one line per pixel row of 8 characters, top row first:
// '#' a set pixel, '.' a clear one. Blank lines and lines starting with ';' are
// ignored.
#include "psf_font.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct DrawnGlyph {
    std::uint8_t code = 0;
    Glyph rows;
};

// Parses glyphs of height rows each. The character after the code must be the one
// code page 437 shows for that byte, and no code may be drawn twice. On failure
// returns false and sets error to the line number and the fault.
bool parseDrawnGlyphs(std::string_view text, int height, std::vector<DrawnGlyph>& glyphs,
                      std::string& error);
