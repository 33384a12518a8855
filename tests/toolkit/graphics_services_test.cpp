/*
 * Calls the drawing functions and then reads the result back from the machine's video state,
 * through the screen_reading helpers or machine::video() directly. The headless host stands in for
 * the display, so opening and closing the surface can be checked on both the toolkit side and the
 * host side. Expected pixel counts are worked out from coordinates that include both corners, and
 * counting a colour over the whole screen also catches stray pixels.
 */
#include "toolkit/graphics_services.h"

#include <gtest/gtest.h>

#include <bit>

#include "backends/headless/headless_host.h"
#include "machine/fonts.h"
#include "machine/video_memory.h"
#include "support/headless_fixture.h"
#include "support/screen_reading.h"

using toolkit::fillRectangle;
using toolkit::openGraphicsSurface;
using toolkit::setDrawingColour;
using toolkit::setFillColour;
using toolkit::setPixel;

namespace {

class GraphicsServicesTest : public HeadlessTest {};

TEST_F(GraphicsServicesTest, OpeningAndClosingFollowTheHost) {
    EXPECT_TRUE(toolkit::displayIsVga());
    EXPECT_TRUE(openGraphicsSurface());
    EXPECT_TRUE(machine::video().graphicsMode);
    EXPECT_TRUE(headless::graphicsOpen());
    toolkit::closeGraphicsSurface();
    EXPECT_FALSE(machine::video().graphicsMode);
    EXPECT_FALSE(headless::graphicsOpen());

    // A host without a display is installed in place of the first one, so the same open call now
    // has to return false and leave graphics mode off.
    headless::installHeadless({.display = false, .pointer = true});
    EXPECT_FALSE(toolkit::displayIsVga());
    EXPECT_FALSE(openGraphicsSurface());
    EXPECT_FALSE(machine::video().graphicsMode);
}

TEST_F(GraphicsServicesTest, OpeningClearsThePictureAndTheMemoryBehindIt) {
    ASSERT_TRUE(openGraphicsSurface());
    setPixel(3, 4, 12);
    // This element is written past the drawing functions, so the zero found after reopening shows
    // that display memory is cleared as well as the picture.
    machine::video().displayMemory[45342] = {1, 2, 3, 4, 5, 6, 7, 8};
    toolkit::closeGraphicsSurface();
    ASSERT_TRUE(openGraphicsSurface());
    EXPECT_EQ(screen_reading::pixel(3, 4), 0);
    EXPECT_EQ(machine::video().displayMemory[45342], machine::PixelByte{});
}

TEST_F(GraphicsServicesTest, FillCoversBothCornersAndNothingElse) {
    setFillColour(4);
    fillRectangle(10, 20, 12, 21);
    EXPECT_TRUE(screen_reading::filledWith(10, 20, 12, 21, 4));
    // Columns 10 to 12 and rows 20 to 21 give 3 * 2 = 6 pixels, and the whole-screen count rules
    // out extra ones.
    EXPECT_EQ(screen_reading::countColour(0, 0, 639, 479, 4), 6);
}

TEST_F(GraphicsServicesTest, LinesSetBothEndPointsInAnyDirection) {
    struct Case {
        int x1, y1, x2, y2;
        int pixels;
    };
    // The expected count is the longer of the two distances plus one: (2, 2)-(12, 6) spans 10 and
    // 4, so 11 pixels, and a single point gives 1.
    const Case cases[] = {
        {5, 5, 15, 5, 11}, {15, 5, 5, 5, 11}, {7, 3, 7, 9, 7},   {0, 0, 9, 9, 10},
        {9, 0, 0, 9, 10},  {2, 2, 12, 6, 11}, {12, 6, 2, 2, 11}, {3, 3, 3, 3, 1},
    };
    setDrawingColour(12);
    for (const Case& line : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << line.x1 << ", " << line.y1 << ")-(" << line.x2
                                          << ", " << line.y2 << ")");
        // Pixels of the previous line would add to the next count without this reset. The drawing
        // colour is set once before the loop, so it has to survive the reset.
        machine::resetVideo();
        toolkit::drawLine(line.x1, line.y1, line.x2, line.y2);
        EXPECT_EQ(screen_reading::pixel(line.x1, line.y1), 12);
        EXPECT_EQ(screen_reading::pixel(line.x2, line.y2), 12);
        EXPECT_EQ(screen_reading::countColour(0, 0, 639, 479, 12), line.pixels)
            << "one pixel per step";
    }
}

TEST_F(GraphicsServicesTest, DrawingStopsAtTheScreenEdges) {
    setDrawingColour(3);
    // Both end points lie off the screen, yet the visible part from 0 to 639 has to be complete.
    toolkit::drawLine(-20, 100, 700, 100);
    EXPECT_TRUE(screen_reading::filledWith(0, 100, 639, 100, 3));
    setFillColour(5);
    fillRectangle(630, 470, 700, 500);
    EXPECT_TRUE(screen_reading::filledWith(630, 470, 639, 479, 5));
    setPixel(640, 0, 6);
    setPixel(-1, 0, 6);
    // The text starts 4 pixels from the right and bottom edges, so it runs over both. The size
    // check below shows that the picture has not grown.
    toolkit::writeText(636, 476, "XY");
    EXPECT_EQ(screen_reading::countColour(0, 0, 639, 479, 6), 0);
    EXPECT_EQ(toolkit::pixelAt(640, 0), 0);
    EXPECT_EQ(machine::video().pixels.size(), 640u * 480u);
}

TEST_F(GraphicsServicesTest, TextSetsOnlyGlyphPixelsInTheDrawingColour) {
    setFillColour(2);
    fillRectangle(0, 0, 100, 20);
    setDrawingColour(14);
    toolkit::writeText(10, 5, "A B");
    EXPECT_TRUE(screen_reading::textAt(10, 5, "A B", 14));
    int glyphPixels = 0;
    for (const char character : std::string_view("A B")) {
        const std::uint8_t* glyph = machine::smallGlyph(static_cast<std::uint8_t>(character));
        for (int row = 0; row < 8; ++row) {
            glyphPixels += std::popcount(glyph[row]);
        }
    }
    // The filled area is 101 by 21 pixels because both corners count. Each of its pixels is either
    // a set glyph bit in colour 14 or untouched background in colour 2, so the two counts add up
    // to 2121.
    EXPECT_EQ(screen_reading::countColour(0, 0, 100, 20, 14), glyphPixels);
    EXPECT_EQ(screen_reading::countColour(0, 0, 100, 20, 2), 101 * 21 - glyphPixels)
        << "cell background kept";
}

TEST_F(GraphicsServicesTest, PenMovesRightByTheTextWidth) {
    setDrawingColour(15);
    toolkit::movePen(40, 50);
    toolkit::writeTextAtPen("AB");
    // Two characters of 8 pixels move the pen from 40 to 56, and the third moves it to 64.
    EXPECT_EQ(toolkit::penX(), 56);
    EXPECT_EQ(toolkit::penY(), 50);
    toolkit::writeTextAtPen("C");
    EXPECT_TRUE(screen_reading::textAt(40, 50, "ABC", 15));
    EXPECT_EQ(toolkit::penX(), 64);
}

TEST_F(GraphicsServicesTest, CellTextDrawsOnABlackCellOfTheGrid) {
    setFillColour(8);
    fillRectangle(0, 0, 639, 479);
    toolkit::writeCellText(12, 6, 9, "AB");
    // Row 12, column 6 is the cell at x 48, y 192.
    for (int i = 0; i < 2; ++i) {
        const std::uint8_t* glyph = machine::largeGlyph(static_cast<std::uint8_t>("AB"[i]));
        for (int row = 0; row < 16; ++row) {
            for (int column = 0; column < 8; ++column) {
                // Bit 7 of a glyph row is its leftmost pixel. Clear bits are expected as 0, not as
                // the fill colour 8, because the cell's background is painted too.
                const bool set = (glyph[row] >> (7 - column)) & 1;
                ASSERT_EQ(screen_reading::pixel(48 + 8 * i + column, 192 + row), set ? 9 : 0)
                    << "cell " << i << " row " << row << " column " << column;
            }
        }
    }
    EXPECT_EQ(screen_reading::countColour(0, 0, 639, 479, 8), 640 * 480 - 2 * 8 * 16);
    // Row 29, column 79 starts at x 632, y 464. X fills that cell, while Y and Z are dropped and
    // do not wrap, so three cells of 128 pixels are missing in all.
    toolkit::writeCellText(29, 79, 9, "XYZ");
    EXPECT_EQ(screen_reading::countColour(0, 0, 639, 479, 8), 640 * 480 - 3 * 8 * 16)
        << "only the last cell of the grid is written";
}

TEST_F(GraphicsServicesTest, ImagesComeBackUnchangedAtTheGivenCorner) {
    for (int x = 0; x < 20; ++x) {
        for (int y = 0; y < 10; ++y) {
            setPixel(100 + x, 200 + y, (x * y) % 16);
        }
    }
    const toolkit::ImageBlock block = toolkit::getImage(100, 200, 119, 209);
    EXPECT_EQ(block.width, 20);
    EXPECT_EQ(block.height, 10);
    EXPECT_EQ(toolkit::imageSize(100, 200, 119, 209), block.pixels.size());
    toolkit::putImage(300, 50, block);
    for (int x = 0; x < 20; ++x) {
        for (int y = 0; y < 10; ++y) {
            ASSERT_EQ(screen_reading::pixel(300 + x, 50 + y), (x * y) % 16) << x << ", " << y;
        }
    }
    toolkit::putImage(630, 475, block); // clipped, must not write past the picture
    // This corner shows block pixel (9, 4), since 639 - 630 = 9 and 479 - 475 = 4, and its colour
    // is 36 % 16 = 4.
    EXPECT_EQ(screen_reading::pixel(639, 479), (9 * 4) % 16);
}

} // namespace
