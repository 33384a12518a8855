// The picture as the monitor shows it: the machine's pixels through the
// current palette as 8-bit RGB, black while blanked, and the mouse pointer
// drawn over it while the driver shows it. The framebuffer itself is never
// touched.
#pragma once
#include <cstdint>
#include <vector>

namespace sdl {

// One shown pixel: 0xAARRGGBB with alpha 0xFF.
using ShownPixel = std::uint32_t;

// A 6-bit colour register level as an 8-bit level (63 -> 255).
std::uint8_t eightBitLevel(std::uint8_t sixBitLevel);

// The shown colour of colour 0..15 now.
ShownPixel shownPixelOf(int colour);

// Fills frame (640 x 480, row by row) with the picture as shown now.
void composeFrame(std::vector<ShownPixel>& frame);

// The pointer's size; its hot spot is its top left pixel.
constexpr int POINTER_WIDTH = 12;
constexpr int POINTER_HEIGHT = 20;

// Draws the arrow with its hot spot at (x, y), cut at the frame's edges.
void drawPointer(std::vector<ShownPixel>& frame, int x, int y);

} // namespace sdl
