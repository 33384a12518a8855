/*
 * Checks how the emulated video memory becomes the 640 x 480 frame that the window shows: palette,
 * blanking and pointer. The tests set up machine state, call composeFrame to fill the shared frame
 * vector and then look at its pixels, mostly through at, which needs a composed frame first.
 */
#include "backends/sdl/frame_composition.h"

#include "machine/mouse_driver.h"
#include "machine/video_memory.h"
#include "support/headless_fixture.h"

namespace {

using sdl::ShownPixel;

class FrameCompositionTest : public HeadlessTest {
  protected:
    std::vector<ShownPixel> frame;

    // Rows follow each other without gaps: (3, 2) is index 2 * 640 + 3 = 1283.
    ShownPixel at(int x, int y) const { return frame[static_cast<std::size_t>(y) * 640 + x]; }
    static void setPixel(int x, int y, std::uint8_t colour) {
        machine::video().pixels[static_cast<std::size_t>(y) * 640 + x] = colour;
    }
};

TEST_F(FrameCompositionTest, PixelsShowThroughBothPaletteStages) {
    setPixel(0, 0, 6);
    setPixel(1, 0, 8);
    setPixel(2, 0, 15);
    machine::video().colourRegisters[56] = {36, 36, 36}; // colour 8, as the main screen sets it
    sdl::composeFrame(frame);
    ASSERT_EQ(frame.size(), 640u * 480u);
    EXPECT_EQ(at(0, 0), 0xFFAA5500u); // colour 6 shows register 20, brown
    EXPECT_EQ(at(1, 0), 0xFF919191u); // 36 * 255 / 63 = 145
    EXPECT_EQ(at(2, 0), 0xFFFFFFFFu);
    EXPECT_EQ(at(3, 0), 0xFF000000u);
}

TEST_F(FrameCompositionTest, BlankedPictureShowsBlack) {
    // A white picture and a visible pointer leave blanking as the one reason for an all-black
    // frame.
    std::fill(machine::video().pixels.begin(), machine::video().pixels.end(), 15);
    machine::video().blanked = true;
    machine::mouseShowPointer();
    sdl::composeFrame(frame);
    EXPECT_TRUE(std::all_of(frame.begin(), frame.end(),
                            [](ShownPixel pixel) { return pixel == 0xFF000000u; }));
}

TEST_F(FrameCompositionTest, ThePointerIsDrawnOverThePictureOnlyWhileVisible) {
    std::fill(machine::video().pixels.begin(), machine::video().pixels.end(), 1);
    // The copy shows at the end that the pointer went into the frame and not into video memory.
    const std::vector<std::uint8_t> before = machine::video().pixels;
    machine::hostPointerMoved(100, 50);
    sdl::composeFrame(frame);
    EXPECT_EQ(at(100, 50), sdl::shownPixelOf(1)) << "hidden after reset";

    machine::mouseShowPointer();
    sdl::composeFrame(frame);
    EXPECT_EQ(at(100, 50), 0xFF000000u); // the tip: outline
    EXPECT_EQ(at(101, 52), 0xFFFFFFFFu); // inside
    EXPECT_EQ(at(99, 50), sdl::shownPixelOf(1));
    EXPECT_EQ(at(111, 52), sdl::shownPixelOf(1)); // right of the arrow
    EXPECT_EQ(machine::video().pixels, before);
}

TEST_F(FrameCompositionTest, ThePointerIsCutAtTheScreensEdges) {
    machine::mouseShowPointer();
    // With the tip on the last pixel, one pixel of the arrow is left on the screen.
    machine::hostPointerMoved(639, 479);
    sdl::composeFrame(frame);
    EXPECT_EQ(at(639, 479), 0xFF000000u);
    sdl::drawPointer(frame, -5, -5); // must not write outside the frame
    EXPECT_EQ(frame.size(), 640u * 480u);
}

} // namespace
