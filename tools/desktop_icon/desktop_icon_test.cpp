// The desktop icon tool: the icon's picture on its square and the PNG layout.
#include "icon_picture.h"
#include "png_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using desktop_icon::iconPicture;
using desktop_icon::programColour;
using icon_compiler::ICON_SIZE;
using icon_compiler::IconPixels;

// An icon whose colour is the column's digit mod 16 (colour 8 included).
IconPixels columnIcon() {
    IconPixels icon;
    for (int row = 0; row < ICON_SIZE; ++row) {
        for (int column = 0; column < ICON_SIZE; ++column) {
            icon.colours[row][column] = static_cast<std::uint8_t>(column % 16);
        }
    }
    return icon;
}

TEST(DesktopIconTest, TheIconIsEnlargedByAWholeFactorAndCentredWithColourEightTransparent) {
    struct Case {
        int size;
        int x;
        int y;
        std::uint32_t expected;
    };
    const IconPixels icon = columnIcon();
    const Case cases[] = {
        {32, 0, 0, 0},                   // the margin of 1 is transparent
        {32, 1, 1, programColour(0)},    // the icon's first pixel
        {32, 30, 30, programColour(13)}, // column 29
        {32, 31, 31, 0},
        {32, 9, 5, 0},                    // column 8: the icon bar's grey
        {64, 2, 2, programColour(0)},     // factor 2, margin 2
        {64, 3, 3, programColour(0)},     // the same pixel's square
        {64, 4, 2, programColour(1)},     // the next column
        {64, 61, 61, programColour(13)},  // the last pixel's square
        {64, 62, 2, 0},                   // the right margin
        {256, 8, 8, programColour(0)},    // factor 8, margin 8
        {256, 247, 8, programColour(13)}, // column 29 ends at 8 + 240 - 1
        {256, 248, 8, 0},
        {16, 0, 0, programColour(7)}, // smaller than the icon: cut, centred (7 off)
    };
    for (const Case& c : cases) {
        const std::vector<std::uint32_t> picture = iconPicture(icon, c.size);
        ASSERT_EQ(picture.size(), static_cast<std::size_t>(c.size * c.size));
        EXPECT_EQ(picture[static_cast<std::size_t>(c.y) * c.size + c.x], c.expected)
            << "size " << c.size << " at " << c.x << "," << c.y;
    }
}

TEST(DesktopIconTest, ColoursAreThoseTheMainProgramShows) {
    EXPECT_EQ(programColour(0), 0xFF000000u);
    EXPECT_EQ(programColour(1), 0xFF0000AAu);
    EXPECT_EQ(programColour(6), 0xFF797979u) << "the program's grey, 30 of 63";
    EXPECT_EQ(programColour(9), 0xFF999928u) << "olive";
    EXPECT_EQ(programColour(14), 0xFF444444u) << "dark grey, 17 of 63";
    EXPECT_EQ(programColour(15), 0xFFFFFFFFu);
}

std::uint32_t bigEndianAt(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[offset + i]);
    }
    return value;
}

TEST(DesktopIconTest, ThePngHoldsHeaderDataAndEndChunks) {
    // 200 x 100 pixels: 80 100 bytes of rows, more than one stored block.
    const std::vector<std::uint32_t> pixels(200 * 100, 0x80FF0000u);
    const std::string png = desktop_icon::encodePng(200, 100, pixels);
    ASSERT_GT(png.size(), 8u + 25u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(bigEndianAt(png, 8), 13u);
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(bigEndianAt(png, 16), 200u);
    EXPECT_EQ(bigEndianAt(png, 20), 100u);
    EXPECT_EQ(png[24], 8) << "8 bits per channel";
    EXPECT_EQ(png[25], 6) << "RGBA";
    const std::size_t data = 8 + 25;
    EXPECT_EQ(png.substr(data + 4, 4), "IDAT");
    const std::uint32_t dataLength = bigEndianAt(png, data);
    // zlib header, two stored blocks of 5 header bytes each, the rows, Adler-32.
    EXPECT_EQ(dataLength, 2u + 2u * 5u + 100u * (1u + 4u * 200u) + 4u);
    EXPECT_EQ(png.substr(data + 8 + dataLength + 4 + 4, 4), "IEND");
    EXPECT_EQ(png.size(), data + 12 + dataLength + 12);
    // The first row: filter 0, then red, green, blue, alpha.
    EXPECT_EQ(png.substr(data + 8 + 2 + 5, 5), std::string("\0\xFF\0\0\x80", 5));
}

} // namespace
