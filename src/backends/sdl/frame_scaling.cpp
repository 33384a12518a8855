#include "backends/sdl/frame_scaling.h"

#include <algorithm>

namespace sdl {
namespace {

constexpr int WIDTH = machine::SCREEN_WIDTH;
constexpr int HEIGHT = machine::SCREEN_HEIGHT;
constexpr ShownPixel BLACK = 0xFF000000u;

const ShownPixel* frameRow(const std::vector<ShownPixel>& frame, int y) {
    return frame.data() + static_cast<std::size_t>(y) * WIDTH;
}

std::uint32_t* windowRow(const WindowPixels& window, int y) {
    return window.pixels + static_cast<std::size_t>(y) * window.pitch;
}

bool fitsInside(const PicturePlacement& placement, const WindowPixels& window) {
    return placement.x >= 0 && placement.y >= 0 && placement.width > 0 && placement.height > 0 &&
           placement.x + placement.width <= window.width &&
           placement.y + placement.height <= window.height;
}

// Each frame pixel of the area as a square of factor x factor window pixels.
WindowArea drawEnlarged(const std::vector<ShownPixel>& frame, const ScreenArea& area,
                        const PicturePlacement& placement, int factor, const WindowPixels& window) {
    const int width = (area.x2 - area.x1 + 1) * factor;
    for (int y = area.y1; y <= area.y2; ++y) {
        const ShownPixel* source = frameRow(frame, y) + area.x1;
        std::uint32_t* first =
            windowRow(window, placement.y + y * factor) + placement.x + area.x1 * factor;
        if (factor == 1) {
            std::copy(source, source + width, first);
        } else {
            std::uint32_t* target = first;
            for (int x = area.x1; x <= area.x2; ++x, ++source) {
                target = std::fill_n(target, factor, *source);
            }
        }
        for (int copy = 1; copy < factor; ++copy) {
            std::copy(first, first + width, first + static_cast<std::size_t>(copy) * window.pitch);
        }
    }
    return {placement.x + area.x1 * factor, placement.y + area.y1 * factor, width,
            (area.y2 - area.y1 + 1) * factor};
}

// Window pixel index of a reduced picture covers frame pixels in part: along
// one axis, in units of 1 / pictureLength of a frame pixel, it spans
// [index * frameLength, (index + 1) * frameLength) and frame pixel i spans
// [i * pictureLength, (i + 1) * pictureLength).
int overlap(int index, int source, int pictureLength, int frameLength) {
    const int start = std::max(index * frameLength, source * pictureLength);
    const int end = std::min((index + 1) * frameLength, (source + 1) * pictureLength);
    return std::max(end - start, 0);
}

// The frame pixels that one window pixel of a reduced picture covers along
// one axis, from the first on, with the part of each it covers.
struct Coverage {
    int first = 0;
    std::vector<std::uint32_t> weights;
};

Coverage coverageOf(int index, int pictureLength, int frameLength) {
    Coverage coverage;
    coverage.first = index * frameLength / pictureLength;
    for (int source = coverage.first;
         source < frameLength && source * pictureLength < (index + 1) * frameLength; ++source) {
        coverage.weights.push_back(
            static_cast<std::uint32_t>(overlap(index, source, pictureLength, frameLength)));
    }
    return coverage;
}

// The mean of the frame pixels under one window pixel of a reduced picture,
// each weighted by the part of it covered: the weights add up to
// WIDTH * HEIGHT.
ShownPixel averageOf(const std::vector<ShownPixel>& frame, const Coverage& columns,
                     const Coverage& rows) {
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;
    for (std::size_t row = 0; row < rows.weights.size(); ++row) {
        const ShownPixel* pixels =
            frameRow(frame, rows.first + static_cast<int>(row)) + columns.first;
        for (std::size_t column = 0; column < columns.weights.size(); ++column) {
            const std::uint32_t weight = rows.weights[row] * columns.weights[column];
            red += weight * ((pixels[column] >> 16) & 0xFF);
            green += weight * ((pixels[column] >> 8) & 0xFF);
            blue += weight * (pixels[column] & 0xFF);
        }
    }
    constexpr std::uint32_t total = WIDTH * HEIGHT;
    const auto mean = [](std::uint32_t sum) { return (sum + total / 2) / total; };
    return BLACK | (mean(red) << 16) | (mean(green) << 8) | mean(blue);
}

// The window pixels of a reduced picture that cover part of the area (and
// one more on each side, which rounding may also touch), each an average.
WindowArea drawReduced(const std::vector<ShownPixel>& frame, const ScreenArea& area,
                       const PicturePlacement& placement, const WindowPixels& window) {
    const int x1 = std::max(area.x1 * placement.width / WIDTH - 1, 0);
    const int x2 = std::min((area.x2 + 1) * placement.width / WIDTH + 1, placement.width - 1);
    const int y1 = std::max(area.y1 * placement.height / HEIGHT - 1, 0);
    const int y2 = std::min((area.y2 + 1) * placement.height / HEIGHT + 1, placement.height - 1);
    std::vector<Coverage> columns;
    for (int x = x1; x <= x2; ++x) {
        columns.push_back(coverageOf(x, placement.width, WIDTH));
    }
    for (int y = y1; y <= y2; ++y) {
        const Coverage rows = coverageOf(y, placement.height, HEIGHT);
        std::uint32_t* target = windowRow(window, placement.y + y) + placement.x + x1;
        for (const Coverage& column : columns) {
            *target++ = averageOf(frame, column, rows);
        }
    }
    return {placement.x + x1, placement.y + y1, x2 - x1 + 1, y2 - y1 + 1};
}

void fillBlack(const WindowPixels& window, int x, int y, int width, int height) {
    for (int row = y; row < y + height; ++row) {
        std::fill_n(windowRow(window, row) + x, std::max(width, 0), BLACK);
    }
}

} // namespace

WindowArea drawPictureArea(const std::vector<ShownPixel>& frame, const ScreenArea& area,
                           const PicturePlacement& placement, const WindowPixels& window) {
    if (area.empty() || !fitsInside(placement, window)) {
        return {};
    }
    const int factor = wholeFactorOf(placement);
    if (factor > 0) {
        return drawEnlarged(frame, area, placement, factor, window);
    }
    return drawReduced(frame, area, placement, window);
}

void drawWholeWindow(const std::vector<ShownPixel>& frame, const PicturePlacement& placement,
                     const WindowPixels& window) {
    if (!fitsInside(placement, window)) {
        fillBlack(window, 0, 0, window.width, window.height);
        return;
    }
    const int right = placement.x + placement.width;
    const int bottom = placement.y + placement.height;
    fillBlack(window, 0, 0, window.width, placement.y);
    fillBlack(window, 0, bottom, window.width, window.height - bottom);
    fillBlack(window, 0, placement.y, placement.x, placement.height);
    fillBlack(window, right, placement.y, window.width - right, placement.height);
    drawPictureArea(frame, WHOLE_SCREEN, placement, window);
}

} // namespace sdl
