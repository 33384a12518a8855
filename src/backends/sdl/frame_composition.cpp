/*
 * Builds the picture for the window from the machine's video memory. composeFrame sizes the
 * buffer, turns colour numbers into pixels through the palette of the moment and then lays the
 * pointer on top. The machine's state is only read, so composing again picks up palette and
 * pointer changes without new drawing by the program.
 */
#include "backends/sdl/frame_composition.h"

#include <array>
#include <string_view>

#include "machine/mouse_driver.h"
#include "machine/video_memory.h"

namespace sdl {
namespace {

constexpr ShownPixel BLACK = 0xFF000000u;
constexpr ShownPixel WHITE = 0xFFFFFFFFu;

// The classic arrow: 'B' black outline, 'W' white inside, ' ' transparent.
constexpr std::array<std::string_view, POINTER_HEIGHT> ARROW = {
    "B           ", //
    "BB          ", //
    "BWB         ", //
    "BWWB        ", //
    "BWWWB       ", //
    "BWWWWB      ", //
    "BWWWWWB     ", //
    "BWWWWWWB    ", //
    "BWWWWWWWB   ", //
    "BWWWWWWWWB  ", //
    "BWWWWWWWWWB ", //
    "BWWWWWWBBBBB", //
    "BWWWBWWB    ", //
    "BWWB BWWB   ", //
    "BWB  BWWB   ", //
    "BB    BWWB  ", //
    "B     BWWB  ", //
    "       BWWB ", //
    "       BWWB ", //
    "        BB  ", //
};

void fillPicture(std::vector<ShownPixel>& frame) {
    // The 16 colours are converted once per frame, not for each of the 307,200 pixels.
    std::array<ShownPixel, 16> palette{};
    for (int colour = 0; colour < 16; ++colour) {
        palette[colour] = shownPixelOf(colour);
    }
    const std::vector<std::uint8_t>& pixels = machine::video().pixels;
    for (std::size_t index = 0; index < frame.size(); ++index) {
        frame[index] = palette[pixels[index] & 15];
    }
}

} // namespace

std::uint8_t eightBitLevel(std::uint8_t sixBitLevel) {
    // Drops the bits above the sixth, then scales with the fraction cut off: 21 gives 85, 32 gives
    // 129.
    return static_cast<std::uint8_t>((sixBitLevel & 63) * 255 / 63);
}

ShownPixel shownPixelOf(int colour) {
    const machine::ColourRegister shown = machine::shownColour(colour);
    // BLACK supplies the opaque alpha; levels 63, 21 and 0 become 0xFFFF5500.
    return BLACK | (ShownPixel{eightBitLevel(shown.red)} << 16) |
           (ShownPixel{eightBitLevel(shown.green)} << 8) | ShownPixel{eightBitLevel(shown.blue)};
}

void composeFrame(std::vector<ShownPixel>& frame) {
    frame.resize(static_cast<std::size_t>(machine::SCREEN_WIDTH) * machine::SCREEN_HEIGHT);
    // Returns before the pointer is drawn, so a blanked screen shows none.
    if (machine::video().blanked) {
        std::fill(frame.begin(), frame.end(), BLACK);
        return;
    }
    fillPicture(frame);
    if (machine::mousePointerVisible()) {
        drawPointer(frame, machine::mouseDriver().x, machine::mouseDriver().y);
    }
}

void drawPointer(std::vector<ShownPixel>& frame, int x, int y) {
    for (int row = 0; row < POINTER_HEIGHT; ++row) {
        for (int column = 0; column < POINTER_WIDTH; ++column) {
            const char dot = ARROW[row][column];
            const int frameX = x + column;
            const int frameY = y + row;
            // Tested dot by dot, since a column beyond the right edge would land in the next row.
            // At x = 635 columns 0 to 4 are drawn and 5 to 11 skipped.
            if (dot == ' ' || frameX < 0 || frameX >= machine::SCREEN_WIDTH || frameY < 0 ||
                frameY >= machine::SCREEN_HEIGHT) {
                continue;
            }
            frame[static_cast<std::size_t>(frameY) * machine::SCREEN_WIDTH + frameX] =
                dot == 'B' ? BLACK : WHITE;
        }
    }
}

} // namespace sdl
