// The two bitmap fonts of the display, indexed by the code page 437 byte.
// A glyph is one byte per pixel row, top row first; bit 7 is the leftmost pixel.
#pragma once
#include <cstdint>

namespace machine {

constexpr int GLYPH_WIDTH = 8;
constexpr int SMALL_GLYPH_HEIGHT = 8;
constexpr int LARGE_GLYPH_HEIGHT = 16;

// 8 rows of the 8 x 8 glyph for code.
const std::uint8_t* smallGlyph(std::uint8_t code);

// 16 rows of the 8 x 16 glyph for code.
const std::uint8_t* largeGlyph(std::uint8_t code);

} // namespace machine
