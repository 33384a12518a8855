/*
 * Tests how a 640 x 480 frame is drawn into a window of another size, by whole factors with black
 * borders or reduced by averaging. The usual path is a made-up frame, placePicture for the
 * window's size, then drawWholeWindow into a TestWindow whose pixels are read back. The last test
 * adds drawPictureArea and holds it to the result of a whole redraw. Padding after each window row
 * keeps a marker value that shows stray writes.
 */
#include "backends/sdl/frame_scaling.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using sdl::ShownPixel;

constexpr ShownPixel BLACK = 0xFF000000u;
constexpr ShownPixel WHITE = 0xFFFFFFFFu;
constexpr std::uint32_t LEFTOVER = 0x12345678u; // what the window held before

// A window's pixels with a pitch wider than the window, as surfaces may have.
struct TestWindow {
    int width = 0;
    int height = 0;
    int pitch = 0;
    std::vector<std::uint32_t> pixels;

    // pixels is sized from pitch, so pitch must stay declared before it: members are initialised
    // in the order of their declaration.
    TestWindow(int w, int h)
        : width(w), height(h), pitch(w + 3), pixels(static_cast<std::size_t>(pitch) * h, LEFTOVER) {
    }
    sdl::WindowPixels view() { return {pixels.data(), pitch, width, height}; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * pitch + x]; }
};

// Every frame pixel different: its coordinates in the colour bits.
std::vector<ShownPixel> coordinateFrame() {
    std::vector<ShownPixel> frame(640 * 480);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            // y stays below 512 and fits the low 9 bits, x takes the bits above: (3, 2) gives 3 *
            // 512 + 2 = 1538 under the opaque alpha.
            frame[static_cast<std::size_t>(y) * 640 + x] =
                BLACK | (static_cast<ShownPixel>(x) << 9) | static_cast<ShownPixel>(y);
        }
    }
    return frame;
}

bool inside(const sdl::PicturePlacement& p, int x, int y) {
    // The far edges are excluded: a picture from 10 with width 1280 ends at 1289.
    return x >= p.x && x < p.x + p.width && y >= p.y && y < p.y + p.height;
}

TEST(FrameScalingTest, BetweenWholeFactorsTheBordersAreBlackAndEveryPicturePixelWhole) {
    const std::vector<ShownPixel> frame = coordinateFrame();
    // Both windows hold factor 2 but not 3; the borders are 10 and 20 pixels in the first, 110 and
    // 20 in the second.
    for (const auto& [width, height] : {std::pair{1300, 1000}, std::pair{1500, 1000}}) {
        TestWindow window(width, height);
        const sdl::PicturePlacement placement = sdl::placePicture(width, height);
        ASSERT_EQ(sdl::wholeFactorOf(placement), 2);
        sdl::drawWholeWindow(frame, placement, window.view());
        // Stops the loops after five reports, as one failure could otherwise list more than a
        // million pixels.
        int wrong = 0;
        for (int y = 0; y < height && wrong < 5; ++y) {
            for (int x = 0; x < width && wrong < 5; ++x) {
                // At factor 2, window pixel (13, 25) of the first window shows frame pixel ((13 -
                // 10) / 2, (25 - 20) / 2) = (1, 2).
                const std::uint32_t expected =
                    inside(placement, x, y)
                        ? frame[static_cast<std::size_t>((y - placement.y) / 2) * 640 +
                                (x - placement.x) / 2]
                        : BLACK;
                if (window.at(x, y) != expected) {
                    ADD_FAILURE() << width << " x " << height << ": window pixel " << x << "," << y
                                  << " is " << std::hex << window.at(x, y) << ", expected "
                                  << expected;
                    ++wrong;
                }
            }
        }
        // Index width is the first padding pixel behind row 0.
        EXPECT_EQ(window.pixels[static_cast<std::size_t>(width)], LEFTOVER)
            << "nothing written into the pitch's padding";
    }
}

TEST(FrameScalingTest, AReducedPictureAveragesTheFramePixelsByThePartEachCovers) {
    // A checkerboard halved: every window pixel is two black and two white ones.
    std::vector<ShownPixel> frame(640 * 480);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            frame[static_cast<std::size_t>(y) * 640 + x] = (x + y) % 2 == 0 ? WHITE : BLACK;
        }
    }
    TestWindow half(320, 240);
    sdl::drawWholeWindow(frame, sdl::placePicture(320, 240), half.view());
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{319, 0}, std::pair{160, 120},
                               std::pair{0, 239}, std::pair{319, 239}}) {
        // Two white of four give 255 / 2 = 127.5, which is rounded up to 128, hex 80.
        EXPECT_EQ(half.at(x, y), 0xFF808080u) << x << "," << y;
    }

    // Reduced by 533 / 640: a white column 4 of the frame lies 428 / 640 in
    // window column 3 and 105 / 640 in column 4 of the picture.
    std::fill(frame.begin(), frame.end(), BLACK);
    // In 640ths of a window pixel, frame column 4 spans 4 * 533 = 2132 to 2665. Window column 3
    // ends at 2560 and so gets 428, and column 4 gets the other 105.
    for (int y = 0; y < 480; ++y) {
        frame[static_cast<std::size_t>(y) * 640 + 4] = WHITE;
    }
    TestWindow reduced(800, 400);
    const sdl::PicturePlacement placement = sdl::placePicture(800, 400);
    sdl::drawWholeWindow(frame, placement, reduced.view());
    const int row = 200;
    EXPECT_EQ(reduced.at(placement.x + 2, row), BLACK);
    EXPECT_EQ(reduced.at(placement.x + 3, row), 0xFFABABABu) << "255 * 428 / 640 = 171";
    EXPECT_EQ(reduced.at(placement.x + 4, row), 0xFF2A2A2Au) << "255 * 105 / 640 = 42";
    EXPECT_EQ(reduced.at(placement.x + 5, row), BLACK);
}

TEST(FrameScalingTest, AReducedPictureStaysWholeDownToItsOuterLines) {
    // One-pixel white lines along the frame's four edges on black.
    std::vector<ShownPixel> frame(640 * 480, BLACK);
    for (int x = 0; x < 640; ++x) {
        frame[x] = WHITE;
        frame[479 * 640 + x] = WHITE;
    }
    for (int y = 0; y < 480; ++y) {
        frame[static_cast<std::size_t>(y) * 640] = WHITE;
        frame[static_cast<std::size_t>(y) * 640 + 639] = WHITE;
    }
    TestWindow window(800, 400);
    const sdl::PicturePlacement placement = sdl::placePicture(800, 400);
    sdl::drawWholeWindow(frame, placement, window.view());
    const int left = placement.x;
    const int right = placement.x + placement.width - 1;
    // The picture fills the window's full height of 400 here, so its rows start at 0.
    const int bottom = placement.height - 1;
    for (int y = 0; y <= bottom; ++y) {
        // A reduced line is dimmed by its black neighbour, to about 255 * 533 / 640 = 212 on the
        // left, so the test asks for not black instead of white.
        ASSERT_NE(window.at(left, y), BLACK) << "left line at row " << y;
        ASSERT_NE(window.at(right, y), BLACK) << "right line at row " << y;
        ASSERT_EQ(window.at(left - 1, y), BLACK) << "left border at row " << y;
        ASSERT_EQ(window.at(right + 1, y), BLACK) << "right border at row " << y;
    }
    for (int x = left; x <= right; ++x) {
        ASSERT_NE(window.at(x, 0), BLACK) << "top line at column " << x;
        ASSERT_NE(window.at(x, bottom), BLACK) << "bottom line at column " << x;
    }
    EXPECT_EQ(window.at(left + placement.width / 2, placement.height / 2), BLACK) << "inside";
}

// A change redrawn as its area alone leaves the window as a whole redraw
// would, and touches nothing outside the area it reports.
TEST(FrameScalingTest, RedrawingTheChangedAreaEqualsAWholeRedraw) {
    // One pixel, an area in the middle, the bottom right corner and the whole frame; both corners
    // belong to an area.
    const sdl::ScreenArea changes[] = {
        {0, 0, 0, 0}, {100, 50, 111, 69}, {630, 470, 639, 479}, {0, 0, 639, 479}};
    // One window enlarges by 2, the other two reduce, where a window pixel can mix frame pixels
    // inside and outside the changed area.
    for (const auto& [width, height] :
         {std::pair{1300, 1000}, std::pair{800, 400}, std::pair{333, 250}}) {
        for (const sdl::ScreenArea& area : changes) {
            std::vector<ShownPixel> frame = coordinateFrame();
            const sdl::PicturePlacement placement = sdl::placePicture(width, height);
            TestWindow partial(width, height);
            sdl::drawWholeWindow(frame, placement, partial.view());
            // Kept to tell which pixels the area redraw changed.
            const std::vector<std::uint32_t> before = partial.pixels;
            for (int y = area.y1; y <= area.y2; ++y) {
                for (int x = area.x1; x <= area.x2; ++x) {
                    frame[static_cast<std::size_t>(y) * 640 + x] = WHITE;
                }
            }
            const sdl::WindowArea written =
                sdl::drawPictureArea(frame, area, placement, partial.view());
            TestWindow whole(width, height);
            sdl::drawWholeWindow(frame, placement, whole.view());
            const std::string what = std::to_string(width) + " x " + std::to_string(height) +
                                     ", area from " + std::to_string(area.x1) + "," +
                                     std::to_string(area.y1);
            EXPECT_EQ(partial.pixels, whole.pixels) << what;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const std::size_t index = static_cast<std::size_t>(y) * partial.pitch + x;
                    // The reported area may be larger than the change; a changed pixel outside it
                    // fails the test.
                    const bool reported = x >= written.x && x < written.x + written.width &&
                                          y >= written.y && y < written.y + written.height;
                    if (partial.pixels[index] != before[index] && !reported) {
                        ADD_FAILURE() << what << ": pixel " << x << "," << y
                                      << " changed outside the reported area";
                        // The break leaves the inner loop only; this ends the outer one after the
                        // first report.
                        y = height;
                        break;
                    }
                }
            }
        }
    }
}

} // namespace
