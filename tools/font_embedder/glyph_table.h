#pragma once
// Putting together the glyph of every code page 437 byte for one font size.
#include "drawn_glyphs.h"
#include "psf_font.h"

#include <array>
#include <string>
#include <vector>

using GlyphTable = std::array<Glyph, 256>;

// Code 0 is blank; every other code takes its drawn glyph if there is one, else the
// font's own glyph for the code's character (a glyph whose table entry lists that
// character first). A glyph the font merely lets stand in for the character (a
// single line for a double one) is not taken. Returns false and names every code
// left without a glyph in error.
bool assembleGlyphTable(const PsfFont& font, const std::vector<DrawnGlyph>& drawn,
                        GlyphTable& table, std::string& error);
