/*
 * Pixels, lines, rectangles, images and text are drawn in software into the machine's pixel array,
 * which holds one byte per pixel, row after row. The colours and the pen live in one settings
 * object that keeps its values between calls, so a caller inherits what the previous one set until
 * the surface is opened again. The inner plot functions clip and write silently; the public
 * drawing functions built on them announce the change once when their work is done.
 */
#include "toolkit/graphics_services.h"

#include <algorithm>
#include <cstdlib>

#include "machine/fonts.h"
#include "machine/host.h"
#include "machine/video_memory.h"

namespace toolkit {

namespace {

// The surface's settings; the defaults are those a fresh graphics mode has.
struct SurfaceSettings {
    int drawing = 15;
    int fill = 15;
    int penX = 0;
    int penY = 0;
};

SurfaceSettings settings;

bool onScreen(int x, int y) {
    return x >= 0 && y >= 0 && x < machine::SCREEN_WIDTH && y < machine::SCREEN_HEIGHT;
}

// Sets a pixel without announcing the change; pixels off the screen are dropped.
void plotPixel(int x, int y, int colour) {
    // Without this test a pixel left of the screen would land in the row above: x -1 in row 5
    // gives index 3199, the last pixel of row 4.
    if (onScreen(x, y)) {
        machine::video().pixels[y * machine::SCREEN_WIDTH + x] = static_cast<std::uint8_t>(colour);
    }
}

// The glyph's set pixels in the colour, the others untouched.
void plotGlyph(int x, int y, const std::uint8_t* glyph, int height, int colour) {
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < machine::GLYPH_WIDTH; ++column) {
            // The highest bit is the leftmost pixel, so a row byte of 0x80 sets column 0 only.
            if ((glyph[row] >> (7 - column)) & 1) {
                plotPixel(x + column, y + row, colour);
            }
        }
    }
}

void plotText(int x, int y, std::string_view text) {
    for (const char character : text) {
        // The cast keeps character codes above 127 from turning negative where char is signed.
        plotGlyph(x, y, machine::smallGlyph(static_cast<std::uint8_t>(character)),
                  machine::SMALL_GLYPH_HEIGHT, settings.drawing);
        x += machine::GLYPH_WIDTH;
    }
}

constexpr int CELL_COLUMNS = machine::SCREEN_WIDTH / machine::GLYPH_WIDTH;
constexpr int CELL_ROWS = machine::SCREEN_HEIGHT / machine::LARGE_GLYPH_HEIGHT;

// One 8 x 16 cell of the 80 x 30 grid: black, then the glyph; cells off the grid are dropped.
void plotCell(int row, int column, int colour, std::uint8_t code) {
    if (row < 0 || row >= CELL_ROWS || column < 0 || column >= CELL_COLUMNS) {
        return;
    }
    const int x = column * machine::GLYPH_WIDTH;
    const int y = row * machine::LARGE_GLYPH_HEIGHT;
    // plotGlyph leaves unset pixels alone, so without clearing first the old character would show
    // through the new one.
    for (int line = 0; line < machine::LARGE_GLYPH_HEIGHT; ++line) {
        for (int pixel = 0; pixel < machine::GLYPH_WIDTH; ++pixel) {
            plotPixel(x + pixel, y + line, 0);
        }
    }
    plotGlyph(x, y, machine::largeGlyph(code), machine::LARGE_GLYPH_HEIGHT, colour);
}

} // namespace

bool displayIsVga() {
    return machine::currentHost().displayAvailable();
}

bool openGraphicsSurface() {
    // The host goes first: when it refuses, pixels, save slot and settings are still untouched.
    if (!machine::currentHost().openGraphics()) {
        return false;
    }
    // Setting the mode clears the whole display memory, the save slot included.
    machine::VideoState& video = machine::video();
    std::fill(video.pixels.begin(), video.pixels.end(), 0);
    std::fill(video.displayMemory.begin(), video.displayMemory.end(), machine::PixelByte{});
    video.graphicsMode = true;
    settings = SurfaceSettings{};
    machine::noteVideoChanged();
    return true;
}

// Start-up also calls this when opening has failed, so it must work without an open surface.
// Pixels and settings are not reset here; the next opening does that.
void closeGraphicsSurface() {
    machine::currentHost().closeGraphics();
    machine::video().graphicsMode = false;
    machine::noteVideoChanged();
}

void setDrawingColour(int colour) {
    // Only the low four bits count, so 17 becomes 1.
    settings.drawing = colour & 15;
}
void setFillColour(int colour) {
    settings.fill = colour & 15;
}
int drawingColour() {
    return settings.drawing;
}
int fillColour() {
    return settings.fill;
}

void fillRectangle(int x1, int y1, int x2, int y2) {
    const int left = std::max(x1, 0);
    const int right = std::min(x2, machine::SCREEN_WIDTH - 1);
    const int top = std::max(y1, 0);
    const int bottom = std::min(y2, machine::SCREEN_HEIGHT - 1);
    // Corners in reverse order, or a rectangle wholly off the screen, draw nothing.
    if (left > right || top > bottom) {
        return;
    }
    std::vector<std::uint8_t>& pixels = machine::video().pixels;
    for (int y = top; y <= bottom; ++y) {
        const auto rowStart = pixels.begin() + y * machine::SCREEN_WIDTH;
        // The end of the range is exclusive, hence the + 1: x from -5 to 9 fills the ten pixels 0
        // to 9.
        std::fill(rowStart + left, rowStart + right + 1, static_cast<std::uint8_t>(settings.fill));
    }
    machine::noteVideoChanged();
}

// Bresenham's line: steps along the longer axis, the error term decides the other.
void drawLine(int x1, int y1, int x2, int y2) {
    const int dx = std::abs(x2 - x1);
    // dy is kept negative, so both distances can simply be added to the error term.
    const int dy = -std::abs(y2 - y1);
    const int stepX = x1 < x2 ? 1 : -1;
    const int stepY = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    int x = x1;
    int y = y1;
    while (true) {
        plotPixel(x, y, settings.drawing);
        // Testing after plotting sets the end point too and makes a line of zero length one pixel.
        if (x == x2 && y == y2) {
            break;
        }
        // Both tests use the value from before either step, so one pass can move diagonally. From
        // (0,0) to (4,2) the line sets (1,1), (2,1) and (3,2) on its way; drawn from (4,2) back it
        // sets (3,1), (2,1) and (1,0). To cover a line exactly, draw it in the same direction.
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            y += stepY;
        }
    }
    machine::noteVideoChanged();
}

void setPixel(int x, int y, int colour) {
    plotPixel(x, y, colour & 15);
    machine::noteVideoChanged();
}

int pixelAt(int x, int y) {
    if (!onScreen(x, y)) {
        // A caller cannot tell this 0 from a real pixel of colour 0.
        return 0;
    }
    return machine::video().pixels[y * machine::SCREEN_WIDTH + x];
}

void writeText(int x, int y, std::string_view text) {
    plotText(x, y, text);
    machine::noteVideoChanged();
}

void movePen(int x, int y) {
    settings.penX = x;
    settings.penY = y;
}

int penX() {
    return settings.penX;
}
int penY() {
    return settings.penY;
}

void writeTextAtPen(std::string_view text) {
    writeText(settings.penX, settings.penY, text);
    // The pen moves 8 pixels per character, from 16 to 40 for three, and does not wrap at the
    // screen's edge.
    settings.penX += machine::GLYPH_WIDTH * static_cast<int>(text.size());
}

std::size_t imageSize(int x1, int y1, int x2, int y2) {
    if (x2 < x1 || y2 < y1) {
        return 0;
    }
    // Both corners belong to the rectangle, so (0,0) to (7,7) gives 64.
    return static_cast<std::size_t>(x2 - x1 + 1) * static_cast<std::size_t>(y2 - y1 + 1);
}

ImageBlock getImage(int x1, int y1, int x2, int y2) {
    ImageBlock block;
    if (imageSize(x1, y1, x2, y2) == 0) {
        return block;
    }
    block.width = x2 - x1 + 1;
    block.height = y2 - y1 + 1;
    block.pixels.reserve(imageSize(x1, y1, x2, y2));
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            // Off-screen positions are stored as 0 instead of being skipped, which keeps the rows
            // at full width as putImage expects.
            block.pixels.push_back(static_cast<std::uint8_t>(pixelAt(x, y)));
        }
    }
    return block;
}

void putImage(int x1, int y1, const ImageBlock& block) {
    // A block whose pixel count does not fit its width and height is ignored, since the loop would
    // read past its end. An empty block passes with 0 on both sides and draws nothing.
    if (block.pixels.size() != imageSize(0, 0, block.width - 1, block.height - 1)) {
        return;
    }
    for (int row = 0; row < block.height; ++row) {
        for (int column = 0; column < block.width; ++column) {
            plotPixel(x1 + column, y1 + row, block.pixels[row * block.width + column]);
        }
    }
    machine::noteVideoChanged();
}

void writeCellText(int row, int column, int colour, std::string_view text) {
    for (const char character : text) {
        // Text running past the last column is dropped by plotCell and does not continue in the
        // next row.
        plotCell(row, column, colour & 15, static_cast<std::uint8_t>(character));
        ++column;
    }
    machine::noteVideoChanged();
}

} // namespace toolkit
