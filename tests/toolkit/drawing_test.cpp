/*
 * Checks the drawing routines pixel by pixel: bevelled boxes with captions, scroll bars, the save
 * and restore of screen areas, and blanking. Each test starts on a fresh machine, draws, and reads
 * the picture back through the screen reader, against edge coordinates worked out by hand or
 * against a second picture drawn another way. Tests that draw several times reset the video
 * between cases, since leftovers would count as drawn. The save tests first paint a pattern, so
 * that misplaced pixels show up.
 */
#include "toolkit/drawing.h"

#include <gtest/gtest.h>

#include <vector>

#include "machine/fonts.h"
#include "machine/video_memory.h"
#include "support/headless_fixture.h"
#include "support/screen_reading.h"

using toolkit::BoxStyle;
using toolkit::drawBox;
using toolkit::drawingColour;
using toolkit::drawVScrollBar;
using toolkit::fillRectangle;
using toolkit::restoreUnder;
using toolkit::saveUnder;
using toolkit::setFillColour;

namespace {

class DrawingTest : public HeadlessTest {};

struct ExpectedPixel {
    int x = 0;
    int y = 0;
    int colour = 0;
};

// Uses a non-fatal expectation, so one run reports each wrong pixel of the list and not just the
// first.
void expectPixels(const std::vector<ExpectedPixel>& pixels, const char* what) {
    for (const ExpectedPixel& expected : pixels) {
        EXPECT_EQ(screen_reading::pixel(expected.x, expected.y), expected.colour)
            << what << " at (" << expected.x << ", " << expected.y << ")";
    }
}

// Every pixel of the line (horizontal or vertical, both ends included) in the colour.
void expectLine(int x1, int y1, int x2, int y2, int colour, const char* what) {
    // The ends must be given left to right and top to bottom, as filledWith counts upwards from
    // the first.
    EXPECT_TRUE(screen_reading::filledWith(x1, y1, x2, y2, colour))
        << what << " (" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2 << ") colour " << colour;
}

// Puts the 8 x 8 text's glyph pixels into a picture kept by the test.
void overlayText(std::vector<int>& picture, int width, int left, int top, int x, int y,
                 std::string_view text, int colour) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint8_t* glyph = machine::smallGlyph(static_cast<std::uint8_t>(text[i]));
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 8; ++column) {
                // Only set glyph pixels are written, so a second text laid over a first leaves the
                // first visible in its gaps. There is no bounds check: the text must lie inside
                // the picture.
                if ((glyph[row] >> (7 - column)) & 1) {
                    // Screen positions become picture positions: with the picture's corner at
                    // (556, 106), the screen pixel (568, 108) is column 12 of row 2, index 2 x 64
                    // + 12 = 140.
                    const int px = x + static_cast<int>(i) * 8 + column - left;
                    const int py = y + row - top;
                    picture[py * width + px] = colour;
                }
            }
        }
    }
}

// A picture in which every pixel differs from its neighbours in the row.
void paintPattern() {
    for (int y = 0; y < machine::SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < machine::SCREEN_WIDTH; ++x) {
            // The factor 3 shifts each row against the one above, so a copy that is one row or one
            // 8-pixel byte column off also gives other colours.
            toolkit::setPixel(x, y, (x + 3 * y) % 16);
        }
    }
}

// Must stay the same formula as in paintPattern; the tests use it to say what a pixel held before
// it was overwritten.
int patternColour(int x, int y) {
    return (x + 3 * y) % 16;
}

TEST_F(DrawingTest, RaisedBoxPutsTheLightCaptionOneRightAndOneUpOfTheBlackOne) {
    drawBox(BoxStyle::raised, 0, 8, {555, 105, 620, 120}, "VATER");

    // Interior x 556..619, y 106..119: fill 8, light caption at (568, 108), black at (567, 109).
    const int left = 556;
    const int top = 106;
    const int width = 64;
    const int height = 14;
    std::vector<int> expected(width * height, 8);
    // The light copy goes in first and the black one second, so where the two overlap the black
    // pixel wins, as on the screen.
    overlayText(expected, width, left, top, 568, 108, "VATER", 7);
    overlayText(expected, width, left, top, 567, 109, "VATER", 0);
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            // Fatal on purpose: a misplaced caption would otherwise report up to 64 x 14 = 896
            // pixels one by one.
            ASSERT_EQ(screen_reading::pixel(x, y), expected[(y - top) * width + (x - left)])
                << "caption pixel (" << x << ", " << y << ")";
        }
    }
    EXPECT_TRUE(screen_reading::textAt(567, 109, "VATER", 0));
    expectLine(555, 105, 620, 105, 7, "top edge");
    expectLine(620, 105, 620, 120, 7, "right edge");
    // The light lines own the corners they share with the dark ones: (555, 105) and (620, 120) are
    // light, so the left edge starts at y 106 and the bottom edge ends at x 619.
    expectLine(555, 106, 555, 120, 0, "left edge");
    expectLine(555, 120, 619, 120, 0, "bottom edge");
    // The box leaves its colours set for whatever is drawn next: the fill colour of the interior
    // and the drawing colour of the caption.
    EXPECT_EQ(toolkit::fillColour(), 8);
    EXPECT_EQ(drawingColour(), 0);
}

TEST_F(DrawingTest, SunkenCaptionHasNoLightCopy) {
    drawBox(BoxStyle::sunken, 9, 0, {100, 100, 200, 120}, "AB");
    // cx = 150, cy = 110, L = 2: caption at (142, 107).
    EXPECT_TRUE(screen_reading::textAt(142, 107, "AB", 9));
    // Counts the interior only, because the edges of a sunken box do contain colour 7.
    EXPECT_EQ(screen_reading::countColour(101, 101, 199, 119, 7), 0);
    EXPECT_EQ(drawingColour(), 9);
    EXPECT_EQ(toolkit::fillColour(), 0);
}

TEST_F(DrawingTest, EmptyCaptionDrawsOnlyTheFilledBevelledBox) {
    // light is the colour of the top and right edges and dark that of the left and bottom ones;
    // for the sunken box the two colours simply change places.
    struct Case {
        BoxStyle style;
        int light;
        int dark;
    };
    for (const Case& box : {Case{BoxStyle::raised, 7, 0}, Case{BoxStyle::sunken, 0, 7}}) {
        SCOPED_TRACE(box.style == BoxStyle::raised ? "raised" : "sunken");
        machine::resetVideo();
        // Caption colour 9 occurs nowhere else in the box, so finding no 9 on the whole screen
        // below proves that no caption was drawn.
        drawBox(box.style, 9, 8, {10, 20, 50, 40}, "");
        EXPECT_TRUE(screen_reading::filledWith(11, 21, 49, 39, 8));
        expectLine(10, 20, 50, 20, box.light, "top edge");
        expectLine(50, 20, 50, 40, box.light, "right edge");
        expectLine(10, 21, 10, 40, box.dark, "left edge");
        expectLine(10, 40, 49, 40, box.dark, "bottom edge");
        EXPECT_EQ(screen_reading::countColour(0, 0, 639, 479, 9), 0);
        // The box has black pixels of its own in either style, so they are subtracted first. What
        // remains must be the whole screen less the 41 x 21 = 861 pixels of the box.
        EXPECT_EQ(screen_reading::countColour(0, 0, 639, 479, 0) -
                      screen_reading::countColour(10, 20, 50, 40, 0),
                  640 * 480 - 41 * 21)
            << "nothing drawn outside the box";
    }
}

// The position bar of the main screen: B = 19 (295 / 15 = 19.67), T = 49 at 0 %.
TEST_F(DrawingTest, PositionBarAtZeroPercent) {
    // The bar is 295 high and each button 19: the up button ends at 30 + 19 = 49 and the down
    // button starts at 325 - 19 = 306.
    drawVScrollBar(0, 15, 8, {510, 30, 540, 325});

    expectLine(541, 30, 541, 325, 0, "outside stays black");
    expectLine(510, 30, 540, 30, 7, "top edge");
    expectLine(540, 30, 540, 49, 7, "right edge of the up button");
    expectLine(511, 306, 539, 306, 7, "top of the down button");
    expectLine(540, 306, 540, 325, 7, "right edge of the down button");
    expectLine(510, 49, 539, 49, 0, "bottom of the up button");
    expectLine(510, 31, 510, 325, 0, "left edge");
    expectLine(510, 325, 539, 325, 0, "bottom edge");
    expectLine(540, 50, 540, 305, 0, "right edge of the track");
    // Thumb at T = 49: top y 51, right x 539, left x 511, bottom y 66.
    expectLine(512, 51, 539, 51, 7, "thumb top");
    expectLine(539, 52, 539, 65, 7, "thumb right");
    expectLine(511, 52, 511, 66, 0, "thumb left");
    expectLine(511, 66, 539, 66, 0, "thumb bottom");
    // Besides the corners this looks at the track directly above and below the thumb, (520, 50)
    // and (520, 67), where the fill colour must show.
    expectPixels(
        {{510, 30, 7}, {540, 49, 7}, {511, 51, 7}, {539, 66, 0}, {520, 67, 8}, {520, 50, 8}},
        "corner");
    EXPECT_EQ(drawingColour(), 0);
    EXPECT_EQ(toolkit::fillColour(), 8);
}

TEST_F(DrawingTest, PositionBarArrows) {
    drawVScrollBar(0, 15, 8, {510, 30, 540, 325});
    // W = 30, D = 15, cx = 525, S = 19 div 2 = 9, O = 9 - 4 = 5.
    expectLine(517, 44, 533, 44, 7, "up arrow base");
    expectLine(517, 311, 533, 311, 0, "down arrow base");
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(i);
        expectPixels({{525 + i, 35 + i, 0},
                      {525 - i, 35 + i, 7},
                      {525 + i, 320 - i, 0},
                      {525 - i, 320 - i, 7}},
                     "arrow flank");
    }
    // The pixels just beyond the tips must still be fill, which pins the tips to exactly y 35 and
    // y 320.
    expectPixels({{525, 35, 7}, {525, 320, 7}, {525, 34, 8}, {525, 321, 8}}, "arrow tip");
}

// T = 49 + trunc(2.38 x 40) = 144 at 40 %.
TEST_F(DrawingTest, PositionBarThumbAtFortyPercent) {
    // The 2.38 pixels per percent are the free travel: 295 less three times 19, for two buttons
    // and the thumb, is 238. The thumb's top line lies at T + 2 = 146 and its bottom line at T +
    // 17 = 161.
    drawVScrollBar(40, 15, 8, {510, 30, 540, 325});
    expectLine(512, 146, 539, 146, 7, "thumb top");
    expectLine(539, 147, 539, 160, 7, "thumb right");
    expectLine(511, 147, 511, 161, 0, "thumb left");
    expectLine(511, 161, 539, 161, 0, "thumb bottom");
    expectLine(512, 145, 538, 145, 8, "track above the thumb");
    expectLine(511, 51, 539, 51, 8, "no thumb at 0 %");
}

// T = 49 + trunc(2.38 x percent), truncated toward zero also below 0 %.
TEST_F(DrawingTest, ThumbTopTruncatesTowardZero) {
    struct Case {
        int percent;
        int thumbTop;
    };
    // Truncation shows at 70 %, where 166.6 becomes 166, and at -10 %, where -23.8 becomes -23.
    // Rounding down would put that last thumb at 25 instead of 26.
    const Case cases[] = {{0, 49}, {40, 144}, {70, 215}, {-10, 26}};
    for (const Case& bar : cases) {
        // The thumb at -10 % reaches above the bar's own rectangle, so drawing the next bar would
        // not be certain to cover it.
        machine::resetVideo();
        drawVScrollBar(bar.percent, 15, 8, {510, 30, 540, 325});
        EXPECT_TRUE(screen_reading::filledWith(512, bar.thumbTop + 2, 539, bar.thumbTop + 2, 7))
            << bar.percent << " %: thumb top line at y " << bar.thumbTop + 2;
        // At -10 % the thumb's top line is at y 28, above the bar's top edge at y 30, so the pixel
        // over it is black screen. In the other cases it is track fill.
        EXPECT_EQ(screen_reading::pixel(525, bar.thumbTop + 1), bar.percent < 0 ? 0 : 8)
            << bar.percent << " %: nothing just above the thumb top line";
    }
}

// Every light line of a bar, the thumb's included, comes before every dark one:
// where a thumb drawn below 0 % meets a dark edge, the edge is dark.
TEST_F(DrawingTest, DarkEdgesAreDrawnOverTheThumbsLightLines) {
    // B = 19, T = 30 + 19 + trunc(2.38 x -1) = 47: thumb top on the up button's
    // dark bottom line at y 49.
    drawVScrollBar(-1, 15, 8, {510, 30, 540, 325});
    expectLine(510, 49, 539, 49, 0, "bottom of the up button over the thumb top");
    // Beside the button's bottom line the thumb stays visible: its sides at x 511 and x 539 go on
    // at y 50, while (540, 49) belongs to the button's light right edge.
    expectPixels({{540, 49, 7}, {539, 50, 7}, {511, 50, 0}}, "thumb beside the button");

    // B = trunc(440 / 23) = 19, T = 40 + 19 + trunc(3.83 x -6) = 37: thumb top
    // (39..54, 351) crosses the dark left edge at x 40.
    machine::resetVideo();
    toolkit::drawHScrollBar(-6, 23, 8, {40, 350, 480, 380});
    expectPixels({{40, 351, 0}, {41, 351, 7}, {54, 351, 7}}, "left edge over the thumb top");
}

TEST_F(DrawingTest, OverOneHundredPercentDrawsExactlyOneHundredPercent) {
    // Only the upper end is limited: 150 % must look like 100 %, whereas the cases below 0 % above
    // do move the thumb past its zero position.
    drawVScrollBar(100, 15, 8, {510, 30, 540, 325});
    // A copy, not a reference, because the reset and the second drawing change the video's own
    // pixels.
    const std::vector<std::uint8_t> atHundred = machine::video().pixels;
    machine::resetVideo();
    drawVScrollBar(150, 15, 8, {510, 30, 540, 325});
    EXPECT_TRUE(machine::video().pixels == atHundred);
}

TEST_F(DrawingTest, MovingTheThumbGivesTheBarDrawnAtTheNewPosition) {
    drawVScrollBar(40, 15, 8, {510, 30, 540, 325});
    const std::vector<std::uint8_t> vertical = machine::video().pixels;
    machine::resetVideo();
    // Starts from another position than the reference picture, so the move has to remove the old
    // thumb completely and restore the track there. Any remnant makes the pictures differ.
    drawVScrollBar(0, 15, 8, {510, 30, 540, 325});
    toolkit::moveVScrollThumb(40, 15, 8, {510, 30, 540, 325});
    EXPECT_TRUE(machine::video().pixels == vertical);
    EXPECT_EQ(drawingColour(), 0);

    machine::resetVideo();
    toolkit::drawHScrollBar(75, 8, 8, {100, 400, 500, 420});
    const std::vector<std::uint8_t> horizontal = machine::video().pixels;
    machine::resetVideo();
    toolkit::drawHScrollBar(10, 8, 8, {100, 400, 500, 420});
    toolkit::moveHScrollThumb(75, 8, 8, {100, 400, 500, 420});
    EXPECT_TRUE(machine::video().pixels == horizontal);
}

// B = 400 / 8 = 50, T = 100 + 50 + trunc(2.5 x 40) = 250; V = 20, D = 10,
// S = D = 10 because V < B, O = 25 - 5 = 20.
TEST_F(DrawingTest, HorizontalBarLines) {
    toolkit::drawHScrollBar(40, 8, 8, {100, 400, 500, 420});
    // The arrows' outer flank pixels lie on the edges at x 130 and x 470.
    expectLine(100, 400, 129, 400, 7, "top of the left button");
    expectLine(131, 400, 150, 400, 7, "top of the left button");
    expectLine(451, 400, 469, 400, 7, "top of the right button");
    expectLine(471, 400, 500, 400, 7, "top of the right button");
    expectLine(150, 401, 150, 419, 7, "right edge of the left button");
    expectLine(500, 400, 500, 419, 7, "right edge");
    expectLine(100, 401, 100, 420, 0, "left edge");
    expectLine(100, 420, 129, 420, 0, "bottom edge");
    expectLine(131, 420, 469, 420, 0, "bottom edge");
    expectLine(471, 420, 500, 420, 0, "bottom edge, to x2");
    expectLine(151, 400, 449, 400, 0, "top of the track");
    expectLine(450, 401, 450, 420, 0, "left edge of the right button");
    // The thumb's lines follow from T = 250 and B = 50: left at T + 2 = 252, right at T + B - 2 =
    // 298.
    expectLine(252, 401, 297, 401, 7, "thumb top");
    expectLine(298, 401, 298, 419, 7, "thumb right");
    expectLine(252, 402, 252, 419, 0, "thumb left");
    expectLine(253, 419, 297, 419, 0, "thumb bottom, to T + B - 3");
    expectPixels({{450, 400, 7}, {298, 419, 7}, {299, 410, 8}}, "corner");
    // Arrows: tips at (120, 410) and (480, 410); upper flanks dark, lower light.
    expectPixels({{120, 410, 7}, {480, 410, 7}}, "arrow tip");
    // At i = 10 the flanks reach y 400 and y 420, the bar's own edges, and must be seen over them.
    // This confirms the gaps left in the edge lines above.
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        expectPixels({{120 + i, 410 - i, 0},
                      {120 + i, 410 + i, 7},
                      {480 - i, 410 - i, 0},
                      {480 - i, 410 + i, 7}},
                     "arrow flank");
    }
    expectLine(130, 401, 130, 419, 0, "left arrow base");
    expectLine(470, 401, 470, 419, 7, "right arrow base");
    EXPECT_EQ(drawingColour(), 0);
    EXPECT_EQ(toolkit::fillColour(), 8);
}

// w = 60 - 19 + 1 = 42 byte columns, n = 151 rows: slot bytes 45342..51683.
TEST_F(DrawingTest, SaveUnderWidensToWholeBytesInItsSlot) {
    // Needed before the save: on a plain screen, bytes from a wrong place would look right.
    paintPattern();
    // Marks the bytes directly before and after the slot. The pattern can never produce eight
    // equal pixels in a row, so any spill over the slot's ends changes a mark.
    const machine::PixelByte sentinel = {9, 9, 9, 9, 9, 9, 9, 9};
    machine::video().displayMemory[45341] = sentinel;
    machine::video().displayMemory[51684] = sentinel;

    // The left edge 155 lies in byte column 19, which begins at pixel 152, and the right edge 485
    // in column 60, which ends at 487. The area holds 42 x 151 = 6342 bytes, and the slot starts
    // at 39000 plus that size.
    saveUnder({155, 165, 485, 315});

    const machine::PixelByte& first = machine::video().displayMemory[45342];
    const machine::PixelByte& last = machine::video().displayMemory[51683];
    for (int bit = 0; bit < 8; ++bit) {
        EXPECT_EQ(first[bit], patternColour(152 + bit, 165)) << "first slot byte, pixel " << bit;
        EXPECT_EQ(last[bit], patternColour(480 + bit, 315)) << "last slot byte, pixel " << bit;
    }
    EXPECT_EQ(machine::video().displayMemory[45341], sentinel);
    EXPECT_EQ(machine::video().displayMemory[51684], sentinel);

    setFillColour(0);
    // Wipes the screen, so that whatever shows the pattern afterwards can only have come out of
    // the slot.
    fillRectangle(0, 0, 639, 479);
    restoreUnder({155, 165, 485, 315});
    // Looks one pixel beyond the widened area on each side, so a restore that is too wide or too
    // high is caught as well.
    for (int y = 164; y <= 316; ++y) {
        for (int x = 151; x <= 488; ++x) {
            const bool inside = y >= 165 && y <= 315 && x >= 152 && x <= 487;
            ASSERT_EQ(screen_reading::pixel(x, y), inside ? patternColour(x, y) : 0)
                << "(" << x << ", " << y << ")";
        }
    }
}

TEST_F(DrawingTest, ASecondSaveUnderOverwritesTheSlot) {
    paintPattern();
    saveUnder({30, 190, 530, 325});
    setFillColour(5);
    fillRectangle(0, 0, 639, 479);
    // The same rectangle gives the same slot, so this save replaces the pattern with colour 5. The
    // restore must bring back 5 and nothing of the pattern.
    saveUnder({30, 190, 530, 325});
    setFillColour(0);
    fillRectangle(0, 0, 639, 479);

    restoreUnder({30, 190, 530, 325});
    // Widened to whole bytes, 30..530 becomes 24..535; the strips on both sides must have stayed
    // black.
    EXPECT_TRUE(screen_reading::filledWith(24, 190, 535, 325, 5));
    EXPECT_TRUE(screen_reading::filledWith(0, 190, 23, 325, 0));
    EXPECT_TRUE(screen_reading::filledWith(536, 190, 639, 325, 0));
}

// The whole screen is 80 x 480 = 38400 bytes, far above the slot's 13268: the
// slot would start at 77400, beyond display memory, so nothing is kept and
// restoring leaves the picture alone instead of writing garbage.
TEST_F(DrawingTest, OversizedSaveUnderStaysInsideDisplayMemory) {
    paintPattern();
    // The limit of 13268 fits a slot that starts at 39000 plus its own size: 39000 + 2 x 13268 is
    // exactly 65536, the size of display memory.
    saveUnder({0, 0, 639, 479});
    setFillColour(0);
    fillRectangle(0, 0, 639, 479);
    restoreUnder({0, 0, 639, 479});
    EXPECT_TRUE(screen_reading::filledWith(0, 0, 639, 479, 0));
    EXPECT_EQ(machine::video().displayMemory.size(), 65536u);
}

TEST_F(DrawingTest, ImageBlockRestoresExactlyAlsoInsideASaveUnderPair) {
    paintPattern();
    const std::vector<std::uint8_t> original = machine::video().pixels;
    saveUnder({155, 165, 485, 315});
    drawBox(BoxStyle::raised, 0, 8, {155, 165, 485, 315}, "DIALOG");
    const std::vector<std::uint8_t> dialog = machine::video().pixels;

    // The block keeps its pixels apart from the slot in display memory, so a question box over a
    // dialog does not disturb what saveUnder holds. Unlike the slot, it is not shown to widen: x
    // 201..397 is not on byte borders, yet must come back exactly.
    toolkit::ImageBlock block = toolkit::saveImage({201, 203, 397, 261});
    drawBox(BoxStyle::raised, 0, 14, {201, 203, 397, 261}, "FRAGE");
    // The restores run in the reverse order of the saves, first the inner box and then the dialog.
    // The block is emptied by its restore, so it serves once.
    toolkit::restoreImage({201, 203, 397, 261}, block);
    EXPECT_TRUE(machine::video().pixels == dialog);
    EXPECT_TRUE(block.pixels.empty()) << "the block is freed";

    restoreUnder({155, 165, 485, 315});
    EXPECT_TRUE(machine::video().pixels == original);
}

TEST_F(DrawingTest, BlankingHidesThePictureUntilUnblanked) {
    toolkit::blankScreen();
    // Watches the machine's blanked flag only; the pixels are not compared here.
    EXPECT_TRUE(machine::video().blanked);
    toolkit::unblankScreen();
    EXPECT_FALSE(machine::video().blanked);
}

} // namespace
