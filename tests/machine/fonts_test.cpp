/*
 * Checks the glyph bitmaps of both font sizes by their bits. A glyph is one byte per row, top row
 * first, with the leftmost pixel in bit 7. rowsOf copies a glyph into a vector, and the other
 * helpers count, slice, mirror or build such vectors, so that whole pictures can be compared as
 * values. The tests only read the fonts and do not depend on one another.
 */
#include "machine/fonts.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <map>
#include <vector>

namespace {

using Rows = std::vector<std::uint8_t>;

// Bundles what differs between the fonts so that one loop can check both. The function must return
// at least height bytes for each code.
struct FontSize {
    const char* name = "";
    int height = 0;
    const std::uint8_t* (*glyph)(std::uint8_t) = nullptr;
};

const FontSize SMALL{"8x8", machine::SMALL_GLYPH_HEIGHT, machine::smallGlyph};
const FontSize LARGE{"8x16", machine::LARGE_GLYPH_HEIGHT, machine::largeGlyph};
// Copies the two constants, so it has to stay below them: within a file, initialisation runs from
// top to bottom.
const FontSize BOTH_SIZES[] = {SMALL, LARGE};

Rows rowsOf(const FontSize& size, int code) {
    // Codes are expected in 0 to 255; the cast would turn 256 into 0.
    const std::uint8_t* rows = size.glyph(static_cast<std::uint8_t>(code));
    return Rows(rows, rows + size.height);
}

int setPixels(const Rows& rows) {
    int count = 0;
    for (const auto row : rows) {
        count += std::popcount(row);
    }
    return count;
}

// The pixels of one column (0 = leftmost), top to bottom.
Rows column(const Rows& rows, int x) {
    Rows pixels;
    for (const auto row : rows) {
        // For row 0xF0, x = 3 shifts by 4 and gives 1, while x = 4 shifts by 3 and gives 0.
        pixels.push_back(static_cast<std::uint8_t>((row >> (7 - x)) & 1));
    }
    return pixels;
}

// The row mirrored within the seven left columns; the eighth is the gap between letters.
std::uint8_t mirroredInLetterWidth(std::uint8_t row) {
    std::uint8_t mirrored = 0;
    for (int x = 0; x < 7; ++x) {
        if (((row >> (7 - x)) & 1) != 0) {
            // Column x sits in bit 7 - x and moves to bit 1 + x: 0x80 becomes 0x02, and the middle
            // column, 0x10, stays put. Bit 0 is never set, so a row with a pixel in the gap cannot
            // equal its mirror image.
            mirrored = static_cast<std::uint8_t>(mirrored | (1 << (1 + x)));
        }
    }
    return mirrored;
}

Rows repeated(int count, std::uint8_t row) {
    // Parentheses matter: braces would ask for a vector holding the two values count and row.
    return Rows(count, row);
}

// top is taken by value, so it can be extended and returned without changing the caller's rows.
Rows concatenated(Rows top, const Rows& bottom) {
    top.insert(top.end(), bottom.begin(), bottom.end());
    return top;
}

TEST(Fonts, BlockAndBlankGlyphsHaveTheirExactPixels) {
    struct Case {
        int code;
        Rows small;
        Rows large;
    };
    // Halves are split evenly at either height: 220 has 4 empty rows over 4 full ones in the small
    // font, 8 over 8 in the large. 221 fills the left four pixels, 0xF0, and 222 the right four,
    // 0x0F.
    const Case cases[] = {
        {0, repeated(8, 0x00), repeated(16, 0x00)},
        {32, repeated(8, 0x00), repeated(16, 0x00)},
        {255, repeated(8, 0x00), repeated(16, 0x00)},
        {219, repeated(8, 0xFF), repeated(16, 0xFF)},
        {220, concatenated(repeated(4, 0x00), repeated(4, 0xFF)),
         concatenated(repeated(8, 0x00), repeated(8, 0xFF))},
        {223, concatenated(repeated(4, 0xFF), repeated(4, 0x00)),
         concatenated(repeated(8, 0xFF), repeated(8, 0x00))},
        {221, repeated(8, 0xF0), repeated(16, 0xF0)},
        {222, repeated(8, 0x0F), repeated(16, 0x0F)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rowsOf(SMALL, c.code), c.small) << "8x8 code " << c.code;
        EXPECT_EQ(rowsOf(LARGE, c.code), c.large) << "8x16 code " << c.code;
    }
}

TEST(Fonts, EveryCodeButTheBlankOnesShowsSomething) {
    for (const auto& size : BOTH_SIZES) {
        for (int code = 1; code < 256; ++code) {
            if (code == 32 || code == 255) {
                continue;
            }
            EXPECT_GT(setPixels(rowsOf(size, code)), 0) << size.name << " code " << code;
        }
    }
}

// A stand-in glyph (a single line for a double one, an arrow for a triangle) or a
// glyph taken for the wrong character shows up as two codes sharing one picture.
TEST(Fonts, NoTwoCharactersShareAGlyph) {
    for (const auto& size : BOTH_SIZES) {
        std::map<Rows, int> codeOf;
        for (int code = 1; code < 256; ++code) {
            const Rows rows = rowsOf(size, code);
            // The blank codes 32 and 255 do share a picture, so empty glyphs are left out.
            if (setPixels(rows) == 0) {
                continue;
            }
            // emplace keeps an entry that is already there, so on a clash existing->second is the
            // earlier code. The map starts empty for each size.
            const auto [existing, added] = codeOf.emplace(rows, code);
            EXPECT_TRUE(added) << size.name << " codes " << existing->second << " and " << code
                               << " look the same";
        }
    }
}

TEST(Fonts, LetterAIsMirrorSymmetric) {
    for (const auto& size : BOTH_SIZES) {
        const Rows a = rowsOf(size, 'A');
        // An empty glyph is symmetric too; the minimum keeps one from passing.
        EXPECT_GE(setPixels(a), 12) << size.name;
        for (std::size_t y = 0; y < a.size(); ++y) {
            EXPECT_EQ(a[y] & 1, 0) << size.name << " row " << y;
            EXPECT_EQ(a[y], mirroredInLetterWidth(a[y])) << size.name << " row " << y;
        }
    }
}

TEST(Fonts, ShadesGrowDarkerFromLightToFull) {
    for (const auto& size : BOTH_SIZES) {
        const int light = setPixels(rowsOf(size, 176));
        const int medium = setPixels(rowsOf(size, 177));
        const int dark = setPixels(rowsOf(size, 178));
        // The full block sets every pixel, 64 in the small font and 128 in the large, so the dark
        // shade must leave some unset.
        const int full = setPixels(rowsOf(size, 219));
        EXPECT_LT(light, medium) << size.name;
        EXPECT_LT(medium, dark) << size.name;
        EXPECT_LT(dark, full) << size.name;
    }
}

// Frames are built from box characters side by side and one above the other, so
// their lines must meet at the cell edges.
TEST(Fonts, BoxLinesMeetTheirNeighbours) {
    // first is the left or the upper cell. Swapping the two would compare the outer edges instead
    // of the touching ones.
    struct Pair {
        int first;
        int second;
        bool sideBySide;
    };
    const Pair pairs[] = {
        {201, 205, true},  {205, 187, true},  {200, 205, true},  {205, 188, true},
        {204, 205, true},  {205, 185, true},  {205, 203, true},  {202, 205, true},
        {206, 205, true},  {213, 205, true},  {205, 184, true},  {214, 196, true},
        {196, 183, true},  {199, 196, true},  {196, 182, true},  {218, 196, true},
        {201, 186, false}, {186, 200, false}, {187, 186, false}, {186, 188, false},
        {186, 204, false}, {203, 186, false}, {186, 202, false}, {206, 186, false},
        {213, 179, false}, {179, 212, false}, {209, 179, false}, {214, 186, false},
        {186, 211, false}, {210, 186, false}, {215, 186, false}, {216, 179, false},
    };
    for (const auto& size : BOTH_SIZES) {
        for (const auto& pair : pairs) {
            const Rows first = rowsOf(size, pair.first);
            const Rows second = rowsOf(size, pair.second);
            if (pair.sideBySide) {
                // The whole edge is compared, not just the line: a pixel that stops at the border
                // on one side fails as well.
                EXPECT_EQ(column(first, 7), column(second, 0))
                    << size.name << " codes " << pair.first << " | " << pair.second;
            } else {
                EXPECT_EQ(first.back(), second.front())
                    << size.name << " codes " << pair.first << " over " << pair.second;
            }
        }
    }
}

} // namespace
