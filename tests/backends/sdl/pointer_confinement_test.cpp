#include "backends/sdl/pointer_confinement.h"

#include <gtest/gtest.h>

namespace {

// The window pixels that show a range of screen pixels: whole factors with
// and without borders, and a reduced picture, whose edges round outwards to
// whole window pixels.
TEST(PointerConfinement, ARangeCoversTheWindowPixelsThatShowIt) {
    struct Case {
        sdl::PicturePlacement placement;
        int minX, minY, maxX, maxY;
        sdl::WindowRectangle expected;
    };
    const Case cases[] = {
        {{0, 0, 640, 480}, 170, 200, 470, 260, {170, 200, 301, 61}},
        {{0, 0, 640, 480}, 0, 0, 639, 479, {0, 0, 640, 480}},
        {{0, 0, 1280, 960}, 170, 200, 470, 260, {340, 400, 602, 122}},
        {{100, 32, 1280, 960}, 0, 0, 0, 0, {100, 32, 2, 2}},
        {{100, 32, 1280, 960}, 639, 479, 639, 479, {1378, 990, 2, 2}},
        {{0, 0, 320, 240}, 170, 200, 470, 260, {85, 100, 150, 30}},
        {{0, 0, 320, 240}, 171, 201, 171, 201, {85, 100, 1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sdl::windowRectangleOfRange(c.placement, c.minX, c.minY, c.maxX, c.maxY),
                  c.expected)
            << c.placement.width << "x" << c.placement.height << "+" << c.placement.x << "+"
            << c.placement.y << ": " << c.minX << "," << c.minY << "-" << c.maxX << "," << c.maxY;
    }
}

// A dialog's range holds the desktop's pointer; the whole screen, and the
// range after a list or a search (from 1, 1), which the program keeps until
// the next dialog, must leave it free to leave the window.
TEST(PointerConfinement, OnlyARangeSmallerThanTheScreenHoldsTheDesktopPointer) {
    struct Case {
        int minX, minY, maxX, maxY;
        bool held;
    };
    const Case cases[] = {
        {0, 0, 639, 479, false},    {1, 1, 639, 479, false}, {1, 1, 638, 478, false},
        {170, 205, 465, 300, true}, {2, 0, 639, 479, true},  {0, 2, 639, 479, true},
        {0, 0, 637, 479, true},     {0, 0, 639, 477, true},  {0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sdl::rangeHoldsDesktopPointer(c.minX, c.minY, c.maxX, c.maxY), c.held)
            << c.minX << "," << c.minY << "-" << c.maxX << "," << c.maxY;
    }
}

} // namespace
