#include "icon_picture.h"

#include <algorithm>
#include <array>

namespace desktop_icon {
namespace {

using icon_compiler::ICON_SIZE;

// The colour icon bar behind the drawing: shown transparent.
constexpr int BACKGROUND_COLOUR = 8;

struct SixBitColour {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// The 6-bit colour registers behind colours 0..15 while the main program runs:
// the standard EGA colours with the program's own four (6 and 14 greys, 8 the
// panel grey, 9 olive).
constexpr std::array<SixBitColour, 16> PROGRAM_PALETTE = {{
    {0, 0, 0},
    {0, 0, 42},
    {0, 42, 0},
    {0, 42, 42},
    {42, 0, 0},
    {42, 0, 42},
    {30, 30, 30},
    {42, 42, 42},
    {36, 36, 36},
    {38, 38, 10},
    {21, 63, 21},
    {21, 63, 63},
    {63, 21, 21},
    {63, 21, 63},
    {17, 17, 17},
    {63, 63, 63},
}};

std::uint32_t eightBit(int sixBitLevel) {
    return static_cast<std::uint32_t>(sixBitLevel * 255 / 63);
}

} // namespace

std::uint32_t programColour(int colour) {
    const SixBitColour& c = PROGRAM_PALETTE[static_cast<std::size_t>(colour & 15)];
    return 0xFF000000u | (eightBit(c.red) << 16) | (eightBit(c.green) << 8) | eightBit(c.blue);
}

std::vector<std::uint32_t> iconPicture(const icon_compiler::IconPixels& icon, int size) {
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(size) * size, 0);
    const int factor = std::max(size / ICON_SIZE, 1);
    const int margin = (size - ICON_SIZE * factor) / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int row = (y - margin) / factor;
            const int column = (x - margin) / factor;
            if (y < margin || x < margin || row >= ICON_SIZE || column >= ICON_SIZE) {
                continue;
            }
            const int colour = icon.colours[row][column];
            if (colour != BACKGROUND_COLOUR) {
                picture[static_cast<std::size_t>(y) * size + x] = programColour(colour);
            }
        }
    }
    return picture;
}

} // namespace desktop_icon
