#pragma once
// Reading a PC screen font (PSF1 or PSF2) together with its Unicode table.
#include <cstdint>
#include <string>
#include <vector>

// One byte per pixel row, top row first; bit 7 is the leftmost pixel.
using Glyph = std::vector<std::uint8_t>;

struct PsfFont {
    int height = 0;
    std::vector<Glyph> glyphs;
    // For each glyph the single characters its Unicode table entry lists, in
    // table order: the first is the character the glyph was drawn for, later
    // ones are characters the font lets it stand in for.
    std::vector<std::vector<char32_t>> characters;
};

// Parses an uncompressed PSF1 or PSF2 font of width 8 that carries a Unicode
// table. On failure returns false and describes the fault in error.
bool parsePsfFont(const std::vector<std::uint8_t>& bytes, PsfFont& font, std::string& error);
