/*
 * Computes a centred picture rectangle from the window's size alone and maps window positions back
 * through it. placePicture takes a whole factor where one fits and hands smaller windows to
 * fitReduced; surfacePointOf runs surfaceCoordinate once for each axis. Nothing is kept between
 * calls, so a position must be mapped with the placement of the window size it was measured in.
 */
#include "backends/sdl/picture_placement.h"

#include <algorithm>

#include "machine/video_memory.h"

namespace sdl {
namespace {

constexpr int WIDTH = machine::SCREEN_WIDTH;
constexpr int HEIGHT = machine::SCREEN_HEIGHT;

// The largest rectangle of the picture's shape inside the window, rounded to
// whole pixels and never empty.
void fitReduced(int windowWidth, int windowHeight, PicturePlacement& placement) {
    // Compares the two shapes by cross-multiplying, without fractions: 400 x 400 gives 192000 <=
    // 256000, so the width limits and the height is (192000 + 320) / 640 = 300.
    if (windowWidth * HEIGHT <= windowHeight * WIDTH) {
        placement.width = windowWidth;
        placement.height = (windowWidth * HEIGHT + WIDTH / 2) / WIDTH;
    } else {
        placement.height = windowHeight;
        placement.width = (windowHeight * WIDTH + HEIGHT / 2) / HEIGHT;
    }
    placement.width = std::max(placement.width, 1);
    placement.height = std::max(placement.height, 1);
}

} // namespace

PicturePlacement placePicture(int windowWidth, int windowHeight) {
    windowWidth = std::max(windowWidth, 1);
    windowHeight = std::max(windowHeight, 1);
    PicturePlacement placement;
    const int factor = std::min(windowWidth / WIDTH, windowHeight / HEIGHT);
    if (factor >= 1) {
        placement.width = WIDTH * factor;
        placement.height = HEIGHT * factor;
    } else {
        fitReduced(windowWidth, windowHeight, placement);
    }
    placement.x = (windowWidth - placement.width) / 2;
    placement.y = (windowHeight - placement.height) / 2;
    return placement;
}

int wholeFactorOf(const PicturePlacement& placement) {
    const int factor = placement.width / WIDTH;
    if (factor < 1 || placement.width != WIDTH * factor || placement.height != HEIGHT * factor) {
        return 0;
    }
    return factor;
}

int surfaceCoordinate(int windowCoordinate, int pictureStart, int pictureLength,
                      int surfaceLength) {
    // 64-bit: a window offset times a length may be large.
    const long long offset = static_cast<long long>(windowCoordinate) - pictureStart;
    const long long length = pictureLength;
    const long long last = surfaceLength - 1;
    if (offset <= 0 || length <= 1) {
        return 0;
    }
    if (offset >= length) {
        return static_cast<int>(last);
    }
    if (length >= surfaceLength) {
        return static_cast<int>(offset * surfaceLength / length);
    }
    // Scales the gaps between pixels and rounds to the nearest: offset 319 of 320 gives (407682 +
    // 319) / 638 = 639, where the formula above would stop at 638. The early return for length <=
    // 1 keeps the divisor from being 0.
    return static_cast<int>((2 * offset * last + (length - 1)) / (2 * (length - 1)));
}

SurfacePoint surfacePointOf(const PicturePlacement& placement, int windowX, int windowY) {
    return {surfaceCoordinate(windowX, placement.x, placement.width, WIDTH),
            surfaceCoordinate(windowY, placement.y, placement.height, HEIGHT)};
}

} // namespace sdl
