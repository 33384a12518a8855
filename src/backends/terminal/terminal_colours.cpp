/*
 * Turns palette colours into the numbers a terminal understands. The current palette gives red,
 * green and blue, which are then packed directly or matched to the nearest indexed colour. With 16
 * colours or fewer the palette is not consulted, and a fixed table gives the number.
 */
#include "backends/terminal/terminal_colours.h"

#include <algorithm>
#include <cstdlib>

#include "machine/video_memory.h"

namespace terminal {
namespace {

int squaredDistance(const Rgb& a, const Rgb& b) {
    return (a.red - b.red) * (a.red - b.red) + (a.green - b.green) * (a.green - b.green) +
           (a.blue - b.blue) * (a.blue - b.blue);
}

} // namespace

Rgb rgbOf(int colour) {
    const machine::ColourRegister shown = machine::shownColour(colour);
    // Palette components run from 0 to 63: 63 becomes 255 and 42 becomes 170.
    return {shown.red * 255 / 63, shown.green * 255 / 63, shown.blue * 255 / 63};
}

int indexedColourOf(const Rgb& colour) {
    constexpr std::array<int, 6> CUBE_LEVELS = {0, 95, 135, 175, 215, 255};
    const auto nearestLevel = [&](int value) {
        int best = 0;
        for (int level = 1; level < 6; ++level) {
            // The strict comparison keeps the lower level on a tie.
            if (std::abs(CUBE_LEVELS[level] - value) < std::abs(CUBE_LEVELS[best] - value)) {
                best = level;
            }
        }
        return best;
    };
    const int r = nearestLevel(colour.red);
    const int g = nearestLevel(colour.green);
    const int b = nearestLevel(colour.blue);
    const Rgb cube{CUBE_LEVELS[r], CUBE_LEVELS[g], CUBE_LEVELS[b]};
    const int average = (colour.red + colour.green + colour.blue) / 3;
    // The ramp's 24 greys are 8, 18, ... 238; subtracting 3 before dividing rounds to the nearest.
    // For 170, 170, 170 the step is 16 and the grey 168, which beats the cube's 175, so the index
    // is 248.
    const int greyStep = std::min(23, std::max(0, (average - 3) / 10));
    const int greyLevel = 8 + 10 * greyStep;
    const Rgb grey{greyLevel, greyLevel, greyLevel};
    if (squaredDistance(colour, grey) < squaredDistance(colour, cube)) {
        return 232 + greyStep;
    }
    // Pure red has r = 5 and g = b = 0, which gives 196.
    return 16 + 36 * r + 6 * g + b;
}

ColourDepth colourDepthOf(int colours, bool rgbFlag) {
    constexpr int DIRECT_COLOURS = 1 << 24;
    if (colours <= 0) {
        return ColourDepth::none;
    }
    // The flag is tested first, so a description with 256 colours and the flag still counts as
    // direct.
    if (rgbFlag || colours >= DIRECT_COLOURS) {
        return ColourDepth::direct;
    }
    if (colours >= 256) {
        return ColourDepth::indexed;
    }
    return colours >= 16 ? ColourDepth::sixteen : ColourDepth::eight;
}

int terminalColourOf(int colour, ColourDepth depth) {
    // The mask drops the brightness bit: colour 12 becomes 4, ANSI 1, and the sixteen-colour case
    // adds 8 to make 9.
    const int ansi = ANSI_OF_PC_COLOUR[colour & 7];
    switch (depth) {
    case ColourDepth::direct: {
        const Rgb rgb = rgbOf(colour);
        return (rgb.red << 16) | (rgb.green << 8) | rgb.blue;
    }
    case ColourDepth::indexed:
        return indexedColourOf(rgbOf(colour));
    case ColourDepth::sixteen:
        return colour >= 8 ? ansi + 8 : ansi;
    default:
        return ansi;
    }
}

} // namespace terminal
