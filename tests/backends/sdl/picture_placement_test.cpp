/*
 * Tests where the 640 x 480 surface lies in a window and how window positions lead back to surface
 * pixels. placePicture gives the placement, wholeFactorOf reads the factor from it, and
 * surfacePointOf takes the same placement for the way back; surfaceCoordinate covers one axis by
 * itself. Each test walks a table of cases and names the failing case in its message.
 */
#include "backends/sdl/picture_placement.h"

#include <gtest/gtest.h>

namespace {

using sdl::PicturePlacement;

TEST(PicturePlacementTest,
     TheLargestWholeFactorFitsCentredASmallerWindowGetsTheWholePictureReduced) {
    struct Case {
        int windowWidth;
        int windowHeight;
        PicturePlacement expected;
        // 0 marks a reduced picture, which has no whole factor.
        int wholeFactor;
    };
    // Left over space is halved and rounded down: 1919 - 1280 = 639 gives x = 319. A reduced
    // picture keeps 4 : 3, so a height of 400 allows 400 * 640 / 480 = 533 columns, and (800 -
    // 533) / 2 = 133.
    const Case cases[] = {
        {640, 480, {0, 0, 640, 480}, 1},
        {1280, 960, {0, 0, 1280, 960}, 2},
        {1300, 1000, {10, 20, 1280, 960}, 2},
        {1500, 1000, {110, 20, 1280, 960}, 2},
        {1919, 1440, {319, 240, 1280, 960}, 2},  // the width decides
        {3840, 2160, {640, 120, 2560, 1920}, 4}, // the height decides
        {800, 400, {133, 0, 533, 400}, 0},       // reduced: the height decides
        {320, 240, {0, 0, 320, 240}, 0},         // reduced to a half
        {640, 479, {0, 0, 639, 479}, 0},         // one row short: reduced, not cut
        {160, 400, {0, 140, 160, 120}, 0},       // reduced: the width decides
        {0, 0, {0, 0, 1, 1}, 0},                 // never empty
    };
    for (const Case& c : cases) {
        const PicturePlacement placement = sdl::placePicture(c.windowWidth, c.windowHeight);
        const std::string window =
            std::to_string(c.windowWidth) + " x " + std::to_string(c.windowHeight);
        EXPECT_EQ(placement.x, c.expected.x) << window;
        EXPECT_EQ(placement.y, c.expected.y) << window;
        EXPECT_EQ(placement.width, c.expected.width) << window;
        EXPECT_EQ(placement.height, c.expected.height) << window;
        EXPECT_EQ(sdl::wholeFactorOf(placement), c.wholeFactor) << window;
    }
}

TEST(PicturePlacementTest, WindowPositionsMapBackOntoTheSurface) {
    struct Case {
        int windowWidth;
        int windowHeight;
        const char* where;
        int windowX;
        int windowY;
        int surfaceX;
        int surfaceY;
    };
    // Positions in a border or outside the window count as the nearest picture edge: in the 1300 x
    // 1000 window, (4, 500) is left of x = 10 and gives 0, while y gives (500 - 20) / 2 = 240. The
    // reduced centre (160, 120) gives 321 and 241, not 320 and 240, because the ends are tied to
    // the edges: 160 * 639 / 319 is just over 320.5.
    const Case cases[] = {
        {640, 480, "top left", 0, 0, 0, 0},
        {640, 480, "top right", 639, 0, 639, 0},
        {640, 480, "bottom left", 0, 479, 0, 479},
        {640, 480, "bottom right", 639, 479, 639, 479},
        {640, 480, "centre", 320, 240, 320, 240},
        {640, 480, "outside, while a button drags", -3, 500, 0, 479},

        {1280, 960, "top left", 0, 0, 0, 0},
        {1280, 960, "top right", 1279, 0, 639, 0},
        {1280, 960, "bottom left", 0, 959, 0, 479},
        {1280, 960, "bottom right", 1279, 959, 639, 479},
        {1280, 960, "centre", 640, 480, 320, 240},
        {1280, 960, "the centre's square", 641, 481, 320, 240},
        {1280, 960, "the next square", 642, 482, 321, 241},

        {1300, 1000, "top left, border", 0, 0, 0, 0},
        {1300, 1000, "top right, border", 1299, 0, 639, 0},
        {1300, 1000, "bottom left, border", 0, 999, 0, 479},
        {1300, 1000, "bottom right, border", 1299, 999, 639, 479},
        {1300, 1000, "left border", 4, 500, 0, 240},
        {1300, 1000, "top border", 650, 5, 320, 0},
        {1300, 1000, "right border next to the picture", 1290, 979, 639, 479},
        {1300, 1000, "picture's top left", 10, 20, 0, 0},
        {1300, 1000, "picture's bottom right", 1289, 979, 639, 479},
        {1300, 1000, "centre", 650, 500, 320, 240},

        {800, 400, "top left, border", 0, 0, 0, 0},
        {800, 400, "top right, border", 799, 0, 639, 0},
        {800, 400, "bottom left, border", 0, 399, 0, 479},
        {800, 400, "bottom right, border", 799, 399, 639, 479},
        {800, 400, "left border", 60, 200, 0, 240},
        {800, 400, "picture's top left", 133, 0, 0, 0},
        {800, 400, "picture's bottom right", 665, 399, 639, 479},
        {800, 400, "centre", 399, 200, 320, 240},

        {320, 240, "top left", 0, 0, 0, 0},
        {320, 240, "top right", 319, 0, 639, 0},
        {320, 240, "bottom left", 0, 239, 0, 479},
        {320, 240, "bottom right", 319, 239, 639, 479},
        {320, 240, "centre", 160, 120, 321, 241},
    };
    for (const Case& c : cases) {
        // The placement is computed from the window's size for each case, as the mapping knows the
        // window only through it.
        const sdl::SurfacePoint point = sdl::surfacePointOf(
            sdl::placePicture(c.windowWidth, c.windowHeight), c.windowX, c.windowY);
        EXPECT_EQ(point.x, c.surfaceX) << c.windowWidth << " x " << c.windowHeight << ", "
                                       << c.where << " (" << c.windowX << "," << c.windowY << ")";
        EXPECT_EQ(point.y, c.surfaceY) << c.windowWidth << " x " << c.windowHeight << ", "
                                       << c.where << " (" << c.windowX << "," << c.windowY << ")";
    }
}

TEST(PicturePlacementTest, OneAxisTakesTheSurfacePixelTheWindowPixelShowsClamped) {
    struct Case {
        int windowCoordinate;
        int pictureStart;
        // Window pixels that the picture covers on this axis; twice the surface's length means
        // factor 2.
        int pictureLength;
        int expected;
    };
    // At factor 2 two neighbours share a surface pixel, so 600 and 601 both give 300; with the
    // picture starting at 20, 22 is the first to give 1. At half size the step is 639 / 319, a
    // little over 2, so 100 gives 200 and 319 reaches 639.
    const Case cases[] = {
        {0, 0, 640, 0},
        {639, 0, 640, 639},
        {640, 0, 640, 639},
        {-5, 0, 640, 0},
        {1279, 0, 1280, 639},
        {601, 0, 1280, 300},
        {600, 0, 1280, 300},
        {10, 20, 1280, 0},
        {21, 20, 1280, 0},
        {22, 20, 1280, 1},
        // A reduced picture: half as long, each window pixel covers two; the
        // first and the last reach the surface's edges.
        {0, 0, 320, 0},
        {1, 0, 320, 2},
        {100, 0, 320, 200},
        {319, 0, 320, 639},
        {1000000, 0, 320, 639},
    };
    for (const Case& c : cases) {
        // The last argument is the surface's length on this axis, 640 for x.
        EXPECT_EQ(sdl::surfaceCoordinate(c.windowCoordinate, c.pictureStart, c.pictureLength, 640),
                  c.expected)
            << c.windowCoordinate << " picture from " << c.pictureStart << " long "
            << c.pictureLength;
    }
}

} // namespace
