// The shown frame (640 x 480) drawn into a window's pixels at a placement:
// each frame pixel a square of whole-factor pixels (nearest neighbour), or, in
// a reduced picture, each window pixel the mean of the frame pixels it covers,
// weighted by the part covered, so that the picture shrinks smoothly and thin
// lines stay visible.
#pragma once
#include <cstdint>
#include <vector>

#include "backends/sdl/frame_composition.h"
#include "backends/sdl/picture_placement.h"
#include "machine/video_memory.h"

namespace sdl {

// A rectangle of screen pixels, inclusive; empty when x1 > x2.
struct ScreenArea {
    int x1 = 0;
    int y1 = 0;
    int x2 = -1;
    int y2 = -1;
    bool empty() const { return x1 > x2 || y1 > y2; }
};

constexpr ScreenArea WHOLE_SCREEN{0, 0, machine::SCREEN_WIDTH - 1, machine::SCREEN_HEIGHT - 1};

// A window's 32-bit pixels (0xAARRGGBB), row by row, pitch pixels apart.
struct WindowPixels {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
};

// A rectangle of window pixels; empty when its width or height is 0.
struct WindowArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Draws the window pixels that show the screen area of the frame and returns
// where they lie. Draws nothing when the placement does not lie inside the window.
WindowArea drawPictureArea(const std::vector<ShownPixel>& frame, const ScreenArea& area,
                           const PicturePlacement& placement, const WindowPixels& window);

// Draws the whole window: the picture and black borders around it.
void drawWholeWindow(const std::vector<ShownPixel>& frame, const PicturePlacement& placement,
                     const WindowPixels& window);

} // namespace sdl
