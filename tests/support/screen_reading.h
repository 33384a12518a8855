#pragma once
// Reading the headless machine's picture back in tests.
#include <string>
#include <string_view>

namespace screen_reading {

int pixel(int x, int y);
// Number of pixels of the colour inside the rectangle (inclusive).
int countColour(int x1, int y1, int x2, int y2, int colour);
// True when every pixel of the rectangle has the colour.
bool filledWith(int x1, int y1, int x2, int y2, int colour);
// True when the 8 x 8 text (code page 437) stands at (x, y) in the colour: every
// glyph pixel has it and no pixel of the cells outside the glyphs has it.
bool textAt(int x, int y, std::string_view text, int colour);
// True when the 8 x 16 cell text stands in cell row `row`, column `column` of
// the 80 x 30 grid exactly: glyph pixels in the colour, the rest black.
bool cellTextAt(int row, int column, std::string_view text, int colour);
// Finds a text in the colour anywhere in a rectangle; returns the position
// of its top left corner through x and y.
bool findText(int x1, int y1, int x2, int y2, std::string_view text, int colour, int& x, int& y);
// True when the status line at the bottom of the screen shows the text.
bool statusShows(std::string_view text);
// The picture as a PPM image in the shown colours, for looking at a failure.
void writePicture(const std::string& path);

} // namespace screen_reading
