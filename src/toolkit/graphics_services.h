// The graphics surface of the main program: 640 x 480 pixels in the colours
// 0..15, with a drawing colour, a fill colour and a pen for text.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace toolkit {

// True when the display answers the VGA display-combination query.
bool displayIsVga();
// Enters graphics mode (640 x 480, 16 colours); false when the host has no display.
bool openGraphicsSurface();
// Back to the text console.
void closeGraphicsSurface();

void setDrawingColour(int colour);
void setFillColour(int colour);
int drawingColour();
int fillColour();

// Every pixel with x1 <= x <= x2 and y1 <= y <= y2 in the fill colour.
void fillRectangle(int x1, int y1, int x2, int y2);
// One pixel wide in the drawing colour, both end points set.
void drawLine(int x1, int y1, int x2, int y2);
void setPixel(int x, int y, int colour);
int pixelAt(int x, int y);

// 8 x 8 font, (x, y) the top left of the first cell; only glyph pixels are set,
// in the drawing colour.
void writeText(int x, int y, std::string_view text);
void movePen(int x, int y);
int penX();
int penY();
// Writes at the pen, which moves right by the text's width.
void writeTextAtPen(std::string_view text);

// A saved screen rectangle in the surface's own image format.
struct ImageBlock {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};
std::size_t imageSize(int x1, int y1, int x2, int y2);
ImageBlock getImage(int x1, int y1, int x2, int y2);
// Copies the block back unchanged with its top left at (x1, y1).
void putImage(int x1, int y1, const ImageBlock& block);

// The display's 8 x 16 font on its 80 x 30 grid of cells (row 0..29, column
// 0..79; the cell at row r, column c has its top left at x 8c, y 16r):
// glyph in the colour on a black cell.
void writeCellText(int row, int column, int colour, std::string_view text);

} // namespace toolkit
